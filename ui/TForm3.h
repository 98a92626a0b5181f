// TForm3: the scheme generator window. For now an empty shell that shows itself when the main
// window's Windows item "Scheme Generator" is ticked; the search, its settings and the found
// schemes join it later. The main window already calls the operations it will offer.
#pragma once

#include <QWidget>

#include "engine/MultiLanguageSupport.h"

class TForm1;
class FormatEdit;
class QPushButton;

class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);
  ~TForm3() override;

  // The main window whose panels the search reads; null when the main window is closing.
  void SetMainWindow(TForm1* main_window) { main_window_ = main_window; }
  TForm1* MainWindow() const { return main_window_; }
  // Drops the results shown and renews the list of input formats (the formats changed).
  void ClearResults() {}
  // Chooses panel in the input-format box of sheet mode.
  void SelectInputPanel(FormatEdit*) {}
  // The start/stop button's handler; sender tells which command started it.
  void Button2Click(QObject*) {}

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

 private:
  // Sets the window's texts in the current language.
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(TForm3& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    TForm3& form_;
  };

  TForm1* main_window_ = nullptr;
  FormLanguage language_{*this};
};
