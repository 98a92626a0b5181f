/*
 * Lets the user describe a sheet of stickers, either by picking a preset or by setting the grid,
 * margins and gaps by hand, and hands the result back as a StickerLayout. Values go from a layout
 * into the controls through ShowLayout and come back through Layout, with lengths shown in
 * millimetres but stored in whole sticker units. Every change of a grid, margin or gap control
 * ends in onControlsChanged, which matches the values to a preset, shows the sticker size or an
 * error and sets the state of the Ok button. A language change sets the texts anew and runs the
 * same update.
 */
#include "ui/labels/StickerSheetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "ui/common/TranslatedText.h"

namespace {

// The box rounds to two decimals and clamps to 0–300, so a longer length from a layout shows as
// 300 and is read back as 300.
QDoubleSpinBox* MillimetreBox(const char* name, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(name);
  box->setDecimals(2);
  box->setRange(0, 300);
  box->setSingleStep(0.5);
  return box;
}

// Dividing by a double keeps the fraction of a millimetre that integer division would drop.
double Millimetres(std::int32_t length) {
  return length / double{kStickerUnitsPerMillimetre};
}

// Rounds to the nearest unit instead of truncating: a product that lands just below a whole
// number, such as 24.999999, must give 25 and not 24, or a preset's lengths would no longer
// compare equal after a trip through the controls.
std::int32_t LengthOf(const QDoubleSpinBox* box) {
  return static_cast<std::int32_t>(std::lround(box->value() * kStickerUnitsPerMillimetre));
}

}  // namespace

StickerSheetDialog::StickerSheetDialog(const StickerLayout& layout, QWidget* parent)
    : QDialog(parent), paper_(layout) {
  setObjectName("StickerSheetDialog");
  presetCombo = new QComboBox(this);
  presetCombo->setObjectName("presetCombo");
  for (const StickerPreset& preset : StickerPresets()) {
    presetCombo->addItem(QString::fromStdString(StickerLayoutName(preset.Layout)));
  }
  // Stays the last item, after the presets, so its index equals the number of presets;
  // onControlsChanged and UpdateTexts rely on that.
  presetCombo->addItem(QString());  // "Custom"
  columnsSpin = new QSpinBox(this);
  columnsSpin->setObjectName("columnsSpin");
  rowsSpin = new QSpinBox(this);
  rowsSpin->setObjectName("rowsSpin");
  for (QSpinBox* spin : {columnsSpin, rowsSpin}) spin->setRange(1, kMaxStickerGridSide);
  sideMarginSpin = MillimetreBox("sideMarginSpin", this);
  topMarginSpin = MillimetreBox("topMarginSpin", this);
  columnGapSpin = MillimetreBox("columnGapSpin", this);
  rowGapSpin = MillimetreBox("rowGapSpin", this);
  outlinesCheck = new QCheckBox(this);
  outlinesCheck->setObjectName("outlinesCheck");
  stickerSizeLabel = new QLabel(this);
  stickerSizeLabel->setObjectName("stickerSizeLabel");
  stickerSizeLabel->setWordWrap(true);
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");

  auto* form = new QFormLayout;
  const std::pair<const char*, QWidget*> rows[] = {
      {"Sticker sheet", presetCombo},
      {"Columns", columnsSpin},
      {"Rows", rowsSpin},
      {"Side margins, mm", sideMarginSpin},
      {"Top and bottom margins, mm", topMarginSpin},
      {"Gap between columns, mm", columnGapSpin},
      {"Gap between rows, mm", rowGapSpin},
  };
  for (const auto& [key, field] : rows) {
    auto* caption = new QLabel(this);
    form->addRow(caption, field);
    // Keeps the key with its label so that UpdateTexts can translate the caption again.
    row_captions_.emplace_back(caption, key);
  }
  form->addRow(outlinesCheck);
  auto* layout_box = new QVBoxLayout(this);
  layout_box->addLayout(form);
  layout_box->addWidget(stickerSizeLabel);
  layout_box->addWidget(buttons);

  // Needs all controls in place, since it ends in onControlsChanged, which uses the combo, the
  // size label and the buttons.
  ShowLayout(layout);
  connect(presetCombo, &QComboBox::activated, this, &StickerSheetDialog::onPresetChosen);
  for (QSpinBox* spin : {columnsSpin, rowsSpin}) {
    connect(spin, &QSpinBox::valueChanged, this, &StickerSheetDialog::onControlsChanged);
  }
  for (QDoubleSpinBox* spin : {sideMarginSpin, topMarginSpin, columnGapSpin, rowGapSpin}) {
    connect(spin, &QDoubleSpinBox::valueChanged, this, &StickerSheetDialog::onControlsChanged);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The listener sets the texts at once.
  Languages().AddListener(&language_);
}

StickerSheetDialog::~StickerSheetDialog() {
  // The listener is a member of this dialog, so it must leave the list before it is destroyed.
  Languages().RemoveListener(&language_);
}

bool StickerSheetDialog::event(QEvent* event) {
  // The box renames its standard buttons with Qt's translation while the event passes through
  // this dialog; our name of the first one is given back afterwards.
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::LanguageChange) UpdateTexts();
  return handled;
}

void StickerSheetDialog::UpdateTexts() {
  setWindowTitle(Tr("Piece stickers"));
  presetCombo->setItemText(presetCombo->count() - 1, Tr("Custom"));
  for (const auto& [caption, key] : row_captions_) caption->setText(Tr(key));
  outlinesCheck->setText(Tr("Outline each sticker"));
  buttons->button(QDialogButtonBox::Ok)->setText(Tr("Print"));
  // The line under the controls: "mm", or the reason the grid cannot be printed.
  onControlsChanged();
}

StickerLayout StickerSheetDialog::Layout() const {
  // Starts from the layout given to the constructor, so whatever has no control here keeps its
  // value.
  StickerLayout layout = paper_;
  layout.Columns = columnsSpin->value();
  layout.Rows = rowsSpin->value();
  layout.SideMargin = LengthOf(sideMarginSpin);
  layout.TopMargin = LengthOf(topMarginSpin);
  layout.ColumnGap = LengthOf(columnGapSpin);
  layout.RowGap = LengthOf(rowGapSpin);
  layout.Outlines = outlinesCheck->isChecked();
  return layout;
}

void StickerSheetDialog::ShowLayout(const StickerLayout& layout) {
  // One update at the end rather than one per control.
  showing_ = true;
  columnsSpin->setValue(layout.Columns);
  rowsSpin->setValue(layout.Rows);
  sideMarginSpin->setValue(Millimetres(layout.SideMargin));
  topMarginSpin->setValue(Millimetres(layout.TopMargin));
  columnGapSpin->setValue(Millimetres(layout.ColumnGap));
  rowGapSpin->setValue(Millimetres(layout.RowGap));
  outlinesCheck->setChecked(layout.Outlines);
  showing_ = false;
  onControlsChanged();
}

void StickerSheetDialog::onControlsChanged() {
  // While ShowLayout is part way through, the controls mix old and new values, which should be
  // neither matched nor checked.
  if (showing_) return;
  StickerLayout layout = Layout();
  // The outline is no part of a sheet's name.
  layout.Outlines = false;
  // One past the last preset is the "Custom" item, which stays chosen when no preset matches: with
  // three presets, index 3.
  int preset_index = static_cast<int>(StickerPresets().size());
  for (std::size_t index = 0; index < StickerPresets().size(); ++index) {
    if (StickerPresets()[index].Layout == layout) preset_index = static_cast<int>(index);
  }
  // Doesn't call onPresetChosen back, as activated is emitted only for the user's choice.
  presetCombo->setCurrentIndex(preset_index);
  const std::string error = StickerLayoutError(layout);
  if (error.empty()) {
    const StickerRect size = StickerSize(layout);
    stickerSizeLabel->setText(QString::fromStdString(MillimetreText(size.Width) + " \u00d7 " +
                                                     MillimetreText(size.Height) + " " + Translate("mm")));
    stickerSizeLabel->setStyleSheet({});
  } else {
    stickerSizeLabel->setText(QString::fromStdString(error));
    stickerSizeLabel->setStyleSheet("color: #b00000;");
  }
  buttons->button(QDialogButtonBox::Ok)->setEnabled(error.empty());
}

void StickerSheetDialog::onPresetChosen(int index) {
  // "Custom" has no layout of its own, so choosing it leaves the controls as they are.
  if (index < 0 || index >= static_cast<int>(StickerPresets().size())) return;
  StickerLayout layout = StickerPresets()[static_cast<std::size_t>(index)].Layout;
  // Keeps the user's outline choice, which a preset doesn't decide.
  layout.Outlines = outlinesCheck->isChecked();
  ShowLayout(layout);
}
