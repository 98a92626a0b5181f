/*
 * Keeps the stored width and the combo box's text in step. Text that parses to an allowed width is
 * taken at every change; other text only marks the edit as pending and leaves value_ at the last
 * accepted width. Enter or the focus moving on then makes CommitEdit read the text again and store
 * it or show the refusal. Typing, commits and file reading all end in SetValue.
 */
#include "ui/formats/CutWidthBox.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <climits>

#include "engine/FieldMessages.h"
#include "engine/ValueRules.h"
#include "ui/common/Dialogs.h"
#include "ui/common/TranslatedText.h"
#include "ui/common/WholeNumberText.h"

CutWidthBox::CutWidthBox(QComboBox* box) : box_(box) {
  connect(box_, &QComboBox::currentTextChanged, this, &CutWidthBox::TextChanged);
  box_->installEventFilter(this);
  SetValue(0);
}

CutWidthBox::~CutWidthBox() {
  if (box_ != nullptr) box_->removeEventFilter(this);
}

void CutWidthBox::SetValue(std::int32_t v) {
  value_ = v;
  const QString text = QString::number(v);
  if (box_->currentText() != text) {
    // setCurrentText can emit currentTextChanged before it returns; without the flag TextChanged
    // would call SetValue again and observers would be notified twice.
    showing_ = true;
    box_->setCurrentText(text);
    showing_ = false;
  }
  // Runs even when v equals the old value, and only once value_ and the box's text agree.
  relations_.NotifyRelations(kValueCommitted);
}

namespace {

// A typed width of cut that may be taken: a whole number the value rule allows (a negative width
// would let pieces overlap).
bool ParseAllowedCutWidth(const QString& text, std::int32_t& value) {
  return ParseWholeNumber(text, value) && IsAllowedValue(ValueField::CutWidth, value);
}

}  // namespace

void CutWidthBox::TextChanged(const QString& text) {
  if (showing_) return;
  std::int32_t parsed = 0;
  if (ParseAllowedCutWidth(text, parsed)) {
    edit_pending_ = false;
    // Typing "12" stores 1 and then 12. A text such as "05" gives 5, and SetValue rewrites the box
    // as "5".
    SetValue(parsed);
  } else {
    edit_pending_ = true;
  }
}

void CutWidthBox::CommitEdit() {
  if (!edit_pending_) return;
  // Cleared before the message box opens, so a focus change during it cannot commit the same edit
  // again.
  edit_pending_ = false;
  const WholeNumberEntry entry =
      ReadWholeNumberEntry(Translate("Width of cut"), box_->currentText().toStdString(),
                           LowestAllowedValue(ValueField::CutWidth), INT32_MAX);
  if (entry.Value) {
    SetValue(*entry.Value);
    return;
  }
  AppDialogs().MessageBox(box_->window(), QString::fromStdString(entry.Refusal), Tr("Error"));
  box_->setFocus(Qt::OtherFocusReason);
}

bool CutWidthBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    if (event->type() == QEvent::FocusOut) {
      // Only the focus moving on to another control ends the edit; the window losing its
      // activation, or a menu or the box's own list opening, does not.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
          reason != Qt::MenuBarFocusReason) {
        CommitEdit();
      }
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) CommitEdit();
    }
  }
  return QObject::eventFilter(watched, event);
}

void CutWidthBox::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteInt(offset, buffer, value_);
}

void CutWidthBox::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  SetValue(ReadInt(offset, buffer));
}
