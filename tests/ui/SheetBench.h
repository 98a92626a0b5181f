// A stand-in for the main window in the tests of the main scheme's sheets: a shown window with a
// thumbnail strip, a sheet view whose client area is 830 by 430 pixels, the quantity pane, the
// sheet menu (whose "Delete" deletes the popup owner), the width of cut and the two panel lists.
// It counts what the sheets ask of it and checks the quantities invariant.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "document/FileReferences.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/formats/FormatPanel.h"
#include "ui/sheet/MainSchemeHost.h"
#include "ui/sheet/SheetQuantityPane.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/sheet/HeldCutTree.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/HeldCutTree.h"
#include "ui/sheet/SheetWidget.h"

// Builds a window of real widgets and answers the calls sheets make to their host, so sheets can
// be driven without the main window. Panels supply the stock and pieces, sheets draw on them, and
// InvariantBreach recounts what the sheets hold and compares it with what the panels say was
// consumed. Clicks and the menu come back through callbacks into Select and DeleteSheet, which
// keep the selected pointer in step with the owned sheets. The popup owner slot is shared by
// panels, sheets and the menu, so it has to outlive the panels and sheets.
class SheetBench : public MainSchemeHost {
 public:
  static constexpr int kViewWidth = 830;
  static constexpr int kViewHeight = 430;

  SheetBench() {
    window.resize(1100, 640);
    strip = new QScrollArea(&window);
    strip->setObjectName("Strip");
    strip->setGeometry(0, 0, 182, 600);
    strip->setWidget(new QWidget);
    // Taller than the strip's 600 pixels, so there is something to scroll.
    strip->widget()->resize(180, 2000);
    view = new QScrollArea(&window);
    view->setObjectName("SheetView");
    // A frame or a visible scroll bar would take pixels from the viewport; without them it is
    // exactly kViewWidth by kViewHeight.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setGeometry(200, 100, kViewWidth, kViewHeight);
    cut_box = new QComboBox(&window);
    cut_box->setEditable(true);
    cut_box->setGeometry(200, 0, 60, 20);
    cut_width = std::make_unique<CutWidthBox>(cut_box);
    edit = new QLineEdit(&window);
    edit->setObjectName("quantityEdit");
    edit->setGeometry(270, 0, 60, 20);
    track_bar = new QSlider(Qt::Horizontal, &window);
    track_bar->setObjectName("quantitySlider");
    track_bar->setGeometry(340, 0, 200, 20);
    label = new QLabel(&window);
    label->setObjectName("sheetInfoLabel");
    label->setGeometry(550, 0, 300, 40);
    sink = new FocusSinkLineEdit(&window);
    params = std::make_unique<SheetQuantityPane>(this, edit, track_bar, label);
    sheet_menu = new QMenu(&window);
    QAction* remove = sheet_menu->addAction("Delete");
    QObject::connect(remove, &QAction::triggered, [this] {
      // An owner that is not a sheet casts to null: the request is then counted under the null key
      // and DeleteSheet removes nothing.
      auto* sheet = qobject_cast<SheetWidget*>(popup_owner.data());
      // Counted before the deletion, while the pointer still names a living sheet.
      ++delete_requests[sheet];
      DeleteSheet(sheet);
    });
    window.show();
  }

  ~SheetBench() {
    // The pane lets go of its sheet before the sheets are destroyed, and the sheets go while the
    // panels they draw on still exist.
    params->ShowSheet(nullptr);
    sheets.clear();
    for (std::vector<FormatPanel*>* list : {&outputs, &inputs}) {
      while (!list->empty()) {
        // Deleted here rather than left to the window as their parent: the window is destroyed
        // after popup_owner, whose address the panels were given.
        delete list->back();
        list->pop_back();
      }
    }
    params.reset();
    cut_width.reset();
  }

  // ---- MainSchemeHost ----

  void SetModified(bool value) override {
    modified = value;
    // Counts calls, not changes, so setting the same value twice adds two.
    ++modified_calls;
  }
  void UpdateOffcutsLine() override { ++offcuts_updates; }
  // Only counted; no layout is carried out here.
  void RequestStripLayout() override { ++layout_requests; }
  // Searches inputs before outputs and answers null when no listed panel has that source
  // reference.
  FormatPanel* PanelOf(ObjectReference reference) const override {
    for (const std::vector<FormatPanel*>* list : {&inputs, &outputs}) {
      for (FormatPanel* panel : *list) {
        if (SourceReference(&panel->Model()) == reference) return panel;
      }
    }
    return nullptr;
  }

  // ---- Panels ----

  StockPanel* AddInput(std::int32_t width, std::int32_t height, std::int32_t quantity,
                         std::int32_t trim = 0) {
    auto* panel = new StockPanel(&window, &popup_owner);
    panel->LoadFormat(InFormat(GeneralFormat({width, height}, quantity, true, nullptr), trim));
    panel->setGeometry(0, 610, 180, FormatPanel::kCollapsedHeight);
    // A child added after its window was shown stays hidden until it is shown itself.
    panel->show();
    inputs.push_back(panel);
    return panel;
  }

  PiecePanel* AddOutput(std::int32_t width, std::int32_t height, std::int32_t quantity,
                           bool rotatable = true) {
    // Minimum, quantity and maximum all become the one figure: a quantity of 8 loads as 8, 8, 8.
    return AddOutput(width, height, quantity, quantity, quantity, rotatable);
  }

  PiecePanel* AddOutput(std::int32_t width, std::int32_t height, std::int32_t minimum,
                           std::int32_t quantity, std::int32_t maximum, bool rotatable) {
    auto* panel = new PiecePanel(&window, &popup_owner);
    panel->LoadFormat(
        OutFormat(GeneralFormat({width, height}, quantity, true, nullptr), minimum, maximum, rotatable));
    panel->setGeometry(0, 300, 180, panel->height());
    panel->show();
    outputs.push_back(panel);
    return panel;
  }

  // Destroys panel as the main window's "Delete" of the format menu does.
  void DeletePanel(FormatPanel* panel) {
    // Off the lists before the delete, so PanelOf cannot answer a panel that is being destroyed.
    for (std::vector<FormatPanel*>* list : {&inputs, &outputs}) std::erase(*list, panel);
    delete panel;
  }

  // ---- Sheets ----

  SheetWidget* NewSheet() {
    sheets.push_back(std::make_unique<SheetWidget>(
        cut_width.get(), strip, view, sheet_menu, &popup_owner,
        [this](QObject* sender) {
          // Each click is counted, whoever sent it, but only a sheet gets selected.
          ++clicks;
          if (auto* sheet = qobject_cast<SheetWidget*>(sender)) Select(sheet);
        },
        params.get(), this));
    // The pointer stays good when the vector grows, since only the owning pointers move;
    // DeleteSheet ends its life.
    return sheets.back().get();
  }

  // A sheet of input taking count sheets.
  SheetWidget* AddSheet(StockPanel* input, std::int32_t count) {
    SheetWidget* sheet = NewSheet();
    sheet->SetInputPanel(input);
    sheet->SetCount(count);
    return sheet;
  }

  void Select(SheetWidget* sheet) {
    if (selected == sheet) return;
    if (selected != nullptr) selected->Activate(false);
    // Set between the two calls, so the old sheet is deactivated first and selected already names
    // the new one when it is activated. Null just deselects.
    selected = sheet;
    if (sheet != nullptr) sheet->Activate(true);
  }

  void DeleteSheet(SheetWidget* sheet) {
    // Cleared first; otherwise the next Select would call Activate on a destroyed sheet.
    if (sheet == selected) selected = nullptr;
    std::erase_if(sheets, [sheet](const std::unique_ptr<SheetWidget>& held) { return held.get() == sheet; });
  }

  // ---- Quantities ----

  // Every panel has consumed exactly what the sheets hold: c sheets of its input panel per sheet
  // of count c, and c x (its pieces on the sheet) of each output panel. Answers a description of
  // the first difference, empty when there is none.
  QString InvariantBreach() const {
    // What the panels should have consumed, by panel. Sheets of count 3 and 2 on one input give 5;
    // four pieces of an output on the sheet of count 3 give 12.
    std::map<const FormatPanel*, std::int64_t> held;
    for (const auto& sheet : sheets) {
      if (sheet->InputPanel() != nullptr) held[sheet->InputPanel()] += sheet->Count();
      ObjectsCountMap pieces;
      if (sheet->RootRest() != nullptr) sheet->RootRest()->CountPieces(pieces);
      if (sheet->HeldTree() != nullptr) {
        for (const auto& [source, n] : sheet->HeldTree()->CountPieces()) {
          // The held tree counts by source reference, so each is turned into its panel's key to
          // add up with the pieces counted from the root rest.
          pieces[ReferenceTo(qobject_cast<PiecePanel*>(PanelOf(source)))] += n;
        }
      }
      for (const auto& [key, n] : pieces) {
        // The key serves only as an address to look up and is not dereferenced.
        held[reinterpret_cast<const FormatPanel*>(key)] += static_cast<std::int64_t>(n) * sheet->Count();
      }
    }
    for (const std::vector<FormatPanel*>* list : {&inputs, &outputs}) {
      for (const FormatPanel* panel : *list) {
        const std::int64_t consumed = panel->TotalQuantity() - panel->RemainingQuantity();
        // A panel no sheet uses must have consumed nothing.
        const std::int64_t expected = held.count(panel) != 0 ? held.at(panel) : 0;
        if (consumed != expected) {
          return QString("%1 panel %2 X %3 consumed %4, the sheets hold %5")
              .arg(panel->objectName())
              .arg(panel->Model().Rect.Width)
              .arg(panel->Model().Rect.Height)
              .arg(consumed)
              .arg(expected);
        }
        if (const auto* output = qobject_cast<const PiecePanel*>(panel)) {
          const OutFormatModel& figures = output->Model();
          // Both bounds must fall by the full consumption, even below zero: with a total minimum
          // of 10 and 12 consumed, the remaining minimum has to be -2.
          if (figures.TotalMinQuantity - figures.RemainingMinQuantity != consumed ||
              figures.TotalMaxQuantity - figures.RemainingMaxQuantity != consumed) {
            return QString("output panel %1 X %2: minimum or maximum out of step")
                .arg(figures.Rect.Width)
                .arg(figures.Rect.Height);
          }
        }
      }
    }
    return QString();
  }

  // Declared first and so destroyed last; it owns the child widgets that the raw pointers below
  // name.
  QWidget window;
  QScrollArea* strip;
  QScrollArea* view;
  QComboBox* cut_box;
  std::unique_ptr<CutWidthBox> cut_width;
  QLineEdit* edit;
  QSlider* track_bar;
  QLabel* label;
  FocusSinkLineEdit* sink;
  std::unique_ptr<SheetQuantityPane> params;
  QMenu* sheet_menu;
  PopupOwnerSlot popup_owner;
  std::vector<FormatPanel*> inputs;
  std::vector<FormatPanel*> outputs;
  std::vector<std::unique_ptr<SheetWidget>> sheets;
  // Not owned: null or one of sheets.
  SheetWidget* selected = nullptr;

  bool modified = false;
  int modified_calls = 0;
  int offcuts_updates = 0;
  int layout_requests = 0;
  int clicks = 0;
  // Keys may name sheets already deleted, so use them only for comparison.
  std::map<SheetWidget*, int> delete_requests;
};

// A label's text with its no-break spaces (which keep a size on one line) read as blanks.
inline QString Plain(QString text) {
  return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// Compares a rest's rectangle with an expected width and height.
inline bool HasSize(const SheetPartWidget* format, std::int32_t width, std::int32_t height) {
  // A missing widget answers false, so a test fails instead of dereferencing null.
  return format != nullptr && format->Rectangle() == FormatRectangle(width, height);
}
