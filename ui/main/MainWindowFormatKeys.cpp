// The keys of the format lists: Insert adds a row after the focused panel (or at the end of a list
// without panels) and Delete deletes the focused panel, through the list menu's own items, so the
// keys do exactly what the menu does. In a panel's edit box Delete keeps deleting characters: the
// edit box claims the key before the list sees it, so Delete reaches the list from the panel's
// check box or from the panel itself (a click on its background focuses it).
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QShortcut>
#include <algorithm>

#include "ui/common/FocusSinkLineEdit.h"
#include "ui/formats/FormatList.h"
#include "ui/formats/FormatPanel.h"
#include "ui/main/MainWindow.h"

namespace {

// The panel that holds the focus widget within list, or null.
FormatPanel* FocusedPanelIn(QWidget* list) {
  for (QWidget* widget = QApplication::focusWidget(); widget != nullptr && widget != list;
       widget = widget->parentWidget()) {
    if (auto* panel = qobject_cast<FormatPanel*>(widget)) return panel;
  }
  return nullptr;
}

}  // namespace

void MainWindow::BuildFormatListKeys() {
  for (FormatList* list : {inputList, outputList}) {
    auto* insert_key = new QShortcut(QKeySequence(Qt::Key_Insert), list);
    insert_key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(insert_key, &QShortcut::activated, this, [this, list] {
      FormatPanel* focused = FocusedPanelIn(list);
      // As the menu does: a pending edit is committed first, and a refused one stops the key.
      if (focused != nullptr ? !focused->PrepareContextMenu() : !MoveFocusToSink()) return;
      if (focused == nullptr) PopupOwner = list;
      const FormatPanels& panels = list == inputList ? input_panels_ : output_panels_;
      const std::size_t before = panels.size();
      (focused != nullptr ? insertAfterAction : addFormatAction)->trigger();
      if (panels.size() == before) return;
      const auto place = focused != nullptr ? std::find(panels.begin(), panels.end(), focused) + 1 : panels.end() - 1;
      if (place != panels.end()) (*place)->WidthEdit()->setFocus(Qt::ShortcutFocusReason);
    });

    auto* delete_key = new QShortcut(QKeySequence(Qt::Key_Delete), list);
    delete_key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(delete_key, &QShortcut::activated, this, [this, list] {
      FormatPanel* focused = FocusedPanelIn(list);
      if (focused == nullptr || !focused->PrepareContextMenu()) return;
      const FormatPanels& panels = list == inputList ? input_panels_ : output_panels_;
      const std::size_t index = static_cast<std::size_t>(std::find(panels.begin(), panels.end(), focused) - panels.begin());
      deleteFormatAction->trigger();
      // The focus stays in the list: on the panel that took the deleted one's place, else the last.
      if (!panels.empty()) panels[std::min(index, panels.size() - 1)]->WidthEdit()->setFocus(Qt::ShortcutFocusReason);
    });
  }
}
