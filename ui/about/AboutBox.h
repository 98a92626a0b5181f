// AboutBox: the About box, a small modal dialog opened by the main window's "About" command. It
// shows the product's logo and name, the version, where news of new releases is published and
// where remarks go; the web address and the e-mail address (ui/AboutSettings.h) are links.
//
// The texts are read from the language table each time the box is shown; the box does not listen
// for language changes, since it is modal and nothing can change the language while it is open.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  // Sets the texts, fits the box to them and places it with its centre over main_window's centre:
  // left = main left + (main width - box width) / 2, the division truncated toward zero, the top
  // likewise (outer frames, as the window manager places them).
  void PlaceOver(const QWidget& main_window);
  // PlaceOver, then shows the box modally; returns when it is closed.
  void Execute(const QWidget& main_window);

  // Controls, named by their role.
  QFrame* frame;          // the frame around everything but the button
  QLabel* ProgramIcon;     // the logo; a click opens the web address
  QLabel* ProductName;     // "Trimora", bold, centred
  QLabel* VersionCaption;  // "Version:"
  QLabel* Version;         // " 1"
  QLabel* ReleasesLabel;   // "Info about new releases"
  QLabel* WebAddressLabel; // the web address, a link
  QLabel* RemarksLabel;    // "Remark and propositions send to"
  QLabel* EMailLabel;      // the e-mail address, a link
  QPushButton* OKButton;   // closes the box; the default button

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void ProgramIconClick();
  void WebAddressLabelClick();
  void EMailLabelClick();
  void OKButtonClick();

  // Caption and texts from the language table.
  void UpdateTexts();
  // Hands url to the desktop's URL handler, which opens it in a process of its own; the program
  // does not wait for it and shows nothing when there is no handler.
  static void OpenLink(const QUrl& url);
};
