#pragma once
// The build list and scene loads. A load replaces the current scene at the end of a frame;
// objects kept across loads live in a scene of their own and survive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application;
class Scene;

struct SceneEntry {
  std::string name;
  std::function<void(Scene&)> build;  ///< Creates the scene's objects; Awake runs when it returns.
};

/// Progress of an asynchronous load: progress stops at 0.9 until activation is allowed.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

enum class LoadSceneMode : int32_t { Single = 0 };

class SceneManager {
 public:
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;

  explicit SceneManager(Application& application);
  ~SceneManager();

  void SetBuildList(std::vector<SceneEntry> entries);
  int32_t SceneCountInBuildSettings() const { return static_cast<int32_t>(buildList.size()); }
  /// Build index of a scene name, or -1.
  int32_t BuildIndexOf(std::string_view name) const;

  /// Replaces the current scene at the end of this frame. False (and an error line) when the
  /// index or name is not in the build list.
  bool LoadScene(int32_t buildIndex);
  bool LoadScene(std::string_view name);
  /// Asynchronous form; nullptr when the scene is unknown.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  /// Builds a scene at once, replacing the current one (start-up and tests).
  bool LoadSceneNow(int32_t buildIndex);

  Scene& ActiveScene() const { return *active; }
  /// Scene of the objects kept across loads.
  Scene& PersistentScene() const { return *persistent; }
  bool HasPendingLoad() const { return pendingIndex >= 0; }

  /// Called after each load with the loaded scene; returns an id for RemoveSceneLoadedListener.
  int32_t AddSceneLoadedListener(LoadedListener listener);
  void RemoveSceneLoadedListener(int32_t id);

 private:
  friend class Application;
  /// End of frame: moves a pending load forward; activates it when allowed.
  void ProcessPendingLoad();
  void Activate(int32_t buildIndex);

  Application& application;
  std::vector<SceneEntry> buildList;
  std::unique_ptr<Scene> persistent;
  std::unique_ptr<Scene> active;
  int32_t pendingIndex = -1;
  std::shared_ptr<AsyncOperation> pendingOperation;
  std::vector<std::pair<int32_t, LoadedListener>> listeners;
  int32_t nextListenerId = 1;
};

}  // namespace Engine
