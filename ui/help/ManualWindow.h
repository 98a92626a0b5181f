// ManualWindow: the user manual (docs/manual.md, compiled into the program) in a window of its own,
// opened by Help | User manual. It needs no network and no installed files: the Markdown text is a
// resource of the program, shown by a text browser.
#pragma once

#include <QDialog>

class QTextBrowser;

class ManualWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ManualWindow(QWidget* parent = nullptr);

  // The manual's Markdown text as compiled into the program; empty only if the resource is missing.
  static QString ManualText();

  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};
