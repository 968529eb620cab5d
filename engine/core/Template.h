#pragma once
// Templates ("prefabs"): named factories that build an object tree in a scene.
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Scene;

struct Template {
  std::string name;
  std::function<GameObject&(Scene&)> build;
};

/// Run-wide list of templates by name. Pointers to registered templates stay valid.
class TemplateRegistry {
 public:
  /// Adds or replaces the factory of a name.
  const Template& Register(std::string name, std::function<GameObject&(Scene&)> build);
  const Template* Find(std::string_view name) const;
  size_t Count() const { return templates.size(); }

 private:
  std::deque<Template> templates;
};

}  // namespace Engine
