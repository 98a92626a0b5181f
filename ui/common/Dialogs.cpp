/*
 * Runs the program's modal dialogs and decides which object answers them. AppDialogs hands out the
 * installed object or a built-in Qt one, whose methods go through RunMessageBox and RunFileDialog,
 * except Choose, which builds its own box because its buttons carry free texts. These three all
 * take a FocusReturn first, parent the dialog through DialogOwner, call PlaceInFront and then
 * block in exec until the user answers.
 */
#include "ui/common/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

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

// Runs a message box with buttons over parent's window; Cancel when it was closed otherwise.
QMessageBox::StandardButton RunMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                          const QString& caption, QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton default_button) {
  // Declared before the box, so it is destroyed after it: the focus is noted before the dialog
  // takes it and given back once the dialog is gone.
  const FocusReturn focus_return;
  QMessageBox box(icon, caption, text, buttons, DialogOwner(parent));
  box.setDefaultButton(default_button);
  PlaceInFront(box);
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

QString RunFileDialog(QWidget* parent, const QString& filter, QFileDialog::AcceptMode mode) {
  const FocusReturn focus_return;
  QFileDialog dialog(DialogOwner(parent), QString(), QString(), filter);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // No overwrite question of Qt's own: saving replaces the file, as the save command says.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  PlaceInFront(dialog);
  // Cancelling and an empty selection both give an empty text, so callers have one case to test.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

}  // namespace

QWidget* DialogOwner(QWidget* parent) {
  return parent != nullptr ? parent->window() : QApplication::activeWindow();
}

void PlaceInFront(QDialog& dialog) {
  // Must be set before the dialog is shown: on a visible window a new modality has no effect until
  // it is hidden and shown again.
  dialog.setWindowModality(Qt::ApplicationModal);
}

FocusReturn::FocusReturn() : control_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
  // The pointer is null when the control was deleted while the dialog ran; a control hidden
  // meanwhile is left alone too.
  if (control_ == nullptr || !control_->isVisible()) return;
  QWidget* window = control_->window();
  if (!window->isActiveWindow()) window->activateWindow();
  // A control that has gained the focus in the meantime keeps it.
  if (QApplication::focusWidget() == nullptr) control_->setFocus(Qt::OtherFocusReason);
}

Dialogs& AppDialogs() {
  static QtDialogs qt_dialogs;
  return installed_dialogs != nullptr ? *installed_dialogs : qt_dialogs;
}

void SetAppDialogs(Dialogs* dialogs) {
  installed_dialogs = dialogs;
}

void QtDialogs::MessageBox(QWidget* parent, const QString& text, const QString& caption) {
  RunMessageBox(parent, QMessageBox::Warning, text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

Dialogs::Answer QtDialogs::YesNoCancel(QWidget* parent, const QString& text, const QString& caption) {
  return AnswerOf(RunMessageBox(parent, QMessageBox::Question, text, caption,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel));
}

Dialogs::Answer QtDialogs::YesNo(QWidget* parent, const QString& text, const QString& caption) {
  const Answer answer = AnswerOf(RunMessageBox(parent, QMessageBox::Question, text, caption,
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No));
  // AnswerOf turns every result but Yes and No into Cancel, which callers of a two-way question do
  // not expect.
  return answer == Answer::Cancel ? Answer::No : answer;
}

int QtDialogs::Choose(QWidget* parent, const QString& text, const QString& caption,
                      const QStringList& choices) {
  const FocusReturn focus_return;
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, DialogOwner(parent));
  std::vector<QPushButton*> buttons;
  for (const QString& choice : choices) {
    // The last choice is the one that gives up; the others act.
    const bool last = buttons.size() + 1 == static_cast<std::size_t>(choices.size());
    buttons.push_back(box.addButton(choice, last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
  }
  // front and back need at least one choice; with exactly one, the same button is both default and
  // escape.
  box.setDefaultButton(buttons.front());
  box.setEscapeButton(buttons.back());
  PlaceInFront(box);
  box.exec();
  // The result of exec does not identify buttons with custom texts, so the clicked one is looked
  // up. Of three choices the second gives 1; a button not found gives 2, the choice that gives up.
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  if (pressed == buttons.end()) return static_cast<int>(buttons.size()) - 1;
  return static_cast<int>(pressed - buttons.begin());
}

QString QtDialogs::OpenFileName(QWidget* parent, const QString& filter) {
  return RunFileDialog(parent, filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::SaveFileName(QWidget* parent, const QString& filter) {
  return RunFileDialog(parent, filter, QFileDialog::AcceptSave);
}
