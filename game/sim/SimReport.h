#pragma once
// The files of one simulated game, in its own folder:
//   unlocks.csv   order, type, name, price, game time of each coin place bought
//   money.csv     every 10 s: money in hand, earned, taken by customers, spent, takings a minute
//   sales.csv     each customer's payment; tips.csv each tip; upgrades.csv each upgrade or hire
//   idle.csv      the player's idle share of each game minute
//   waits.csv     each customer's visit: arrival, queue, payment and leaving times
//   stuck.csv     agents stuck longer than 60 s
//   run.json      the run and its pace measures, read back by the balance table
//   summary.md    the pace against the genre's targets, with the chart
//   chart.gp      the gnuplot script that draws chart.png from the CSV files
#include <filesystem>
#include <string>

#include "game/sim/SimTimeline.h"

namespace Tavrin::Sim {

/// Writes every file but the picture into folder (made when missing); the error, or empty.
std::string WriteRunFiles(const SimTimeline& timeline, const std::filesystem::path& folder);

/// Writes contents to file, replacing what it held; the error, or empty.
std::string WriteTextFile(const std::filesystem::path& file, const std::string& contents);

/// Runs gnuplot on folder's chart.gp, which writes chart.png there; the error, or empty.
std::string DrawChart(const std::filesystem::path& folder);

/// The run's folder name inside an output folder: "stage1-sensible-seed3".
std::string RunFolderName(int32_t stage, UpgradePolicy policy, uint32_t seed);

}  // namespace Tavrin::Sim
