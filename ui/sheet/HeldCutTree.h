// HeldCutTree: the cut tree of a main-scheme sheet that nests too deeply to be edited as widgets.
// The editor shows a sheet's rests as widgets nested one inside the other; Qt walks such a chain
// of parents by recursion (showing, painting, deleting) and in time that grows with the square of
// the depth, so a strip of 1 x 1 pieces on a 100000 x 1 sheet cannot be a chain of widgets. A tree
// deeper than kMaxWidgetDepth is therefore held as its cut records with the engine's tree rebuilt
// from them: that tree is what the sheet draws, counts, stores and prints, piece for piece, while
// its pieces cannot be moved by hand. Every walk here keeps its own stack.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/ObjectsCountMap.h"
#include "engine/OneCutDescription.h"
#include "engine/Paper.h"
#include "engine/ShortPaperDescription.h"

class QPainter;
class QRect;

class HeldCutTree {
 public:
  // The deepest tree a sheet keeps as widgets (the root rest is level 1). Measured offscreen: a
  // chain of 1000 plain nested frames is built, shown, painted and deleted in about 1 s, 5000
  // take about 37 s, and 20000 exhaust the stack inside Qt; a sheet of 1000 rest widgets with
  // their pieces loads in about 10 s, one of 250 in well under a second.
  static constexpr std::size_t kMaxWidgetDepth = 250;

  // How deeply the rests that records describe nest: 0 when the first record holds no piece; a
  // record with a piece is one level above its side and its lower subtree. Records past the end
  // count as empty. Iterative.
  static std::size_t RecordDepth(const OneCutDescriptions& records);

  // The tree of description rebuilt with cut_width. description.Format must name a live input
  // source or be 0; a piece record whose Source is_piece_source refuses is taken as an empty rest
  // with its subtrees passed over, as the widgets read it. The records kept are those of the
  // rebuilt tree.
  HeldCutTree(const ShortPaperDescription& description, std::int32_t cut_width,
              const std::function<bool(ObjectReference)>& is_piece_source);

  // Rebuilds the engine tree from the kept records with the sources' current sizes and cut_width.
  void Rebuild(std::int32_t cut_width);

  // The records of the tree (preorder with empty places, as RestWidget::WriteCutRecords).
  const OneCutDescriptions& Cuts() const { return description_.Cuts(); }
  // For every record with a piece: map[record's Source] += 1.
  ObjectsCountMap CountPieces() const;
  // As RestWidget::LayoutStatus: 2 when a piece does not fit its rest, else 1 when a piece lies
  // turned while its format may not be turned, else 0.
  int LayoutStatus() const;
  // Draws the outlines of the placed pieces into area, scaled to the sheet (the miniature).
  void DrawOutlines(QPainter& painter, const QRect& area) const;
  // Draws the sheet as the found sheets and the printout draw it, fitted into area.
  void DrawSheet(QPainter& painter, const QRect& area) const;

 private:
  ShortPaperDescription description_;
  std::unique_ptr<Paper> paper_ = std::make_unique<Paper>();
};
