// The command line: any arguments (the input split at zero bytes) are taken apart by the game's
// flags and then the window's without a crash, and what is accepted is in range.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.h"
#include "fuzz/FuzzSupport.h"
#include "game/shell/RunSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : Tavrin::Fuzz::Text(data, size)) {
    if (c == '\0') {
      words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  words.push_back(std::move(word));
  std::vector<const char*> arguments;
  for (const std::string& argument : words) arguments.push_back(argument.c_str());

  const Tavrin::GameCommandLine game = Tavrin::ParseGameCommandLine(arguments);
  if (!game.error.empty()) return 0;
  const Engine::Platform::RunOptions defaults;
  const Engine::Platform::CommandLine window = Engine::Platform::ParseCommandLine(game.remaining, defaults);
  if (!window.Ok()) return 0;
  const Engine::Platform::RunOptions& options = window.options;
  if (options.window.width < 1 || options.window.height < 1 || options.frames < 0) {
    std::fprintf(stderr, "accepted a %dx%d window and %d frames\n", options.window.width, options.window.height,
                 options.frames);
    std::abort();
  }
  return 0;
}
