// TForm5: the scheme information window. For now an empty shell that shows itself when the main
// window's Windows item "Scheme Info" is ticked; the statistics tables join it later.
#pragma once

#include <QWidget>

#include "engine/MultiLanguageSupport.h"

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);
  ~TForm5() override;

  // Shows the statistics of a scheme under caption. The shell shows only the caption.
  void ShowScheme(const QString& caption);
  // How often ShowScheme ran (the main window refreshes this window on every change of the
  // document's modified mark and on every activation while it is visible).
  int ShowCount() const { return show_count_; }

 private:
  // Sets the window's texts in the current language.
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(TForm5& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    TForm5& form_;
  };

  int show_count_ = 0;
  FormLanguage language_{*this};
};
