// The focus sink: a hidden, read-only line edit of the main window. Moving the keyboard focus to
// it makes the edit that holds the focus lose it, and an edit that loses the focus commits its
// value; an edit whose value is refused shows its message and takes the focus back. So "the sink
// got the focus" means "every pending edit was accepted". Format panels use this before a drag
// and before their context menu, the main window before its commands.
//
// Its text also carries the name of the interface language, which the main window's state file
// stores.
#pragma once

#include <QLineEdit>

class FocusSinkLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit FocusSinkLineEdit(QWidget* parent);
  ~FocusSinkLineEdit() override;

  // Moves the focus here and answers whether it arrived, that is whether no edit refused its
  // value. Works also while the window is not the active one (no focus events come from the
  // system then, so the edit that holds the window's focus is told directly).
  bool TakeFocus();
  // Whether this edit is its window's focus widget, active window or not.
  bool HoldsFocus() const;

  // The sink of the program (the main window's), or null before the main window exists.
  static FocusSinkLineEdit* Shared();
};

// Moves the focus to the program's sink; answers true when there is no sink (nothing to commit).
bool MoveFocusToSink();
