/*
 * Binds an editable combo box to a whole number. Text that parses is committed while it is typed;
 * other text stays pending until the focus leaves or Enter is pressed, and is then parsed again or
 * reported. Typing, loading and direct calls all commit through SetValue, which notifies the
 * relations.
 */
#include "ui/SplitWidth.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/Dialogs.h"
#include "ui/WholeNumberText.h"

const QString SplitWidth::kBadValueText = QStringLiteral("Ви ввели невірні дані");
const QString SplitWidth::kBadValueCaption = QStringLiteral("Помилка");

SplitWidth::SplitWidth(QComboBox* box) : box_(box) {
  connect(box_, &QComboBox::currentTextChanged, this, &SplitWidth::TextChanged);
  box_->installEventFilter(this);
  SetValue(0);
}

SplitWidth::~SplitWidth() {
  if (box_ != nullptr) box_->removeEventFilter(this);
}

void SplitWidth::SetValue(std::int32_t v) {
  value_ = v;
  const QString text = QString::number(v);
  if (box_->currentText() != text) {
    // setCurrentText emits currentTextChanged; the flag keeps TextChanged from committing the same
    // value a second time.
    showing_ = true;
    box_->setCurrentText(text);
    showing_ = false;
  }
  // Runs even when v equals the old value.
  relations_.NotifyRelations(kValueCommitted);
}

void SplitWidth::TextChanged(const QString& text) {
  if (showing_) return;
  std::int32_t parsed = 0;
  if (ParseWholeNumber(text, parsed)) {
    edit_pending_ = false;
    SetValue(parsed);
  } else {
    edit_pending_ = true;
  }
}

void SplitWidth::CommitEdit() {
  if (!edit_pending_) return;
  // Cleared before the message box opens, since that can take the focus from the combo box and
  // bring CommitEdit back here.
  edit_pending_ = false;
  std::int32_t parsed = 0;
  if (ParseWholeNumber(box_->currentText(), parsed)) {
    SetValue(parsed);
    return;
  }
  AppDialogs().MessageBox(box_->window(), kBadValueText, kBadValueCaption);
  box_->setFocus(Qt::OtherFocusReason);
}

bool SplitWidth::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    if (event->type() == QEvent::FocusOut) {
      CommitEdit();
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) CommitEdit();
    }
  }
  return QObject::eventFilter(watched, event);
}

void SplitWidth::WriteTo(std::int32_t& offset, std::uint8_t* buffer) const {
  WriteInt(offset, buffer, value_);
}

void SplitWidth::ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) {
  SetValue(ReadInt(offset, buffer));
}
