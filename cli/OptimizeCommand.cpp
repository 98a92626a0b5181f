// optimize: runs the optimizer on a document (all cores, a time limit), prints the kept plans best
// first and writes the chosen one as the main scheme of a new scheme file. Output and exit statuses
// follow the generate command.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "cli/CommandLine.h"
#include "cli/InterruptGuard.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"
#include "cli/LowerBoundLines.h"
#include "engine/CutWidth.h"
#include "engine/GeneralFormat.h"
#include "engine/NumberTexts.h"
#include "engine/SawRules.h"
#include "engine/Scheme.h"
#include "search/SchemeOptimizer.h"
#include "search/optimizer/LowerBound.h"

namespace {

constexpr std::int32_t kMaxResults = 15;
constexpr TimeLimit kDefaultTimeLimit = std::chrono::seconds(10);
constexpr auto kRefreshInterval = std::chrono::milliseconds(200);
// --threads takes up to this many; the run starts at most one worker per core and at most
// SchemeOptimizer::kMaxThreads.
constexpr long long kMaxThreadsAsked = 256;

// The saw's rules as the options give them: each option given replaces that rule of the job's own
// (those of the input file), the others stay as the file has them.
struct SawRuleOptions {
  std::optional<std::int32_t> stages;
  std::optional<bool> trim_cut_allowed;
  std::optional<FirstCutSide> first_cut;
  std::optional<std::int32_t> min_waste_strip;

  SawRules AppliedTo(SawRules rules) const {
    if (stages) rules.Stages = *stages;
    if (trim_cut_allowed) rules.TrimCutAllowed = *trim_cut_allowed;
    if (first_cut) rules.FirstCut = *first_cut;
    if (min_waste_strip) rules.MinWasteStrip = *min_waste_strip;
    return rules;
  }
};

struct OptimizeSettings {
  std::int32_t results = 1;
  bool use_full_quantity = true;
  bool post_processing = false;
  bool nonselected_inputs = false;
  bool nonselected_outputs = false;
  // No time limit when an iteration limit is given without --seconds (a repeatable run).
  std::optional<TimeLimit> seconds = kDefaultTimeLimit;
  std::int64_t iterations = 0;  // 0: no limit
  std::int32_t threads = 0;     // 0: one per core; the run starts at most one per core
  std::optional<std::uint32_t> seed;
  std::int32_t pick = 1;
  SawRuleOptions saw;
};

const CommandSyntax kSyntax{
    .value_options = {"-o", "--results", "--seconds", "--threads", "--iterations", "--seed", "--pick", "--stages",
                      "--trim-cut", "--first-cut", "--min-waste"},
    .flags = {"--remaining", "--post-process", "--nonselected-inputs", "--nonselected-outputs"},
    .positional_count = 1};

// --stages, --trim-cut, --first-cut and --min-waste.
SawRuleOptions ReadSawRuleOptions(const CommandLine& line) {
  SawRuleOptions options;
  if (const auto stages = line.Keyword("--stages", {"2", "3", "4", "unlimited"})) {
    options.stages = *stages == "unlimited" ? SawRules::kUnlimitedStages : std::stoi(*stages);
  }
  if (const auto trim = line.Keyword("--trim-cut", {"yes", "no"})) options.trim_cut_allowed = *trim == "yes";
  if (const auto side = line.Keyword("--first-cut", {"length", "width", "any"})) {
    options.first_cut = *side == "length"  ? FirstCutSide::Length
                        : *side == "width" ? FirstCutSide::Width
                                           : FirstCutSide::Any;
  }
  if (line.Has("--min-waste")) {
    options.min_waste_strip = static_cast<std::int32_t>(line.Integer("--min-waste", 0, 0, INT32_MAX));
  }
  return options;
}

OptimizeSettings ReadSettings(const CommandLine& line) {
  OptimizeSettings settings;
  settings.results = static_cast<std::int32_t>(line.Integer("--results", 1, 1, kMaxResults));
  settings.use_full_quantity = !line.Has("--remaining");
  settings.post_processing = line.Has("--post-process");
  settings.nonselected_inputs = line.Has("--nonselected-inputs");
  settings.nonselected_outputs = line.Has("--nonselected-outputs");
  settings.iterations = line.Integer("--iterations", 0, 1, INT64_MAX);
  if (line.Has("--seconds")) {
    settings.seconds = line.Seconds("--seconds");
  } else if (settings.iterations > 0) {
    settings.seconds.reset();
  }
  settings.threads = static_cast<std::int32_t>(line.Integer("--threads", 0, 1, kMaxThreadsAsked));
  if (line.Has("--seed")) settings.seed = static_cast<std::uint32_t>(line.Integer("--seed", 0, 0, UINT32_MAX));
  settings.pick = line.Pick(settings.results, kMaxResults);
  settings.saw = ReadSawRuleOptions(line);
  return settings;
}

// The formats of one run, built from the document's models; the vectors own them.
struct RunFormats {
  FormatVector inputs, outputs;

  RunFormats(const SchemeDocument& document, const OptimizeSettings& settings) {
    for (const auto& model : document.Inputs()) inputs.push_back(model->CreateFormat(settings.use_full_quantity).release());
    for (const auto& model : document.Outputs()) {
      auto format = model->CreateFormat(settings.use_full_quantity);
      auto& piece = static_cast<OutFormat&>(*format);
      if (settings.nonselected_outputs && !piece.Selected) piece.MinQuantity = 0;
      outputs.push_back(format.release());
    }
  }
  ~RunFormats() {
    inputs.DeleteAll();
    outputs.DeleteAll();
  }
};

SchemeGenerationParams ParamsOf(const OptimizeSettings& settings) {
  SchemeGenerationParams params;
  params.UseNonselectedInputs = settings.nonselected_inputs;
  params.PostProcessing = settings.post_processing;
  params.Sheet.UseNonselectedOutputs = settings.nonselected_outputs;
  return params;
}

// "12.4 s  Plans: 310  Off-cuts: 5,12%  Sheets: 19"
std::string StatusLine(const SchemeOptimizer& run, double elapsed) {
  std::ostringstream line;
  line << std::fixed << std::setprecision(1) << elapsed << " s  Plans: " << run.AnalyzedCount();
  if (run.FoundCount() > 0) {
    line << "  Off-cuts: " << (run.ShortfallMark() == 2 ? "*" : "") << OffcutsPercentText(run.BestValue()) << "%"
         << "  Sheets: " << run.BestSheetCount();
  }
  return line.str();
}

void RunOptimizer(SchemeOptimizer& run, const OptimizeSettings& settings, const SawRules& rules,
                  std::ostream& err, bool terminal) {
  run.SetFinishDelay(std::chrono::milliseconds(0));
  if (settings.iterations > 0) run.SetIterationLimit(settings.iterations);
  if (settings.seconds) run.SetTimeLimit(*settings.seconds);
  run.SetThreadCount(settings.threads);
  run.SetSawRules(rules);

  InterruptGuard interrupt_guard;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto last = start;
  run.Resume();
  while (!run.Finished()) {
    // Short naps, so that Ctrl+C reaches the run within the promised tenth of a second.
    std::this_thread::sleep_for(kRefreshInterval / 10);
    if (InterruptRequested()) run.Terminate();
    if (terminal && std::chrono::steady_clock::now() - last >= kRefreshInterval) {
      last = std::chrono::steady_clock::now();
      err << "\r" << StatusLine(run, elapsed()) << "\033[K" << std::flush;
    }
  }
  run.WaitFor();
  err << (terminal ? "\r" : "") << StatusLine(run, elapsed()) << (terminal ? "\033[K" : "") << "\n";
}

// Whether some stock format of the run is a remnant on hand.
bool HasRemnants(const FormatVector& inputs) {
  return std::any_of(inputs.begin(), inputs.end(), [](const GeneralFormat* format) {
    const auto* sheet = static_cast<const InFormat*>(format);
    return sheet != nullptr && sheet->Remnant && sheet->Quantity > 0;
  });
}

// remnants: the stock holds remnants, so each result tells how much of them it cuts.
void PrintResult(std::ostream& out, std::int32_t number, const SchemeOptimizer::OptimizedItem& item,
                 bool remnants) {
  Scheme scheme;
  scheme.Rebuild(item.SchemeDescription);
  out << number << ". " << scheme.Text() << "\n";
  out << "   Sheets: " << item.SheetCount << "; patterns: " << item.PatternCount;
  if (item.Result.NormShortfall > 0) out << "; area left uncut: " << AreaText(item.Result.NormShortfall);
  out << "\n";
  if (remnants) {
    out << "   Remnants used: " << item.RemnantSheetCount << "; remnant area: " << AreaText(item.RemnantArea)
        << "\n";
  }
  for (const auto& paper : scheme.Papers) out << "   - " << paper->Text() << "\n";
}

}  // namespace

int RunOptimize(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine line = CommandLine::Parse(arguments, kSyntax);
  const std::string output = line.Required("-o");
  const OptimizeSettings settings = ReadSettings(line);
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  // The rules the plan keeps to are the job's from now on, and the output file keeps them.
  document.SetRules(settings.saw.AppliedTo(document.Rules()));

  RunFormats formats(document, settings);
  SchemeOptimizer run;
  run.Setup({}, &formats.inputs, &formats.outputs, ParamsOf(settings), settings.results, settings.seed);
  const bool terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  // The lower bound of the job as the run reads it (the same formats, settings, cut width and
  // rules), worked out beside the run so that it rarely adds to the command's time.
  run.SetLowerBoundTimeCap(kLowerBoundTimeCap);
  RunOptimizer(run, settings, document.Rules(), err, terminal);
  if (run.Failure()) std::rethrow_exception(run.Failure());
  err << "Seed: " << run.Seed() << "\n";
  if (settings.threads > run.ThreadCount() && run.ThreadCount() > 0) {
    err << "Threads: " << run.ThreadCount() << " of the " << settings.threads
        << " asked (at most one per core, and fewer on a very large job)\n";
  }

  const auto found = static_cast<std::int32_t>(run.Items().size());
  if (found == 0) {
    err << "No scheme was found; nothing was written\n";
    return kExitNothingFound;
  }
  if (settings.pick > found) {
    err << "Only " << found << " results were found; result " << settings.pick << " does not exist\n";
    return kExitNothingFound;
  }
  for (std::int32_t number = 1; number <= found; ++number) {
    PrintResult(out, number, run.Items()[static_cast<std::size_t>(number - 1)], HasRemnants(formats.inputs));
  }
  const SchemeOptimizer::OptimizedItem& chosen = run.Items()[static_cast<std::size_t>(settings.pick - 1)];
  Scheme plan;
  plan.Rebuild(chosen.SchemeDescription);
  WriteLowerBound(out, run.Bound().value_or(LowerBound{}), plan, chosen.Result.NormShortfall <= 0);
  document.LoadMainScheme(chosen.SchemeDescription, true);
  SaveDocument(document, output);
  out << "Wrote " << output << " with result " << settings.pick << " as the main scheme\n";
  return kExitSuccess;
}
