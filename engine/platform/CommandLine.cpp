/*
 * Turns the arguments into run options, one at a time from left to right. A flag that takes a
 * value pulls in the next argument and checks it before storing it. The first failure fills error
 * and returns at once, with the options read so far still in the result. A repeated flag
 * overwrites its earlier value, and the frame count of a screenshot run is settled after the loop.
 */
#include "engine/platform/CommandLine.h"

#include <charconv>

#include <fmt/format.h>

namespace Engine::Platform {

namespace {

constexpr int32_t kMaxFrames = 1'000'000;
constexpr int32_t kMaxWindowSide = 16384;

// The whole text must be one number: "12x" stops at the x, and empty or overflowing text is an
// error. value may be written even on failure (12 in that case), so it counts only when this
// returns true.
bool ParseInt(std::string_view text, int32_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

/// WIDTHxHEIGHT with both sides in 1..kMaxWindowSide.
bool ParseSize(std::string_view text, int32_t& width, int32_t& height) {
  // Splits at the first lowercase x: "540x960" gives 540 and 960, while "540x960x2" fails because
  // "960x2" is not a whole number.
  const size_t cross = text.find('x');
  return cross != std::string_view::npos && ParseInt(text.substr(0, cross), width) &&
         ParseInt(text.substr(cross + 1), height) && width >= 1 && height >= 1 && width <= kMaxWindowSide &&
         height <= kMaxWindowSide;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const char* const> arguments, const RunOptions& defaults) {
  CommandLine result;
  result.options = defaults;
  bool framesGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // A null entry reads as empty and ends in the unexpected-argument error.
    const std::string_view argument = arguments[i] ? arguments[i] : "";
    // The next argument as the flag's value; a missing one is an error.
    auto value = [&](std::string_view& out) {
      if (i + 1 >= arguments.size() || !arguments[i + 1]) {
        result.error = fmt::format("{} needs a value", argument);
        return false;
      }
      // Moves i on, so the loop does not read the value again as an option.
      out = arguments[++i];
      return true;
    };
    std::string_view text;
    if (argument == "--help" || argument == "-h") {
      result.showHelp = true;
    } else if (argument == "--version") {
      result.showVersion = true;
    } else if (argument == "--fullscreen") {
      result.options.window.fullscreen = true;
    } else if (argument == "--screenshot") {
      if (!value(text)) return result;
      // Without this check, "--screenshot --frames 5" would take --frames as the file name.
      if (text.empty() || text.starts_with("--")) {
        result.error = fmt::format("--screenshot needs a file name, not '{}'", text);
        return result;
      }
      result.options.screenshotPath = std::string(text);
    } else if (argument == "--frames") {
      if (!value(text)) return result;
      int32_t frames = 0;
      if (!ParseInt(text, frames) || frames < 1 || frames > kMaxFrames) {
        result.error = fmt::format("--frames takes a whole number from 1 to {}, not '{}'", kMaxFrames, text);
        return result;
      }
      result.options.frames = frames;
      framesGiven = true;
    } else if (argument == "--window") {
      if (!value(text)) return result;
      int32_t width = 0, height = 0;
      if (!ParseSize(text, width, height)) {
        result.error =
            fmt::format("--window takes WIDTHxHEIGHT in points, each 1 to {}, not '{}'", kMaxWindowSide, text);
        return result;
      }
      result.options.window.width = width;
      result.options.window.height = height;
    } else if (argument.starts_with("-")) {
      result.error = fmt::format("unknown option '{}'", argument);
      return result;
    } else {
      result.error = fmt::format("unexpected argument '{}' (every option starts with --)", argument);
      return result;
    }
  }
  // Waits for the whole line so that the order of the flags does not matter: --screenshot alone
  // gets 30 frames, and with --frames 5 before or after it the run keeps 5.
  if (!result.options.screenshotPath.empty() && !framesGiven) result.options.frames = DefaultScreenshotFrames;
  return result;
}

std::string HelpText(std::string_view program, std::string_view programSection) {
  // {2} puts a blank line after the program's own section only when there is one.
  return fmt::format(
      "Usage: {0} [options]\n"
      "\n"
      "{1}{2}"
      "Window:\n"
      "  --window WxH         window size in points (default 540x960)\n"
      "  --fullscreen         start fullscreen (F11 switches while running)\n"
      "  --screenshot FILE    run frames of a fixed 1/30 s (see --frames), write the last one\n"
      "                       to FILE as a PNG, then exit\n"
      "  --frames N           frames to run before exiting (default: until the window closes;\n"
      "                       {3} with --screenshot)\n"
      "\n"
      "  --version            print the version and exit\n"
      "  --help               show this text\n"
      "\n"
      "Keys: F11 toggles fullscreen. SDL_VIDEODRIVER=offscreen runs without a display.\n",
      program, programSection, programSection.empty() ? "" : "\n", DefaultScreenshotFrames);
}

}  // namespace Engine::Platform
