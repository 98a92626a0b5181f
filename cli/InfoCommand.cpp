// info: the document as a user reads it, in the chosen language: the width of cut, both format
// lists (the pieces' labels in a column of their own when some piece has one), and the main
// scheme with its statistics and the number and length of its saw cuts (and, when sheets break the
// job's saw rules, how many and which rules each breaks); when the job keeps
// off-cuts (or --remnants WxH asks for them), the usable off-cuts of each sheet and in all.
#include <memory>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/DocumentFiles.h"
#include "cli/LanguageOption.h"
#include "cli/LowerBoundLines.h"
#include "cli/TextColumns.h"
#include "cli/TotalFormats.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/QuotedText.h"
#include "engine/SawRules.h"
#include "engine/Scheme.h"
#include "engine/UsableOffcuts.h"
#include "report/CutList.h"
#include "report/FormatStatistics.h"
#include "report/LowerBoundText.h"
#include "report/OffcutTable.h"
#include "report/SawRuleSheets.h"
#include "report/StatisticsTables.h"
#include "search/optimizer/PackingInstance.h"

namespace {

// Shown in a statistics cell that has no figure (the format is not used).
const std::string kNoFigure = "---";

std::string YesNo(bool value) { return Translate(value ? "yes" : "no"); }

void WriteFormatLists(std::ostream& out, const TotalFormats& formats) {
  out << Translate("Input formats") << '\n';
  TextTable inputs{{Translate("Input format"), Translate("Quantity"), "B", Translate("Select")}};
  bool remnants = false;
  for (const GeneralFormat* format : formats.inputs) {
    const auto& sheet = static_cast<const InFormat&>(*format);
    inputs.push_back({sheet.Rect.Text(), std::to_string(sheet.Quantity), std::to_string(sheet.EdgeTrim),
                      YesNo(sheet.Selected), YesNo(sheet.Remnant)});
    remnants = remnants || sheet.Remnant;
  }
  // A stock list without remnants reads as it always did.
  if (remnants) {
    inputs.front().push_back(Translate("Remnant"));
  } else {
    for (auto& row : inputs) row.resize(4);
  }
  WriteColumns(out, inputs, "  ");
  out << '\n' << Translate("Output formats") << '\n';
  TextTable outputs{{Translate("Output format"), Translate("Quantity"), Translate("Rotate"), Translate("Select")}};
  bool labelled = false;
  for (const GeneralFormat* format : formats.outputs) {
    const auto& piece = static_cast<const OutFormat&>(*format);
    // The reader refuses control characters in labels; should one get through all the same, it is
    // shown escaped and cannot reach the terminal.
    outputs.push_back({piece.Rect.Text(), piece.QuantityText(), YesNo(piece.Rotatable), YesNo(piece.Selected),
                       EscapedText(piece.Label)});
    labelled = labelled || !piece.Label.empty();
  }
  // A job without labels reads as it always did.
  if (labelled) {
    outputs.front().push_back(Translate("Label"));
  } else {
    for (auto& row : outputs) row.resize(4);
  }
  WriteColumns(out, outputs, "  ");
}

// Empty statistics cells of format rows (not of the header and area rows) read kNoFigure.
TextTable WithFillers(TextTable table) {
  for (std::size_t row = 1; row + 1 < table.size(); ++row) {
    for (std::string& cell : table[row]) {
      if (cell.empty()) cell = kNoFigure;
    }
  }
  return table;
}

// "Usable off-cuts: 696 X 500 (2); 300 X 92 (2)" under the sheet lines, each sheet's own line
// after it, and the table of them all; nothing when the setting is off.
void WriteUsableOffcuts(std::ostream& out, const Scheme& scheme, const FormatRectangle& minimum,
                        std::int32_t cut_width) {
  if (!KeepsOffcuts(minimum)) return;
  out << '\n'
      << Translate("Usable off-cuts") << ": "
      << OffcutCountsText(SchemeUsableOffcuts(scheme, minimum, cut_width)) << '\n';
  WriteColumns(out, UsableOffcutsTable(scheme, minimum, cut_width), "  ");
}

void WriteMainScheme(std::ostream& out, const SchemeDocument& document, const TotalFormats& formats) {
  Scheme scheme;
  scheme.Rebuild(document.DescribeMainScheme());
  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  CollectStatistics(scheme, input_statistics, output_statistics);

  out << Translate("Main Scheme") << '\n' << scheme.Text() << '\n';
  const CutTotals cuts = SchemeCutTotals(scheme);
  out << Translate("Cuts") << ": " << cuts.Cuts << ", " << Translate("cut length") << ": " << cuts.Length
      << '\n';
  // The sheets the saw cannot cut as the job's rules set it up: counted here, each named below.
  const std::vector<SawRuleSheet> rule_sheets = FindSawRuleSheets(scheme, document.Rules(), document.CutWidth());
  if (!rule_sheets.empty()) out << SawRuleSheetsText(rule_sheets) << '\n';
  auto rule_sheet = rule_sheets.begin();
  for (std::size_t i = 0; i < scheme.Papers.size(); ++i) {
    const Paper& paper = *scheme.Papers[i];
    out << "  " << i + 1 << ". " << (paper.Format != nullptr ? paper.Text() : "---") << '\n';
    if (rule_sheet != rule_sheets.end() && rule_sheet->Number == static_cast<std::int32_t>(i + 1)) {
      for (const SawRuleBreachLine& line : SawRuleBreachLines(rule_sheet->Breaches, document.Rules()))
        out << "     " << line.Text() << '\n';
      ++rule_sheet;
    }
    if (KeepsOffcuts(document.KeepOffcutsFrom())) {
      const auto sheet_offcuts =
          CountOffcutSizes(FindUsableOffcuts(paper, document.KeepOffcutsFrom(), document.CutWidth()));
      out << "     " << Translate("Usable off-cuts") << ": " << OffcutCountsText(sheet_offcuts) << '\n';
    }
  }
  WriteUsableOffcuts(out, scheme, document.KeepOffcutsFrom(), document.CutWidth());
  out << '\n';
  WriteColumns(out, WithFillers(InputStatisticsTable(formats.inputs, input_statistics)), "  ");
  out << '\n';
  WriteColumns(out, WithFillers(OutputStatisticsTable(formats.outputs, output_statistics)), "  ");
  if (!scheme.Papers.empty()) {
    out << '\n';
    const PackingInstance job = WholeJobOf(formats.inputs, formats.outputs, document.CutWidth());
    WriteLowerBound(out, LowerBoundOf(job, kLowerBoundTimeCap), scheme,
                    CutsEveryRequiredPiece(formats.outputs, output_statistics));
  }
}

// The job's saw rules, a line each, when they ask for anything: the plan in the file was made to
// keep them.
void WriteSawRules(std::ostream& out, const SawRules& rules) {
  if (rules.IsDefault()) return;
  const std::string stages =
      rules.Stages == SawRules::kUnlimitedStages ? Translate("unlimited") : std::to_string(rules.Stages);
  const char* side = rules.FirstCut == FirstCutSide::Length  ? "along the length"
                     : rules.FirstCut == FirstCutSide::Width ? "along the width"
                                                             : "either";
  out << Translate("Cut stages") << ": " << stages << '\n'
      << Translate("Trim cut allowed") << ": " << Translate(rules.TrimCutAllowed ? "yes" : "no") << '\n'
      << Translate("First cuts") << ": " << Translate(side) << '\n'
      << Translate("Minimal waste strip") << ": " << rules.MinWasteStrip << '\n';
}

}  // namespace

int RunInfo(const Arguments& arguments, std::ostream& out, std::ostream&) {
  const CommandLine line = CommandLine::Parse(
      arguments, {.value_options = {"--lang", "--remnants"}, .flags = {}, .positional_count = 1});
  SetLanguageOption(line);
  SchemeDocument document;
  LoadDocument(document, line.Positional()[0]);
  if (const std::optional<FormatRectangle> minimum = line.Size("--remnants"))
    document.SetKeepOffcutsFrom(*minimum);
  const TotalFormats formats(document);
  out << Translate("Width of cut") << ": " << document.CutWidth() << '\n';
  if (KeepsOffcuts(document.KeepOffcutsFrom())) {
    out << Translate("Keep off-cuts from") << ": " << document.KeepOffcutsFrom().Text() << '\n';
  }
  WriteSawRules(out, document.Rules());
  out << '\n';
  WriteFormatLists(out, formats);
  out << '\n';
  WriteMainScheme(out, document, formats);
  return kExitSuccess;
}
