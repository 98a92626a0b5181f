/*
 * Turns mouse events into hooks for subclasses, a menu and a drag; mouseMoveEvent asks the
 * drag_start_ that mousePressEvent fed whether a drag begins.
 */
#include "ui/generator/ResultPanel.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "ui/common/ObjectDragData.h"

ResultPanel::ResultPanel(QWidget* parent, int drag_picture_width)
    : QFrame(parent), drag_picture_width_(drag_picture_width) {}

void ResultPanel::SetPopup(QMenu* menu, ContextHandler handler) {
  popup_menu_ = menu;
  context_handler_ = std::move(handler);
}

void ResultPanel::contextMenuEvent(QContextMenuEvent* event) {
  if (context_handler_) context_handler_(this);
  if (popup_menu_ != nullptr) popup_menu_->popup(event->globalPos());
  // Accepted even with no menu set, so the event does not go on to the parent widget.
  event->accept();
}

void ResultPanel::mousePressEvent(QMouseEvent* event) {
  drag_start_.Press(*event);
  if (event->button() == Qt::LeftButton) LeftButtonPressed();
  QFrame::mousePressEvent(event);
}

void ResultPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) LeftButtonDoubleClicked();
  QFrame::mouseDoubleClickEvent(event);
}

void ResultPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_start_.Begins(*event)) {
    QFrame::mouseMoveEvent(event);
    return;
  }
  auto* drag = new QDrag(this);
  drag->setMimeData(new ObjectDragData(this));
  // The smaller width wins, so a narrow panel is not enlarged: with a limit of 200, 300 gives 200
  // and 150 stays 150.
  drag->setPixmap(grab().scaledToWidth(std::min(width(), drag_picture_width_)));
  // Returns once the drag has ended; Qt deletes the drag object itself.
  drag->exec(Qt::CopyAction);
}
