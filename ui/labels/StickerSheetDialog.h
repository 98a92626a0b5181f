// StickerSheetDialog: the small dialog of the main window's "Labels..." command: which sheet of
// sticker paper the piece stickers are printed on. A combo offers the common sheets by name
// (report/StickerLayout.h) and "Custom"; the columns, rows, margins and gaps below it show the
// sheet chosen and may be changed, which turns the combo to the sheet they now make. A line under
// them gives the size of one sticker, or why the grid cannot be printed, in which case "Print" is
// disabled. Its texts follow the language, also while it is open.
#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "report/StickerLayout.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class StickerSheetDialog : public QDialog {
  Q_OBJECT

 public:
  // Shows layout (its paper is kept).
  explicit StickerSheetDialog(const StickerLayout& layout, QWidget* parent = nullptr);
  ~StickerSheetDialog() override;

  // The sheet as the controls give it now.
  StickerLayout Layout() const;

 protected:
  // Qt's own words come back to the button box after a change of the language: "Print" again.
  bool event(QEvent* event) override;

 private:
  void ShowLayout(const StickerLayout& layout);
  // The combo follows the controls; the line under them and the Print button follow the layout.
  void onControlsChanged();
  void onPresetChosen(int index);
  // The title, the captions and the line under them in the current language.
  void UpdateTexts();

  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(StickerSheetDialog& form) : form_(form) {}
    void LanguageChanged() override { form_.UpdateTexts(); }

   private:
    StickerSheetDialog& form_;
  };

  QComboBox* presetCombo;
  QSpinBox* columnsSpin;
  QSpinBox* rowsSpin;
  QDoubleSpinBox* sideMarginSpin;
  QDoubleSpinBox* topMarginSpin;
  QDoubleSpinBox* columnGapSpin;
  QDoubleSpinBox* rowGapSpin;
  QCheckBox* outlinesCheck;
  QLabel* stickerSizeLabel;
  QDialogButtonBox* buttons;

  // The captions of the form's rows, each with its language-table key.
  std::vector<std::pair<QLabel*, const char*>> row_captions_;
  StickerLayout paper_;
  bool showing_ = false;
  FormLanguage language_{*this};
};
