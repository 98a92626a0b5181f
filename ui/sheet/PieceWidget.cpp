#include "ui/sheet/PieceWidget.h"

#include <QDrag>
#include <QIcon>
#include <QMouseEvent>
#include <QToolButton>

#include "document/FileReferences.h"
#include "document/UndoSteps.h"
#include "ui/sheet/MainSchemeHost.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/ObjectDragData.h"
#include "ui/sheet/SheetColours.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/CutSheet.h"

namespace {

// The glyph buttons: 22 by 22 pixels, so that they fit in the 24 pixels the layout leaves them at
// the right and lower edges.
constexpr int kButtonSize = 22;
constexpr int kButtonOffset = 24;

QToolButton* NewGlyphButton(QWidget* parent, const char* name, const QString& glyph) {
  // The glyphs are compiled into the program, loaded once and shared by all pieces.
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setIcon(QIcon(glyph));
  button->resize(kButtonSize, kButtonSize);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

void PieceWidget::Relation::Notify(int code) {
  switch (code) {
    case kValueCommitted:
      piece_->Rest()->RebuildRest();
      break;
    case kSourceDestroyed:
      piece_->Rest()->RemovePiece();
      break;
    case kRotationChanged: {
      const QPointer<PieceWidget> piece(piece_);
      if (piece_->RefreshFromPanel() && piece != nullptr) piece_->RecolourForRotation();
      break;
    }
    default:
      break;
  }
}

PieceWidget::PieceWidget(RestWidget* rest, CutSheet* sheet, QMenu* piece_menu,
                                 PiecePanel* panel)
    : SheetPartWidget(rest, sheet, piece_menu), panel_(panel) {
  setObjectName("PieceWidget");
  panel->AddRelation(&relation_);
  SetColour(kPaleGreen);
  SetShowsPieceMenu(true);
  SetLabelReserve(kButtonOffset + 4);
  rotate_button_ = NewGlyphButton(this, "RotateButton", QStringLiteral(":/glyphs/rotatebutton.png"));
  rotate_cut_button_ =
      NewGlyphButton(this, "RotateCutButton", QStringLiteral(":/glyphs/rotatecutbutton.png"));
  connect(rotate_button_, &QToolButton::clicked, this, &PieceWidget::ToggleRotation);
  connect(rotate_cut_button_, &QToolButton::clicked, this, [this] { Rest()->ToggleCutOrientation(); });
  // The format is read here without the removal RefreshFromPanel would do for a panel going away:
  // the rest does not hold the piece yet. Its first rebuild reads the panel again.
  std::unique_ptr<GeneralFormat> format = panel->CreateFormat(false);
  if (const auto* output = dynamic_cast<const OutFormat*>(format.get())) format_ = *output;
  SetRectangle(format_.Rect);
  setAcceptDrops(true);
}

PieceWidget::~PieceWidget() {
  delete rotate_button_;
  delete rotate_cut_button_;
  if (panel_ != nullptr) {
    panel_->ConsumeQuantity(-Sheet()->Count());
    panel_->RemoveRelation(&relation_);
  }
}

RestWidget* PieceWidget::Rest() const {
  return static_cast<RestWidget*>(parentWidget());
}

ObjectReference PieceWidget::SourceReference() const {
  if (panel_ == nullptr) return 0;
  return ::SourceReference(&static_cast<const FormatPanel*>(panel_.data())->Model());
}

void PieceWidget::SetScale(long double scale) {
  SheetPartWidget::SetScale(scale);
  rotate_button_->move(width() - kButtonOffset, 2);
  rotate_cut_button_->move(width() - kButtonOffset, height() - kButtonOffset);
}

void PieceWidget::UpdateLabel() {
  // A labelled piece shows its name where an unlabelled one says what it is.
  const QString name = format_.Label.empty() ? Tr("Output format") : QString::fromStdString(format_.Label);
  SetLabelText(name, rectangle_);
}

void PieceWidget::ConsumeQuantity(std::int32_t n) {
  if (panel_ != nullptr) panel_->ConsumeQuantity(n);
}

bool PieceWidget::RefreshFromPanel() {
  std::unique_ptr<GeneralFormat> format;
  if (panel_ != nullptr) format = panel_->CreateFormat(false);
  const auto* output = dynamic_cast<const OutFormat*>(format.get());
  if (output == nullptr || output->Source == nullptr) {
    // The panel is going away; the rest deletes this piece.
    Rest()->RemovePiece();
    return false;
  }
  format_ = *output;
  SetRectangle(rotated_ ? format_.Rect.Rotated() : format_.Rect);
  return true;
}

void PieceWidget::ToggleRotation() {
  Sheet()->Host()->NameStep(kStepTurnPiece);
  const QPointer<PieceWidget> self(this);
  rotated_ = !rotated_;
  Rest()->RebuildRest();
  if (self == nullptr || !RefreshFromPanel()) return;
  RecolourForRotation();
  Sheet()->MarkModified();
}

void PieceWidget::RecolourForRotation() {
  Sheet()->Recolour(Colour());
  if (Colour() != kPink) SetColour(rotated_ && !format_.Rotatable ? kYellow : kLightGreen);
}

bool PieceWidget::CanAccept(QObject* other) const {
  const auto* piece = qobject_cast<const PieceWidget*>(other);
  return piece != nullptr && piece != this && piece->Sheet() == Sheet();
}

void PieceWidget::DropObject(QObject* other) {
  if (!CanAccept(other)) return;
  Sheet()->Host()->NameStep(kStepSwapPieces);
  // The swap can delete this piece: a larger piece in this rest may leave no room for the rest
  // this piece moves to.
  CutSheet* sheet = Sheet();
  RestWidget::SwapPieces(Rest(), static_cast<PieceWidget*>(other)->Rest());
  sheet->MarkModified();
}

void PieceWidget::mousePressEvent(QMouseEvent* event) {
  drag_start_.Press(*event);
  SheetPartWidget::mousePressEvent(event);
}

void PieceWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_start_.Begins(*event)) {
    SheetPartWidget::mouseMoveEvent(event);
    return;
  }
  auto* drag = new QDrag(this);
  drag->setMimeData(new ObjectDragData(this));
  drag->setPixmap(grab().scaled(qMin(width(), 120), qMin(height(), 120), Qt::KeepAspectRatio));
  drag->exec(Qt::MoveAction);
}

