#include "ui/sheet/SheetPartWidget.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "report/TextFitting.h"
#include "ui/common/ObjectDragData.h"
#include "ui/sheet/CutSheet.h"
#include "ui/sheet/SheetColours.h"

namespace {

// trunc(length x scale), never below 0: conversions to pixels truncate toward zero.
int Pixels(std::int32_t length, long double scale) {
  const long double pixels = static_cast<long double>(length) * scale;
  if (!(pixels > 0)) return 0;
  return pixels >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : static_cast<int>(pixels);
}

}  // namespace

QString UnbrokenSizeText(const FormatRectangle& rectangle) {
  return QString::fromStdString(rectangle.Text()).replace(QLatin1Char(' '), QChar(0x00A0));
}

SheetPartWidget::SheetPartWidget(QWidget* parent, CutSheet* sheet, QMenu* piece_menu)
    : QFrame(parent), piece_menu_(piece_menu), sheet_(sheet) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  // The panel is filled with its own colour, not with the role it would take from the sheet view.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  resize(0, 0);
  label_ = new QLabel(this);
  label_->setObjectName("Label");
  label_->setWordWrap(true);
  // A piece label is the user's text: shown as it is typed, never read as markup.
  label_->setTextFormat(Qt::PlainText);
  label_->move(2, 2);
  // Clicks, drags and drops on the text belong to the panel.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  SetColour(kLightGreen);
  Languages().AddListener(&language_change_);
}

SheetPartWidget::~SheetPartWidget() {
  Languages().RemoveListener(&language_change_);
  delete label_;
}

void SheetPartWidget::SetColour(const QColor& colour) {
  colour_ = colour;
  QPalette shade = palette();
  shade.setColor(QPalette::Window, colour);
  setPalette(shade);
}

bool SheetPartWidget::SetRectangle(const FormatRectangle& rectangle) {
  rectangle_ = rectangle;
  UpdateLabel();
  SetScale(scale_);
  return true;
}

void SheetPartWidget::SetScale(long double scale) {
  scale_ = scale;
  int width = Pixels(rectangle_.Width, scale);
  int height = Pixels(rectangle_.Height, scale);
  if (parentWidget() != nullptr) {
    width = std::min(width, std::max(0, parentWidget()->width() - x()));
    height = std::min(height, std::max(0, parentWidget()->height() - y()));
  }
  resize(width, height);
  FitLabel();
}

void SheetPartWidget::UpdateLabel() {}

void SheetPartWidget::SetLabelText(const QString& name, const FormatRectangle& size) {
  label_name_ = name;
  label_size_ = QString::fromStdString(size.Text());
  FitLabel();
}

QString SheetPartWidget::FittedLabelText() const {
  const QString size_line = QString(label_size_).replace(QLatin1Char(' '), QChar(0x00A0));
  const auto shown = [&size_line](const QString& name) {
    // No-break blanks: a line is never broken inside the size.
    return name.isEmpty() ? size_line : name + QLatin1Char('\n') + size_line;
  };
  if (width() == 0 && height() == 0) return shown(label_name_);
  const QFontMetrics metrics(label_->font());
  // The label's own margin of 2 pixels (see FitLabel) is part of its width.
  const int room_width = width() - label_reserve_ - 2;
  const int room_height = height() - label_->y();
  const auto fits = [&](const PieceTextForm& form) {
    if (metrics.horizontalAdvance(QString::fromStdString(form.Size)) > room_width) return false;
    int lines_height = metrics.height();
    if (!form.Label.empty()) {
      const QRect name =
          metrics.boundingRect(QRect(0, 0, std::max(1, room_width), QWIDGETSIZE_MAX),
                               Qt::AlignLeft | Qt::TextWordWrap, QString::fromStdString(form.Label));
      // A word wider than the room would stand out of it.
      if (name.width() > room_width) return false;
      lines_height += name.height();
    }
    return lines_height <= room_height;
  };
  const std::optional<PieceTextForm> form =
      FitPieceText(label_size_.toStdString(), label_name_.toStdString(), fits);
  return form ? shown(QString::fromStdString(form->Label)) : QString();
}

void SheetPartWidget::FitLabel() {
  const QString text = FittedLabelText();
  label_->setText(text);
  label_->setVisible(!text.isEmpty());
  // What a smaller panel leaves out shows on hovering.
  const QString whole = label_name_ + QLatin1Char('\n') + label_size_;
  setToolTip(QString(text).replace(QChar(0x00A0), QLatin1Char(' ')) == whole ? QString() : whole);
  const QFontMetrics metrics(label_->font());
  const int natural =
      metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft, label_->text())
          .width() +
      2;
  const int width = std::max(1, std::min(natural, this->width() - label_reserve_));
  label_->resize(width, std::max(label_->heightForWidth(width), metrics.height()));
}

void SheetPartWidget::RequestContextMenu(const QPoint& global_position) {
  sheet_->SetClickedPiece(this);
  if (shows_piece_menu_ && piece_menu_ != nullptr) piece_menu_->popup(global_position);
}

void SheetPartWidget::contextMenuEvent(QContextMenuEvent* event) {
  RequestContextMenu(event->globalPos());
  event->accept();
}

void SheetPartWidget::dragEnterEvent(QDragEnterEvent* event) { AcceptIfWelcome(event); }

void SheetPartWidget::dragMoveEvent(QDragMoveEvent* event) { AcceptIfWelcome(event); }

void SheetPartWidget::AcceptIfWelcome(QDragMoveEvent* event) {
  ObjectDragData::AnswerAsMove(event, CanAccept(ObjectDragData::SourceOf(event->mimeData())));
}

void SheetPartWidget::dropEvent(QDropEvent* event) {
  QObject* source = ObjectDragData::SourceOf(event->mimeData());
  if (!ObjectDragData::AnswerAsMove(event, CanAccept(source))) return;
  // A move or swap re-splits rests and pulls pieces up, which can delete panels that are still
  // handling this drag, this one among them; so the drop runs once the drag is over.
  const QPointer<QObject> dragged(source);
  QTimer::singleShot(0, this, [this, dragged] {
    if (dragged != nullptr) DropObject(dragged);
  });
}
