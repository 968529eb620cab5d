#pragma once
// Engine logging.
// - Error: always written, one line per message, to the error sink (stderr by default).
// - Info: normal messages, written unless silenced.
// - Debug: silent by default; when silent the arguments are not formatted at all.
// Messages use composite format strings: "Change State {0} to {1}".
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel : int32_t { Debug = 0, Info = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <typename... Args>
  static void Error(std::string_view format, Args&&... args) {
    Write(LogLevel::Error, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Info(std::string_view format, Args&&... args) {
    if (IsEnabled(LogLevel::Info)) Write(LogLevel::Info, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Debug(std::string_view format, Args&&... args) {
    if (IsEnabled(LogLevel::Debug)) Write(LogLevel::Debug, format, std::forward<Args>(args)...);
  }

  /// Lowest level written; Debug is off unless this is set to Debug.
  static void SetMinimumLevel(LogLevel level);
  static bool IsEnabled(LogLevel level);
  /// Replaces where lines go (tests capture them); an empty sink restores stderr.
  static void SetSink(Sink sink);

 private:
  template <typename... Args>
  static void Write(LogLevel level, std::string_view format, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      Emit(level, format);
    } else {
      std::string text;
      try {
        text = fmt::format(fmt::runtime(format), std::forward<Args>(args)...);
      } catch (const fmt::format_error&) {
        text = std::string(format);  // A malformed format string still logs its text.
      }
      Emit(level, text);
    }
  }
  static void Emit(LogLevel level, std::string_view text);
};

}  // namespace Engine
