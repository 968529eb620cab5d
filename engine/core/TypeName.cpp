/*
 * Demangles a type's name on first request and keeps the text in a static map, whose nodes do not
 * move, so returned references stay valid.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace Engine {

const std::string& TypeNameOf(const std::type_info& type) {
  static std::map<std::type_index, std::string> cache;
  const auto found = cache.find(type);
  if (found != cache.end()) return found->second;
  int status = 0;
  // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return cache.emplace(type, status == 0 && demangled ? demangled.get() : type.name()).first->second;
}

}  // namespace Engine
