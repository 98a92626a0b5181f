#include "ui/common/DocumentUndoKeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

DocumentUndoKeys::DocumentUndoKeys(QWidget* window, QAction* undo, QAction* redo)
    : QObject(window), window_(window), undo_(undo), redo_(redo) {
  // The boxes of format panels come and go with the document, so the application is watched, not
  // each box; only this window's events are looked at.
  qApp->installEventFilter(this);
}

DocumentUndoKeys::~DocumentUndoKeys() {
  qApp->removeEventFilter(this);
}

QLineEdit* DocumentUndoKeys::TextBoxOf(QObject* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
  if (auto* box = qobject_cast<QComboBox*>(widget)) return box->lineEdit();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) return spin->findChild<QLineEdit*>();
  return nullptr;
}

bool DocumentUndoKeys::IsShortcutOf(const QKeyEvent& key, const QAction& action) {
  const QKeySequence pressed(key.keyCombination());
  for (const QKeySequence& shortcut : action.shortcuts()) {
    if (shortcut == pressed) return true;
  }
  return false;
}

void DocumentUndoKeys::BeginVisit(QLineEdit* box) {
  box_ = box;
  clean_text_ = box != nullptr ? box->text() : QString();
  own_undo_used_ = false;
}

bool DocumentUndoKeys::BoxKeeps(const QKeyEvent& key) {
  if (box_ == nullptr || box_->isReadOnly()) return false;
  if (IsShortcutOf(key, *undo_)) {
    const bool keeps = box_->text() != clean_text_ && box_->isUndoAvailable();
    own_undo_used_ = own_undo_used_ || keeps;
    return keeps;
  }
  return own_undo_used_ && box_->isRedoAvailable();
}

bool DocumentUndoKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != window_) return false;
  if (type == QEvent::FocusIn) {
    // Coming back from another window or a menu goes on with the same visit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    QLineEdit* box = TextBoxOf(widget);
    if (box == box_ && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
      return false;
    BeginVisit(box);
    return false;
  }
  // Key events go to the focus widget first and then up its parents; only the first delivery is
  // the box's own.
  if (widget != QApplication::focusWidget() || TextBoxOf(widget) != box_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyPress) {
    // Enter ends the edit: what the box holds now is committed, no typing of its own.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) BeginVisit(box_);
    return false;
  }
  if (!IsShortcutOf(*key, *undo_) && !IsShortcutOf(*key, *redo_)) return false;
  if (BoxKeeps(*key)) return false;
  // Unclaimed, the key becomes the window's shortcut.
  event->ignore();
  return true;
}
