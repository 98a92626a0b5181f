// What the window tests share: formats in a line, panels added to the main window's lists, a
// printing object that records what it was asked to print, and a window made the active one.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdint>

#include "engine/GeneralFormat.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/SchemePrinter.h"
#include "ui/main/MainWindow.h"

// A sheet format with quantity on hand and no edge trim.
inline InFormat SheetFormat(std::int32_t width, std::int32_t height, std::int32_t quantity) {
  return InFormat(GeneralFormat({width, height}, quantity, true, nullptr), 0);
}

// A piece format wanted exactly quantity times (minimum, norm and maximum alike), turnable.
inline OutFormat PieceFormat(std::int32_t width, std::int32_t height, std::int32_t quantity) {
  return OutFormat(GeneralFormat({width, height}, quantity, true, nullptr), quantity, quantity, true);
}

// Appends a panel holding format to the main window's input or output list.
inline FormatPanel* AddPanel(MainWindow& main_window, MainWindow::FormatKind kind, const GeneralFormat& format) {
  FormatPanels& list =
      kind == MainWindow::FormatKind::Input ? main_window.InputPanels() : main_window.OutputPanels();
  list.push_back(main_window.CreateFormatPanel(kind));
  list.back()->LoadFormat(format);
  main_window.LayoutFormatList(list);
  return list.back();
}

// The printing object, recording what it was asked to print.
class RecordingPrinter : public SchemePrinter {
 public:
  bool accept = true;
  QStringList calls;

  bool BeginPrinting() override {
    calls << "Begin";
    return accept;
  }
  void EndPrinting() override { calls << "End"; }
  void PrintScheme(const ShortSchemeDescription& scheme) override {
    calls << QString("Scheme %1").arg(scheme.size());
  }
  void PrintSchemeSummary(const ShortSchemeDescription& scheme) override {
    calls << QString("Summary %1").arg(scheme.size());
  }
  void PrintSheetPage(const ShortPaperDescription& sheet, std::int32_t sheet_number, bool omit_count) override {
    calls << QString("Sheet %1 %2, number %3")
                 .arg(sheet.Count)
                 .arg(omit_count ? "without count" : "with count")
                 .arg(sheet_number);
  }
};

// Types text over what edit holds and presses Enter, which ends the edit.
inline void TypeInto(QWidget* edit, const QString& text) {
  edit->setFocus(Qt::TabFocusReason);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Types a panel's width, height and quantity as a user would.
inline void TypeFormat(FormatPanel* panel, int width, int height, int quantity) {
  TypeInto(panel->WidthEdit(), QString::number(width));
  TypeInto(panel->HeightEdit(), QString::number(height));
  TypeInto(panel->QuantityEdit(), QString::number(quantity));
}

// Shows window and makes it the active window, as a user's click would; false when the platform
// did not activate it.
inline bool ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window);
}
