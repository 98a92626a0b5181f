#include "ui/common/QtControlSave.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "ui/common/ConfigFolder.h"
#include "ui/common/ScreenPlacement.h"

namespace {

// Gives pane its size in the splitter, the splitter's last other pane taking up the difference, as
// a pane's neighbour does when the user drags a splitter: the splitter's total stays, so no pane is
// scaled.
void SetPaneSize(QSplitter& splitter, QWidget& pane, int size) {
  QList<int> sizes = splitter.sizes();
  const int index = splitter.indexOf(&pane);
  if (index < 0 || index >= sizes.size() || sizes.size() < 2) return;
  const int taker = index == sizes.size() - 1 ? index - 1 : sizes.size() - 1;
  const int change = std::clamp(size, 0, sizes[index] + sizes[taker]) - sizes[index];
  sizes[index] += change;
  sizes[taker] -= change;
  splitter.setSizes(sizes);
}

bool InLayout(const QLayout& layout, const QWidget& widget) {
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (item->widget() == &widget) return true;
    if (item->layout() != nullptr && InLayout(*item->layout(), widget)) return true;
  }
  return false;
}

// The splitter pane whose size decides control's size along the splitter: control itself when it
// lies in a splitter, else the pane whose layouts hold it (the list of input formats lies under
// its caption in one pane). Null for a control placed by hand, or outside every splitter.
QWidget* PaneOf(QWidget& control) {
  QWidget* widget = &control;
  while (!widget->isWindow()) {
    QWidget* parent = widget->parentWidget();
    if (qobject_cast<QSplitter*>(parent) != nullptr) return widget;
    if (parent->layout() == nullptr || !InLayout(*parent->layout(), *widget)) return nullptr;
    widget = parent;
  }
  return nullptr;
}

// Makes control size long along its pane's splitter; the rest of the pane keeps its size.
void SetControlSize(QWidget& control, QWidget& pane, int size) {
  auto& splitter = *static_cast<QSplitter*>(pane.parentWidget());
  const bool across = splitter.orientation() == Qt::Horizontal;
  const int rest = across ? pane.width() - control.width() : pane.height() - control.height();
  SetPaneSize(splitter, pane, size + rest);
}

// A size that waits for the pane's splitter to be shown, when the splitter and the controls in it
// have their final sizes; then it is applied once and this object goes away. Owned by the
// splitter.
class DeferredPaneSize : public QObject {
 public:
  DeferredPaneSize(QWidget& control, QWidget& pane, int size)
      : QObject(pane.parentWidget()), control_(&control), pane_(&pane), size_(size) {
    parent()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Show) {
      parent()->removeEventFilter(this);
      if (control_ != nullptr && pane_ != nullptr) SetControlSize(*control_, *pane_, size_);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> control_;
  QPointer<QWidget> pane_;
  int size_;
};

// Windows, panels, scroll boxes and the geometry part of edits and grids.
class WidgetState : public QtStateControl {
 public:
  explicit WidgetState(QWidget* widget) : widget_(widget) {}

  StateControlKind Kind() const override { return StateControlKind::Other; }

  ControlGeometry Geometry() const override {
    return {widget_->x(), widget_->y(), widget_->width(), widget_->height()};
  }

  void SetGeometry(const ControlGeometry& geometry) override {
    if (widget_->isWindow()) {
      // The window opens whole on the screen it was on (or the nearest one, when that screen is
      // gone or smaller now), so the user can reach its title bar and every edge.
      const QRect stored(geometry.Left, geometry.Top, geometry.Width, geometry.Height);
      const QRect fitted = FitInto(stored, AvailableAreaFor(stored));
      widget_->move(fitted.topLeft());
      widget_->resize(fitted.size());
      return;
    }
    if (QWidget* pane = PaneOf(*widget_)) {
      const auto* splitter = static_cast<QSplitter*>(pane->parentWidget());
      const int size = splitter->orientation() == Qt::Horizontal ? geometry.Width : geometry.Height;
      // Before the window is shown the splitter does not know its own size yet.
      if (splitter->isVisible())
        SetControlSize(*widget_, *pane, size);
      else
        new DeferredPaneSize(*widget_, *pane, size);
      return;
    }
    widget_->setGeometry(geometry.Left, geometry.Top, geometry.Width, geometry.Height);
  }

 private:
  QWidget* widget_;
};

class EditState : public WidgetState {
 public:
  explicit EditState(QLineEdit* edit) : WidgetState(edit), edit_(edit) {}

  StateControlKind Kind() const override { return StateControlKind::Edit; }
  std::string Text() const override { return edit_->text().toStdString(); }
  void SetText(const std::string& text) override { edit_->setText(QString::fromStdString(text)); }

 private:
  QLineEdit* edit_;
};

class GridState : public WidgetState {
 public:
  explicit GridState(QTableWidget* grid) : WidgetState(grid), grid_(grid) {}

  StateControlKind Kind() const override { return StateControlKind::Grid; }
  std::int32_t ColumnCount() const override { return grid_->columnCount(); }
  void SetColumnCount(std::int32_t count) override { grid_->setColumnCount(count); }
  std::int32_t ColumnWidth(std::int32_t column) const override { return grid_->columnWidth(column); }
  void SetColumnWidth(std::int32_t column, std::int32_t width) override { grid_->setColumnWidth(column, width); }

 private:
  QTableWidget* grid_;
};

class CheckBoxState : public QtStateControl {
 public:
  explicit CheckBoxState(QCheckBox* box) : box_(box) {}

  StateControlKind Kind() const override { return StateControlKind::CheckBox; }
  bool Checked() const override { return box_->checkState() == Qt::Checked; }
  void SetChecked(bool checked) override { box_->setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

 private:
  QCheckBox* box_;
};

class MenuItemState : public QtStateControl {
 public:
  explicit MenuItemState(QAction* item) : item_(item) {}

  StateControlKind Kind() const override { return StateControlKind::MenuItem; }
  bool Checked() const override { return item_->isChecked(); }
  void SetChecked(bool checked) override {
    // A mark can only be set on a checkable item; the menu items stored here all are.
    item_->setCheckable(true);
    item_->setChecked(checked);
  }

 private:
  QAction* item_;
};

}  // namespace

std::unique_ptr<QtStateControl> MakeStateControl(QObject* object) {
  if (auto* edit = qobject_cast<QLineEdit*>(object)) return std::make_unique<EditState>(edit);
  if (auto* grid = qobject_cast<QTableWidget*>(object)) return std::make_unique<GridState>(grid);
  if (auto* box = qobject_cast<QCheckBox*>(object)) return std::make_unique<CheckBoxState>(box);
  if (auto* item = qobject_cast<QAction*>(object)) return std::make_unique<MenuItemState>(item);
  if (auto* widget = qobject_cast<QWidget*>(object)) return std::make_unique<WidgetState>(widget);
  throw std::logic_error("A state file keeps only widgets and menu items");
}

QtControlSave::QtControlSave(std::string file_name) : record_(std::move(file_name)) {}

void QtControlSave::RegisterControl(QObject* object) {
  adapters_.push_back(MakeStateControl(object));
  record_.RegisterControl(adapters_.back().get());
}

void QtControlSave::LoadState() { record_.LoadState(ConfigFolder(false)); }

void QtControlSave::SaveState() const { record_.SaveState(ConfigFolder(true)); }

std::unique_ptr<QtControlSave> CreateMainWindowState(QWidget& main_window) {
  auto state = std::make_unique<QtControlSave>("mf.kvq");
  state->RegisterControl(&main_window);
  for (const char* name : {"formatsColumn", "mainSchemeColumn", "inputList", "generatorWindowAction", "libraryWindowAction", "infoWindowAction", "FocusSinkEdit"}) {
    // Other windows owned by the main window (another window may hold a control of the same name) are not searched.
    QObject* found = nullptr;
    for (QObject* object : main_window.findChildren<QObject*>(name)) {
      const auto* widget = qobject_cast<QWidget*>(object);
      if (widget == nullptr || widget->window() == &main_window) {
        found = object;
        break;
      }
    }
    if (found == nullptr) throw std::logic_error(std::string("The main window has no ") + name);
    state->RegisterControl(found);
  }
  return state;
}
