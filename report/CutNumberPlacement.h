// CutNumberPlacement: where the numbers of a sheet's cuts stand on its printed drawing, so that the
// saw operator can match the drawing with the cut list. Plain geometry in page pixels: the printout
// hands in the drawn cut lines and the sizes of the number texts and gets back a box per number,
// or none for a number that cannot stand legibly anywhere on its line.
//
// Rules, in cut order (an earlier cut has the first choice of places):
//   - a number's box lies on its cut's line, centred across it, or when no such place is free
//     beside it with its edge on the line (left of it or above it first); along the line it lies
//     inside the cut's drawn segment, so that it names that cut and no neighbour;
//   - it lies wholly inside the drawing;
//   - it never overlaps the box of another number nor a box to avoid (the piece texts, which a
//     number over them would make unreadable or wrong: "593 X 107" read as "93 X 107");
//   - the places tried run along the line: the middle first, then a quarter and three quarters,
//     then the eighths, then flush with either end; the first free one is taken;
//   - a number with no free place is left off (the list still carries it).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/CutList.h"

// A box of pixels from (Left, Top) up to but not including (Right, Bottom).
struct PixelBox {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

  std::int32_t Width() const { return Right - Left; }
  std::int32_t Height() const { return Bottom - Top; }
  bool Overlaps(const PixelBox& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
  bool Contains(const PixelBox& other) const {
    return Left <= other.Left && other.Right <= Right && Top <= other.Top && other.Bottom <= Bottom;
  }
  bool operator==(const PixelBox&) const = default;
};

// A cut as drawn: a vertical line at x = Position from y = Start to y = End, or a horizontal one
// at y = Position from x = Start to x = End.
struct DrawnCutLine {
  CutDirection Direction = CutDirection::Vertical;
  std::int32_t Position = 0;
  std::int32_t Start = 0, End = 0;

  bool operator==(const DrawnCutLine&) const = default;
};

// The line of cut on a drawing of its sheet at scale pixels per unit, the sheet's top-left corner
// at (left, top): the conversion of Paper::Draw (truncated toward zero).
DrawnCutLine DrawnLineOf(const SheetCut& cut, long double scale, std::int32_t left, std::int32_t top);

// One number to place: the line it stands on and the size of its text box.
struct CutNumberRequest {
  DrawnCutLine Line;
  std::int32_t Width = 0, Height = 0;
};

// The box of each request's number in the same order, or nullopt for a number left off. drawing
// is the area numbers must stay in; avoid holds boxes no number may cover. The boxes are sorted
// into a grid, so that a crowded sheet costs about as much per number as a bare one.
std::vector<std::optional<PixelBox>> PlaceCutNumbers(const std::vector<CutNumberRequest>& requests,
                                                     const PixelBox& drawing,
                                                     const std::vector<PixelBox>& avoid = {});

// The line under a drawing that names the cut numbers left off it (1-based, ascending), in the
// current language: "Cut numbers not on the drawing: 3, 7, 12-15 (see the list)", runs of three
// or more numbers joined. When that is wider than max_width (measured with text_width) it gives
// their count instead: "Cuts whose numbers are not on the drawing: 96 (see the list)". Empty when
// nothing was left off.
std::string LeftOffNumbersText(const std::vector<std::int32_t>& numbers, std::int32_t max_width,
                               const std::function<std::int32_t(const std::string&)>& text_width);
