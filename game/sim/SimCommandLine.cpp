/*
 * Turns the arguments into a filled-in SimCommandLine and holds the help text. The parser walks
 * them once from left to right, and a flag that takes a value consumes the next argument too.
 * Trouble is reported in the error text, and the first error ends the walk, so a caller must look
 * at error before it uses the other fields.
 */
#include "game/sim/SimCommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string_view>

namespace Tavrin::Sim {

namespace {

// Succeeds only when the whole text is one number: "12" passes, while "12x", " 12" and "" fail, as
// does a value too large for Number.
template <typename Number>
bool ReadNumber(std::string_view text, Number& into) {
  const char* end = text.data() + text.size();
  const auto [stop, failed] = std::from_chars(text.data(), end, into);
  return failed == std::errc() && stop == end;
}

}  // namespace

// The defaults named here are written by hand and must change together with the initial values in
// SimCommandLine.
std::string SimUsage() {
  return "usage: tavrin_sim [options]      play a stage with the bot and write its timeline\n"
         "       tavrin_sim --table DIR    the table of every run in DIR's folders\n"
         "\n"
         "  --stage N            the stage to play, 1 for the first (default 1)\n"
         "  --minutes M          game minutes to play at most (default 60); it stops once the\n"
         "                       stage is complete\n"
         "  --seed S             the random seed (default 1); the same seed gives the same game\n"
         "  --policy P           upgrades and hires: none, sensible or every (default sensible)\n"
         "  --out DIR            the run's folder goes in DIR (default sim-output)\n"
         "  --assets-dir DIR     read the game's content from DIR\n"
         "  --no-chart           leave out chart.png (no gnuplot needed)\n"
         "  --quiet              no progress line\n"
         "  --help               this text\n";
}

// The first argument is already read as a flag, so the program's name must be left off. A flag
// given twice keeps its last value.
SimCommandLine ParseSimCommandLine(std::span<const char* const> arguments) {
  SimCommandLine line;
  for (size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
    const std::string_view flag = arguments[i] ? arguments[i] : "";
    // The flag's value, or an error when there is none.
    const auto value = [&]() -> std::optional<std::string_view> {
      // A next word that begins with "--" counts as a missing value, so "--out --quiet" is an
      // error. A single dash passes: "--stage -5" is refused by the range check instead.
      if (i + 1 >= arguments.size() || !arguments[i + 1] || std::string_view(arguments[i + 1]).starts_with("--")) {
        line.error = fmt::format("{0} needs a value", flag);
        return std::nullopt;
      }
      return std::string_view(arguments[++i]);
    };
    if (flag == "--stage") {
      if (const auto text = value(); text && (!ReadNumber(*text, line.stage) || line.stage < 1)) {
        line.error = fmt::format("--stage takes a stage number from 1, not '{0}'", *text);
      }
    } else if (flag == "--minutes") {
      // from_chars also reads "nan" and "inf": the negated comparison refuses the first, isfinite
      // the second.
      if (const auto text = value();
          text && (!ReadNumber(*text, line.minutes) || !(line.minutes > 0.0f) || !std::isfinite(line.minutes))) {
        line.error = fmt::format("--minutes takes a number of minutes above 0, not '{0}'", *text);
      }
    } else if (flag == "--seed") {
      // The seed is unsigned, and from_chars takes no minus sign for such a type, so "-1" fails
      // here.
      if (const auto text = value(); text && !ReadNumber(*text, line.seed)) {
        line.error = fmt::format("--seed takes a whole number from 0, not '{0}'", *text);
      }
    } else if (flag == "--policy") {
      if (const auto text = value()) {
        if (const auto policy = ParseUpgradePolicy(*text)) {
          line.policy = *policy;
        } else {
          line.error = fmt::format("--policy takes none, sensible or every, not '{0}'", *text);
        }
      }
    } else if (flag == "--out") {
      if (const auto text = value()) line.out = std::filesystem::path(*text);
    } else if (flag == "--assets-dir") {
      if (const auto text = value()) line.assetDirectory = std::filesystem::path(*text);
    } else if (flag == "--table") {
      if (const auto text = value()) line.table = std::filesystem::path(*text);
    } else if (flag == "--no-chart") {
      line.chart = false;
    } else if (flag == "--quiet") {
      line.quiet = true;
    } else if (flag == "--help" || flag == "-h") {
      line.showHelp = true;
    } else {
      line.error = fmt::format("unknown option '{0}'", flag);
    }
  }
  return line;
}

}  // namespace Tavrin::Sim
