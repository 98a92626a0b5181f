// PaperRest: one node of a sheet's cut tree. A rest is a free rectangle of the sheet's usable area;
// a piece is placed in its top-left corner and the rest is split around it into a side rest (right
// of the piece) and a lower rest (below it). Paper owns the root; every rest owns its children.
//
//   Left
//   +---------+---+--------------+   vertical first: the first cut runs the whole height
//   |  piece  | c |              |   right of the piece, the side rest keeps the full height,
//   |  w x h  |   |  side rest   |   the lower rest is as wide as the piece.
//   +---------+   |  at Left+w+c |
//   |    c    |   |              |   otherwise: the first cut runs the whole width below the
//   +---------+   |              |   piece, the lower rest keeps the full width, the side rest
//   |lower rest|  |              |   is as high as the piece.
//   |at Top+h+c|  |              |   c is the cut width current when the rest is split.
//   +---------+---+--------------+
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Canvas.h"
#include "engine/FormatContainer.h"
#include "engine/FormatRectangle.h"
#include "engine/GeneralFormat.h"
#include "engine/ObjectsCountMap.h"
#include "engine/OneCutDescription.h"
#include "engine/RandomGenerator.h"
#include "engine/SheetGenerationParams.h"

class Paper;

class PaperRest {
 public:
  // Distance of the rest's top edge from the top edge of the sheet's usable area.
  std::int32_t Top = 0;
  // Distance of the rest's left edge from the left edge of the usable area.
  std::int32_t Left = 0;
  // The free rectangle; may be empty or negative in a rebuilt tree.
  FormatRectangle Size;
  // The remainder to the right of the piece; null when nothing was placed there.
  std::unique_ptr<PaperRest> SideRest;
  // The remainder below the piece; null when nothing was placed there.
  std::unique_ptr<PaperRest> LowerRest;
  // Order of the two cuts around the piece, as in FormatRectangle::Split (0 or 1).
  std::int32_t VerticalFirst = 0;
  // The piece in the top-left corner; null when nothing is placed. In a generated tree it is the
  // very format object the piece was taken from (shared by every rest that holds that format, so
  // Consume on it changes the format); in a rebuilt tree each rest owns a fresh copy (OwnsPiece).
  OutFormat* Piece = nullptr;
  // The piece lies turned: PlacedRect is Piece->Rect with width and height exchanged.
  bool Rotated = false;
  // Back reference to the paper whose tree this rest belongs to.
  Paper* OwnerPaper = nullptr;
  // The rest is the whole usable area of its paper.
  bool IsRoot = false;
  // Piece belongs to this rest and is destroyed with it.
  bool OwnsPiece = false;

  // No children, no piece, VerticalFirst 0, not rotated, OwnsPiece false.
  PaperRest(const FormatRectangle& size, std::int32_t left, std::int32_t top, Paper* paper, bool is_root);
  // Destroys Piece when OwnsPiece, then both children. Quantities are not touched.
  //
  // Every walk of a tree (destroying, filling, reading, writing, counting, drawing) keeps the rests
  // still to visit on a stack of its own (see RestWalk.h): a tree may be as deep as it has pieces.
  ~PaperRest();
  PaperRest(const PaperRest&) = delete;
  PaperRest& operator=(const PaperRest&) = delete;

  // Piece->Rect, turned when Rotated. REQUIRES: Piece.
  FormatRectangle PlacedRect() const;
  // When there is a piece: splits Size around PlacedRect with VerticalFirst and the cut width
  // current now, and replaces both children by new rests on the two remainders, empty or not.
  void SplitRest();
  // Places pieces in this rest and, depth first (side subtree before lower subtree), in its
  // remainders; a remainder that gets no piece is deleted. Answers whether a piece was placed here.
  // Draws, per rest: cut order Next(2), then the piece, then (only for a rotatable non-square
  // piece) the orientation Next(n), n the number of orientations that fit. While the tree grows,
  // each placed piece is taken from its format; the root gives them all back at its end, so the
  // quantities are unchanged by a whole Fill of the root.
  // stop_requested (may be empty) is asked before each rest that could take a piece; once it
  // answers true no further piece is placed, the rests still open stay empty and the tree is
  // incomplete: the caller must remember that answer and discard the tree (Paper::Generate does).
  // REQUIRES: container holds output formats.
  bool Fill(RandomGenerator& generator, FormatContainer& container, const SheetGenerationParams& params,
            const std::function<bool()>& stop_requested = {});
  // When n is not 0: Consume(n) on the piece of this rest and of every rest below it.
  void ConsumeAll(std::int32_t n);
  // Area of this rest's piece plus UsedArea of each child; 0 for a rest without a piece.
  long double UsedArea() const;
  // map[ReferenceTo(Piece)] += 1 for this rest and every rest below it that holds a piece.
  void CountPieces(ObjectsCountMap& map) const;
  // Appends this subtree's cut records in preorder with empty places (see ShortPaperDescription):
  // a rest without a piece writes one empty record for itself and nothing for its children.
  void WriteCuts(OneCutDescriptions& records) const;
  // Rebuilds this subtree from records, the cursor standing on this rest's record: takes the piece
  // (a fresh copy from the record's source, remaining-quantity form, owned), Rotated and
  // VerticalFirst, splits with the current cut width and reads or deletes each child as the next
  // records say; a child remainder with no room (FormatRectangle::IsEmpty) is deleted and its
  // records passed over. Records past the end count as empty. Afterwards the cursor stands on the last
  // record used. Answers whether this rest holds a piece: a record whose source gives no output
  // format (or one without a source) leaves the rest empty and its subtree's records are skipped;
  // the caller deletes such a rest. The tree is as deep as the records say: nothing is cut off.
  // REQUIRES: every nonzero Source names a live FormatSource.
  bool ReadCuts(const OneCutDescriptions& records, std::size_t& cursor);
  // Placed width of the piece plus UsedWidth of the side rest, or UsedWidth of the lower rest when
  // that is larger; 0 without a piece. Cut widths are not counted. Summed in 64 bits, then clamped
  // to the 32-bit range.
  std::int32_t UsedWidth() const;
  // Placed height plus UsedHeight of the lower rest, or UsedHeight of the side rest when larger.
  std::int32_t UsedHeight() const;
  // Draws the placed pieces of this subtree with their sizes and labels ("600 X 400 Door") as text;
  // scale is pixels per unit, (left, top) the pixel position of the usable area's corner.
  // Conversions truncate toward zero.
  void Draw(Canvas& canvas, long double scale, std::int32_t left, std::int32_t top) const;

  // Which output formats may be placed in a rest: those that fit (unturned, or turned when
  // Rotatable), have quantity left, and are selected, or (not in the root and when the settings
  // allow) not selected.
  class AvailableForCut final : public FormatContainer::ClassFunction {
   public:
    AvailableForCut(const PaperRest& rest, const SheetGenerationParams& params) : rest_(rest), params_(params) {}
    // REQUIRES: format is an OutFormat.
    bool Accepts(const GeneralFormat& format) override;

   private:
    const PaperRest& rest_;
    const SheetGenerationParams& params_;
  };

 private:
  // One rest's part of Fill: when the rest could take a piece and no stop is requested, picks one
  // with the draws described at Fill, takes it from its format and splits; answers whether it did.
  bool PlaceRandomPiece(RandomGenerator& generator, FormatContainer& container, const SheetGenerationParams& params,
                        const std::function<bool()>& stop_requested);
  // One rest's part of ReadCuts: empties the rest, reads the record at next (empty past the end)
  // and, when it gives a piece, takes it and splits; otherwise passes over the record's subtree.
  // Afterwards next is the first record after those used. Answers whether the rest holds a piece.
  bool TakeRecord(const OneCutDescriptions& records, std::size_t& next);
  // UsedWidth (across) or UsedHeight.
  std::int32_t UsedExtent(bool across) const;
};
