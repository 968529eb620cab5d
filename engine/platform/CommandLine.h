#pragma once
// The window's part of an executable's command line: --window WxH, --fullscreen,
// --screenshot FILE, --frames N, --version, --help. A program with flags of its own takes them
// out first and hands the rest over; its help lines join the one help text.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/RunOptions.h"

namespace Engine::Platform {

struct CommandLine {
  RunOptions options;
  bool showHelp = false;
  bool showVersion = false;
  std::string error;  ///< Empty when the line was understood; else one line naming the flag, for the user.
  bool Ok() const { return error.empty(); }
};

/// Frames a screenshot run takes when --frames is not given.
inline constexpr int32_t DefaultScreenshotFrames = 30;

/// Reads the arguments after the program name into options that start as defaults. Stops at the
/// first argument it does not understand.
CommandLine ParseCommandLine(std::span<const char* const> arguments, const RunOptions& defaults);
/// The whole --help text: usage, then programSection (the program's own flags, a heading line
/// and option lines, each line ending in a newline; may be empty), then the window's flags.
std::string HelpText(std::string_view program, std::string_view programSection = {});

}  // namespace Engine::Platform
