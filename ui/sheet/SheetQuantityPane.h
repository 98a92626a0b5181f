// SheetQuantityPane: the quantity pane of the main window (the count edit quantityEdit, the count track bar
// quantitySlider and the information label sheetInfoLabel). It always shows the active sheet of the main scheme:
// how many sheets of that layout are cut, how many the quantities allow, and its off-cuts.
#pragma once

#include <QObject>
#include <QString>

#include "engine/MultiLanguageSupport.h"

class MainSchemeHost;
class QLabel;
class QLineEdit;
class QSlider;
class SheetWidget;

class SheetQuantityPane : public QObject, public LanguageChangeEvent {
  Q_OBJECT

 public:
  // The controls belong to host's window and must outlive this object. Shows no sheet at first.
  SheetQuantityPane(MainSchemeHost* host, QLineEdit* edit, QSlider* track_bar, QLabel* label);
  ~SheetQuantityPane() override;

  // Shows sheet, or empties and disables the controls for none.
  void ShowSheet(SheetWidget* sheet);
  SheetWidget* Sheet() const { return sheet_; }
  // Renews the controls from the shown sheet: the track bar's range (0 to the available count) and
  // position, the edit box, the maximal quantities and the off-cuts in the label, and the main
  // window's off-cuts line. Nothing without a sheet.
  void Refresh();
  void LanguageChanged() override { Refresh(); }

  // The track bar moved: the edit box shows the position and the sheet takes that count.
  void onQuantitySliderChange();
  // The edit box lost the focus: a whole number from 0 to the available count becomes the count;
  // anything else is refused with a message and the focus goes back to the edit box.
  void onQuantityEditExit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainSchemeHost* host_;
  QLineEdit* edit_;
  QSlider* track_bar_;
  QLabel* label_;
  SheetWidget* sheet_ = nullptr;
};
