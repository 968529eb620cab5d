#pragma once
// The simulator's command line:
//   tavrin_sim [--stage N] [--minutes M] [--seed S] [--policy none|sensible|every] [--out DIR]
//              [--assets-dir DIR] [--no-chart] [--quiet]
//   tavrin_sim --table DIR     the table of every run found in DIR's folders
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "game/sim/UpgradePolicy.h"

namespace Tavrin::Sim {

struct SimCommandLine {
  int32_t stage = 1;
  float minutes = 60.0f;
  uint32_t seed = 1;
  UpgradePolicy policy = UpgradePolicy::Sensible;
  std::filesystem::path out = "sim-output";  ///< The run's files go into a folder named after it here.
  std::optional<std::filesystem::path> assetDirectory;
  bool chart = true;
  bool quiet = false;
  std::optional<std::filesystem::path> table;  ///< --table: summarise the runs under this folder.
  bool showHelp = false;
  std::string error;  ///< Empty when understood.
};

SimCommandLine ParseSimCommandLine(std::span<const char* const> arguments);
std::string SimUsage();

}  // namespace Tavrin::Sim
