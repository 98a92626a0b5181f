#include "report/printing/SchemePrinting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <string>

#include "engine/CutWidth.h"
#include "engine/Int32Arithmetic.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "report/CutList.h"
#include "report/CutTable.h"
#include "report/FormatStatistics.h"
#include "report/SawRuleSheets.h"
#include "report/LowerBoundText.h"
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

// The sheet table's first rows (the stock, the used size, an empty row) and its last rows (an
// empty row, the off-cuts) stay on a sheet's first page; the piece rows between them go on on the
// next pages when the page cannot hold them all (see report/SheetTable.h).
constexpr std::int32_t kSheetHeadRows = 3;
constexpr std::int32_t kSheetTailRows = 2;

std::vector<std::int32_t> RowRange(std::int32_t first, std::int32_t end) {
  std::vector<std::int32_t> rows;
  for (std::int32_t row = first; row < end; ++row) rows.push_back(row);
  return rows;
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
  keep_offcuts_from_ = document.KeepOffcutsFrom;
  saw_rules_ = document.Rules;
  PrintSchemeSummary(scheme, document);
  std::int32_t number = 0;
  for (const ShortPaperDescription& sheet : scheme) {
    NewPage();
    PrintSheetPages(sheet, ++number, false, true);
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
  // The lower bound's line, when there is one, and then the sheets the saw cannot cut as set up,
  // each on a line of its own that moves the tables down; a job without either prints as it always
  // did. The trees were rebuilt with the current width of cut.
  std::int32_t figure_lines = 3;
  const std::string bound =
      document.Bound && !scheme.Papers.empty()
          ? LowerBoundSummary(*document.Bound, scheme, CutsEveryRequiredPiece(document.Outputs, output_statistics))
          : "";
  if (!bound.empty()) PrintText(bound, 0, figure_lines++ * line, 0, TextAlignment::Left);
  const std::string rule_breaking =
      SawRuleSheetsText(FindSawRuleSheets(scheme, document.Rules, CurrentCutWidth()));
  if (!rule_breaking.empty()) PrintText(rule_breaking, 0, figure_lines++ * line, 0, TextAlignment::Left);

  Painter().setFont(table_font_);
  MeasureTable(input_table, kTableMargin);
  MeasureTable(output_table, kTableMargin);
  // The tables start below the figures and the headings' line, with half a line to spare.
  const auto tables_top = static_cast<std::int32_t>((figure_lines + 1.5L) * line);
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
    PrintText(Translate("Input formats"), 0, figure_lines * line, output_left, TextAlignment::Centred);
    PrintText(Translate("Output formats"), output_left, figure_lines * line, output_width, TextAlignment::Centred);
    return;
  }
  // Long lists or long texts (some languages) would run off the paper: the output table goes
  // below the input table, and a table that reaches the bottom of the page goes on on the next.
  std::int32_t top = figure_lines * line;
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

void SchemePrinting::PrintSheetPage(const ShortPaperDescription& sheet, std::int32_t sheet_number,
                                    bool omit_count) {
  PrintSheetPages(sheet, sheet_number, omit_count, false);
}

void SchemePrinting::PrintSheetPages(const ShortPaperDescription& sheet, std::int32_t sheet_number,
                                     bool omit_count, bool always_footer) {
  if (!Active()) return;
  const std::unique_ptr<Paper> paper = PrintedPaper(sheet, omit_count);
  const std::vector<SheetCut> cuts = SheetCuts(*paper);
  const std::vector<UsableOffcut> offcuts = FindUsableOffcuts(*paper, keep_offcuts_from_, CurrentCutWidth());
  const std::int32_t page_height = Metrics().PrintableHeight;
  const std::int32_t page_width = Metrics().PrintableWidth;
  const std::string continued_note = "(" + Translate("continued on the next page") + ")";
  // Nothing of a sheet's pages reaches past the text area, however wide long labels or a
  // language's texts make its tables; only the footers stand below it.
  Painter().setClipRect(QRect(Metrics().LeftMargin, Metrics().TopMargin, page_width, page_height));

  // The sheet table, with the piece rows the page cannot hold kept for the next pages.
  Painter().setFont(header_font_);
  const std::int32_t header_line = PageCanvas().TextHeight("sometext");
  const std::vector<SawRuleBreachLine> rule_breaches =
      SawRuleBreachLines(FindSawRuleBreaches(*paper, saw_rules_, CurrentCutWidth()), saw_rules_);
  StringTable sheet_table = SheetTable(*paper, omit_count, 0, CountOffcutSizes(offcuts));
  MeasureTable(sheet_table, kTableMargin);
  const std::int32_t piece_end = sheet_table.RowCount - kSheetTailRows;
  std::int32_t next_piece_row = piece_end;
  if (TableHeight(sheet_table) > page_height && piece_end > kSheetHeadRows) {
    // The rows are alike: the head, the tail and a line saying the list goes on take their room.
    const std::int32_t pitch = std::max(1, RowPitch(sheet_table, 0, 0, kTableSpacing));
    next_piece_row = kSheetHeadRows + std::max(0, page_height / pitch - kSheetHeadRows - kSheetTailRows - 1);
  }
  std::int32_t table_width = 0, table_height = 0;
  const bool pieces_go_on = next_piece_row < piece_end;
  DrawTableRows(sheet_table, RowRange(0, pieces_go_on ? next_piece_row : sheet_table.RowCount), 0, 0, 0,
                kTableSpacing, table_width, table_height);
  std::int32_t left_width = TableWidth(sheet_table, 0, kTableSpacing);
  if (pieces_go_on) {
    // The note stands in the room of a row, where the labels of the table stand.
    const std::int32_t margin = StepsToPixels(kTableMargin);
    PrintText(continued_note, margin, table_height + margin, 0, TextAlignment::Left);
    left_width = std::max(left_width, margin + PageCanvas().TextWidth(continued_note));
    table_height += RowPitch(sheet_table, 0, 0, kTableSpacing);
    std::int32_t width = 0, height = 0;
    DrawTableRows(sheet_table, RowRange(piece_end, sheet_table.RowCount), 0, table_height, 0, kTableSpacing,
                  width, height);
    table_height += height;
  }

  // The cut list below the table: the totals, then one group of columns as long as the room allows.
  Painter().setFont(table_font_);
  const std::int32_t line = PageCanvas().TextHeight("sometext");
  StringTable cut_table = CutTable(cuts);
  const std::string totals_text = CutTotalsText(TotalsOf(cuts));
  const auto cut_end = static_cast<std::int32_t>(cuts.size()) + 1;
  std::int32_t next_cut_row = cut_end;
  bool totals_later = false;
  if (!cuts.empty()) {
    MeasureTable(cut_table, kTableMargin);
    // The group's width whether or not any of it fits here, so that the drawing stands where it
    // stands on every sheet of the stock.
    left_width =
        std::max({left_width, TableWidth(cut_table, 0, kTableSpacing), PageCanvas().TextWidth(totals_text)});
    std::int32_t top = table_height + line / 2;
    next_cut_row = 1;
    if (top + line > page_height) {
      totals_later = true;
    } else {
      PrintText(totals_text, 0, top, 0, TextAlignment::Left);
      top += line;
      const std::int32_t header_pitch = RowPitch(cut_table, 0, 0, kTableSpacing);
      const std::int32_t pitch = std::max(1, RowPitch(cut_table, 1, 0, kTableSpacing));
      std::int32_t fitting = std::max(0, (page_height - top - header_pitch) / pitch);
      // A list that goes on keeps a row's room for saying so.
      if (fitting < cut_end - 1) fitting = std::max(0, fitting - 1);
      if (fitting > 0) {
        std::vector<std::int32_t> rows = RowRange(0, 1 + fitting);
        std::int32_t width = 0, height = 0;
        DrawTableRows(cut_table, rows, 0, top, 0, kTableSpacing, width, height);
        top += height;
        next_cut_row = 1 + fitting;
      }
      if (next_cut_row < cut_end && top + line <= page_height) {
        PrintText(continued_note, 0, top, 0, TextAlignment::Left);
        left_width = std::max(left_width, PageCanvas().TextWidth(continued_note));
      }
    }
  }

  const auto drawing_left = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.5L + left_width);
  // The saw rules the sheet breaks head its drawing, which moves down below them; the table at the
  // left keeps its width, so the drawing keeps its place across.
  std::int32_t drawing_top = 0;
  Painter().setFont(header_font_);
  for (const SawRuleBreachLine& breach : rule_breaches) {
    PrintText(breach.Text(), drawing_left, drawing_top, 0, TextAlignment::Left);
    drawing_top += header_line;
  }
  if (!rule_breaches.empty()) drawing_top += header_line / 2;
  DrawSheet(*paper, cuts, offcuts, drawing_left, drawing_top, page_width - drawing_left, page_height - drawing_top);

  const auto more_pages = [&] {
    return next_piece_row < piece_end || next_cut_row < cut_end || totals_later;
  };
  if (always_footer || more_pages()) PrintPageFooter();

  // The further pages: the heading, the rest of the piece rows, then the totals when they had no
  // room and the rest of the cut list, each list in groups of columns across the page.
  const std::string heading = Translate("Sheet") + " " + std::to_string(sheet_number) +
                              (paper->Format != nullptr ? " \u2014 " + paper->Format->Rect.Text() : "") +
                              " (" + Translate("continued") + ")";
  while (more_pages()) {
    NewPage();
    Painter().setFont(header_font_);
    PrintText(heading, 0, 0, 0, TextAlignment::Left);
    const std::int32_t page_top = header_line + header_line / 2;
    std::int32_t top = page_top;
    if (next_piece_row < piece_end) {
      top = DrawRowGroups(sheet_table, -1, next_piece_row, piece_end, top, true) + line / 2;
    }
    Painter().setFont(table_font_);
    if (next_piece_row == piece_end) {
      if (totals_later && (top + line <= page_height || top == page_top)) {
        PrintText(totals_text, 0, top, 0, TextAlignment::Left);
        top += line;
        totals_later = false;
      }
      if (!totals_later) DrawRowGroups(cut_table, 0, next_cut_row, cut_end, top, top == page_top);
    }
    PrintPageFooter();
  }
  Painter().setClipping(false);
}

void SchemePrinting::PrintPageFooter() {
  const bool clipping = Painter().hasClipping();
  Painter().setClipping(false);
  PrintFooter(Translate("Page") + "  " + std::to_string(PageNumber()));
  Painter().setClipping(clipping);
}

std::int32_t SchemePrinting::DrawRowGroups(StringTable& table, std::int32_t header_row, std::int32_t& next,
                                           std::int32_t end, std::int32_t top, bool fresh_page) {
  if (next >= end) return top;
  const std::int32_t header_height = header_row < 0 ? 0 : RowPitch(table, header_row, 0, kTableSpacing);
  const std::int32_t pitch = std::max(1, RowPitch(table, next, 0, kTableSpacing));
  std::int32_t per_group = (Metrics().PrintableHeight - top - header_height) / pitch;
  // A page too short for a single row still takes one, so that the pages come to an end.
  if (per_group < 1) {
    if (!fresh_page) return top;
    per_group = 1;
  }
  const std::int32_t group_width = TableWidth(table, 0, kTableSpacing);
  const auto gap = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.25L);
  std::int32_t bottom = top;
  // Groups side by side while they fit the width; at least one, however narrow the page.
  for (std::int32_t left = 0; next < end && (left == 0 || left + group_width <= Metrics().PrintableWidth);
       left += group_width + gap) {
    std::vector<std::int32_t> rows;
    if (header_row >= 0) rows.push_back(header_row);
    const std::int32_t last = std::min(end, next + per_group);
    for (; next < last; ++next) rows.push_back(next);
    std::int32_t width = 0, height = 0;
    DrawTableRows(table, rows, left, top, 0, kTableSpacing, width, height);
    bottom = std::max(bottom, top + height);
  }
  return bottom;
}

void SchemePrinting::DrawSheet(const Paper& paper, const std::vector<SheetCut>& cuts,
                               const std::vector<UsableOffcut>& offcuts, std::int32_t left, std::int32_t top,
                               std::int32_t width, std::int32_t height) {
  const auto pen = static_cast<std::int32_t>(Metrics().HorizontalResolution * 0.25L / kLengthStepsPerInch);
  PageCanvas().SetPenWidth(pen);
  Painter().setFont(table_font_);
  const std::int32_t line = PageCanvas().TextHeight("sometext");
  // A sheet whose stock panel is gone has no format, and a sheet of no size cannot be scaled: the
  // table says what there is to say.
  if (paper.Format == nullptr || paper.Format->Rect.IsEmpty()) return;
  // The sheet's outline is drawn with a doubled pen centred on its edges: the drawing keeps that
  // far inside the box, and a line's room below it for the note on numbers left off.
  const std::int32_t inset = pen;
  const std::int32_t drawing_width = width - 2 * inset;
  const std::int32_t drawing_height = height - 2 * inset - line - line / 2;
  if (drawing_width <= 0 || drawing_height <= 0) return;
  const std::int32_t drawing_left = Metrics().LeftMargin + left + inset;
  const std::int32_t drawing_top = Metrics().TopMargin + top + inset;
  const FormatRectangle sheet = paper.Format->Rect;
  // The scale of Paper::Draw.
  const long double scale = std::min(static_cast<long double>(drawing_width) / sheet.Width,
                                     static_cast<long double>(drawing_height) / sheet.Height);
  PieceLabelCanvas canvas(PageCanvas(), Painter());
  paper.Draw(canvas, drawing_width, drawing_height, drawing_left, drawing_top);
  const PixelBox drawn{drawing_left, drawing_top, PixelOf(drawing_left + sheet.Width * scale),
                       PixelOf(drawing_top + sheet.Height * scale)};
  // The off-cuts' sizes are texts the cut numbers keep clear of, as of the pieces' texts.
  std::vector<PixelBox> avoid = canvas.WrittenBoxes();
  const std::vector<PixelBox> sizes = DrawOffcuts(offcuts, scale, drawing_left, drawing_top);
  avoid.insert(avoid.end(), sizes.begin(), sizes.end());
  const std::vector<std::int32_t> left_off =
      DrawCutNumbers(cuts, scale, drawing_left, drawing_top, drawn, avoid);
  const std::string note = LeftOffNumbersText(
      left_off, width, [this](const std::string& text) { return PageCanvas().TextWidth(text); });
  if (!note.empty())
    PrintText(note, left, drawn.Bottom + inset + line / 2 - Metrics().TopMargin, 0, TextAlignment::Left);
}

std::vector<PixelBox> SchemePrinting::DrawOffcuts(const std::vector<UsableOffcut>& offcuts, long double scale,
                                                  std::int32_t left, std::int32_t top) {
  std::vector<PixelBox> written;
  if (offcuts.empty()) return written;
  Painter().save();
  QFont font = table_font_;
  font.setPointSize(std::max(1, table_font_.pointSize() - 2));
  Painter().setFont(font);
  const QFontMetrics metrics(font, Painter().device());
  QPen outline = Painter().pen();
  outline.setColor(Qt::darkGray);
  Painter().setPen(outline);
  for (const UsableOffcut& offcut : offcuts) {
    const PixelBox box{PixelOf(left + offcut.Left * scale), PixelOf(top + offcut.Top * scale),
                       PixelOf(left + (static_cast<long double>(offcut.Left) + offcut.Size.Width) * scale),
                       PixelOf(top + (static_cast<long double>(offcut.Top) + offcut.Size.Height) * scale)};
    const QRect rect(box.Left, box.Top, box.Width(), box.Height());
    // Hatched, so that a kept off-cut reads apart from waste on a black-and-white printout.
    Painter().fillRect(rect, QBrush(Qt::gray, Qt::BDiagPattern));
    Painter().drawRect(rect);
    const QString size = QString::fromStdString(offcut.Size.Text());
    const int text_width = metrics.horizontalAdvance(size) + 4;
    const int text_height = metrics.height() + 2;
    if (text_width > box.Width() || text_height > box.Height()) continue;
    const QRect text_rect(box.Left + (box.Width() - text_width) / 2,
                          box.Top + (box.Height() - text_height) / 2, text_width, text_height);
    Painter().fillRect(text_rect, Qt::white);
    Painter().setPen(Qt::black);
    Painter().drawText(text_rect, Qt::AlignCenter, size);
    Painter().setPen(outline);
    written.push_back(
        {text_rect.left(), text_rect.top(), text_rect.left() + text_width, text_rect.top() + text_height});
  }
  Painter().restore();
  return written;
}

std::vector<std::int32_t> SchemePrinting::DrawCutNumbers(const std::vector<SheetCut>& cuts, long double scale,
                                                         std::int32_t left, std::int32_t top,
                                                         const PixelBox& drawing,
                                                         const std::vector<PixelBox>& avoid) {
  std::vector<std::int32_t> left_off;
  if (cuts.empty()) return left_off;
  Painter().save();
  QFont font = table_font_;
  font.setPointSize(std::max(1, table_font_.pointSize() - 2));
  font.setBold(true);
  Painter().setFont(font);
  const QFontMetrics metrics(font, Painter().device());
  // A white box a little larger than the number's line keeps it readable over the lines of the
  // drawing.
  std::vector<CutNumberRequest> requests;
  requests.reserve(cuts.size());
  for (std::size_t index = 0; index < cuts.size(); ++index) {
    const int width = metrics.horizontalAdvance(QString::number(index + 1)) + 4;
    requests.push_back({DrawnLineOf(cuts[index], scale, left, top), width, metrics.height() + 2});
  }
  // The saw's path, dashed: where a cut runs through off-cut there is no piece edge to show it,
  // and its number would stand on nothing.
  QPen cut_pen = Painter().pen();
  cut_pen.setStyle(Qt::DashLine);
  Painter().setPen(cut_pen);
  for (const CutNumberRequest& request : requests) {
    const DrawnCutLine& line = request.Line;
    if (line.Direction == CutDirection::Vertical) {
      Painter().drawLine(line.Position, line.Start, line.Position, line.End);
    } else {
      Painter().drawLine(line.Start, line.Position, line.End, line.Position);
    }
  }
  const std::vector<std::optional<PixelBox>> placed = PlaceCutNumbers(requests, drawing, avoid);
  for (std::size_t index = 0; index < cuts.size(); ++index) {
    if (!placed[index]) {
      left_off.push_back(static_cast<std::int32_t>(index + 1));
      continue;
    }
    const PixelBox& box = *placed[index];
    const QRect rect(box.Left, box.Top, box.Width(), box.Height());
    Painter().fillRect(rect, Qt::white);
    Painter().drawText(rect, Qt::AlignCenter, QString::number(index + 1));
  }
  Painter().restore();
  return left_off;
}
