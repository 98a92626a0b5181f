#include "report/printing/SchemePrinting.h"

#include <QGuiApplication>
#include <string>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "report/FormatStatistics.h"
#include "report/SheetTable.h"
#include "report/StatisticsTables.h"
#include "report/printing/QPainterCanvas.h"

namespace {

QFont FontOfSize(int points, bool bold) {
  QFont font = QGuiApplication::font();
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

}  // namespace

SchemePrinting::SchemePrinting(std::unique_ptr<PrintTarget> target, AskUser ask_user)
    : Printing(std::move(target), std::move(ask_user)), header_font_(FontOfSize(11, true)),
      table_font_(FontOfSize(10, false)) {
  Target().SetLandscape();
}

void SchemePrinting::PrintScheme(const ShortSchemeDescription& scheme, const PrintedDocument& document) {
  if (!Active()) return;
  PrintSchemeSummary(scheme, document);
  for (const ShortPaperDescription& sheet : scheme) {
    NewPage();
    PrintSheetPage(sheet, false);
    PrintFooter(Translate("Page") + "  " + std::to_string(PageNumber()));
  }
}

void SchemePrinting::PrintSchemeSummary(const ShortSchemeDescription& description, const PrintedDocument& document) {
  if (!Active()) return;
  Scheme scheme;
  scheme.Rebuild(description);
  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  CollectStatistics(scheme, input_statistics, output_statistics);
  StringTable input_table =
      StringTableOf(InputStatisticsTable(document.Inputs, input_statistics), TextAlignment::Centred);
  StringTable output_table =
      StringTableOf(OutputStatisticsTable(document.Outputs, output_statistics), TextAlignment::Centred);

  Painter().setFont(header_font_);
  const std::int32_t line = PageCanvas().TextHeight("sometext");
  Painter().setFont(table_font_);
  // The tables start below four lines of the header font, with half a line to spare.
  const auto tables_top = static_cast<std::int32_t>(4.5L * line);
  std::int32_t input_width = 0, output_width = 0, height = 0;
  DrawTable(input_table, 0, tables_top, 0, 1, 1, input_width, height);
  const auto output_left = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.5L + input_width);
  DrawTable(output_table, output_left, tables_top, 0, 1, 1, output_width, height);

  Painter().setFont(header_font_);
  PrintText(Translate("Quantity of Sheets") + ": " + std::to_string(description.size()), 0, 0, 0,
            TextAlignment::Left);
  PrintText(Translate("Off-cuts") + ": " + OffcutsPercentText(scheme.FillRatio()) + "%", 0, line, 0,
            TextAlignment::Left);
  PrintText(Translate("Width of cut") + ": " + std::to_string(document.CutWidth), 0, 2 * line, 0,
            TextAlignment::Left);
  PrintText(Translate("Input formats"), 0, 3 * line, output_left, TextAlignment::Centred);
  PrintText(Translate("Output formats"), output_left, 3 * line, output_width, TextAlignment::Centred);
}

void SchemePrinting::PrintSheetPage(const ShortPaperDescription& sheet, bool omit_count) {
  if (!Active()) return;
  const std::unique_ptr<Paper> paper = PrintedPaper(sheet, omit_count);
  Painter().setFont(header_font_);
  StringTable table = SheetTable(*paper, omit_count);
  std::int32_t table_width = 0, table_height = 0;
  DrawTable(table, 0, 0, 0, 1, 1, table_width, table_height);
  const auto drawing_left = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.5L + table_width);

  PageCanvas().SetPenWidth(static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.25L / kLengthStepsPerInch));
  Painter().setFont(table_font_);
  const std::int32_t drawing_width = Metrics().PrintableWidth - drawing_left;
  const std::int32_t drawing_height = Metrics().PrintableHeight;
  // A sheet whose stock panel is gone has no format, and a sheet of no size cannot be scaled:
  // the table says what there is to say.
  const bool drawable = paper->Format != nullptr && !paper->Format->Rect.IsEmpty();
  if (drawable && drawing_width > 0 && drawing_height > 0) {
    paper->Draw(PageCanvas(), drawing_width, drawing_height, Metrics().LeftMargin + drawing_left,
                Metrics().TopMargin);
  }
}
