// ManualWindow: the user manual (docs/manual.md, with its Ukrainian and Russian editions
// docs/manual.uk.md and docs/manual.ru.md, compiled into the program) in a window of its own,
// opened by Help | User manual. It needs no network and no installed files: the Markdown text is a
// resource of the program, shown by a text browser. The window shows the edition of the current
// language and follows every change of the language, title and text, while it is open.
#pragma once

#include <QDialog>
#include <string>

#include "engine/MultiLanguageSupport.h"

class QTextBrowser;

class ManualWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ManualWindow(QWidget* parent = nullptr);
  ~ManualWindow() override;

  // The manual's Markdown text in language (a language name of the table; any other name, "" too,
  // gives the English manual), as compiled into the program; empty only if the resource is missing.
  static QString ManualText(const std::string& language);
  // The manual of the current language.
  static QString ManualText();

  QTextBrowser* Browser() const { return browser_; }

 private:
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(ManualWindow& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    ManualWindow& form_;
  };

  QTextBrowser* browser_;
  // The resource the browser shows; the text is set again only when the edition changes.
  QString shown_resource_;
  FormLanguage language_{*this};
};
