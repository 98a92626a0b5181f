// UnfitPieces: how many pieces of a sheet do not fit where the sheet's cut tree puts them. A hand
// edit can leave a piece larger than the rest it lies in (a turned piece, a changed cut order, a
// larger stock trim); such a piece overhangs its rest and, through it, the usable area of the
// sheet. Saving, printing and the reports warn about these sheets instead of showing them as if
// they could be cut.
#pragma once

#include <cstdint>

#include "engine/ShortPaperDescription.h"

// The pieces of sheet that are larger than their rest, walking the cut records as the sheet editor
// builds the tree: the root rest is the input format's usable area (its size less the edge trim),
// each piece splits its rest with cut_width into the side and the lower rest (FormatRectangle::
// Split), a remainder that comes out empty has no rest and its stored subtree is passed over, and
// a record whose source gives no output format places nothing and passes over both subtrees. A
// sheet without an input format (Format 0, or a source that gives no input format) counts 0.
// REQUIRES: every nonzero reference of sheet names a live FormatSource, as for Paper::Rebuild.
// The walk keeps its own stack, so a tree of any depth is counted.
std::int32_t CountUnfitPieces(const ShortPaperDescription& sheet, std::int32_t cut_width);
