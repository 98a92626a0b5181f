// generate: runs the scheme search on a document with the generator window's settings, prints the
// kept results best first and writes the chosen one as the main scheme of a new scheme file.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <optional>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/InterruptGuard.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"
#include "engine/DataError.h"
#include "engine/FieldMessages.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "search/SearchStatus.h"
#include "search/SchemeSearch.h"

namespace {

constexpr std::int32_t kMaxResults = 15;
constexpr auto kRefreshInterval = std::chrono::milliseconds(200);

// The generator window's settings, with its defaults.
struct GenerateSettings {
  std::int32_t results = 1;
  long double max_offcuts_percent = 10;
  bool stop_if_found = true;
  bool use_full_quantity = true;
  bool post_processing = false;
  bool nonselected_inputs = false;
  bool nonselected_outputs = false;
  // Sheet mode on this input format (0-based); scheme mode when absent.
  std::optional<std::size_t> sheet_input;
  std::optional<TimeLimit> seconds;
  std::int64_t iterations = 0;  // 0: no limit
  std::optional<std::uint32_t> seed;
  std::int32_t pick = 1;
};

const CommandSyntax kSyntax{
    .value_options = {"-o", "--results", "--max-offcuts", "--sheets", "--seconds", "--iterations", "--seed",
                      "--pick"},
    .flags = {"--keep-searching", "--remaining", "--post-process", "--nonselected-inputs",
              "--nonselected-outputs"},
    .positional_count = 1};

// A real number written with a '.' or with the system's decimal separator.
GenerateSettings ReadSettings(const CommandLine& line, const SchemeDocument& document) {
  GenerateSettings settings;
  // The messages of the window's two edits, naming the option.
  if (const auto results = line.Value("--results")) {
    const WholeNumberEntry entry = ReadWholeNumberEntry("--results", *results, 1, kMaxResults);
    if (!entry.Value) throw UsageError(entry.Refusal);
    settings.results = *entry.Value;
  }
  if (const auto percent = line.Value("--max-offcuts")) {
    const auto value = ParseRealNumber(*percent);
    if (!value) throw UsageError(NotNumberMessage("--max-offcuts", *percent));
    // A number by the rule: its text is shown as given.
    if (*value < 0 || *value > 100) {
      throw UsageError(OutOfRangeMessage("--max-offcuts", *percent, "0", "100"));
    }
    settings.max_offcuts_percent = *value;
  }
  settings.stop_if_found = !line.Has("--keep-searching");
  settings.use_full_quantity = !line.Has("--remaining");
  settings.post_processing = line.Has("--post-process");
  settings.nonselected_inputs = line.Has("--nonselected-inputs");
  settings.nonselected_outputs = line.Has("--nonselected-outputs");
  if (line.Has("--sheets")) {
    const auto count = static_cast<long long>(document.Inputs().size());
    if (count == 0) throw UsageError("sheet mode needs an input format, and the document has none");
    settings.sheet_input = static_cast<std::size_t>(line.Integer("--sheets", 1, 1, count) - 1);
  }
  settings.seconds = line.Seconds("--seconds");
  settings.iterations = line.Integer("--iterations", 0, 1, INT64_MAX);
  if (line.Has("--seed")) settings.seed = static_cast<std::uint32_t>(line.Integer("--seed", 0, 0, UINT32_MAX));
  settings.pick = line.Pick(settings.results, kMaxResults);
  return settings;
}

// The formats of one run, built from the document's models; the vectors own them.
struct RunFormats {
  FormatVector inputs, outputs;
  InFormat sheet_format;

  RunFormats(const SchemeDocument& document, const GenerateSettings& settings) {
    for (const auto& model : document.Inputs()) {
      inputs.push_back(model->CreateFormat(settings.use_full_quantity).release());
    }
    for (const auto& model : document.Outputs()) {
      auto format = model->CreateFormat(settings.use_full_quantity);
      auto& piece = static_cast<OutFormat&>(*format);
      if (settings.nonselected_outputs && !piece.Selected) piece.MinQuantity = 0;
      outputs.push_back(format.release());
    }
    if (settings.sheet_input) {
      const auto sheet = document.Inputs()[*settings.sheet_input]->CreateFormat(false);
      sheet_format = static_cast<const InFormat&>(*sheet);
    }
  }
  ~RunFormats() {
    inputs.DeleteAll();
    outputs.DeleteAll();
  }
};

SchemeGenerationParams ParamsOf(const GenerateSettings& settings) {
  SchemeGenerationParams params;
  const long double ratio = 1 - settings.max_offcuts_percent * 0.01L;
  params.MinFillRatio = ratio;
  params.UseNonselectedInputs = settings.nonselected_inputs;
  params.PostProcessing = settings.post_processing;
  params.Sheet.MinFillRatio = ratio;
  params.Sheet.UseNonselectedOutputs = settings.nonselected_outputs;
  return params;
}

std::string StatusLine(const SchemeSearch& search) {
  std::string line = AnalyzedText(search.AnalyzedCount()) + "  " + FoundText(search.FoundCount());
  const std::string range =
      OffcutsRangeText(search.FoundCount(), search.BestValue(), search.WorstValue(), search.ShortfallMark());
  if (!range.empty()) line += "  " + range;
  return line;
}

// The search's completion notification, waited for with a time-out so that the status line can be
// refreshed meanwhile.
struct Completion {
  std::mutex mutex;
  std::condition_variable signal;
  bool done = false;

  void Notify() {
    std::lock_guard lock(mutex);
    done = true;
    signal.notify_all();
  }
  // True once notified; waits at most timeout.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return signal.wait_for(lock, timeout, [this] { return done; });
  }
};

// Runs the search to its end: by itself (stop if found, iteration limit), the time limit or
// Ctrl+C. On a terminal the status line is refreshed every 200 ms.
void RunSearch(SchemeSearch& search, Completion& completion, const GenerateSettings& settings,
               std::ostream& err, bool terminal) {
  search.SetFinishDelay(std::chrono::milliseconds(0));
  if (settings.iterations > 0) search.SetIterationLimit(settings.iterations);
  // The search keeps to the limit itself, between sheets; the status line is only refreshed here.
  if (settings.seconds) search.SetTimeLimit(*settings.seconds);

  InterruptGuard interrupt_guard;
  search.Resume();
  while (!completion.WaitFor(kRefreshInterval)) {
    if (InterruptRequested()) search.Terminate();
    if (terminal) err << "\r" << StatusLine(search) << "\033[K" << std::flush;
  }
  search.WaitFor();
  err << (terminal ? "\r" : "") << StatusLine(search) << (terminal ? "\033[K" : "") << "\n";
}

// The usable areas of the sheets the run may cut: the sheet format in sheet mode, else every input
// format with sheets on hand that is selected (or any, with --nonselected-inputs).
std::vector<FormatRectangle> UsableSheetAreas(const RunFormats& formats, const GenerateSettings& settings) {
  if (settings.sheet_input) return {formats.sheet_format.UsableRect()};
  std::vector<FormatRectangle> areas;
  for (const GeneralFormat* general : formats.inputs) {
    const auto& sheet = static_cast<const InFormat&>(*general);
    if (sheet.Quantity > 0 && (sheet.Selected || settings.nonselected_inputs)) areas.push_back(sheet.UsableRect());
  }
  return areas;
}

// Names on err every wanted piece format that no sheet of the run can hold, unturned or (when it
// may be turned) turned: no plan cuts it, whether or not one is found for the others.
void ReportUncuttablePieces(const RunFormats& formats, const GenerateSettings& settings, std::ostream& err) {
  const std::vector<FormatRectangle> areas = UsableSheetAreas(formats, settings);
  for (const GeneralFormat* general : formats.outputs) {
    const auto& piece = static_cast<const OutFormat&>(*general);
    if (piece.Quantity <= 0 || !(piece.Selected || settings.nonselected_outputs)) continue;
    const bool fits = std::any_of(areas.begin(), areas.end(), [&piece](const FormatRectangle& area) {
      return piece.Rect.FitsInto(area) || (piece.Rotatable && piece.Rect.Rotated().FitsInto(area));
    });
    if (!fits) err << "The piece " << piece.Rect.Text() << " fits no sheet and is not cut\n";
  }
}

void PrintResult(std::ostream& out, std::int32_t number, const ShortSchemeDescription& result) {
  Scheme scheme;
  scheme.Rebuild(result);
  out << number << ". " << scheme.Text() << "\n";
  for (const auto& paper : scheme.Papers) out << "   - " << paper->Text() << "\n";
}

void PrintSheet(std::ostream& out, std::int32_t number, const ShortPaperDescription& sheet) {
  Paper paper;
  paper.Rebuild(sheet);
  out << number << ". " << paper.Text() << "\n";
}

}  // namespace

int RunGenerate(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine line = CommandLine::Parse(arguments, kSyntax);
  const std::string output = line.Required("-o");
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  const GenerateSettings settings = ReadSettings(line, document);

  RunFormats formats(document, settings);
  Completion completion;  // outlives the search, which may notify it until it is destroyed
  SchemeSearch search;
  search.Setup([&completion] { completion.Notify(); }, &formats.inputs, &formats.outputs, ParamsOf(settings), settings.results, settings.stop_if_found,
               !settings.sheet_input.has_value(), formats.sheet_format, settings.seed);
  const bool terminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
  RunSearch(search, completion, settings, err, terminal);
  if (search.Failure()) std::rethrow_exception(search.Failure());
  err << "Seed: " << search.Seed() << "\n";

  ReportUncuttablePieces(formats, settings, err);

  const std::int32_t found = search.FoundCount();
  if (found == 0) {
    err << "No scheme was found; nothing was written\n";
    return kExitNothingFound;
  }
  if (settings.pick > found) {
    err << "Only " << found << " results were found; result " << settings.pick << " does not exist\n";
    return kExitNothingFound;
  }

  // The kept results, best first; the picked one becomes the main scheme.
  ShortSchemeDescription picked;
  search.ResetReading();
  for (std::int32_t number = 1; number <= found; ++number) {
    if (settings.sheet_input) {
      ShortPaperDescription sheet = search.NextSheet();
      PrintSheet(out, number, sheet);
      if (number == settings.pick) {
        sheet.Count = 1;  // as a sheet dropped on the main scheme
        picked.push_back(sheet);
      }
    } else {
      ShortSchemeDescription scheme = search.NextScheme();
      PrintResult(out, number, scheme);
      if (number == settings.pick) picked = std::move(scheme);
    }
  }
  document.LoadMainScheme(picked, true);
  SaveDocument(document, output);
  out << "Wrote " << output << " with result " << settings.pick << " as the main scheme\n";
  return kExitSuccess;
}
