// Printing: one print job at a time on a print target: asking the user where to print, the text
// area of the page, text, tables and footers. Lengths handed in by callers are in the page's
// pixels unless they are said to be in steps of 1/24 inch. SchemePrinting builds the pages of
// schemes on it.
//
// States:
// | state    | Active() | entered by                                                       |
// | idle     | false    | construction, EndPrinting, a declined or failed BeginPrinting     |
// | printing | true     | BeginPrinting with the user's consent and the device ready        |
// The page metrics are valid while printing. Every drawing operation does nothing while idle.
#pragma once

#include <QFont>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "report/PageMetrics.h"
#include "report/StringTable.h"
#include "report/printing/PrintTarget.h"

class QPainterCanvas;

class Printing {
 public:
  // Asks the user whether and where to print (the print dialog, which may change the target's
  // device); true to go on. An empty function prints without asking.
  using AskUser = std::function<bool()>;

  // REQUIRES: target is not null. The footer font is the application's default font.
  Printing(std::unique_ptr<PrintTarget> target, AskUser ask_user);
  // Ends an open job, so whatever was printed is finished.
  virtual ~Printing();
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;

  // Ends an open job first. Asks the user; when the user agrees, starts the document on the
  // target, computes the page metrics and starts on page 1. Answers whether a job is now active;
  // every print command calls this first and prints nothing when it answers false.
  bool BeginPrinting();
  // Finishes the document when a job is active (the file or the printer gets the pages); idle.
  void EndPrinting();
  bool Active() const { return active_; }

  // Reads the target's values and sets the page metrics from them (see ComputePageMetrics of
  // PageMetrics). Called by BeginPrinting.
  void ComputePageMetrics();
  const PageMetrics& Metrics() const { return metrics_; }

  // Ends the page and starts the next; the page number grows by one.
  void NewPage();
  // The number of the page being printed, 1 on the first page of a job.
  std::int32_t PageNumber() const { return page_number_; }

  // Writes text in the painter's current font with its top-left corner at (left margin + x, top
  // margin + y). With a box_width that is not 0, Centred centres it in the box of that width
  // starting at x and Right puts its right edge at the box's right edge; Left, or a box_width of
  // 0, leaves it at x.
  void PrintText(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t box_width,
                 TextAlignment alignment);

  // Measures table in the current font and draws it with its top-left corner at (left margin + x,
  // top margin + y): each cell in a box of its column's width and its row's height with an inner
  // margin, boxes outlined with lines of line_width and spaced by spacing. The three lengths are
  // in steps of 1/24 inch; a line width of 0 draws no lines. Sets width and height to the size
  // drawn, one trailing spacing included; while idle draws nothing and leaves them unchanged.
  void DrawTable(StringTable& table, std::int32_t x, std::int32_t y, std::int32_t line_width,
                 std::int32_t spacing, std::int32_t inner_margin, std::int32_t& width, std::int32_t& height);

  // Writes text in the footer font so that it ends at the right edge of the text area, with its
  // bottom 10/24 inch below the text area.
  void PrintFooter(const std::string& text);

 protected:
  // The parts of DrawTable, for pages that lay out a table before drawing it or spread it over
  // pages. Lengths in steps as for DrawTable; nothing happens while idle.
  // Measures table in the current font with the inner margin.
  void MeasureTable(StringTable& table, std::int32_t inner_margin);
  // The pixels one row or one column of a measured table takes on the page, its spacing and
  // lines included.
  std::int32_t RowPitch(const StringTable& table, std::int32_t row, std::int32_t line_width,
                        std::int32_t spacing) const;
  std::int32_t TableWidth(const StringTable& table, std::int32_t line_width, std::int32_t spacing) const;
  // Draws the rows given, in that order and one below the other, of a measured table at (left
  // margin + x, top margin + y); sets width and height as DrawTable does.
  void DrawTableRows(StringTable& table, const std::vector<std::int32_t>& rows, std::int32_t x,
                     std::int32_t y, std::int32_t line_width, std::int32_t spacing, std::int32_t& width,
                     std::int32_t& height);

  // The painter and the engine's canvas on it; valid while a job is active.
  QPainter& Painter() { return painter_; }
  QPainterCanvas& PageCanvas() { return *canvas_; }
  PrintTarget& Target() { return *target_; }
  // A length in steps of 1/24 inch as vertical pixels, rounded half up.
  std::int32_t StepsToPixels(std::int32_t steps) const;

 private:
  // Outlines the box (left, top, width, height) when the line pen draws, and writes the cell's
  // text inside it aligned by the cell.
  void DrawCell(const TableCell& cell, std::int32_t left, std::int32_t top, std::int32_t width,
                std::int32_t height, std::int32_t inner_margin, const QPen& line_pen);

  std::unique_ptr<PrintTarget> target_;
  AskUser ask_user_;
  QPainter painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
  bool active_ = false;
  PageMetrics metrics_;
  std::int32_t page_number_ = 0;
  QFont footer_font_;
};
