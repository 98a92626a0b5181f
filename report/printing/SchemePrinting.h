// SchemePrinting: the printed pages of schemes, in landscape: a summary page (the scheme's figures
// and the statistics tables of its input and output formats) and a page per sheet (a small table
// about the sheet and its cut list beside a drawing of it at scale), followed by pages that carry
// on a list too long for it. The program has one of these, created
// by the main window and used by every window's "Print"; the command-line tool makes its own on a
// PDF writer. Each caller wraps its print calls in BeginPrinting and EndPrinting.
#pragma once

#include <QFont>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Paper.h"
#include "engine/ShortPaperDescription.h"
#include "engine/ShortSchemeDescription.h"
#include "engine/UsableOffcuts.h"
#include "report/CutList.h"
#include "report/CutNumberPlacement.h"
#include "report/PrintedDocument.h"
#include "report/printing/Printing.h"

class SchemePrinting : public Printing {
 public:
  // Turns the target's pages to landscape. Header font bold 11 points, table font 10 points, both
  // of the application's default family.
  SchemePrinting(std::unique_ptr<PrintTarget> target, AskUser ask_user);

  // The summary page, then every sheet entry in order from a new page (see PrintSheetPage), each
  // page of a sheet with the footer "Page  N" (translated), N the page number: a scheme of three
  // sheet entries that fit their pages prints four pages, the sheets numbered 2 to 4. The summary
  // pages have no footer.
  void PrintScheme(const ShortSchemeDescription& scheme, const PrintedDocument& document);
  // From the current page on: the number of sheet entries, the off-cuts of the whole scheme and
  // the width of cut, with the document's lower bound (when it has one) beside the scheme on a line
  // of its own (report/LowerBoundText.h), when some sheets break the job's saw rules a line that
  // counts and names them, then the input table and, half an inch to its right, the output table, one
  // row per format of the document's lists (a format the scheme does not use shows no figures).
  // When the two tables do not fit side by side on the page, the output table follows below the
  // input table, and a table too long for the page goes on on the next pages under its header
  // row, so that no format is cut off. The summary pages have no footer.
  void PrintSchemeSummary(const ShortSchemeDescription& scheme, const PrintedDocument& document);
  // One sheet from the current page on, sheet_number (1-based, its place in its scheme) naming it
  // on its further pages. The first page: the sheet table at the top left, below it the totals
  // of the sheet's cuts and as many rows of its cut list (the cuts in the order they are made, see
  // report/CutList.h) as one group of columns holds there, and to their right, in the rest of the
  // text area, the drawing of the sheet with its cuts dashed and their numbers on them (see
  // report/CutNumberPlacement.h; a line under the drawing names those that found no place). The
  // drawing's place and scale depend only on the stock and the width of what stands at its left,
  // never on the number of cuts or pieces: what the left column cannot hold, piece rows of the table
  // as well as cut rows, goes on on as many further pages as it needs, each headed "Sheet N — W X H
  // (continued)" (translated) and filled with groups of columns across its width.
  // With omit_count the sheet stands for one sheet: no count is shown and the piece counts are those
  // of one sheet (single sheets found in sheet mode). Piece texts that do not fit their piece across
  // run upwards along it, or are left out (see PieceLabelCanvas). A sheet alone on one page has no
  // footer; a sheet that takes several pages has the footer "Page  N" on each of them, so that loose
  // pages can be put in order. REQUIRES: sheet_number >= 1.
  // When the job keeps off-cuts (SetKeepOffcutsFrom), the sheet's usable off-cuts are hatched on
  // the drawing with their sizes and listed in the sheet table (report/SheetTable.h); the saw rules
  // the sheet breaks (SetSawRules) stand above the drawing, a line each, and move it down.
  void PrintSheetPage(const ShortPaperDescription& sheet, std::int32_t sheet_number, bool omit_count);
  // The job's "Keep off-cuts from" setting for the sheet pages that follow; 0 x 0 (off) at start.
  // PrintScheme sets it from its document.
  void SetKeepOffcutsFrom(const FormatRectangle& minimum) { keep_offcuts_from_ = minimum; }
  // The job's saw rules for the sheet pages that follow: a sheet that breaks them lists which in
  // its table. Default rules at start; PrintScheme sets them from its document.
  void SetSawRules(const SawRules& rules) { saw_rules_ = rules; }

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

  // The footer "Page  N" (translated) of the current page, below the text area.
  void PrintPageFooter();
  // PrintSheetPage with the footer on every page (always_footer) or only when there are several.
  void PrintSheetPages(const ShortPaperDescription& sheet, std::int32_t sheet_number, bool omit_count,
                       bool always_footer);
  // Draws paper with its pieces and the cut numbers fitted into the box (left, top, width, height)
  // of the text area, keeping one line below it for the note on numbers left off.
  // The usable off-cuts are hatched over the drawing, their sizes written in them where they fit.
  void DrawSheet(const Paper& paper, const std::vector<SheetCut>& cuts,
                 const std::vector<UsableOffcut>& offcuts, std::int32_t left, std::int32_t top,
                 std::int32_t width, std::int32_t height);
  // Hatches offcuts on the drawing at scale with the usable area's corner at (left, top) in page
  // pixels and writes each one's size in it when it fits; answers the boxes of the sizes written.
  std::vector<PixelBox> DrawOffcuts(const std::vector<UsableOffcut>& offcuts, long double scale,
                                    std::int32_t left, std::int32_t top);
  // Draws the cuts as dashed lines on the drawing that Paper::Draw made at scale (pixels per unit)
  // with the sheet's corner at (left, top) in page pixels, and writes their numbers on them inside
  // drawing, keeping clear of each other and, where it can, of the piece texts (avoid). Answers the
  // numbers (1-based) that found no place.
  std::vector<std::int32_t> DrawCutNumbers(const std::vector<SheetCut>& cuts, long double scale,
                                           std::int32_t left, std::int32_t top, const PixelBox& drawing,
                                           const std::vector<PixelBox>& avoid);
  // Draws the rows from next up to end of a measured table in groups of columns across the text
  // area from top down, each group under header_row (none when below 0) and as long as the page
  // allows; next moves past the rows drawn. On a fresh page at least one row is drawn, however
  // short the page. Answers the bottom of the tallest group (top when nothing was drawn).
  std::int32_t DrawRowGroups(StringTable& table, std::int32_t header_row, std::int32_t& next,
                             std::int32_t end, std::int32_t top, bool fresh_page);

  QFont header_font_;
  QFont table_font_;
  FormatRectangle keep_offcuts_from_;
  SawRules saw_rules_;
};
