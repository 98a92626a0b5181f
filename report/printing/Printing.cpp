/*
 * Runs a print job on a print target and writes texts, tables and footers to its pages.
 * BeginPrinting opens the painter, the canvas on it and the page metrics, which the drawing
 * methods share until EndPrinting; outside a job they do nothing. Positions are pixels from the
 * page's top left margin, while line widths, spacings and inner margins come in length steps and
 * are converted here. A table must be measured before its rows are drawn or added up.
 */
#include "report/printing/Printing.h"

#include <QGuiApplication>
#include <QPolygon>
#include <cassert>

#include "engine/NumberTexts.h"
#include "report/printing/QPainterCanvas.h"

Printing::Printing(std::unique_ptr<PrintTarget> target, AskUser ask_user)
    : target_(std::move(target)), ask_user_(std::move(ask_user)), footer_font_(QGuiApplication::font()) {
  assert(target_ != nullptr);
}

Printing::~Printing() {
  EndPrinting();
}

// A job still open is ended first, even when the user then declines the new one. The metrics are
// read after the question, because the answer may have changed the paper.
bool Printing::BeginPrinting() {
  if (active_) EndPrinting();
  if (ask_user_ && !ask_user_()) return false;
  // A device that cannot start (a PDF file that cannot be created, a printer that went away)
  // leaves the job unopened rather than printing into nothing.
  if (!painter_.begin(&target_->Device())) return false;
  active_ = true;
  page_number_ = 1;
  canvas_ = std::make_unique<QPainterCanvas>(painter_);
  painter_.setPen(QPen(Qt::black));
  ComputePageMetrics();
  return true;
}

void Printing::EndPrinting() {
  if (active_) {
    // The canvas draws through the painter, so it goes before the painter is closed.
    canvas_.reset();
    painter_.end();
  }
  active_ = false;
}

void Printing::ComputePageMetrics() {
  metrics_ = ::ComputePageMetrics(target_->Values());
}

void Printing::NewPage() {
  if (!active_) return;
  target_->NewPage();
  ++page_number_;
}

// A box_width of 0 means no box: the text starts at x whatever its alignment. In a box of 200 a
// text 80 wide moves right by 60 when centred and by 120 when right-aligned.
void Printing::PrintText(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t box_width,
                         TextAlignment alignment) {
  if (!active_) return;
  if (box_width != 0) {
    if (alignment == TextAlignment::Centred) x += (box_width - canvas_->TextWidth(text)) / 2;
    if (alignment == TextAlignment::Right) x += box_width - canvas_->TextWidth(text);
  }
  canvas_->TextOut(metrics_.LeftMargin + x, metrics_.TopMargin + y, text);
}

std::int32_t Printing::StepsToPixels(std::int32_t steps) const {
  const long double pixels_per_step = metrics_.VerticalResolution / kLengthStepsPerInch;
  return static_cast<std::int32_t>(RoundDecimals(steps * pixels_per_step, 0));
}

void Printing::DrawTable(StringTable& table, std::int32_t x, std::int32_t y, std::int32_t line_width,
                         std::int32_t spacing, std::int32_t inner_margin, std::int32_t& width,
                         std::int32_t& height) {
  if (!active_) return;
  MeasureTable(table, inner_margin);
  std::vector<std::int32_t> rows(static_cast<std::size_t>(table.RowCount));
  for (std::int32_t row = 0; row < table.RowCount; ++row) rows[static_cast<std::size_t>(row)] = row;
  DrawTableRows(table, rows, x, y, line_width, spacing, width, height);
}

// The margin is turned into pixels here, so table.CellMargin holds pixels and DrawCell uses it
// unconverted.
void Printing::MeasureTable(StringTable& table, std::int32_t inner_margin) {
  if (!active_) return;
  table.Measure(*canvas_, StepsToPixels(inner_margin));
}

// The distance from the top of one row to the next, for planning before drawing. It must add up
// the same separately rounded parts as DrawTableRows, or the planned and drawn heights drift
// apart. A row that was not measured counts as height 0.
std::int32_t Printing::RowPitch(const StringTable& table, std::int32_t row, std::int32_t line_width,
                                std::int32_t spacing) const {
  const auto height = table.RowHeights.find(row);
  return (height == table.RowHeights.end() ? 0 : height->second) + StepsToPixels(spacing) +
         2 * StepsToPixels(line_width);
}

// Equals the width DrawTableRows reports when it draws at least one row, including the spacing
// after the last column.
std::int32_t Printing::TableWidth(const StringTable& table, std::int32_t line_width,
                                  std::int32_t spacing) const {
  std::int32_t width = 0;
  for (std::int32_t column = 0; column < table.ColCount; ++column) {
    const auto column_width = table.ColumnWidths.find(column);
    width += (column_width == table.ColumnWidths.end() ? 0 : column_width->second) + StepsToPixels(spacing) +
             2 * StepsToPixels(line_width);
  }
  return width;
}

// Draws the given rows in the order listed, one under the other, so a long table can be split over
// pages. Outside a job width and height keep their old values.
void Printing::DrawTableRows(StringTable& table, const std::vector<std::int32_t>& rows, std::int32_t x,
                             std::int32_t y, std::int32_t line_width, std::int32_t spacing,
                             std::int32_t& width, std::int32_t& height) {
  if (!active_) return;
  const std::int32_t line = StepsToPixels(line_width);
  const std::int32_t space = StepsToPixels(spacing);
  // Lines have a pen of their own: the painter's pen also writes the texts, which must show
  // whether or not the table has lines.
  QPen line_pen(Qt::black);
  line_pen.setWidth(line);
  // In Qt a pen of width 0 still draws a line one pixel wide, so a table without lines needs
  // NoPen.
  line_pen.setStyle(line == 0 ? Qt::NoPen : Qt::SolidLine);
  line_pen.setJoinStyle(Qt::MiterJoin);

  const std::int32_t table_left = metrics_.LeftMargin + x;
  const std::int32_t table_top = metrics_.TopMargin + y;
  std::int32_t top = table_top;
  std::int32_t left = table_left;
  for (const std::int32_t row : rows) {
    left = table_left;
    const std::int32_t row_height = table.RowHeights[row];
    for (std::int32_t column = 0; column < table.ColCount; ++column) {
      const std::int32_t column_width = table.ColumnWidths[column];
      DrawCell(table.At(row, column), left + line / 2, top + line / 2, column_width + line, row_height + line,
               table.CellMargin, line_pen);
      left += column_width + space + 2 * line;
    }
    top += row_height + space + 2 * line;
  }
  // Without rows nothing is drawn and the left edge stays where it was.
  width = left - table_left;
  height = top - table_top;
}

void Printing::DrawCell(const TableCell& cell, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height, std::int32_t inner_margin, const QPen& line_pen) {
  const std::int32_t pen_width = line_pen.style() == Qt::NoPen ? 0 : line_pen.width();
  // The margin is counted from the line's inner edge, not from its middle.
  inner_margin += pen_width / 2;
  if (pen_width != 0) {
    painter_.save();
    painter_.setPen(line_pen);
    painter_.drawPolyline(
        QPolygon({QPoint(left, top), QPoint(left + width, top), QPoint(left + width, top + height),
                  QPoint(left, top + height), QPoint(left, top)}));
    painter_.restore();
  }
  const std::int32_t text_width = canvas_->TextWidth(cell.Text);
  std::int32_t text_left = left + inner_margin;
  if (cell.Alignment == TextAlignment::Centred) text_left = left + (width - text_width) / 2;
  if (cell.Alignment == TextAlignment::Right) text_left = left + width - inner_margin - text_width;
  canvas_->TextOut(text_left, top + inner_margin, cell.Text);
}

// Writes the text right-aligned, its lower edge 10 length steps below the height the metrics give
// as printable. The footer font stays set on the painter, so later texts use it until another is
// set.
void Printing::PrintFooter(const std::string& text) {
  if (!active_) return;
  painter_.setFont(footer_font_);
  const std::int32_t right = metrics_.LeftMargin + metrics_.PrintableWidth;
  const std::int32_t bottom =
      metrics_.TopMargin + metrics_.PrintableHeight +
      static_cast<std::int32_t>(metrics_.VerticalResolution * 10 / kLengthStepsPerInch);
  // The - 1 puts the text's last pixel on the edge itself: with right 2000 and a width of 100 it
  // starts at 1901.
  canvas_->TextOut(right - (canvas_->TextWidth(text) - 1), bottom - (canvas_->TextHeight(text) - 1), text);
}
