// The three stacked lists: the main window's format lists, its strip of sheet thumbnails and the
// generator window's result lists. Whatever rows are added, deleted or grown and however the window
// or a splitter changes size, the rows stand in list order from the top, one gap apart with no
// overlap, as wide as the list's visible area allows, and the content is as wide as the visible area
// and exactly as tall as the rows need (never lower than the visible area).
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "document/FileReferences.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatList.h"
#include "ui/generator/ResultList.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/SheetWidget.h"
#include "ui/WindowTestSupport.h"

namespace {

// How a list stacks its rows: the room left of them, above the first and below the last, between
// two, and how much narrower a row is than the visible area, or than the whole list (frame and
// scroll bar included) when of_whole_width.
struct Stacking {
  int left = 0;
  int top = 0;
  int bottom = 0;
  int gap = 0;
  int width_reserve = 0;
  bool of_whole_width = false;
};

// The first fault of rows (in list order) in area, or an empty text.
QString StackingFault(const QScrollArea& area, const std::vector<QWidget*>& rows, const Stacking& stacking) {
  const QWidget* content = area.widget();
  const QSize visible = area.viewport()->size();
  if (content->width() != visible.width()) {
    return QString("content %1 wide in a visible area %2 wide").arg(content->width()).arg(visible.width());
  }
  const int width = (stacking.of_whole_width ? area.width() : visible.width()) - stacking.width_reserve;
  int top = stacking.top;
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const QRect place = rows[index]->geometry();
    if (rows[index]->parentWidget() != content || !rows[index]->isVisible()) {
      return QString("row %1 is not shown in the content").arg(index);
    }
    if (place.topLeft() != QPoint(stacking.left, top) || place.width() != width || place.height() <= 0) {
      return QString("row %1 at (%2, %3) %4 x %5, expected at (%6, %7) %8 wide")
          .arg(index)
          .arg(place.x())
          .arg(place.y())
          .arg(place.width())
          .arg(place.height())
          .arg(stacking.left)
          .arg(top)
          .arg(width);
    }
    top += place.height() + stacking.gap;
  }
  const int needed = rows.empty() ? 0 : top - stacking.gap + stacking.bottom;
  if (content->height() != std::max(needed, visible.height())) {
    return QString("content %1 high for rows that need %2 in a visible area %3 high")
        .arg(content->height())
        .arg(needed)
        .arg(visible.height());
  }
  return QString();
}

template <class Row>
std::vector<QWidget*> Widgets(const std::vector<Row*>& rows) {
  return std::vector<QWidget*>(rows.begin(), rows.end());
}

// A result panel as square as the generator's found schemes.
class SquarePanel : public QWidget {
 public:
  explicit SquarePanel(QWidget* parent) : QWidget(parent) {}
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }
};

struct Step {
  const char* name;
  std::function<void()> change;
};

}  // namespace

class StackedListsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void FormatListsStayStacked();
  void SheetStripStaysStacked();
  void ResultListStaysStacked();
  void ANarrowListScrollsRatherThanCutANumber();

 private:
  // Resizes the window and waits until the layouts have followed.
  void ResizeWindow(int width, int height);

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> form_;
};

void StackedListsTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  form_ = std::make_unique<MainWindow>();
  QVERIFY(ShowActive(*form_));
}

void StackedListsTest::cleanup() {
  form_.reset();
  scoped_dialogs_.reset();
}

void StackedListsTest::ResizeWindow(int width, int height) {
  const QSize before = form_->sheetStrip->viewport()->size();
  form_->resize(width, height);
  QTRY_VERIFY(form_->sheetStrip->viewport()->size() != before);
  QCoreApplication::processEvents();
}

void StackedListsTest::FormatListsStayStacked() {
  const Stacking stacking;  // no margins, no gaps, as wide as the visible area
  const auto panel_at = [this](MainWindow::FormatKind kind, std::size_t index) {
    return (kind == MainWindow::FormatKind::Input ? form_->InputPanels() : form_->OutputPanels())[index];
  };
  const Step steps[] = {
      {"the new document's panels", [] {}},
      {"rows added until the lists scroll",
       [this] {
         for (int i = 0; i < 12; ++i) {
           AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(100 + i, 50, 1));
           AddPanel(*form_, MainWindow::FormatKind::Output, PieceFormat(10 + i, 5, 1));
         }
       }},
      {"a row inserted before the first",
       [this, panel_at] {
         form_->PopupOwner = panel_at(MainWindow::FormatKind::Input, 0);
         form_->onInsertFormat(form_->insertBeforeAction);
       }},
      {"a middle row's second row opened",
       [this, panel_at] { static_cast<PiecePanel*>(panel_at(MainWindow::FormatKind::Output, 5))->ToggleExpanded(); }},
      {"a middle row deleted",
       [this, panel_at] {
         form_->PopupOwner = panel_at(MainWindow::FormatKind::Input, 4);
         form_->onDeleteFormat();
       }},
      {"the window grown", [this] { ResizeWindow(form_->width() + 300, form_->height() + 200); }},
      {"the window shrunk", [this] { ResizeWindow(form_->width() - 200, form_->height() - 300); }},
      {"the formats' splitter moved",
       [this] {
         const QSize before = form_->inputList->viewport()->size();
         const QList<int> sizes = form_->formatsSplitter->sizes();
         form_->formatsSplitter->setSizes({sizes[0] + 90, sizes[1] - 90});
         QTRY_VERIFY(form_->inputList->viewport()->size() != before);
         QCoreApplication::processEvents();
       }},
      {"the second row closed again",
       [this, panel_at] { static_cast<PiecePanel*>(panel_at(MainWindow::FormatKind::Output, 5))->ToggleExpanded(); }},
      {"rows deleted until the lists no longer scroll",
       [this, panel_at] {
         for (MainWindow::FormatKind kind : {MainWindow::FormatKind::Input, MainWindow::FormatKind::Output}) {
           while ((kind == MainWindow::FormatKind::Input ? form_->InputPanels() : form_->OutputPanels()).size() > 2) {
             form_->PopupOwner = panel_at(kind, 1);
             form_->onDeleteFormat();
           }
         }
       }},
  };
  for (const Step& step : steps) {
    step.change();
    // Nothing waits for the event loop: the rows stand in place as soon as the change is made.
    for (FormatList* list : {form_->inputList, form_->outputList}) {
      const FormatPanels& panels = list == form_->inputList ? form_->InputPanels() : form_->OutputPanels();
      const QString fault = StackingFault(*list, Widgets(panels), stacking);
      QVERIFY2(fault.isEmpty(), qPrintable(QString("%1, %2: %3").arg(step.name, list->objectName(), fault)));
    }
  }
  // The lists did scroll, and a drop below the last row still lands on the list itself.
  QCOMPARE(form_->InputPanels().size(), std::size_t{2});
  const QPoint below_last(5, form_->InputPanels().back()->geometry().bottom() + 5);
  QCOMPARE(form_->inputList->TargetAt(below_last), static_cast<QObject*>(form_->inputList));
}

void StackedListsTest::SheetStripStaysStacked() {
  const Stacking stacking{15, 15, 15, 15, 50, true};
  StockPanel* wide = static_cast<StockPanel*>(AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(2000, 1000, 50)));
  StockPanel* tall = static_cast<StockPanel*>(AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(1000, 1500, 50)));
  const auto thumbnails = [this] {
    std::vector<QWidget*> rows;
    for (const std::unique_ptr<SheetWidget>& sheet : form_->MainScheme()) rows.push_back(sheet->Thumbnail());
    return rows;
  };
  const auto sheets_of = [](const StockPanel* panel, int count) {
    ShortSchemeDescription scheme;
    for (int i = 0; i < count; ++i) {
      ShortPaperDescription sheet;
      sheet.Format = SourceReference(&panel->Model());
      sheet.Count = 1;
      sheet.Cuts().emplace_back();
      scheme.push_back(sheet);
    }
    return scheme;
  };
  const Step steps[] = {
      {"sheets loaded until the strip scrolls",
       [&] {
         form_->LoadMainScheme(sheets_of(wide, 3), false);
         form_->LoadMainScheme(sheets_of(tall, 3), false);
       }},
      {"an input panel dropped before the second sheet",
       [&] {
         const QWidget* second = form_->MainScheme()[1]->Thumbnail();
         form_->SheetStripDragDrop(tall, second->mapTo(form_->sheetStrip, QPoint(0, 5)).y());
       }},
      {"the selected last sheet scrolled into view",
       [&] { form_->SelectSheet(form_->MainScheme().back().get()); }},
      {"a middle sheet deleted", [&] { form_->RemoveSheet(form_->MainScheme()[3].get()); }},
      {"the window grown", [&] { ResizeWindow(form_->width() + 300, form_->height() + 200); }},
      {"the window shrunk", [&] { ResizeWindow(form_->width() - 250, form_->height() - 350); }},
      {"the sheet splitter moved",
       [&] {
         const QSize before = form_->sheetStrip->viewport()->size();
         const QList<int> sizes = form_->sheetSplitter->sizes();
         form_->sheetSplitter->setSizes({sizes[0] + 70, sizes[1] - 70});
         QTRY_VERIFY(form_->sheetStrip->viewport()->size() != before);
         QCoreApplication::processEvents();
       }},
      {"sheets deleted until one is left",
       [&] {
         while (form_->MainScheme().size() > 1) form_->RemoveSheet(form_->MainScheme().front().get());
       }},
  };
  for (const Step& step : steps) {
    step.change();
    const QString fault = StackingFault(*form_->sheetStrip, thumbnails(), stacking);
    QVERIFY2(fault.isEmpty(), qPrintable(QString("%1: %2").arg(step.name, fault)));
  }
}

void StackedListsTest::ResultListStaysStacked() {
  // As the generator window's lists: 15 pixels around and between the panels, which are 50 narrower
  // than the content and square.
  const Stacking stacking{15, 15, 15, 15, 50, false};
  ResultList list("resultList", nullptr);
  list.resize(220, 400);
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
  std::vector<SquarePanel*> panels;
  const auto fault = [&] {
    for (const SquarePanel* panel : panels) {
      if (panel->height() != panel->width()) return QString("a panel is not square");
    }
    return StackingFault(list, Widgets(panels), stacking);
  };
  const auto resize_to = [&](int width, int height) {
    list.resize(width, height);
    QTRY_COMPARE(list.size(), QSize(width, height));
    QCoreApplication::processEvents();
  };
  for (int i = 0; i < 4; ++i) {
    panels.push_back(new SquarePanel(list.Content()));
    panels.back()->show();
  }
  list.SetPanels(panels);
  QVERIFY2(fault().isEmpty(), qPrintable("panels added: " + fault()));
  resize_to(300, 350);
  QVERIFY2(fault().isEmpty(), qPrintable("list widened: " + fault()));
  resize_to(180, 300);
  QVERIFY2(fault().isEmpty(), qPrintable("list narrowed: " + fault()));
  delete panels[1];
  panels.erase(panels.begin() + 1);
  list.SetPanels(panels);
  QVERIFY2(fault().isEmpty(), qPrintable("a panel deleted: " + fault()));
  // The last panel scrolled into view shows whole at the bottom of the visible area.
  QVERIFY(list.Range() > 0);
  list.ensureWidgetVisible(panels.back(), 0, 0);
  QCOMPARE(panels.back()->geometry().bottom() + 1 - list.Position(), list.viewport()->height());
  for (SquarePanel* panel : panels) delete panel;
  panels.clear();
  list.SetPanels(panels);
  QVERIFY2(fault().isEmpty(), qPrintable("all panels gone: " + fault()));
}

QTEST_MAIN(StackedListsTest)
#include "StackedListsTest.moc"

void StackedListsTest::ANarrowListScrollsRatherThanCutANumber() {
  FormatPanel* panel = AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(28000, 2070, 12345));
  // The user drags the splitter until the lists are as narrow as they go.
  const QList<int> sizes = form_->formatsSplitter->sizes();
  form_->formatsSplitter->setSizes({0, sizes[0] + sizes[1]});
  QTRY_VERIFY(form_->inputList->viewport()->width() < 200);
  QCoreApplication::processEvents();
  for (QLineEdit* edit : {panel->WidthEdit(), panel->HeightEdit(), panel->QuantityEdit()}) {
    const int text_width = edit->fontMetrics().horizontalAdvance(edit->text());
    QVERIFY2(edit->width() > text_width, qPrintable(QString("%1 in a box %2 wide").arg(edit->text()).arg(edit->width())));
  }
  QTRY_VERIFY(form_->inputList->horizontalScrollBar()->isVisible());
  // A longer number widens the panel beyond the five digits every box has room for.
  panel->WidthEdit()->setText(QStringLiteral("1234567890"));
  QTRY_VERIFY(panel->WidthEdit()->width() > panel->WidthEdit()->fontMetrics().horizontalAdvance("1234567890"));
}
