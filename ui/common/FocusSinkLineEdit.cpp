#include "ui/common/FocusSinkLineEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>

namespace {
QPointer<FocusSinkLineEdit> shared_sink;
}  // namespace

FocusSinkLineEdit::FocusSinkLineEdit(QWidget* parent) : QLineEdit(parent) {
  setObjectName("FocusSinkEdit");
  setReadOnly(true);
  // Out of sight but not hidden: a hidden widget cannot take the focus.
  setGeometry(-100, -100, 20, 18);
  setFocusPolicy(Qt::ClickFocus);
  if (shared_sink.isNull()) shared_sink = this;
}

FocusSinkLineEdit::~FocusSinkLineEdit() = default;

FocusSinkLineEdit* FocusSinkLineEdit::Shared() {
  return shared_sink.data();
}

bool FocusSinkLineEdit::HoldsFocus() const {
  return window()->focusWidget() == this;
}

bool FocusSinkLineEdit::TakeFocus() {
  QWidget* holder = window()->focusWidget();
  const bool active = window()->isActiveWindow();
  setFocus(Qt::OtherFocusReason);
  if (!active && holder != nullptr && holder != this) {
    // Qt moves the focus of an inactive window without focus events; send the one the edit
    // needs to commit. A refusing edit calls setFocus on itself, which takes the window's focus
    // back from the sink.
    QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(holder, &lost);
  }
  return HoldsFocus();
}

bool MoveFocusToSink() {
  FocusSinkLineEdit* sink = FocusSinkLineEdit::Shared();
  return sink == nullptr || sink->TakeFocus();
}
