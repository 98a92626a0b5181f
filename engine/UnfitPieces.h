// UnfitPieces: which pieces of a sheet do not fit where the sheet's cut tree puts them. A hand
// edit can leave a piece larger than the rest it lies in (a turned piece, a changed cut order, a
// larger stock trim, a wider cut); such a piece overhangs its rest and, through it, the usable area
// of the sheet. Saving, printing and the reports warn about these sheets, and no figure counts such
// a piece as cut.
//
// One rule for every walk of a tree, its records and its widgets: a piece fits when its placed
// size fits into the rest that the tree gives it, the rest split from its parent with the cut
// width (FormatRectangle::Split). A remainder with no room (width or height 0 or less) is no rest:
// nothing lies there, and the sheet editor removes the pieces of a remainder that loses its room.
// A file that places a piece there is refused when it is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/FormatRectangle.h"
#include "engine/ShortPaperDescription.h"

class Paper;
class PaperRest;

// Whether rest's piece fits into the rest. REQUIRES: rest.Piece.
bool PieceFits(const PaperRest& rest);

// The pieces of paper's cut tree that do not fit (PieceFits); 0 without a tree. The tree was split
// with the cut width current when it was built or rebuilt.
std::int32_t CountUnfitPieces(const Paper& paper);

// The size of a record's piece, unturned, or nothing when the record places no piece.
using PieceSizeOf = std::function<std::optional<FormatRectangle>(const OneCutDescription&)>;
// Called for every record that would place a piece: its index in the records, whether it is
// placed (false in a remainder with no room, where the tree has no rest) and whether the piece fits
// the rest it is placed in.
using PlacedRecordVisit = std::function<void(std::size_t index, bool placed, bool fits)>;

// Walks records as Paper::Rebuild builds the tree from them: the root rest is usable, each piece
// splits its rest with cut_width into the side and the lower rest (FormatRectangle::Split), a
// remainder with no room and the subtree of a record that places no piece have their records passed
// over. Records past the tree are not read. Keeps its own stack.
void WalkPlacedRecords(const OneCutDescriptions& records, const FormatRectangle& usable, std::int32_t cut_width,
                       const PieceSizeOf& piece_size, const PlacedRecordVisit& visit);

// The same count from sheet's records, walking them as Paper::Rebuild builds the tree: the root
// rest is the input format's usable area (its size less the edge trim), each piece splits its rest
// with cut_width into the side and the lower rest, a remainder with no room holds nothing, and a
// record whose source gives no output format places nothing and passes over both subtrees. A sheet
// without an input format (Format 0, or a source that gives no input format) counts 0.
// REQUIRES: every nonzero reference of sheet names a live FormatSource, as for Paper::Rebuild.
// The walk keeps its own stack, so a tree of any depth is counted.
std::int32_t CountUnfitPieces(const ShortPaperDescription& sheet, std::int32_t cut_width);
