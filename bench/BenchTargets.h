#pragma once
// A benchmark's headline figures beside their targets. Each Report prints one line; when the
// environment names a summary file (TAVRIN_BENCH_SUMMARY, as scripts/bench sets it) the line is
// appended there too, so one table at the end shows every target of every benchmark.
#include <string_view>

namespace Bench {

enum class Goal { AtMost, AtLeast };

/// "measure: value unit (target: at most / at least target unit) met / MISSED".
void Report(std::string_view measure, double value, std::string_view unit, Goal goal, double target);

}  // namespace Bench
