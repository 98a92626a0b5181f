// TForm5: the scheme information window. For now an empty shell that shows itself when the main
// window's Windows item "Scheme Info" is ticked; the statistics tables join it later.
#pragma once

#include <QWidget>

class TForm5 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);

  // Shows the statistics of a scheme under caption. The shell shows only the caption.
  void ShowScheme(const QString& caption);
  // How often ShowScheme ran (the main window refreshes this window on every change of the
  // document's modified mark and on every activation while it is visible).
  int ShowCount() const { return show_count_; }

 private:
  int show_count_ = 0;
};
