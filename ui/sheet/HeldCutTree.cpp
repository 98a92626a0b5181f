/*
 * Keeps a sheet's cut tree in two forms: a flat list of records and the rests built from it. The
 * list is in reading order: a record with a piece is followed by its side subtree, then its lower
 * subtree, and an empty record ends a branch. Construction filters the list, builds the rests from
 * it and takes the records back from them; the layout check and both drawing methods then work on
 * the built rests.
 */
#include "ui/sheet/HeldCutTree.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/RestWalk.h"
#include "report/printing/QPainterCanvas.h"

namespace {

// Moves cursor past one subtree of records (see RestWidget's reading).
void SkipSubtree(const OneCutDescriptions& records, std::size_t& cursor) {
  // Counts subtrees still to read: each record closes one and a piece opens two. For piece, empty,
  // empty it goes 1, 2, 1, 0, and cursor has moved by three.
  std::size_t pending = 1;
  while (pending > 0 && cursor < records.size()) {
    --pending;
    if (records[cursor++].Source != 0) pending += 2;
  }
}

// records with every subtree whose piece is_piece_source refuses replaced by one empty record.
OneCutDescriptions KnownPiecesOnly(const OneCutDescriptions& records,
                                   const std::function<bool(ObjectReference)>& is_piece_source) {
  OneCutDescriptions known;
  std::size_t cursor = 0;
  std::size_t pending = 1;
  while (pending > 0 && cursor < records.size()) {
    --pending;
    const OneCutDescription& record = records[cursor];
    if (record.Source == 0) {
      known.push_back(record);
      ++cursor;
    } else if (is_piece_source(record.Source)) {
      known.push_back(record);
      ++cursor;
      pending += 2;
    } else {
      known.emplace_back();
      // The single empty record stands for the whole subtree, so the records after it keep their
      // places in the tree.
      SkipSubtree(records, cursor);
    }
  }
  return known;
}

}  // namespace

// Gives the number of pieces on the longest branch, 0 for no records. An explicit stack instead of
// recursion keeps a deep tree from using up the call stack.
std::size_t HeldCutTree::RecordDepth(const OneCutDescriptions& records) {
  // Each pending entry is the level of a subtree still to read; a record with a piece opens its
  // side subtree and its lower subtree one level further down.
  std::size_t deepest = 0;
  std::size_t cursor = 0;
  std::vector<std::size_t> pending{1};
  while (!pending.empty()) {
    const std::size_t level = pending.back();
    pending.pop_back();
    if (cursor >= records.size()) break;  // the rest of the tree is empty
    if (records[cursor++].Source == 0) continue;
    deepest = std::max(deepest, level);
    pending.push_back(level + 1);  // lower subtree, read after the side subtree
    pending.push_back(level + 1);  // side subtree
  }
  return deepest;
}

HeldCutTree::HeldCutTree(const ShortPaperDescription& description, std::int32_t cut_width,
                         const std::function<bool(ObjectReference)>& is_piece_source)
    : description_(description) {
  // Must come before Rebuild, which reads description_.
  description_.Cuts() = KnownPiecesOnly(description.Cuts(), is_piece_source);
  Rebuild(cut_width);
  // What the sizes build is what the sheet holds from now on.
  const ShortPaperDescription rebuilt = paper_->Describe();
  description_.Cuts() = rebuilt.Cuts();
}

void HeldCutTree::Rebuild(std::int32_t cut_width) {
  // Has to stay a named local, so that it lives until the rebuild below is done.
  const ScopedCutWidth width(cut_width);
  paper_->Rebuild(description_);
}

ObjectsCountMap HeldCutTree::CountPieces() const {
  ObjectsCountMap counts;
  for (const OneCutDescription& record : Cuts()) {
    if (record.Source != 0) counts[record.Source] += 1;
  }
  return counts;
}

// Returns the worst finding: 2 when a piece exceeds its rest, 1 when a piece is turned that may
// not be, otherwise 0.
int HeldCutTree::LayoutStatus() const {
  int status = 0;
  if (!paper_->Root) return status;
  WalkRests(std::as_const(*paper_->Root), [&status](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    if (!rest.PlacedRect().FitsInto(rest.Size)) status = 2;
    // The max keeps an earlier 2 from dropping to 1.
    if (rest.Rotated && !rest.Piece->Rotatable) status = std::max(status, 1);
    return true;
  });
  return status;
}

void HeldCutTree::DrawOutlines(QPainter& painter, const QRect& area) const {
  if (paper_->Format == nullptr || !paper_->Root) return;
  const FormatRectangle sheet = paper_->Format->Rect;
  if (sheet.Width <= 0 || sheet.Height <= 0 || area.isEmpty()) return;
  // The smaller ratio keeps the proportions: a 2000 x 1000 sheet in a 400 x 300 area gets 0.2, not
  // 0.3, and covers 400 x 200.
  const long double scale = std::min(static_cast<long double>(area.width()) / sheet.Width,
                                     static_cast<long double>(area.height()) / sheet.Height);
  const auto pixel = [scale](long double units) { return static_cast<std::int32_t>(units * scale); };
  QPainterCanvas canvas(painter);
  WalkRests(std::as_const(*paper_->Root), [&](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    const FormatRectangle placed = rest.PlacedRect();
    // QRect's right and bottom are inclusive, hence the -1 here and the +1 for the canvas.
    const QRect outline(QPoint(area.left() + pixel(rest.Left), area.top() + pixel(rest.Top)),
                        QPoint(area.left() + pixel(static_cast<long double>(rest.Left) + placed.Width) - 1,
                               area.top() + pixel(static_cast<long double>(rest.Top) + placed.Height) - 1));
    painter.fillRect(outline, QColor(255, 255, 255, 120));
    canvas.Rectangle(outline.left(), outline.top(), outline.right() + 1, outline.bottom() + 1);
    return true;
  });
}

void HeldCutTree::DrawSheet(QPainter& painter, const QRect& area) const {
  if (paper_->Format == nullptr || paper_->Format->Rect.Width <= 0 || paper_->Format->Rect.Height <= 0) return;
  QPainterCanvas canvas(painter);
  paper_->Draw(canvas, area.width(), area.height(), area.left(), area.top());
}
