/*
 * Judges a measured value against its target and writes the verdict as one line to stdout and,
 * when one is named, to the summary file.
 */
#include "bench/BenchTargets.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace Bench {

void Report(std::string_view measure, double value, std::string_view unit, Goal goal, double target) {
  // A value equal to its target passes. The unrounded value is compared, so 10.004 against at most
  // 10 prints as 10.00 and is still missed.
  const bool met = goal == Goal::AtMost ? value <= target : value >= target;
  const std::string line =
      fmt::format("{:<68} {:>9.2f} {:<7} {} {:g} {:<7} {}\n", measure, value, unit,
                  goal == Goal::AtMost ? "target <=" : "target >=", target, unit, met ? "met" : "MISSED");
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  if (const char* summary = std::getenv("TAVRIN_BENCH_SUMMARY"); summary && *summary) {
    if (std::FILE* file = std::fopen(summary, "a")) {
      std::fputs(line.c_str(), file);
      std::fclose(file);
    }
  }
}

}  // namespace Bench
