// AboutBox: the About box, a small modal dialog opened by the main window's "About" command. It
// shows the product's logo and name, the version, and a link to the user manual that ships with
// the program (ManualRequested; the main window opens the manual). It names no web or mail address.
//
// The texts are read from the language table each time the box is shown, and again on every change
// of the language (the box is modal, but a program that changes it while the box is open must not
// leave a title of the old language).
#pragma once

#include <QDialog>

#include "engine/MultiLanguageSupport.h"

class QFrame;
class QLabel;
class QPushButton;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);
  ~AboutBox() override;

  // Sets the texts, fits the box to them and places it with its centre over main_window's centre:
  // left = main left + (main width - box width) / 2, the division truncated toward zero, the top
  // likewise (outer frames, as the window manager places them).
  void PlaceOver(const QWidget& main_window);
  // PlaceOver, then shows the box modally; returns when it is closed.
  void Execute(const QWidget& main_window);

  // Controls, named by their role.
  QFrame* frame;          // the frame around everything but the button
  QLabel* ProgramIcon;     // the logo; a click asks for the manual
  QLabel* ProductName;     // "Trimora", bold, centred
  QLabel* VersionCaption;  // "Version:"
  QLabel* Version;         // " 0.1.0": the project's version
  QLabel* ManualLabel;     // "User manual", a link
  QPushButton* OKButton;   // closes the box; the default button

 protected:
  void showEvent(QShowEvent* event) override;

 signals:
  // A click on the manual link or the logo.
  void ManualRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void OKButtonClick();

  // Caption and texts from the language table.
  void UpdateTexts();

  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(AboutBox& form) : form_(form) {}
    void LanguageChanged() override { form_.UpdateTexts(); }

   private:
    AboutBox& form_;
  };
  FormLanguage language_{*this};
};
