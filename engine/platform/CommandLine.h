#pragma once
// The executable's command line: --screenshot FILE, --frames N, --size WxH, --help.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/RunOptions.h"

namespace Engine::Platform {

struct CommandLine {
  RunOptions options;
  bool showHelp = false;
  std::string error;  ///< Empty when the line was understood; else what is wrong, for the user.
  bool Ok() const { return error.empty(); }
};

/// Frames a screenshot run takes when --frames is not given.
inline constexpr int32_t DefaultScreenshotFrames = 30;

/// Reads the arguments after the program name into options that start as defaults.
CommandLine ParseCommandLine(std::span<const char* const> arguments, const RunOptions& defaults);
/// The --help text.
std::string HelpText(std::string_view program);

}  // namespace Engine::Platform
