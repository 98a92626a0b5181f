// DocumentUndoKeys: lets a window's undo and redo keys reach the window's own Undo and Redo while
// the focus rests in a text box that holds no typing of its own. A text box claims those keys for
// its own undo whenever it has the focus, and after most actions the focus rests in one (the next
// row's width after a deletion, the next box after Tab), so without this the document's history
// answered only to its menu.
//
// A box keeps Undo while it holds a change typed since it got the focus (or since Enter ended its
// last edit) that its own undo can take back; it keeps Redo once its own undo was used during
// this visit and has something to redo. Otherwise the key goes to the window's command.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QKeyEvent;
class QLineEdit;
class QWidget;

class DocumentUndoKeys : public QObject {
  Q_OBJECT

 public:
  // Watches the text boxes (line edits, editable combo boxes, spin boxes) of window, whose undo
  // and redo commands are undo and redo (their shortcuts are the keys). The object is window's
  // child; the actions must live as long as window.
  DocumentUndoKeys(QWidget* window, QAction* undo, QAction* redo);
  ~DocumentUndoKeys() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The line edit that the focus widget types into; null for a control without one.
  static QLineEdit* TextBoxOf(QObject* widget);
  static bool IsShortcutOf(const QKeyEvent& key, const QAction& action);
  // Starts a visit of box: its text now is the one it holds no typing against.
  void BeginVisit(QLineEdit* box);
  // Whether the focused box keeps key for its own undo (false: the window's command gets it).
  bool BoxKeeps(const QKeyEvent& key);

  QWidget* window_;
  QAction* undo_;
  QAction* redo_;
  QPointer<QLineEdit> box_;
  QString clean_text_;
  bool own_undo_used_ = false;
};
