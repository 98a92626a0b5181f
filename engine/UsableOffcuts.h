// UsableOffcuts: the leftovers of a sheet worth keeping. A cut tree leaves, beside its pieces, the
// remainders in which it placed nothing: each is a whole rectangle once the kerf around it is cut,
// and no two of them overlap. Those at least as large as the job's minimum (either way round) go
// back on the rack as remnants; the information window, the printed sheets, `trimora-cli info`
// and "Save excesses" list them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FormatRectangle.h"

class Paper;
class Scheme;

// One leftover rectangle of a sheet, positioned like the rests of its tree: Left and Top are
// measured from the top-left corner of the sheet's usable area.
struct UsableOffcut {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  FormatRectangle Size;
  bool operator==(const UsableOffcut&) const = default;
};

// Whether an off-cut of size is kept for minimum: it is at least minimum's width and height,
// unturned or turned. A minimum with a width or height of 0 or less keeps nothing: the setting is
// off.
bool IsUsableOffcutSize(const FormatRectangle& size, const FormatRectangle& minimum);

// Whether minimum switches the setting on (both sizes above 0).
bool KeepsOffcuts(const FormatRectangle& minimum);

// The usable off-cuts of one sheet of paper, in the cut order of its tree (preorder, the side
// remainder before the lower one): every remainder of a piece where the tree placed nothing (no
// child, or a child rest without a piece), split with cut_width as the tree was, and the whole
// usable area of a sheet without a tree; remainders with no room (FormatRectangle::IsEmpty) and
// those IsUsableOffcutSize refuses are left out. A sheet without a format, and a sheet some of
// whose pieces do not fit (CountUnfitPieces), lists none: an overhanging piece covers ground the
// tree thinks is free. The walk keeps its own stack, so trees of any depth are read.
std::vector<UsableOffcut> FindUsableOffcuts(const Paper& paper, const FormatRectangle& minimum,
                                            std::int32_t cut_width);

// Off-cuts of one size and how many there are.
struct OffcutCount {
  FormatRectangle Size;
  std::int64_t Count = 0;
  bool operator==(const OffcutCount&) const = default;
};

// The sizes of offcuts with their counts, each count multiplied by copies, in the order each
// size first appears. Sizes are compared as laid out: 500 X 300 and 300 X 500 are two entries.
std::vector<OffcutCount> CountOffcutSizes(const std::vector<UsableOffcut>& offcuts, std::int64_t copies = 1);

// The usable off-cuts of every sheet of scheme, each sheet counted as often as its Count (a count
// below 0 counting 0), sizes merged across the sheets in the order they first appear.
std::vector<OffcutCount> SchemeUsableOffcuts(const Scheme& scheme, const FormatRectangle& minimum,
                                             std::int32_t cut_width);

// "500 X 300 (2); 1200 X 80 (1)" in the order given, or "—" (kNoFigureText) when there are none.
std::string OffcutCountsText(const std::vector<OffcutCount>& counts);
