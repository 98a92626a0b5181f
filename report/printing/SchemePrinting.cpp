#include "report/printing/SchemePrinting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <string>

#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "report/CutList.h"
#include "report/CutTable.h"
#include "report/FormatStatistics.h"
#include "report/SheetTable.h"
#include "report/StatisticsTables.h"
#include "report/printing/PieceLabelCanvas.h"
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
    : Printing(std::move(target), std::move(ask_user)),
      header_font_(FontOfSize(11, true)),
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

void SchemePrinting::PrintSchemeSummary(const ShortSchemeDescription& description,
                                        const PrintedDocument& document) {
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
  const SchemeFigures figures = FiguresOf(scheme);
  PrintText(SheetCountsText(figures), 0, 0, 0, TextAlignment::Left);
  PrintText(Translate("Off-cuts") + ": " + OffcutsFigureText(figures.FillRatio, figures.UnfitPieces), 0, line, 0,
            TextAlignment::Left);
  PrintText(Translate("Width of cut") + ": " + std::to_string(document.CutWidth), 0, 2 * line, 0,
            TextAlignment::Left);

  Painter().setFont(table_font_);
  MeasureTable(input_table, kTableMargin);
  MeasureTable(output_table, kTableMargin);
  // The tables start below four lines of the header font, with half a line to spare.
  const auto tables_top = static_cast<std::int32_t>(4.5L * line);
  const std::int32_t input_width = TableWidth(input_table, 0, kTableSpacing);
  const auto output_left = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.5L + input_width);
  const std::int32_t output_width = TableWidth(output_table, 0, kTableSpacing);
  const std::int32_t tallest = std::max(TableHeight(input_table), TableHeight(output_table));
  if (output_left + output_width <= Metrics().PrintableWidth &&
      tables_top + tallest <= Metrics().PrintableHeight) {
    // Both tables side by side, half an inch apart, each under its heading.
    std::int32_t width = 0, height = 0;
    DrawTableRows(input_table, AllRows(input_table), 0, tables_top, 0, kTableSpacing, width, height);
    DrawTableRows(output_table, AllRows(output_table), output_left, tables_top, 0, kTableSpacing, width,
                  height);
    Painter().setFont(header_font_);
    PrintText(Translate("Input formats"), 0, 3 * line, output_left, TextAlignment::Centred);
    PrintText(Translate("Output formats"), output_left, 3 * line, output_width, TextAlignment::Centred);
    return;
  }
  // Long lists or long texts (some languages) would run off the paper: the output table goes
  // below the input table, and a table that reaches the bottom of the page goes on on the next.
  std::int32_t top = 3 * line;
  top = PrintTableSection(Translate("Input formats"), input_table, input_width, line, top);
  PrintTableSection(Translate("Output formats"), output_table, output_width, line, top + line);
}

std::int32_t SchemePrinting::TableHeight(const StringTable& table) const {
  std::int32_t height = 0;
  for (std::int32_t row = 0; row < table.RowCount; ++row) height += RowPitch(table, row, 0, kTableSpacing);
  return height;
}

std::vector<std::int32_t> SchemePrinting::AllRows(const StringTable& table) {
  std::vector<std::int32_t> rows(static_cast<std::size_t>(table.RowCount));
  for (std::int32_t row = 0; row < table.RowCount; ++row) rows[static_cast<std::size_t>(row)] = row;
  return rows;
}

std::int32_t SchemePrinting::PrintTableSection(const std::string& heading, StringTable& table,
                                               std::int32_t width, std::int32_t line, std::int32_t top) {
  const std::int32_t page_height = Metrics().PrintableHeight;
  // The heading and the table's first lines stay together.
  const auto heading_height = static_cast<std::int32_t>(1.5L * line);
  const std::int32_t opening = heading_height + RowPitch(table, 0, 0, kTableSpacing) +
                               (table.RowCount > 1 ? RowPitch(table, 1, 0, kTableSpacing) : 0);
  if (top > 0 && top + opening > page_height) {
    NewPage();
    top = 0;
  }
  Painter().setFont(header_font_);
  PrintText(heading, 0, top, width, TextAlignment::Centred);
  Painter().setFont(table_font_);
  top += heading_height;

  std::int32_t next = 1;
  do {
    // The header row on every page, then as many rows as the page holds, at least one.
    std::vector<std::int32_t> rows = {0};
    std::int32_t bottom = top + RowPitch(table, 0, 0, kTableSpacing);
    while (next < table.RowCount &&
           (rows.size() == 1 || bottom + RowPitch(table, next, 0, kTableSpacing) <= page_height)) {
      bottom += RowPitch(table, next, 0, kTableSpacing);
      rows.push_back(next++);
    }
    std::int32_t drawn_width = 0, drawn_height = 0;
    DrawTableRows(table, rows, 0, top, 0, kTableSpacing, drawn_width, drawn_height);
    top += drawn_height;
    if (next < table.RowCount) {
      NewPage();
      top = 0;
    }
  } while (next < table.RowCount);
  return top;
}

void SchemePrinting::PrintSheetPage(const ShortPaperDescription& sheet, bool omit_count) {
  if (!Active()) return;
  const std::unique_ptr<Paper> paper = PrintedPaper(sheet, omit_count);
  Painter().setFont(header_font_);
  StringTable table = SheetTable(*paper, omit_count);
  MeasureTable(table, kTableMargin);
  if (TableHeight(table) > Metrics().PrintableHeight) {
    // Too many piece formats for one column on the page: they go on in further columns. The
    // rows are alike, so the first one tells how many fit; five rows are not pieces.
    const std::int32_t pitch = std::max(1, RowPitch(table, 0, 0, kTableSpacing));
    const std::int32_t fitting_rows = Metrics().PrintableHeight / pitch;
    table = SheetTable(*paper, omit_count, std::max(1, fitting_rows - 5));
  }
  std::int32_t table_width = 0, table_height = 0;
  DrawTable(table, 0, 0, 0, kTableSpacing, kTableMargin, table_width, table_height);
  const std::vector<SheetCut> cuts = SheetCuts(*paper);
  const std::int32_t cut_list_right = PrintCutList(cuts, table_width, table_height);
  const auto drawing_left = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.5L +
                                                      std::max(table_width, cut_list_right));

  PageCanvas().SetPenWidth(
      static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.25L / kLengthStepsPerInch));
  Painter().setFont(table_font_);
  const std::int32_t drawing_width = Metrics().PrintableWidth - drawing_left;
  const std::int32_t drawing_height = Metrics().PrintableHeight;
  // A sheet whose stock panel is gone has no format, and a sheet of no size cannot be scaled:
  // the table says what there is to say.
  const bool drawable = paper->Format != nullptr && !paper->Format->Rect.IsEmpty();
  if (drawable && drawing_width > 0 && drawing_height > 0) {
    PieceLabelCanvas canvas(PageCanvas(), Painter());
    paper->Draw(canvas, drawing_width, drawing_height, Metrics().LeftMargin + drawing_left,
                Metrics().TopMargin);
    DrawCutNumbers(cuts, paper->Format->Rect, drawing_width, drawing_height,
                   Metrics().LeftMargin + drawing_left, Metrics().TopMargin);
  }
}

std::int32_t SchemePrinting::PrintCutList(const std::vector<SheetCut>& cuts, std::int32_t sheet_table_width,
                                          std::int32_t sheet_table_height) {
  if (cuts.empty()) return 0;
  Painter().setFont(table_font_);
  const std::int32_t line = PageCanvas().TextHeight("sometext");
  StringTable table = CutTable(cuts);
  MeasureTable(table, kTableMargin);
  const std::int32_t pitch = std::max(1, RowPitch(table, 0, 0, kTableSpacing));
  // Below the sheet table: half a line, the totals line, then the header and at least one cut.
  // A sheet table that leaves less room than that has the cut list beside it instead.
  std::int32_t left = 0;
  std::int32_t top = sheet_table_height + line / 2;
  if (top + line + 2 * pitch > Metrics().PrintableHeight) {
    left = sheet_table_width + static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.25L);
    top = 0;
  }
  const std::string totals_text = CutTotalsText(TotalsOf(cuts));
  PrintText(totals_text, left, top, 0, TextAlignment::Left);
  top += line;
  const std::int32_t room = Metrics().PrintableHeight - top;
  if (TableHeight(table) > room) {
    // A long list goes on in further groups of columns; the header row takes one row's room.
    table = CutTable(cuts, std::max(1, room / pitch - 1));
    MeasureTable(table, kTableMargin);
  }
  std::int32_t width = 0, height = 0;
  DrawTable(table, left, top, 0, kTableSpacing, kTableMargin, width, height);
  return left + std::max(width, PageCanvas().TextWidth(totals_text));
}

void SchemePrinting::DrawCutNumbers(const std::vector<SheetCut>& cuts, const FormatRectangle& sheet,
                                    std::int32_t width, std::int32_t height, std::int32_t left,
                                    std::int32_t top) {
  // The scale of Paper::Draw, so that each number stands on the middle of its cut's line.
  const long double scale = std::min(static_cast<long double>(width) / sheet.Width,
                                     static_cast<long double>(height) / sheet.Height);
  Painter().save();
  QFont font = table_font_;
  font.setPointSize(std::max(1, table_font_.pointSize() - 2));
  font.setBold(true);
  Painter().setFont(font);
  const QFontMetrics metrics(font, Painter().device());
  for (std::size_t index = 0; index < cuts.size(); ++index) {
    const SheetCut& cut = cuts[index];
    const long double middle = cut.Start + cut.Length / 2.0L;
    const bool vertical = cut.Direction == CutDirection::Vertical;
    const auto x = static_cast<int>(left + scale * (vertical ? cut.Position : middle));
    const auto y = static_cast<int>(top + scale * (vertical ? middle : cut.Position));
    const QString number = QString::number(index + 1);
    // A white box under the number keeps it readable over the lines of the drawing.
    QRect box = metrics.boundingRect(number).adjusted(-2, -1, 2, 1);
    box.moveCenter(QPoint(x, y));
    Painter().fillRect(box, Qt::white);
    Painter().drawText(box, Qt::AlignCenter, number);
  }
  Painter().restore();
}
