/*
 * Turns a run's timeline into a folder of tables, a JSON record, a summary and a chart. Each
 * builder returns one file's whole text; WriteRunFiles measures the pace once, builds the texts
 * and writes them, and DrawChart then runs gnuplot on the script in that folder, so it must come
 * second. The script reads money.csv and unlocks.csv by column number, so moving their columns
 * means changing ChartScript too. Functions that can fail return a message, and an empty string
 * means success.
 */
#include "game/sim/SimReport.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/json/JsonWriter.h"
#include "game/sim/PaceMeasures.h"

namespace Tavrin::Sim {

namespace {

/// A text field of a CSV row, quoted.
std::string Quoted(std::string_view text) {
  // A quote inside the text is doubled, as CSV readers expect: a "b" becomes "a ""b""". Commas and
  // line breaks can stay, since they stand between the quotes.
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string UnlocksCsv(const SimTimeline& timeline) {
  std::string csv = "order,type,name,price,time_s\n";
  for (const UnlockRecord& unlock : timeline.unlocks) {
    csv += fmt::format("{0},{1},{2},{3},{4:.2f}\n", unlock.order, Quoted(unlock.type), Quoted(unlock.name),
                       unlock.price, unlock.time);
  }
  return csv;
}

std::string MoneyCsv(const SimTimeline& timeline) {
  std::string csv = "time_s,money,earned,takings,spent_places,spent_upgrades,takings_per_minute\n";
  // The window's start only moves forward, so the samples must be in order of time.
  size_t minuteAgo = 0;
  for (const MoneySample& sample : timeline.money) {
    while (timeline.money[minuteAgo].time < sample.time - 60.0f) ++minuteAgo;
    const MoneySample& before = timeline.money[minuteAgo];
    // With samples 10 s apart, the one at 130 s is compared with the one at 70 s: takings of 500
    // against 380 give 120 per minute. Early on the window is shorter: 90 taken by 30 s gives 90 *
    // 60 / 30 = 180. The first sample meets only itself, and the check on span makes that 0
    // instead of a division by zero.
    const float span = sample.time - before.time;
    const float perMinute = span > 0.0f ? static_cast<float>(sample.takings - before.takings) * 60.0f / span : 0.0f;
    csv += fmt::format("{0:.2f},{1},{2},{3},{4},{5},{6:.1f}\n", sample.time, sample.money, sample.earned,
                       sample.takings, sample.spentOnPlaces, sample.spentOnUpgrades, perMinute);
  }
  return csv;
}

std::string SalesCsv(const SimTimeline& timeline) {
  std::string csv = "time_s,counter,item,count,amount\n";
  for (const SaleRecord& sale : timeline.sales) {
    csv += fmt::format("{0:.2f},{1},{2},{3},{4}\n", sale.time, Quoted(sale.counter), Quoted(sale.item), sale.count,
                       sale.amount);
  }
  return csv;
}

std::string TipsCsv(const SimTimeline& timeline) {
  std::string csv = "time_s,cafe_table,amount\n";
  for (const TipRecord& tip : timeline.tips) csv += fmt::format("{0:.2f},{1},{2}\n", tip.time, tip.table, tip.amount);
  return csv;
}

std::string UpgradesCsv(const SimTimeline& timeline) {
  std::string csv = "time_s,upgrade,level,price\n";
  // When several upgrades fall in one frame, the first row bears the price and the others show 0.
  for (const UpgradeRecord& upgrade : timeline.upgrades) {
    csv += fmt::format("{0:.2f},{1},{2},{3}\n", upgrade.time, Quoted(upgrade.upgrade), upgrade.level, upgrade.price);
  }
  return csv;
}

std::string IdleCsv(const SimTimeline& timeline) {
  std::string csv = "minute,idle_share\n";
  // The recorder extends the list only for idle frames, so the rows may end before the run does;
  // the minutes after them had no idle time.
  for (size_t minute = 0; minute < timeline.idleSecondsByMinute.size(); ++minute) {
    const auto index = static_cast<int32_t>(minute);
    csv += fmt::format("{0},{1:.3f}\n", minute, timeline.IdleShare(index, index + 1));
  }
  return csv;
}

std::string WaitsCsv(const SimTimeline& timeline) {
  std::string csv = "customer,item,arrived_s,queued_s,paid_s,left_s,queue_wait_s,visit_s\n";
  for (const CustomerVisit& visit : timeline.visits) {
    // A time below 0 means that the step did not happen. A visit without payment is counted up to
    // the run's end: queued at 100 s with the end at 160 s gives 60 s. One that did not queue gets
    // 0.
    const float queueWait =
        visit.queued >= 0.0f ? (visit.paid >= 0.0f ? visit.paid : timeline.endTime) - visit.queued : 0.0f;
    const float stay = (visit.left >= 0.0f ? visit.left : timeline.endTime) - visit.arrived;
    csv += fmt::format("{0},{1},{2:.2f},{3:.2f},{4:.2f},{5:.2f},{6:.2f},{7:.2f}\n", visit.customer, Quoted(visit.item),
                       visit.arrived, visit.queued, visit.paid, visit.left, queueWait, stay);
  }
  return csv;
}

std::string StuckCsv(const SimTimeline& timeline) {
  std::string csv = "agent,kind,state,behavior,since_s,seconds,x,z\n";
  for (const StuckAgent& agent : timeline.stuck) {
    csv += fmt::format("{0},{1},{2},{3},{4:.2f},{5:.2f},{6:.2f},{7:.2f}\n", Quoted(agent.agent), Quoted(agent.kind),
                       Quoted(agent.state), Quoted(agent.behavior), agent.since, agent.seconds, agent.at.x, agent.at.z);
  }
  return csv;
}

std::string RunJson(const SimTimeline& timeline, const PaceMeasures& pace) {
  Engine::JsonWriter run;
  // A pace figure without a value is written as -1, so its key is present all the same and a
  // reader must test for values below 0.
  run.Int("stage", timeline.stage)
      .String("policy", ToString(timeline.policy))
      .Int("seed", static_cast<int32_t>(timeline.seed))
      .Float("minutes", timeline.minutes)
      .Float("endTime", timeline.endTime)
      .Float("completeTime", timeline.completeTime)
      .Float("shopTime", pace.shopDone.value_or(-1.0f))
      .Float("targetTime", pace.stageTarget)
      .Float("shopTargetTime", pace.shopTarget.value_or(-1.0f))
      .Float("firstUnlock", pace.firstUnlock.value_or(-1.0f))
      .Float("longestGap", pace.longestGap)
      .Int("longestGapOrder", pace.longestGapOrder)
      .Float("medianGap", pace.medianGap)
      .Int("coinPlaces", timeline.coinPlaceCount)
      .Int("spentOnUpgrades", static_cast<int32_t>(pace.spentOnUpgrades))
      .Float("realSeconds", static_cast<float>(timeline.realSeconds));
  run.Array("unlocks", timeline.unlocks, [](const UnlockRecord& unlock) {
    Engine::JsonWriter entry;
    entry.Int("order", unlock.order).String("type", unlock.type).String("name", unlock.name).Int("price", unlock.price);
    entry.Float("time", unlock.time);
    return entry;
  });
  const auto periodFigure = [](const PeriodFigure& period) {
    Engine::JsonWriter figure;
    figure.Int("from", period.fromMinute).Int("to", period.toMinute).Float("value", period.value);
    return figure;
  };
  run.Array("takingsPerMinute", pace.takingsPerMinute, periodFigure);
  run.Array("idleShare", pace.idleShare, periodFigure);
  run.Array("problems", timeline.problems, [](const std::string& problem) {
    Engine::JsonWriter entry;
    entry.String("text", problem);
    return entry;
  });
  return run.Text() + "\n";
}

std::string SummaryMarkdown(const SimTimeline& timeline, const PaceMeasures& pace) {
  std::string md =
      fmt::format("# Stage {0}, policy {1}, seed {2}\n\n", timeline.stage, ToString(timeline.policy), timeline.seed);
  md += fmt::format("{0} of game time played in {1:.1f} s; {2} of {3} coin places bought", ClockText(timeline.endTime),
                    timeline.realSeconds, timeline.unlocks.size(), timeline.coinPlaceCount);
  md += timeline.IsComplete() ? fmt::format(", the stage was complete at {0}.\n\n", ClockText(timeline.completeTime))
                              : ", the stage was not complete.\n\n";
  const std::optional<PeriodFigure> worst = pace.WorstIdle();
  md += "| Measure | Target | This run |\n|---|---|---|\n";
  md += fmt::format("| first coin place paid | within {0} | {1} |\n", ClockText(PaceTargets::FirstUnlockSeconds),
                    ClockText(pace.firstUnlock));
  md += fmt::format("| longest gap between unlocks | {0} or less | {1} (before order {2}) |\n",
                    ClockText(PaceTargets::LongestGapSeconds), ClockText(pace.longestGap), pace.longestGapOrder);
  md += fmt::format("| median gap | {0} or less | {1} |\n", ClockText(PaceTargets::MedianGapSeconds),
                    ClockText(pace.medianGap));
  md += fmt::format("| shop part (every place before the cafe's) | {0} | {1} |\n", ClockText(pace.shopTarget),
                    ClockText(pace.shopDone));
  md += fmt::format("| whole stage | {0} | {1} |\n", ClockText(pace.stageTarget), ClockText(pace.stageDone));
  md += fmt::format(
      "| idle, worst {0} minutes | below {1:.0f} % | {2} |\n", PaceTargets::PeriodMinutes,
      PaceTargets::IdleShare * 100.0f,
      worst ? fmt::format("{0:.0f} % (minutes {1}-{2})", worst->value * 100.0f, worst->fromMinute, worst->toMinute)
            : std::string("-"));
  md += fmt::format("| spent on upgrades and hires | - | {0} |\n\n", pace.spentOnUpgrades);

  md += "Takings per minute:";
  for (const PeriodFigure& period : pace.takingsPerMinute) {
    md += fmt::format(" minutes {0}-{1}: {2:.0f};", period.fromMinute, period.toMinute, period.value);
  }
  md += "\n\nWhere the player's time went:";
  // The kinds serve as indexes here, so ErrandKind must run from 0 without gaps. Kinds that took
  // no time are left out.
  for (int32_t kind = 0; kind < ErrandKindCount; ++kind) {
    const float seconds = timeline.secondsByErrand[static_cast<size_t>(kind)];
    if (seconds > 0.0f) md += fmt::format(" {0} {1};", ToString(static_cast<ErrandKind>(kind)), ClockText(seconds));
  }
  md += fmt::format(" walks given up for want of headway: {0}.", timeline.abandonedWalks);
  md += "\n\n![Money, takings and unlocks](chart.png)\n\n";
  if (timeline.problems.empty()) {
    md += "The run's checks found no problem.\n";
  } else {
    md += "Problems the run's checks found:\n\n";
    for (const std::string& problem : timeline.problems) md += "- " + problem + "\n";
  }
  return md;
}

std::string ChartScript(const SimTimeline& timeline, const PaceMeasures& pace) {
  // Wide enough to show the stage target even for a run that ended before it.
  const float minutes = std::max(timeline.endTime, pace.stageTarget + 60.0f) / 60.0f;
  // With a target of 2700 s, a run that ended at 1800 s gets an axis of 2760 / 60 = 46 minutes.
  std::string gp;
  gp += "set terminal pngcairo size 1000,760 font \"DejaVu Sans,10\"\n";
  gp += "set output \"chart.png\"\nset datafile separator \",\"\n";
  gp += fmt::format("set multiplot layout 2,1 title \"Stage {0}, policy {1}, seed {2}\"\n", timeline.stage,
                    ToString(timeline.policy), timeline.seed);
  gp += fmt::format("set xrange [0:{0:.2f}]\nset xlabel \"game minutes\"\nset grid\nset key top left\n", minutes);
  // The numbers are gnuplot's tags, and a repeated one would replace the earlier line. Going from
  // graph 0 to graph 1 spans the panel's height whatever its y scale.
  int32_t arrow = 1;
  for (const UnlockRecord& unlock : timeline.unlocks) {
    gp += fmt::format("set arrow {0} from {1:.3f}, graph 0 to {1:.3f}, graph 1 nohead lc rgb \"#b07a4a\" dt 2\n",
                      arrow++, unlock.time / 60.0f);
  }
  gp += "set ylabel \"money\"\nset y2label \"takings per minute\"\nset ytics nomirror\nset y2tics\n";
  // "every ::1" skips the header row and $1/60 turns seconds into minutes. Of the columns, 3 is
  // earned, 2 is money and 7 is takings per minute, drawn against the right axis.
  gp += "plot \"money.csv\" every ::1 using ($1/60):3 with lines lw 2 lc rgb \"#2f6fe4\" title \"money earned\", \\\n";
  gp += "     \"\" every ::1 using ($1/60):2 with lines lw 1.5 lc rgb \"#2a9d4b\" title \"money in hand\", \\\n";
  gp +=
      "     \"\" every ::1 using ($1/60):7 axes x1y2 with lines lw 1.5 lc rgb \"#e07a1f\" title \"takings per "
      "minute\", \\\n";
  // Draws nothing: it gives the unlock lines an entry in the key, which arrows do not get by
  // themselves.
  gp += "     NaN with lines dt 2 lc rgb \"#b07a4a\" title \"coin place bought\"\n";
  // Settings carry over to the next panel, so the arrows and the right axis must be removed here.
  // This also frees the arrow numbers 1 and 2 for the targets.
  gp += "unset arrow\nunset y2tics\nunset y2label\nset ytics mirror\n";
  const int32_t places = std::max(timeline.coinPlaceCount, 1);
  // The extra 1 leaves room above the last step: 24 places give a range of 0 to 25. The samples
  // are the points at which "+" works out the target band.
  gp += fmt::format("set ylabel \"coin places bought\"\nset yrange [0:{0}]\nset samples 200\n", places + 1);
  // The label is right-aligned and ends 0.3 minutes before its line: a target of 2700 s puts the
  // line at 45.00 and the end of the text at 44.70.
  const auto targetLine = [&gp](int32_t number, float seconds, std::string_view label) {
    gp += fmt::format("set arrow {0} from {1:.2f}, graph 0 to {1:.2f}, graph 1 nohead lc rgb \"#c03030\" dt 2\n",
                      number, seconds / 60.0f);
    gp += fmt::format("set label {0} \"{1}\" at {2:.2f}, graph 0.06 right\n", number, label, seconds / 60.0f - 0.3f);
  };
  if (pace.shopTarget) targetLine(1, *pace.shopTarget, "shop part target");
  targetLine(2, pace.stageTarget, "stage target");
  // The target pace: the first unlock by FirstUnlockSeconds, then one every 1 to 3 minutes.
  gp += fmt::format("cap(v) = v < 0 ? 0 : (v < {0} ? v : {0})\n", places);
  // With the figures in the title, the slow edge at 6.5 minutes is 1 + (6.5 - 0.5) / 3 = 3
  // unlocks, while the fast edge 1 + t is at 7.5. cap holds both at the number of places.
  gp += fmt::format("slowest(t) = t < {0:.3f} ? 0 : 1 + (t - {0:.3f}) / {1:.3f}\n",
                    PaceTargets::FirstUnlockSeconds / 60.0f, PaceTargets::LongestGapSeconds / 60.0f);
  // The times in the title are fixed text and the fast edge is fixed at one unlock a minute, so
  // neither follows a change to PaceTargets.
  gp +=
      "plot \"+\" using 1:(cap(slowest($1))):(cap(1 + $1)) with filledcurves lc rgb \"#d6efd6\" "
      "title \"target pace: first unlock by 0:30, then one every 1 to 3 minutes\", \\\n";
  // $0 is gnuplot's row counter, so the height comes from the number of rows and not from the
  // order column. An unlock at 240 s stands at 4 minutes.
  gp +=
      "     \"unlocks.csv\" every ::1 using ($5/60):($0+1) with steps lw 2 lc rgb \"#2f6fe4\" title \"unlocks\", \\\n";
  gp += "     \"\" every ::1 using ($5/60):($0+1) with points pt 7 ps 0.6 lc rgb \"#2f6fe4\" notitle\n";
  gp += "unset multiplot\n";
  return gp;
}

}  // namespace

// Replaces a file that already exists. A stream keeps its failed state, so one check covers
// opening, writing and closing; it must follow close, because a full disk may show only when the
// buffer is written out.
std::string WriteTextFile(const std::filesystem::path& file, const std::string& contents) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << contents;
  out.close();
  if (out) return {};
  return fmt::format("cannot write {0}", file.string());
}

// The name depends on the settings alone, so a repeated run gets the same one.
std::string RunFolderName(int32_t stage, UpgradePolicy policy, uint32_t seed) {
  return fmt::format("stage{0}-{1}-seed{2}", stage, ToString(policy), seed);
}

std::string WriteRunFiles(const SimTimeline& timeline, const std::filesystem::path& folder) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) return fmt::format("cannot make the folder {0}: {1}", folder.string(), failed.message());
  const PaceMeasures pace = MeasurePace(timeline);
  const std::pair<const char*, std::string> files[] = {
      {"unlocks.csv", UnlocksCsv(timeline)},     {"money.csv", MoneyCsv(timeline)},
      {"sales.csv", SalesCsv(timeline)},         {"tips.csv", TipsCsv(timeline)},
      {"upgrades.csv", UpgradesCsv(timeline)},   {"idle.csv", IdleCsv(timeline)},
      {"waits.csv", WaitsCsv(timeline)},         {"stuck.csv", StuckCsv(timeline)},
      {"run.json", RunJson(timeline, pace)},     {"summary.md", SummaryMarkdown(timeline, pace)},
      {"chart.gp", ChartScript(timeline, pace)},
  };
  // Stops at the first file that cannot be written; those written before it stay.
  for (const auto& [name, contents] : files) {
    if (std::string error = WriteTextFile(folder / name, contents); !error.empty()) return error;
  }
  return {};
}

std::string DrawChart(const std::filesystem::path& folder) {
  // No shell: the folder's name never reaches a command line.
  const pid_t child = fork();
  if (child < 0) return "cannot start gnuplot (fork failed)";
  // The child must leave through _exit, since exit would run the parent's exit handlers and could
  // flush its copied output buffers a second time.
  if (child == 0) {
    // Only the child changes directory: the caller's stays as it was, and the script's relative
    // file names are found.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // execlp searches PATH and returns only on failure, so the next line is reached when gnuplot
    // could not be started. The parent tells the cases apart by the codes 126 and 127.
    execlp("gnuplot", "gnuplot", "chart.gp", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0) return "gnuplot did not finish";
  // A child ended by a signal has no exit code: WIFEXITED is false for it, and it falls through to
  // the last message.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    return "gnuplot was not found, so chart.png was not drawn (scripts/bootstrap installs it)";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) return fmt::format("cannot enter {0}", folder.string());
  return fmt::format("gnuplot failed on {0}", (folder / "chart.gp").string());
}

}  // namespace Tavrin::Sim
