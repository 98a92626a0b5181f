#include "ui/sheet/RestWidget.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "document/UndoSteps.h"
#include "ui/formats/FormatPanel.h"
#include "ui/sheet/MainSchemeHost.h"
#include "ui/common/ObjectDragData.h"
#include "ui/sheet/SheetColours.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/CutSheet.h"

namespace {

// trunc(length x scale) as a pixel offset.
int PixelOffset(std::int64_t length, long double scale) {
  const long double pixels = static_cast<long double>(length) * scale;
  if (!(pixels > 0)) return 0;
  return pixels >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : static_cast<int>(pixels);
}

bool HasSource(const OneCutDescriptions& records, std::size_t cursor) {
  return cursor < records.size() && records[cursor].Source != 0;
}

// Moves cursor past one subtree of records: a record with a source is followed by its side and
// its lower subtree, an empty record (or one past the end) stands alone. Iterative, so that no
// run of records can exhaust the stack.
void SkipSubtree(const OneCutDescriptions& records, std::size_t& cursor) {
  std::size_t pending = 1;
  while (pending > 0) {
    if (cursor >= records.size()) {
      cursor += pending;
      return;
    }
    --pending;
    if (records[cursor++].Source != 0) pending += 2;
  }
}

// Visits root and the rests below it that hold a piece, in preorder (side subtree before lower
// subtree), keeping the rests still to visit on a stack of its own.
template <typename Visit>
void WalkPlacedRests(const RestWidget* root, Visit&& visit) {
  std::vector<const RestWidget*> pending{root};
  while (!pending.empty()) {
    const RestWidget* rest = pending.back();
    pending.pop_back();
    if (rest->Piece() == nullptr) continue;
    visit(*rest);
    if (rest->LowerRest() != nullptr) pending.push_back(rest->LowerRest());
    if (rest->SideRest() != nullptr) pending.push_back(rest->SideRest());
  }
}

}  // namespace

RestWidget::RestWidget(QWidget* parent, CutSheet* sheet, QMenu* piece_menu)
    : SheetPartWidget(parent, sheet, piece_menu) {
  setObjectName("RestWidget");
  SetColour(kDarkGreen);
  setAcceptDrops(true);
  UpdateLabel();
}

RestWidget::~RestWidget() {
  delete piece_;
  piece_ = nullptr;
  delete side_rest_;
  side_rest_ = nullptr;
  delete lower_rest_;
  lower_rest_ = nullptr;
}

bool RestWidget::SetRectangle(const FormatRectangle& rectangle) {
  SheetPartWidget::SetRectangle(rectangle);
  if (piece_ != nullptr) RebuildRest();
  Sheet()->MarkModified();
  return true;
}

void RestWidget::SetScale(long double scale) {
  SheetPartWidget::SetScale(scale);
  if (piece_ == nullptr) return;
  piece_->SetScale(scale);
  const std::int64_t cut_width = Sheet()->CutWidth();
  const FormatRectangle& placed = piece_->Rectangle();
  if (side_rest_ != nullptr) {
    side_rest_->move(PixelOffset(cut_width + placed.Width, scale), 0);
    side_rest_->SetScale(scale);
  }
  if (lower_rest_ != nullptr) {
    lower_rest_->move(0, PixelOffset(cut_width + placed.Height, scale));
    lower_rest_->SetScale(scale);
  }
}

void RestWidget::UpdateLabel() {
  SetLabelText(Tr("Scrap"), rectangle_);
}

void RestWidget::ConsumeQuantity(std::int32_t n) {
  WalkPlacedRests(this, [n](const RestWidget& rest) { rest.Piece()->ConsumeQuantity(n); });
}

bool RestWidget::CanAccept(QObject* source) const {
  if (piece_ != nullptr || source == nullptr || Level() > kMaxReadDepth) return false;
  if (qobject_cast<PiecePanel*>(source) != nullptr) return true;
  // A piece of another sheet is taken at another count: it would upset the quantities.
  const auto* piece = qobject_cast<const PieceWidget*>(source);
  return piece != nullptr && piece->Sheet() == Sheet();
}

void RestWidget::DropObject(QObject* source) {
  if (!CanAccept(source)) return;
  Sheet()->Host()->NameStep(kStepMovePiece);
  if (auto* panel = qobject_cast<PiecePanel*>(source)) {
    auto* piece = new PieceWidget(this, Sheet(), PieceMenu(), panel);
    piece_ = piece;
    piece->show();
    piece->ConsumeQuantity(Sheet()->Count());
    RebuildRest();
    Sheet()->MarkModified();
    return;
  }
  auto* piece = static_cast<PieceWidget*>(source);
  CutSheet* sheet = Sheet();
  RestWidget* old_rest = piece->Rest();
  old_rest->piece_ = nullptr;
  AdoptPiece(piece);
  const QPointer<RestWidget> self(this);
  // The old rest can restructure the subtree this rest lies in: pulling pieces up may take the
  // piece out of this rest again and delete the rest; the rest that took the piece is re-split
  // then already.
  old_rest->RemovePiece();
  if (self != nullptr) RebuildRest();
  sheet->MarkModified();
}

void RestWidget::ToggleCutOrientation() {
  Sheet()->Host()->NameStep(kStepChangeCutOrder);
  vertical_first_ = !vertical_first_;
  RebuildRest();
  Sheet()->MarkModified();
}

void RestWidget::RemovePiece() {
  if (piece_ != nullptr) {
    PieceWidget* piece = piece_;
    piece_ = nullptr;
    delete piece;
    Sheet()->MarkModified();
  }
  PullUpPieces();
  RebuildRest();
  Sheet()->Recolour(kLightGreen);
  // A rest left bare is not rebuilt, so the texts (the off-cuts above all) are renewed here.
  Sheet()->RefreshInfo();
}

void RestWidget::PullUpPieces() {
  RestWidget* first = vertical_first_ ? lower_rest_ : side_rest_;
  RestWidget* second = vertical_first_ ? side_rest_ : lower_rest_;
  if (first != nullptr && first->piece_ != nullptr) {
    PieceWidget* piece = first->piece_;
    first->piece_ = nullptr;
    AdoptPiece(piece);
    first->PullUpPieces();
    return;
  }
  if (second != nullptr && second->piece_ != nullptr) {
    delete first;
    side_rest_ = lower_rest_ = nullptr;
    AdoptPiece(second->piece_);
    second->piece_ = nullptr;
    side_rest_ = second->side_rest_;
    lower_rest_ = second->lower_rest_;
    second->side_rest_ = second->lower_rest_ = nullptr;
    if (side_rest_ != nullptr) AdoptRest(side_rest_);
    if (lower_rest_ != nullptr) AdoptRest(lower_rest_);
    vertical_first_ = second->vertical_first_;
    delete second;
    return;
  }
  delete side_rest_;
  side_rest_ = nullptr;
  delete lower_rest_;
  lower_rest_ = nullptr;
}

void RestWidget::SwapPieces(RestWidget* a, RestWidget* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  PieceWidget* piece_a = a->piece_;
  PieceWidget* piece_b = b->piece_;
  a->piece_ = b->piece_ = nullptr;
  if (piece_b != nullptr) a->AdoptPiece(piece_b);
  if (piece_a != nullptr) b->AdoptPiece(piece_a);
  // When b lies below a, a's re-split already re-splits b, or deletes it (with the piece it got)
  // when the larger piece leaves no room for it.
  const QPointer<RestWidget> later(b);
  a->RebuildRest();
  if (later != nullptr) b->RebuildRest();
}

int RestWidget::Level() const {
  int level = 1;
  for (const QWidget* above = parentWidget(); qobject_cast<const RestWidget*>(above) != nullptr;
       above = above->parentWidget()) {
    ++level;
  }
  return level;
}

void RestWidget::AdoptPiece(PieceWidget* piece) {
  piece_ = piece;
  if (piece->parentWidget() != this) piece->setParent(this);
  piece->move(0, 0);
  piece->raise();
  piece->show();
}

void RestWidget::AdoptRest(RestWidget* rest) {
  if (rest->parentWidget() != this) rest->setParent(this);
  rest->show();
}

void RestWidget::UpdateChild(RestWidget*& child, const FormatRectangle& remainder) {
  if (remainder.IsEmpty()) {
    delete child;
    child = nullptr;
    return;
  }
  if (child == nullptr) {
    child = new RestWidget(this, Sheet(), PieceMenu());
    child->show();
  }
  child->SetRectangle(remainder);
}

void RestWidget::RebuildRest() {
  if (piece_ == nullptr || !piece_->RefreshFromPanel()) return;
  const FormatRectangle placed = piece_->Rectangle();
  FormatRectangle side;
  FormatRectangle lower;
  const bool fits = rectangle_.Split(placed, side, lower, vertical_first_, Sheet()->CutWidth());
  UpdateChild(side_rest_, side);
  UpdateChild(lower_rest_, lower);
  QColor colour = kLightGreen;
  if (!fits) {
    colour = kPink;
  } else if (piece_->Rotated() && !piece_->Format().Rotatable) {
    colour = kYellow;
  }
  Sheet()->Recolour(colour);
  piece_->SetColour(colour);
  Sheet()->RefreshInfo();
  SetScale(scale_);
}

bool RestWidget::PieceFits() const {
  return piece_->Rectangle().FitsInto(rectangle_);
}

int RestWidget::LayoutStatus() const {
  int status = 0;
  WalkPlacedRests(this, [&status](const RestWidget& rest) {
    if (!rest.PieceFits()) status = 2;
    if (rest.Piece()->Rotated() && !rest.Piece()->Format().Rotatable) status = std::max(status, 1);
  });
  return status;
}

void RestWidget::WriteCutRecords(OneCutDescriptions& records) const {
  // A null entry stands for a missing child: one empty record.
  std::vector<const RestWidget*> pending{this};
  while (!pending.empty()) {
    const RestWidget* rest = pending.back();
    pending.pop_back();
    if (rest == nullptr || rest->piece_ == nullptr) {
      records.emplace_back();
      continue;
    }
    records.emplace_back(rest->piece_->SourceReference(), rest->piece_->Rotated(), rest->vertical_first_);
    pending.push_back(rest->lower_rest_);
    pending.push_back(rest->side_rest_);
  }
}

void RestWidget::ReadCutRecords(const OneCutDescriptions& records, std::size_t& cursor, int depth) {
  if (!HasSource(records, cursor) || depth >= kMaxReadDepth) {
    SkipSubtree(records, cursor);
    return;
  }
  const OneCutDescription& record = records[cursor];
  vertical_first_ = record.VerticalFirst;
  auto* panel = qobject_cast<PiecePanel*>(Sheet()->Host()->PanelOf(record.Source));
  if (panel != nullptr) DropObject(panel);
  if (record.Rotated && piece_ != nullptr) piece_->ToggleRotation();
  ++cursor;
  // A child that the sizes do not produce has its stored subtree passed over whole (a single
  // empty record when the records match the sizes), so that the records after it still meet the
  // rests they belong to.
  if (side_rest_ != nullptr) {
    side_rest_->ReadCutRecords(records, cursor, depth + 1);
  } else {
    SkipSubtree(records, cursor);
  }
  if (lower_rest_ != nullptr) {
    lower_rest_->ReadCutRecords(records, cursor, depth + 1);
  } else {
    SkipSubtree(records, cursor);
  }
}

void RestWidget::CountPieces(ObjectsCountMap& map) const {
  WalkPlacedRests(this, [&map](const RestWidget& rest) { map[ReferenceTo(rest.Piece()->Panel())] += 1; });
}

