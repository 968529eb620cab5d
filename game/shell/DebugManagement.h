#pragma once
// The game's diagnostic lines. They carry no behaviour and are written nowhere: the calls take
// a composite format and its arguments and do nothing with them, so they cost nothing.
#include <string_view>

namespace Tavrin {

class DebugManagement {
 public:
  template <typename... Args>
  static void WriteDebug(std::string_view format, const Args&... args) {
    Discard(format, args...);
  }
  template <typename... Args>
  static void WriteDebugColor(std::string_view format, const Args&... args) {
    Discard(format, args...);
  }
  template <typename... Args>
  static void Debug(std::string_view format, const Args&... args) {
    Discard(format, args...);
  }

 private:
  template <typename... Args>
  static void Discard(std::string_view, const Args&...) {}
};

}  // namespace Tavrin
