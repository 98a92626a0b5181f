// print: the pages the program prints for the main scheme of a scheme file (a summary page and one
// page per sheet), or with --labels its piece stickers on sheets of sticker paper, written to a PDF
// file in the chosen language. Printing lives in the Qt layer; a tool built without Qt answers that
// it cannot print. The usable off-cuts are marked on the sheet pages when the job keeps them or
// --remnants WxH asks for them.
#include "cli/CommandLine.h"
#include "cli/Commands.h"

#ifdef TRIMORA_HAVE_PRINTING

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "cli/DocumentFiles.h"
#include "cli/LanguageOption.h"
#include "cli/LowerBoundLines.h"
#include "cli/TotalFormats.h"
#include "report/LowerBoundText.h"
#include "engine/NumberTexts.h"
#include "report/PieceStickers.h"
#include "report/StickerLayout.h"
#include "report/printing/SchemePdf.h"

namespace {

// "AxB" as two texts; none without exactly one 'x' between two texts.
std::optional<std::pair<std::string, std::string>> SplitPair(const std::string& text) {
  const std::size_t at = text.find('x');
  if (at == std::string::npos || at == 0 || at + 1 == text.size() ||
      text.find('x', at + 1) != std::string::npos) {
    return std::nullopt;
  }
  return std::make_pair(text.substr(0, at), text.substr(at + 1));
}

// The two lengths of "MM" (both the same) or "MMxMM" in millimetres; UsageError naming option.
std::pair<std::int32_t, std::int32_t> LengthPair(const std::string& option, const std::string& text) {
  const auto failure = [&] {
    return UsageError("the option " + option +
                      " takes millimetres, one number or two as ACROSSxDOWN (2.5x0)");
  };
  if (const std::optional<std::int32_t> both = LengthFromMillimetreText(text)) return {*both, *both};
  const auto parts = SplitPair(text);
  if (!parts) throw failure();
  const std::optional<std::int32_t> across = LengthFromMillimetreText(parts->first);
  const std::optional<std::int32_t> down = LengthFromMillimetreText(parts->second);
  if (!across || !down) throw failure();
  return {*across, *down};
}

// The sticker layout the options ask for: the preset (the first when none is named), then the
// grid, margins and gaps given over it. UsageError for an unknown preset, a malformed value or a
// layout that cannot be printed.
StickerLayout StickerLayoutOf(const CommandLine& line) {
  StickerLayout layout = StickerPresets().front().Layout;
  if (const std::optional<std::string> key = line.Value("--label-preset")) {
    const StickerPreset* preset = FindStickerPreset(*key);
    if (preset == nullptr) {
      std::string keys;
      for (const StickerPreset& known : StickerPresets())
        keys += (keys.empty() ? "" : ", ") + std::string(known.Key);
      throw UsageError("the option --label-preset: unknown sheet " + *key + ", expected one of " + keys);
    }
    layout = preset->Layout;
  }
  if (const std::optional<std::string> grid = line.Value("--label-grid")) {
    const auto parts = SplitPair(*grid);
    const std::optional<std::int64_t> columns = parts ? WholeNumberFromText(parts->first) : std::nullopt;
    const std::optional<std::int64_t> rows = parts ? WholeNumberFromText(parts->second) : std::nullopt;
    if (!columns || !rows || *columns < 1 || *rows < 1 || *columns > kMaxStickerGridSide ||
        *rows > kMaxStickerGridSide) {
      throw UsageError("the option --label-grid takes COLUMNSxROWS, each from 1 to " +
                       std::to_string(kMaxStickerGridSide) + " (3x8)");
    }
    layout.Columns = static_cast<std::int32_t>(*columns);
    layout.Rows = static_cast<std::int32_t>(*rows);
  }
  if (const std::optional<std::string> margins = line.Value("--label-margins")) {
    std::tie(layout.SideMargin, layout.TopMargin) = LengthPair("--label-margins", *margins);
  }
  if (const std::optional<std::string> gaps = line.Value("--label-gap")) {
    std::tie(layout.ColumnGap, layout.RowGap) = LengthPair("--label-gap", *gaps);
  }
  layout.Outlines = line.Has("--label-outlines");
  const std::string error = StickerLayoutError(layout);
  if (!error.empty())
    throw UsageError("the labels (" + std::to_string(layout.Columns) + "x" + std::to_string(layout.Rows) +
                     " on the sheet): " + error);
  return layout;
}

const char* PagesWord(std::int32_t pages) {
  return pages == 1 ? " page" : " pages";
}

}  // namespace

int RunPrint(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line = CommandLine::Parse(
      arguments,
      {.value_options = {"-o", "--lang", "--remnants", "--label-grid", "--label-preset", "--label-margins", "--label-gap"},
       .flags = {"--labels", "--label-outlines"},
       .positional_count = 1});
  const std::string output = line.Required("-o");
  SetLanguageOption(line);
  const bool labels = line.Has("--labels");
  for (const char* option :
       {"--label-grid", "--label-preset", "--label-margins", "--label-gap", "--label-outlines"}) {
    if (!labels && line.Has(option))
      throw UsageError(std::string("the option ") + option + " needs --labels");
  }
  // The layout is checked before the file is read, so a wrong option costs nothing.
  const std::optional<StickerLayout> layout = labels ? std::optional(StickerLayoutOf(line)) : std::nullopt;
  SchemeDocument document;
  const std::string& input = line.Positional()[0];
  LoadDocument(document, input);
  if (layout) {
    const std::vector<PieceSticker> stickers =
        SchemeStickers(document.DescribeMainScheme(), std::filesystem::path(input).stem().string());
    const PdfDocument pdf = PrintStickersToPdf(stickers, *layout);
    WriteOutputFile(output, pdf.Bytes);
    out << "Wrote " << output << ": " << stickers.size() << (stickers.size() == 1 ? " sticker" : " stickers")
        << " on " << pdf.PageCount << PagesWord(pdf.PageCount) << "\n";
    return kExitSuccess;
  }
  if (const std::optional<FormatRectangle> minimum = line.Size("--remnants"))
    document.SetKeepOffcutsFrom(*minimum);
  const TotalFormats formats(document);
  const ShortSchemeDescription scheme = document.DescribeMainScheme();
  // The summary shows the whole job's lower bound beside the plan, as info does.
  std::optional<LowerBound> bound;
  if (!scheme.empty())
    bound = LowerBoundOf(WholeJobOf(formats.inputs, formats.outputs, document.CutWidth()), kLowerBoundTimeCap);
  const PdfDocument pdf = PrintSchemeToPdf(scheme, {formats.inputs, formats.outputs, document.CutWidth(),
                                                    document.KeepOffcutsFrom(), document.Rules(), bound});
  WriteOutputFile(output, pdf.Bytes);
  out << "Wrote " << output << ": " << pdf.PageCount << PagesWord(pdf.PageCount) << "\n";
  return kExitSuccess;
}

#else

int RunPrint(const Arguments&, std::ostream&, std::ostream& err) {
  err << "trimora-cli: print is not available: this trimora-cli was built without Qt 6, which printing "
         "needs\n";
  return kExitUsage;
}

#endif
