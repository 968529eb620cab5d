/*
 * Keeps factories under unique names with a linear search; registering a known name swaps its
 * factory in place, so pointers already held see the new one.
 */
#include "engine/core/Template.h"

namespace Engine {

const Template& TemplateRegistry::Register(std::string name, std::function<GameObject&(Scene&)> build) {
  for (Template& existing : templates) {
    if (existing.name == name) {
      existing.build = std::move(build);
      return existing;
    }
  }
  templates.push_back({std::move(name), std::move(build)});
  return templates.back();
}

const Template* TemplateRegistry::Find(std::string_view name) const {
  for (const Template& existing : templates) {
    if (existing.name == name) return &existing;
  }
  return nullptr;
}

}  // namespace Engine
