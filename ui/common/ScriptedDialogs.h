// Dialogs for tests: every question is answered from a script and every box shown is recorded,
// so a window under test never waits for a user. A question the script does not answer gets
// Cancel (No for a Yes/No box) and a file dialog without a scripted name is cancelled, so a
// missing answer shows up as a failing expectation, never as a hang.
#pragma once

#include <deque>
#include <vector>

#include "ui/common/Dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  // One box or dialog that was shown.
  struct Shown {
    enum class Kind { Message, YesNoCancel, YesNo, Choice, OpenFile, SaveFile } kind;
    QString text;     // the message, or the filter of a file dialog
    QString caption;  // empty for file dialogs
    // The window the dialog belonged to (DialogOwner of its parent); null once that is gone.
    QPointer<QWidget> owner;
  };

  // Answers for the question boxes, used first to last.
  std::deque<Answer> answers;
  // Indexes answered by the choice boxes (Choose), used first to last; a box without one left
  // answers its last choice.
  std::deque<int> choices;
  // The button texts of the last choice box shown.
  QStringList last_choices;
  // Paths for the file dialogs, used first to last; an empty text cancels.
  std::deque<QString> file_names;
  // Every box and dialog shown, in order.
  std::vector<Shown> shown;

  void MessageBox(QWidget* parent, const QString& text, const QString& caption) override;
  Answer YesNoCancel(QWidget* parent, const QString& text, const QString& caption) override;
  Answer YesNo(QWidget* parent, const QString& text, const QString& caption) override;
  int Choose(QWidget* parent, const QString& text, const QString& caption,
             const QStringList& choices) override;
  QString OpenFileName(QWidget* parent, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& filter) override;

  // The texts of the OK message boxes shown so far.
  QStringList Messages() const;
  int CountOf(Shown::Kind kind) const;
};

// Installs dialogs for the life of the object and puts the previous ones back at its end.
class ScopedAppDialogs {
 public:
  explicit ScopedAppDialogs(Dialogs& dialogs);
  ~ScopedAppDialogs();
  ScopedAppDialogs(const ScopedAppDialogs&) = delete;
  ScopedAppDialogs& operator=(const ScopedAppDialogs&) = delete;

 private:
  Dialogs* previous_;
};
