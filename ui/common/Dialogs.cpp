#include "ui/common/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

Dialogs* installed_dialogs = nullptr;

Dialogs::Answer AnswerOf(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Yes:
      return Dialogs::Answer::Yes;
    case QMessageBox::No:
      return Dialogs::Answer::No;
    default:
      return Dialogs::Answer::Cancel;
  }
}

}  // namespace

Dialogs& AppDialogs() {
  static QtDialogs qt_dialogs;
  return installed_dialogs != nullptr ? *installed_dialogs : qt_dialogs;
}

void SetAppDialogs(Dialogs* dialogs) {
  installed_dialogs = dialogs;
}

void QtDialogs::MessageBox(QWidget* parent, const QString& text, const QString& caption) {
  QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::YesNoCancel(QWidget* parent, const QString& text, const QString& caption) {
  return AnswerOf(QMessageBox::question(
      parent, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel));
}

Dialogs::Answer QtDialogs::YesNo(QWidget* parent, const QString& text, const QString& caption) {
  const Answer answer = AnswerOf(
      QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No));
  return answer == Answer::Cancel ? Answer::No : answer;
}

QString QtDialogs::OpenFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtDialogs::SaveFileName(QWidget* parent, const QString& filter) {
  // No overwrite question of Qt's own: saving replaces the file, as the save command says.
  return QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}
