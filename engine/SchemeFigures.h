// SchemeFigures: the figures by which a whole scheme is read at a glance, and their texts, the
// same in the generator's result list, the main-scheme column, the information window, the
// printed summary and `trimora-cli info`.
//
// A scheme counts sheets two ways: its sheet patterns (one entry stands for every copy of one
// sheet; fewer patterns mean fewer saw set-ups) and the boards to cut (the sum of the patterns'
// counts, what is pulled from the rack). An off-cuts figure that would include a piece that does
// not fit its sheet is not a figure at all: it reads "—" and says how many pieces do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Paper;
class Scheme;

// The text that stands for a figure that cannot be given: an em dash.
inline constexpr const char* kNoFigureText = "\u2014";

struct SchemeFigures {
  // Sheet patterns: the scheme's papers.
  std::size_t Patterns = 0;
  // Boards to cut: the sum of the papers' counts, a count below 0 counting 0.
  std::int64_t Boards = 0;
  // Pieces that do not fit where their sheet puts them (CountUnfitPieces), each pattern counted
  // once, as the warnings before saving count them.
  std::int64_t UnfitPieces = 0;
  // The scheme's fill ratio, meaningful only while UnfitPieces is 0.
  long double FillRatio = 0;
};

SchemeFigures FiguresOf(const Scheme& scheme);

// "Quantity of Sheets: 166; Boards to cut: 200" in the current language, on one line.
std::string SheetCountsText(const SchemeFigures& figures);
// The three figures a line each: "Quantity of Sheets: 166\nBoards to cut: 200\nOff-cuts: 3,5%".
std::string SchemeFiguresText(const SchemeFigures& figures);

// The off-cuts of a fill ratio as shown after "Off-cuts: ": "12,5%", or, when unfit_pieces is above
// 0, "— (Pieces do not fit: 4)" in the current language.
std::string OffcutsFigureText(long double fill_ratio, std::int64_t unfit_pieces);
