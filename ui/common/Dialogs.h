// The one layer through which every window shows a modal message box or a file dialog.
//
// Windows never call QMessageBox or QFileDialog themselves: they ask AppDialogs(), which is the
// Qt implementation in the program and a scripted one (ScriptedDialogs) in tests, so a test can
// answer every question without a dialog ever blocking it.
//
// parent is the window the dialog belongs to (any widget of it will do): the dialog opens in front
// of it, above the program's stay-on-top tool windows too, and when it closes the control that
// had the focus gets it back. A null parent means the active window.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class Dialogs {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~Dialogs() = default;
  // A modal box with one OK button.
  virtual void MessageBox(QWidget* parent, const QString& text, const QString& caption) = 0;
  // A modal box with Yes, No and Cancel buttons; closing the box answers Cancel.
  virtual Answer YesNoCancel(QWidget* parent, const QString& text, const QString& caption) = 0;
  // A modal box with Yes and No buttons; closing the box answers No.
  virtual Answer YesNo(QWidget* parent, const QString& text, const QString& caption) = 0;
  // A modal question box with one button per text of choices, in that order, the first being the
  // default and the last the one Escape presses. Answers the index of the button pressed, the
  // last one when the box was closed otherwise. REQUIRES: choices not empty.
  virtual int Choose(QWidget* parent, const QString& text, const QString& caption,
                     const QStringList& choices) = 0;
  // The file chosen in an open dialog, or an empty text when the user cancelled.
  // filter is in Qt's form, e.g. "Scheme files (*.sch)".
  virtual QString OpenFileName(QWidget* parent, const QString& filter) = 0;
  // The path chosen in a save dialog, or an empty text when the user cancelled. The path is
  // returned as typed: no extension is added here.
  virtual QString SaveFileName(QWidget* parent, const QString& filter) = 0;
};

// The dialogs of the program: the installed ones, else the Qt dialogs.
Dialogs& AppDialogs();
// Installs dialogs (not owned; they must outlive their use); null puts the Qt dialogs back.
void SetAppDialogs(Dialogs* dialogs);

// The window a dialog given parent belongs to: parent's window, else the program's active window
// (null when there is none).
QWidget* DialogOwner(QWidget* parent);

// Prepares a modal dialog (parented to its owner) so that it blocks the whole program while it is
// open; being transient for its owner, it opens in front of it and of the owner's tool windows.
void PlaceInFront(QDialog& dialog);

// Kept across a modal dialog: the control that had the focus when it opened. At its end the
// control's window is active again and, when the focus was left nowhere, the control has it.
class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> control_;
};

// The modal Qt dialogs.
class QtDialogs : public Dialogs {
 public:
  void MessageBox(QWidget* parent, const QString& text, const QString& caption) override;
  Answer YesNoCancel(QWidget* parent, const QString& text, const QString& caption) override;
  Answer YesNo(QWidget* parent, const QString& text, const QString& caption) override;
  int Choose(QWidget* parent, const QString& text, const QString& caption,
             const QStringList& choices) override;
  QString OpenFileName(QWidget* parent, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& filter) override;
};
