#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

/// Readable, namespace-qualified class name of a type ("Tavrin::Customer"); cached per type.
const std::string& TypeNameOf(const std::type_info& type);

template <typename T>
const std::string& TypeName() {
  return TypeNameOf(typeid(T));
}

}  // namespace Engine
