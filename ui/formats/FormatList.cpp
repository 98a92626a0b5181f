#include "ui/formats/FormatList.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QResizeEvent>

#include "ui/common/ObjectDragData.h"
#include "ui/common/PanelStack.h"

FormatList::FormatList(const QString& name, QWidget* parent) : QScrollArea(parent) {
  setObjectName(name);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::StyledPanel);
  // A click on the empty part focuses the list, so that Insert adds a row there; Tab passes the
  // box by (a focused box shows no mark and takes no typing) and visits its panels' controls.
  setFocusPolicy(Qt::ClickFocus);
  stack_ = new PanelStack(this, name + "Content", QMargins(), 0);
  stack_->setAcceptDrops(true);
  stack_->installEventFilter(this);
}

QObject* FormatList::TargetAt(const QPoint& content_position) const {
  for (QWidget* child = Content()->childAt(content_position); child != nullptr;
       child = child->parentWidget()) {
    if (auto* panel = qobject_cast<FormatPanel*>(child)) return panel;
    if (child == Content()) break;
  }
  return const_cast<FormatList*>(this);
}

void FormatList::Restack(const FormatPanels& panels) {
  restacking_ = true;
  stack_->SetPanels(panels);
  restacking_ = false;
}

bool FormatList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Content()) {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (auto* panel = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
          panel->installEventFilter(this);
        }
        break;
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        QObject* source = ObjectDragData::SourceOf(drag->mimeData());
        ObjectDragData::AnswerAsMove(
            drag, source != nullptr && CanDrop && CanDrop(source, TargetAt(drag->position().toPoint())));
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QObject* source = ObjectDragData::SourceOf(drop->mimeData());
        QObject* target = TargetAt(drop->position().toPoint());
        if (ObjectDragData::AnswerAsMove(drop, source != nullptr && CanDrop && CanDrop(source, target) && Dropped)) {
          Dropped(target, source);
        }
        return true;
      }
      case QEvent::ContextMenu:
        if (ContextMenuRequested) ContextMenuRequested(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      default:
        break;
    }
  } else if (event->type() == QEvent::Resize && qobject_cast<FormatPanel*>(watched) != nullptr) {
    // A panel that opens or closes its second row pushes the panels below it at once, not when
    // the event loop comes round. (The layout itself changes only the panels' widths.)
    const auto* resize = static_cast<QResizeEvent*>(event);
    if (resize->size().height() != resize->oldSize().height() && !restacking_) {
      static_cast<QWidget*>(watched)->updateGeometry();
      restacking_ = true;
      stack_->LayOutNow();
      restacking_ = false;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}
