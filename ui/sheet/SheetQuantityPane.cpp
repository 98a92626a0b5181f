/*
 * Keeps an edit box, a slider and a label in step with the sheet on show and carries a changed
 * count back to that sheet. Both ways of entering a count end in onQuantitySliderChange: the
 * slider reaches it by its signal, the edit box by moving the slider silently and then calling it.
 * Refresh runs the other way, from the sheet to the controls, and passes through the same method
 * at its end. The slider's signals are blocked while code moves it, so that a change is applied
 * once.
 */
#include "ui/sheet/SheetQuantityPane.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>

#include "document/UndoSteps.h"
#include "engine/NumberTexts.h"
#include "engine/SchemeFigures.h"
#include "engine/ValueRules.h"
#include "ui/common/Dialogs.h"
#include "ui/sheet/MainSchemeHost.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/SheetWidget.h"
#include "ui/common/WholeNumberText.h"


SheetQuantityPane::SheetQuantityPane(MainSchemeHost* host, QLineEdit* edit, QSlider* track_bar, QLabel* label)
    : host_(host), edit_(edit), track_bar_(track_bar), label_(label) {
  setObjectName("SheetQuantityPane");
  edit_->installEventFilter(this);
  track_bar_->setMinimum(0);
  connect(track_bar_, &QSlider::valueChanged, this, [this] { onQuantitySliderChange(); });
  ShowSheet(nullptr);
  Languages().AddListener(this);
}

SheetQuantityPane::~SheetQuantityPane() {
  Languages().RemoveListener(this);
  edit_->removeEventFilter(this);
}

void SheetQuantityPane::ShowSheet(SheetWidget* sheet) {
  sheet_ = sheet;
  if (sheet_ != nullptr) {
    Refresh();
    return;
  }
  edit_->clear();
  label_->clear();
  edit_->setEnabled(false);
  const QSignalBlocker quiet(track_bar_);
  track_bar_->setMaximum(0);
  track_bar_->setEnabled(false);
}

void SheetQuantityPane::Refresh() {
  if (sheet_ == nullptr) return;
  {
    // The position is applied once, below, not by every step of setting the range.
    const QSignalBlocker quiet(track_bar_);
    track_bar_->setEnabled(true);
    track_bar_->setMaximum(std::max(0, sheet_->AvailableCount()));
    // The slider keeps its position within the range: with 3 sheets available and a count of 5 it
    // stops at 3, and the call below then asks the sheet for 3.
    track_bar_->setValue(sheet_->Count());
  }
  edit_->setEnabled(true);
  onQuantitySliderChange();

  const SheetWidget::Maximals maximals = sheet_->MaximalQuantities();
  QString first;
  if (maximals.ByMin == maximals.ByNorm && maximals.ByNorm == maximals.ByMax) {
    first = Tr("Maximal quantity") + ": " + QString::number(maximals.ByNorm);
  } else {
    first = Tr("Maximal quantities") + ": " + QString::number(maximals.ByMin) + "-" +
            QString::number(maximals.ByNorm) + "-" + QString::number(maximals.ByMax);
  }
  label_->setText(first + "\n" + Tr("Off-cuts") + ": " +
                  QString::fromStdString(OffcutsFigureText(maximals.UsedRatio, sheet_->UnfitPieceCount())));
  host_->UpdateOffcutsLine();
}

void SheetQuantityPane::onQuantitySliderChange() {
  if (sheet_ == nullptr) return;
  const int position = track_bar_->value();
  edit_->setText(QString::number(position));
  // The sheet may take fewer than the position asks for, so its count before and after decides
  // whether anything changed.
  const std::int32_t before = sheet_->Count();
  sheet_->SetCount(position);
  // The count is kept in the scheme file: closing must not lose a change of it unasked.
  if (sheet_->Count() != before) {
    host_->NameStep(kStepChangeSheetCount);
    host_->SetModified(true);
  }
  host_->UpdateOffcutsLine();
}

void SheetQuantityPane::onQuantityEditExit() {
  if (sheet_ == nullptr) return;
  std::int32_t count = 0;
  if (ParseWholeNumber(edit_->text(), count) && IsAllowedValue(ValueField::SheetCount, count) &&
      count <= sheet_->AvailableCount()) {
    {
      const QSignalBlocker quiet(track_bar_);
      track_bar_->setValue(count);
    }
    // Called directly because the slider emits nothing when it already stands at count; the edit
    // box is rewritten in plain digits either way.
    onQuantitySliderChange();
    return;
  }
  AppDialogs().MessageBox(
      edit_->window(),
      Tr("You must type non-negative number no more than") + " " + QString::number(track_bar_->maximum()),
      Tr("Error"));
  // The refused text stays in the box, and the next loss of focus checks it again.
  edit_->setFocus(Qt::OtherFocusReason);
}

bool SheetQuantityPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::FocusOut) {
    // Leaving the window or opening a popup (the message box among them) ends no edit.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) onQuantityEditExit();
  }
  // The base class returns false, so the edit box still receives its own focus event.
  return QObject::eventFilter(watched, event);
}
