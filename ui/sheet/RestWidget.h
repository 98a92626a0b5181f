// RestWidget: a free rectangle of a sheet of the main scheme, a node of the sheet's
// hand-editable cut tree. A piece dropped on a rest lies in its top-left corner; two guillotine
// cuts then split the rest into the piece, a side rest to its right and a lower rest below it,
// and each of those can take a piece in turn:
//
//   VerticalFirst:               otherwise:
//   +-------+-+-------------+    +-------+-+-------------+
//   | piece |k|             |    | piece |k|  side rest  |  side: (W - w - k) x min(h, H)
//   +-------+ |  side rest  |    +-------+-+-------------+
//   |   k   | | (W-w-k) x H |    |          k            |
//   +-------+ |             |    +-----------------------+
//   | lower | |             |    |  lower rest W x (H-h-k)|
//   +-------+-+-------------+    +-----------------------+
//   lower: min(w, W) x (H - h - k)
//
// k is the sheet's cut width. A child exists only while its remainder is not empty. The same tree
// is written and read as a preorder run of cut records (OneCutDescriptions), as the engine's cut
// tree is, with the reference of each piece's panel model as the record's Source.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/ObjectsCountMap.h"
#include "engine/OneCutDescription.h"
#include "ui/sheet/HeldCutTree.h"
#include "ui/sheet/SheetPartWidget.h"

class PieceWidget;

class RestWidget : public SheetPartWidget {
  Q_OBJECT

 public:
  // Deepest level of a tree that ReadCutRecords builds and that a drop may reach: widgets nest no
  // deeper. A sheet loads a deeper tree as a HeldCutTree instead, so nothing is passed over there.
  static constexpr int kMaxReadDepth = static_cast<int>(HeldCutTree::kMaxWidgetDepth);

  // A bare rest in parent (the drawing panel or the rest it lies in): dark green, no piece, no
  // children, VerticalFirst false.
  RestWidget(QWidget* parent, CutSheet* sheet, QMenu* piece_menu);
  // Deletes the piece (which gives its quantities back) and both children with their subtrees.
  ~RestWidget() override;

  // rectangle := r, re-split around the piece (when there is one), document marked modified.
  bool SetRectangle(const FormatRectangle& rectangle) override;
  // Also places and scales the piece and the children.
  void SetScale(long double scale) override;
  // "Scrap", a line break, the rectangle.
  void UpdateLabel() override;
  // n to the piece, then to the side subtree, then to the lower subtree.
  void ConsumeQuantity(std::int32_t n) override;

  // Whether source may be dropped here: only while the rest has no piece and lies at most
  // kMaxReadDepth levels deep, and only an output panel or a piece of the same sheet.
  bool CanAccept(QObject* source) const override;
  // The drop itself (nothing when CanAccept refuses): an output panel becomes a new piece that
  // takes the sheet's count from the panel; a piece moves here from its old rest, which then
  // pulls its pieces up. Then the rest re-splits and the document is marked modified.
  void DropObject(QObject* source) override;

  // Switches the order of the two cuts and re-splits.
  void ToggleCutOrientation();
  // Deletes the piece (giving its quantities back), pulls the pieces below it up, re-splits and
  // recolours the sheet.
  void RemovePiece();
  // After the rest lost its piece: the first child's piece moves up (the lower rest's when
  // VerticalFirst, else the side rest's) and the first child pulls its own pieces up; else the
  // rest takes over the second child's piece, children and cut order; else both children go.
  void PullUpPieces();
  // The pieces of rests a and b change places; then a and b re-split (b only if a's re-split
  // left it in place).
  static void SwapPieces(RestWidget* a, RestWidget* b);
  // Re-reads the piece's panel, splits the rectangle around the piece with the sheet's cut width,
  // creates, resizes or deletes the children, colours the piece and the sheet, refreshes the
  // sheet's texts and places everything at the current scale. Nothing without a piece.
  void RebuildRest();

  // 0 without a piece; else the worst of: 2 the piece does not fit, 1 the piece is turned while
  // its format may not be turned, and the status of each child.
  int LayoutStatus() const;
  // Whether the placed piece fits into the rectangle. REQUIRES: a piece.
  bool PieceFits() const;

  // Appends this subtree in preorder: one empty record for a rest without a piece; else the
  // piece's record, then the side subtree (or one empty record), then the lower subtree (or one).
  void WriteCutRecords(OneCutDescriptions& records) const;
  // Rebuilds pieces under this rest from records at cursor (a record past the end counts as
  // empty) and moves the cursor past this subtree's records. A piece is placed as if its panel
  // were dropped here (taking the sheet's count) and turned when its record says so; a reference
  // that names no output panel places nothing. The records of a child that the sizes do not
  // produce are passed over whole.
  void ReadCutRecords(const OneCutDescriptions& records, std::size_t& cursor, int depth = 0);
  // map[ReferenceTo(piece's panel)] += 1 for every piece of the subtree.
  void CountPieces(ObjectsCountMap& map) const;

  PieceWidget* Piece() const { return piece_; }
  RestWidget* SideRest() const { return side_rest_; }
  RestWidget* LowerRest() const { return lower_rest_; }
  bool VerticalFirst() const { return vertical_first_; }

 protected:

 private:
  // 1 for the root rest, one more for each rest it lies in.
  int Level() const;
  // Makes piece this rest's piece and child, at the top-left corner.
  void AdoptPiece(PieceWidget* piece);
  // Makes rest this rest's child.
  void AdoptRest(RestWidget* rest);
  // Resizes child to remainder, creating it when missing, or deletes it when remainder is empty.
  void UpdateChild(RestWidget*& child, const FormatRectangle& remainder);

  PieceWidget* piece_ = nullptr;
  RestWidget* side_rest_ = nullptr;
  RestWidget* lower_rest_ = nullptr;
  bool vertical_first_ = false;
};
