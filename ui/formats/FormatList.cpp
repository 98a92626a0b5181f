#include "ui/formats/FormatList.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "ui/common/ObjectDragData.h"
#include "ui/common/PanelStack.h"

FormatList::FormatList(const QString& name, QWidget* parent) : QScrollArea(parent) {
  setObjectName(name);
  // Panels never squeeze their numbers: a list narrower than they need scrolls sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::StyledPanel);
  // A click on the empty part focuses the list, so that Insert adds a panel there.
  setFocusPolicy(Qt::ClickFocus);
  stack_ = new PanelStack(this, name + "Content", QMargins(), 0);
  stack_->setAcceptDrops(true);
  stack_->installEventFilter(this);
  empty_hint_ = new QLabel(stack_);
  empty_hint_->setObjectName(name + "EmptyHint");
  empty_hint_->setAlignment(Qt::AlignCenter);
  empty_hint_->setWordWrap(true);
  empty_hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
  empty_hint_->hide();
}

void FormatList::SetEmptyHint(const QString& text) {
  empty_hint_->setText(text);
  RefreshEmptyHint();
}

void FormatList::RefreshEmptyHint() {
  // A blank row (0 X 0, as a new document has) does not say what the list is for; a size does.
  int panels_bottom = 0;
  for (const QPointer<FormatPanel>& panel : panels_) {
    if (panel == nullptr) continue;
    const FormatRectangle& size = panel->Model().Rect;
    if (size.Width != 0 || size.Height != 0) {
      empty_hint_->hide();
      return;
    }
    panels_bottom = std::max(panels_bottom, panel->geometry().bottom() + 1);
  }
  // The hint fills the visible room below the panels and keeps out of the way where it has none.
  const QRect room = QRect(0, panels_bottom, viewport()->width(), viewport()->height() - panels_bottom)
                         .adjusted(4, 4, -4, -4);
  const bool fits = room.width() > 0 && empty_hint_->heightForWidth(room.width()) <= room.height();
  if (fits) empty_hint_->setGeometry(room);
  empty_hint_->setVisible(fits);
}

void FormatList::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  RefreshEmptyHint();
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
  // A focused list without panels would show nothing and take typing nowhere; Tab stops at it
  // only while it has no panels.
  setFocusPolicy(panels.empty() ? Qt::StrongFocus : Qt::ClickFocus);
  panels_.assign(panels.begin(), panels.end());
  RefreshEmptyHint();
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
      RefreshEmptyHint();
    }
  }
  return QScrollArea::eventFilter(watched, event);
}
