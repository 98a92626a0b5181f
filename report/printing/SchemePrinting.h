// SchemePrinting: the printed pages of schemes, in landscape: a summary page (the scheme's figures
// and the statistics tables of its input and output formats) and one page per sheet (a small
// table about the sheet beside a drawing of it at scale). The program has one of these, created
// by the main window and used by every window's "Print"; the command-line tool makes its own on a
// PDF writer. Each caller wraps its print calls in BeginPrinting and EndPrinting.
#pragma once

#include <QFont>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ShortPaperDescription.h"
#include "engine/ShortSchemeDescription.h"
#include "report/CutList.h"
#include "report/PrintedDocument.h"
#include "report/printing/Printing.h"

class SchemePrinting : public Printing {
 public:
  // Turns the target's pages to landscape. Header font bold 11 points, table font 10 points, both
  // of the application's default family.
  SchemePrinting(std::unique_ptr<PrintTarget> target, AskUser ask_user);

  // The summary page, then for every sheet entry in order a new page with the sheet (its count
  // shown) and the footer "Page  N" (translated), N the page number: a scheme of three sheet
  // entries prints four pages, the sheets numbered 2 to 4. The summary page has no footer.
  // REQUIRES: every reference in scheme names a live format source (as Scheme::Rebuild).
  void PrintScheme(const ShortSchemeDescription& scheme, const PrintedDocument& document);
  // From the current page on: the number of sheet entries, the off-cuts of the whole scheme and
  // the width of cut, then the input table and, half an inch to its right, the output table, one
  // row per format of the document's lists (a format the scheme does not use shows no figures).
  // When the two tables do not fit side by side on the page, the output table follows below the
  // input table, and a table too long for the page goes on on the next pages under its header
  // row, so that no format is cut off. The summary pages have no footer.
  void PrintSchemeSummary(const ShortSchemeDescription& scheme, const PrintedDocument& document);
  // On the current page: the sheet table at the top left, the sheet's cut list below it (its totals
  // and a table of the cuts in the order they are made, see report/CutList.h), and the drawing of
  // the sheet in the rest of the text area with each cut's number on the middle of its line. With omit_count
  // the sheet stands for one sheet: no count is shown and the piece counts are those of one sheet (single
  // sheets found in sheet mode). Piece labels too wide for a narrow piece run upwards along it (see
  // PieceLabelCanvas).
  void PrintSheetPage(const ShortPaperDescription& sheet, bool omit_count);

 private:
  // The statistics tables have no lines, 1/24 inch between cells and an inner margin of 1/24 inch.
  static constexpr std::int32_t kTableSpacing = 1;
  static constexpr std::int32_t kTableMargin = 1;

  // Pixels a measured statistics table takes down the page.
  std::int32_t TableHeight(const StringTable& table) const;
  static std::vector<std::int32_t> AllRows(const StringTable& table);
  // Prints heading (centred over width, the table's width) at top and the table below it, going
  // on on new pages as needed; line is the height of a heading line. A section that would start
  // too low for its heading and first rows starts on a new page. Answers where it ended on the
  // page it ended on.
  std::int32_t PrintTableSection(const std::string& heading, StringTable& table, std::int32_t width,
                                 std::int32_t line, std::int32_t top);

  // Prints the totals line and the table of cuts below a sheet table of the given width and
  // height, or beside it when too little of the page is left below, in as many groups of columns
  // as the page needs. Answers the right edge of what it printed (0 when there are no cuts).
  std::int32_t PrintCutList(const std::vector<SheetCut>& cuts, std::int32_t sheet_table_width,
                            std::int32_t sheet_table_height);
  // Writes each cut's number on the middle of its line in the drawing of a sheet of the size
  // sheet that Paper::Draw made with the same width, height, left and top.
  void DrawCutNumbers(const std::vector<SheetCut>& cuts, const FormatRectangle& sheet, std::int32_t width,
                      std::int32_t height, std::int32_t left, std::int32_t top);

  QFont header_font_;
  QFont table_font_;
};
