/*
 * Keeps one active scene and one persistent scene, and replaces the active one on a load.
 * LoadScene and LoadSceneAsync only record a request, which a later ProcessPendingLoad carries
 * out; LoadSceneNow switches at once. Both ways end in Activate, which leaves the persistent scene
 * alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

// The active scene exists from the start because Activate dereferences it even on the first load.
SceneManager::SceneManager(Application& application_)
    : application(application_),
      persistent(std::make_unique<Scene>(application_, "KeepAcrossScenes", -1)),
      active(std::make_unique<Scene>(application_, "Untitled", -1)) {}

// The Application owns the objects and they refer to their scene, so they go before the scenes do.
SceneManager::~SceneManager() {
  application.DestroyAllOf(*active);
  application.DestroyAllOf(*persistent);
  active.reset();
  persistent.reset();
}

void SceneManager::SetBuildList(std::vector<SceneEntry> entries) { buildList = std::move(entries); }

// With duplicate names the first entry wins.
int32_t SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList.size(); ++i) {
    if (buildList[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int32_t buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index {0} is not in the build list ({1} scenes)", buildIndex,
               SceneCountInBuildSettings());
    return nullptr;
  }
  // A new request replaces one still pending; ProcessPendingLoad then advances only the newer
  // operation.
  pendingIndex = buildIndex;
  pendingOperation = std::make_shared<AsyncOperation>();
  return pendingOperation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int32_t index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Scene '{0}' is not in the build list", name);
    return nullptr;
  }
  return LoadSceneAsync(index);
}

// True means the request was accepted; the old scene is still active on return.
bool SceneManager::LoadScene(int32_t buildIndex) { return LoadSceneAsync(buildIndex) != nullptr; }

bool SceneManager::LoadScene(std::string_view name) { return LoadSceneAsync(name) != nullptr; }

bool SceneManager::LoadSceneNow(int32_t buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index {0} is not in the build list ({1} scenes)", buildIndex,
               SceneCountInBuildSettings());
    return false;
  }
  // Drops a pending request, which would otherwise replace this scene at the next
  // ProcessPendingLoad.
  pendingIndex = -1;
  pendingOperation.reset();
  Activate(buildIndex);
  return true;
}

void SceneManager::ProcessPendingLoad() {
  if (pendingIndex < 0) return;
  const std::shared_ptr<AsyncOperation> operation = pendingOperation;
  // Progress stays at 0.9 for as long as activation is held back, and the request remains pending.
  operation->progress = std::max(operation->progress, 0.9f);
  if (!operation->allowSceneActivation) return;
  const int32_t index = pendingIndex;
  // Cleared before Activate, so a load requested by the scene's builder or a listener is kept for
  // the next call.
  pendingIndex = -1;
  pendingOperation.reset();
  Activate(index);
  operation->progress = 1.0f;
  operation->isDone = true;
}

void SceneManager::Activate(int32_t buildIndex) {
  application.DestroyAllOf(*active);
  active.reset();
  active = std::make_unique<Scene>(application, buildList[static_cast<size_t>(buildIndex)].name, buildIndex);
  application.BeginConstruction();
  // An entry without a build function gives an empty scene.
  if (buildList[static_cast<size_t>(buildIndex)].build) buildList[static_cast<size_t>(buildIndex)].build(*active);
  application.EndConstruction();
  // Listeners may add or remove listeners: call a copy.
  const auto current = listeners;
  // Because of the copy, a listener removed during this loop is still called this time, and one
  // added is first called on the next load.
  for (const auto& [id, listener] : current) listener(*active, LoadSceneMode::Single);
}

int32_t SceneManager::AddSceneLoadedListener(LoadedListener listener) {
  listeners.emplace_back(nextListenerId, std::move(listener));
  return nextListenerId++;
}

void SceneManager::RemoveSceneLoadedListener(int32_t id) {
  listeners.erase(
      std::remove_if(listeners.begin(), listeners.end(), [id](const auto& entry) { return entry.first == id; }),
      listeners.end());
}

}  // namespace Engine
