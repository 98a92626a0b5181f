// The scheme information window with a real main window: the figures and both statistics grids of
// a scheme, the filler of unused formats, the usable off-cuts table, grids that follow the main window's
// panels from one display to the next, the texts in another language, printing the summary, closing, the main
// window feeding it, the window's size and its columns fitting their texts, and the state file.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/FittedColumns.h"
#include "ui/common/QtControlSave.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/main/MainWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/OffscreenScreen.h"
#include "ui/WindowTestSupport.h"

namespace {

ObjectReference ReferenceOf(const FormatPanel* panel) {
  return ReferenceTo(static_cast<const FormatSource*>(&panel->Model()));
}

// One sheet entry of input, cut count times, with the pieces in a row from the top-left corner:
// each piece's record is followed by the next piece as its side rest; every lower rest is empty.
//   +----+----+----+
//   | p0 | p1 | .. |
//   +----+----+----+
//   |              |
ShortPaperDescription SheetEntry(const FormatPanel* input, std::int32_t count, const std::vector<const FormatPanel*>& pieces) {
  ShortPaperDescription sheet;
  sheet.Format = ReferenceOf(input);
  sheet.Count = count;
  for (const FormatPanel* piece : pieces) sheet.push_back(OneCutDescription(ReferenceOf(piece), false, false));
  sheet.push_back(OneCutDescription());  // the last piece has no side rest
  for (std::size_t lower = 0; lower < pieces.size(); ++lower) sheet.push_back(OneCutDescription());
  if (pieces.empty()) sheet.push_back(OneCutDescription());
  return sheet;
}

// The texts of a grid's rows.
QList<QStringList> Rows(const QTableWidget& grid) {
  QList<QStringList> rows;
  for (int row = 0; row < grid.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) {
      const QTableWidgetItem* item = grid.item(row, column);
      cells << (item != nullptr ? item->text() : QString());
    }
    rows << cells;
  }
  return rows;
}

// The first text of grid (header or cell) that its column does not show whole, as "column: text";
// empty when every text fits.
QString CutText(const QTableWidget& grid) {
  const QFontMetrics header_metrics(grid.horizontalHeader()->font());
  const QFontMetrics cell_metrics(grid.font());
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QString header = grid.horizontalHeaderItem(column)->text();
    if (header_metrics.horizontalAdvance(header) >= grid.columnWidth(column)) return QString("%1: %2").arg(column).arg(header);
    for (int row = 0; row < grid.rowCount(); ++row) {
      const QTableWidgetItem* item = grid.item(row, column);
      if (item != nullptr && cell_metrics.horizontalAdvance(item->text()) >= grid.columnWidth(column))
        return QString("%1: %2").arg(column).arg(item->text());
    }
  }
  return QString();
}

// The same for the cut list: its header and the cuts' rows (a sheet's line spans every column).
QString CutText(const QTreeWidget& tree) {
  const QFontMetrics header_metrics(tree.header()->font());
  const QFontMetrics cell_metrics(tree.font());
  for (int column = 0; column < tree.columnCount(); ++column) {
    const QString header = tree.headerItem()->text(column);
    if (header_metrics.horizontalAdvance(header) >= tree.columnWidth(column)) return QString("%1: %2").arg(column).arg(header);
    for (int sheet = 0; sheet < tree.topLevelItemCount(); ++sheet) {
      const QTreeWidgetItem* sheet_item = tree.topLevelItem(sheet);
      for (int cut = 0; cut < sheet_item->childCount(); ++cut) {
        const QString text = sheet_item->child(cut)->text(column);
        // The first column's rows stand one indentation in.
        const int room = tree.columnWidth(column) - (column == 0 ? tree.indentation() : 0);
        if (cell_metrics.horizontalAdvance(text) >= room) return QString("%1: %2").arg(column).arg(text);
      }
    }
  }
  return QString();
}

int ColumnsWidth(const QTableWidget& grid) {
  int width = 0;
  for (int column = 0; column < grid.columnCount(); ++column) width += grid.columnWidth(column);
  return width;
}

QList<int> ColumnWidths(const QTableWidget& grid) {
  QList<int> widths;
  for (int column = 0; column < grid.columnCount(); ++column) widths << grid.columnWidth(column);
  return widths;
}

QStringList Headers(const QTableWidget& grid) {
  QStringList headers;
  for (int column = 0; column < grid.columnCount(); ++column) headers << grid.horizontalHeaderItem(column)->text();
  return headers;
}

}  // namespace

class SchemeInfoWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void StartsWithItsDesign();
  void OneSheetEntryCutFourTimes();
  void FewerFormatsLeaveNothingBehind();
  void PanelAddedAfterTheSchemeIsListedAsUnused();
  void WithoutFormatsEachGridKeepsOneEmptyRow();
  void PieceOfADeletedPanelIsNotListed();
  void LanguageChangeRenewsTheTexts();
  void PrintPrintsTheSummaryOfTheSchemeShown();
  void CloseWindowHidesIt();
  void MainWindowFeedsItsScheme();
  void StateFileKeepsTheColumnWidths();
  void OpensSizedToItsContent();
  void StaysWithinTheScreen();
  void ColumnsFollowResizesAndTheUser();
  void FiguresReadCleanlyInEveryLanguage();
  void UsableOffcutsFollowTheJobSetting();

 private:
  // A scheme with long texts in its grids: a labelled piece and a second stock, shown in the window.
  ShortSchemeDescription ShowWideScheme();

 private:
  FormatPanel* AddInputPanel(const InFormat& format) { return AddPanel(*main_, MainWindow::FormatKind::Input, format); }
  FormatPanel* AddOutputPanel(const OutFormat& format) { return AddPanel(*main_, MainWindow::FormatKind::Output, format); }
  void RemovePanel(FormatPanel* panel);

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SchemeInfoWindow> form_;
  // The main window's first panels, loaded with a 1000 X 1000 sheet (10 on hand) and a 300 X 300
  // piece (8 wanted).
  FormatPanel* board_ = nullptr;
  FormatPanel* square_ = nullptr;
};

void SchemeInfoWindowTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  main_ = std::make_unique<MainWindow>();
  form_ = std::make_unique<SchemeInfoWindow>(main_.get(), main_.get());
  board_ = main_->InputPanels().front();
  board_->LoadFormat(InFormat(GeneralFormat({1000, 1000}, 10, true, nullptr), 0));
  square_ = main_->OutputPanels().front();
  square_->LoadFormat(OutFormat(GeneralFormat({300, 300}, 8, true, nullptr), 8, 8, true));
  form_->show();
}

void SchemeInfoWindowTest::cleanup() {
  form_.reset();
  main_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
  QFile::remove(QString::fromStdString(ConfigFilePath("sif.kvq", false)));
}

void SchemeInfoWindowTest::RemovePanel(FormatPanel* panel) {
  main_->PopupOwner = panel;
  main_->onDeleteFormat();
}

// ---------------------------------------------------------------------------------------------

void SchemeInfoWindowTest::StartsWithItsDesign() {
  QCOMPARE(form_->minimumSize(), QSize(300, 250));
  QVERIFY(form_->width() >= 300 && form_->height() >= 250);
  QVERIFY(!(form_->windowFlags() & Qt::WindowStaysOnTopHint));
  QCOMPARE(form_->windowTitle(), QString("Main Scheme info"));
  QCOMPARE(form_->sheetCountCaption->text(), QString("Quantity of Sheets:"));
  QCOMPARE(form_->offcutsCaption->text(), QString("Off-cuts:"));
  QCOMPARE(form_->cutCountCaption->text(), QString("Cuts:"));
  QCOMPARE(form_->cutLengthCaption->text(), QString("Cut length:"));
  for (QTableWidget* grid : {form_->inputTable, form_->outputTable}) {
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(grid->showGrid());
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  }
  QCOMPARE(Headers(*form_->inputTable),
           (QStringList{"Input format", "Quantity", "Used quantity", "Used format", "Off-cuts"}));
  QCOMPARE(Headers(*form_->outputTable),
           (QStringList{"Output format", "Rotate", "Quantity", "Cut quantity", "Off-cuts"}));
  // Even empty, the headers show whole.
  QCOMPARE(CutText(*form_->inputTable), QString());
  QCOMPARE(CutText(*form_->outputTable), QString());
  QCOMPARE(form_->printButton->text(), QString("Print"));
  QVERIFY(!form_->printButton->isEnabled());  // no printing object
  QCOMPARE(form_->closeButton->text(), QString("Close window"));
  QVERIFY(form_->ShownScheme().empty());
}

void SchemeInfoWindowTest::OneSheetEntryCutFourTimes() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 4, {square_}));
  form_->ShowScheme("Generated Scheme info", scheme);
  QCOMPARE(form_->windowTitle(), QString("Generated Scheme info"));
  QVERIFY(form_->ShownScheme() == scheme);
  QCOMPARE(form_->sheetCountLabel->text(), QString("1"));
  QCOMPARE(form_->boardCountLabel->text(), QString("4"));  // the one pattern is cut four times
  // 300 X 300 of 1000 X 1000 is used: 91% off-cuts. Two cuts free the piece, 300 and 1000 long, on
  // each of the four sheets.
  QCOMPARE(form_->offcutsLabel->text(), QString("91%"));
  QCOMPARE(form_->FigureTexts(),
           (QStringList{"Quantity of Sheets: 1", "Boards to cut: 4", "Off-cuts: 91%", "Cuts: 8", "Cut length: 5200"}));
  // The sheet's line in the cut list: its items one after the other, its cut totals the last.
  QCOMPARE(form_->cutListTree->topLevelItem(0)->text(0),
           QString("1. Quantity: 4; Input format: 1000 X 1000; Used format: 300 X 300; Off-cuts: 91%; "
                   "Cuts: 2, cut length: 1300"));
  QCOMPARE(Rows(*form_->inputTable), (QList<QStringList>{{"1000 X 1000", "10", "4", "300 X 300", "91 - 91%"},
                                                          {"Area", "10e+6", "4e+6", "", ""}}));
  QCOMPARE(Rows(*form_->outputTable), (QList<QStringList>{{"300 X 300", "yes", "8", "4", "91 - 91%"},
                                                          {"Area", "", "720000", "360000", ""}}));
}

void SchemeInfoWindowTest::FewerFormatsLeaveNothingBehind() {
  FormatPanel* narrow = AddInputPanel(InFormat(GeneralFormat({600, 2000}, 3, true, nullptr), 0));
  FormatPanel* strip = AddOutputPanel(OutFormat(GeneralFormat({100, 500}, 2, true, nullptr), 1, 3, false));
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  scheme.push_back(SheetEntry(narrow, 2, {strip, square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  QCOMPARE(form_->sheetCountLabel->text(), QString("2"));
  QCOMPARE(form_->inputTable->rowCount(), 3);
  QCOMPARE(Rows(*form_->outputTable)[1], (QStringList{"100 X 500", "no", "1-2-3", "2", "88.33 - 88.33%"}));

  // The second formats go; the same scheme shown again lists only the first ones.
  RemovePanel(narrow);
  RemovePanel(strip);
  ShortSchemeDescription smaller;
  smaller.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Main Scheme info", smaller);
  QCOMPARE(Rows(*form_->inputTable), (QList<QStringList>{{"1000 X 1000", "10", "1", "300 X 300", "91 - 91%"},
                                                          {"Area", "10e+6", "1000000", "", ""}}));
  QCOMPARE(Rows(*form_->outputTable), (QList<QStringList>{{"300 X 300", "yes", "8", "1", "91 - 91%"},
                                                          {"Area", "", "720000", "90000", ""}}));
}

void SchemeInfoWindowTest::PanelAddedAfterTheSchemeIsListedAsUnused() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 2, {square_, square_}));
  AddInputPanel(InFormat(GeneralFormat({500, 500}, 3, true, nullptr), 5));
  AddOutputPanel(OutFormat(GeneralFormat({100, 100}, 2, true, nullptr), 2, 2, true));
  form_->ShowScheme("Main Scheme info", scheme);
  QCOMPARE(Rows(*form_->inputTable), (QList<QStringList>{{"1000 X 1000", "10", "2", "600 X 300", "82 - 82%"},
                                                          {"500 X 500", "3", "0", "---", "---"},
                                                          {"Area", "10.75e+6", "2e+6", "", ""}}));
  QCOMPARE(Rows(*form_->outputTable), (QList<QStringList>{{"300 X 300", "yes", "8", "4", "82 - 82%"},
                                                          {"100 X 100", "yes", "2", "0", "---"},
                                                          {"Area", "", "740000", "360000", ""}}));
}

void SchemeInfoWindowTest::WithoutFormatsEachGridKeepsOneEmptyRow() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  QCOMPARE(form_->inputTable->rowCount(), 2);
  RemovePanel(board_);
  RemovePanel(square_);
  form_->ShowScheme("Main Scheme info", ShortSchemeDescription());
  const QList<QStringList> empty_row{{"", "", "", "", ""}};
  QCOMPARE(Rows(*form_->inputTable), empty_row);
  QCOMPARE(Rows(*form_->outputTable), empty_row);
  QCOMPARE(form_->sheetCountLabel->text(), QString("0"));
  QCOMPARE(form_->offcutsLabel->text(), QString("100%"));
}

void SchemeInfoWindowTest::PieceOfADeletedPanelIsNotListed() {
  FormatPanel* other = AddOutputPanel(OutFormat(GeneralFormat({100, 100}, 5, true, nullptr), 5, 5, true));
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  QCOMPARE(form_->outputTable->rowCount(), 3);
  // The scheme keeps naming square_'s model only while the panel lives; with the panel gone the
  // grids follow the panels that are left.
  RemovePanel(square_);
  ShortSchemeDescription without;
  without.push_back(SheetEntry(board_, 1, {other}));
  form_->ShowScheme("Main Scheme info", without);
  QCOMPARE(Rows(*form_->outputTable), (QList<QStringList>{{"100 X 100", "yes", "5", "1", "99 - 99%"},
                                                          {"Area", "", "50000", "10000", ""}}));
}

void SchemeInfoWindowTest::LanguageChangeRenewsTheTexts() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Generated Scheme info", scheme);
  QCOMPARE(form_->inputTable->item(1, 0)->text(), QString("Area"));
  const int shows = form_->ShowCount();
  for (const char* language : {"Ukrainian", "Russian"}) {
    Languages().SetLanguage(language);
    const auto tr = [](const char* key) { return QString::fromStdString(Translate(key)); };
    QVERIFY(tr("Used quantity") != "Used quantity");
    // The caption and the cells follow at once, with no new display from the owner.
    QCOMPARE(form_->windowTitle(), tr("Generated Scheme info"));
    QCOMPARE(form_->outputTable->item(0, 1)->text(), tr("yes"));
    QCOMPARE(form_->inputTable->item(1, 0)->text(), tr("Area"));
    // Every header is shown whole.
    for (QTableWidget* grid : {form_->inputTable, form_->outputTable}) {
      const QFontMetrics metrics(grid->horizontalHeader()->font());
      for (int column = 0; column < grid->columnCount(); ++column) {
        const QString header = grid->horizontalHeaderItem(column)->text();
        QVERIFY2(grid->columnWidth(column) > metrics.horizontalAdvance(header), qPrintable(header));
      }
    }
  }
  QCOMPARE(form_->ShowCount(), shows);
  Languages().SetLanguage("Ukrainian");
  const auto tr = [](const char* key) { return QString::fromStdString(Translate(key)); };
  QCOMPARE(form_->sheetCountCaption->text(), tr("Quantity of Sheets") + ":");
  QCOMPARE(form_->closeButton->text(), tr("Close window"));
  QCOMPARE(Headers(*form_->inputTable), (QStringList{tr("Input format"), tr("Quantity"), tr("Used quantity"),
                                                      tr("Used format"), tr("Off-cuts")}));
  QCOMPARE(Headers(*form_->outputTable)[3], tr("Cut quantity"));
}

void SchemeInfoWindowTest::PrintPrintsTheSummaryOfTheSchemeShown() {
  RecordingPrinter printer;
  form_->SetPrinting(&printer);
  QVERIFY(form_->printButton->isEnabled());
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  scheme.push_back(SheetEntry(board_, 3, {}));
  form_->ShowScheme("Main Scheme info", scheme);
  QTest::mouseClick(form_->printButton, Qt::LeftButton);
  QCOMPARE(printer.calls, (QStringList{"Begin", "Summary 2", "End"}));
  printer.calls.clear();
  printer.accept = false;
  form_->onPrint();
  QCOMPARE(printer.calls, QStringList{"Begin"});
  form_->SetPrinting(nullptr);
  QVERIFY(!form_->printButton->isEnabled());
}

void SchemeInfoWindowTest::CloseWindowHidesIt() {
  main_->SetInformationWindow(form_.get());
  form_->hide();
  main_->infoWindowAction->trigger();  // Windows | Scheme Info
  QVERIFY(form_->isVisible());
  QVERIFY(main_->infoWindowAction->isChecked());
  QTest::mouseClick(form_->closeButton, Qt::LeftButton);
  QVERIFY(!form_->isVisible());
  QVERIFY(!main_->infoWindowAction->isChecked());
}

void SchemeInfoWindowTest::MainWindowFeedsItsScheme() {
  main_->SetInformationWindow(form_.get());
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 2, {square_}));
  main_->LoadMainScheme(scheme, true);
  main_->SetModified(true);
  QCOMPARE(form_->windowTitle(), QString("Main Scheme info"));
  QVERIFY(form_->ShownScheme() == scheme);
  QCOMPARE(form_->inputTable->item(0, 2)->text(), QString("2"));
  // Hidden, it is not fed.
  form_->hide();
  const int shown = form_->ShowCount();
  main_->SetModified(false);
  QCOMPARE(form_->ShowCount(), shown);
}

void SchemeInfoWindowTest::StateFileKeepsTheColumnWidths() {
  ShowWideScheme();
  // A window narrower than its grids: the columns have no spare to share, so a column dragged
  // wider is exactly the user's width.
  form_->resize(420, 310);
  const int wide = form_->InputColumns().TextWidth(0) + 80;
  form_->inputTable->horizontalHeader()->resizeSection(0, wide);
  QCOMPARE(form_->inputTable->columnWidth(0), wide);
  form_.reset();
  {
    SchemeInfoWindow again(main_.get(), main_.get());
    QCOMPARE(again.inputTable->columnWidth(0), wide);
    QCOMPARE(again.size(), QSize(420, 310));
  }

  // A state file with columns narrower than their texts (as an older window left them, "Qu" for
  // "Quantity"): the widths come back no narrower than the texts.
  {
    QWidget window;
    QTableWidget input(1, 5);
    QTableWidget output(1, 5);
    for (QTableWidget* grid : {&input, &output}) {
      for (int column = 0; column < 5; ++column) grid->setColumnWidth(column, 20);
    }
    window.resize(300, 250);
    QtControlSave state("sif.kvq");
    state.RegisterControl(&window);
    state.RegisterControl(&input);
    state.RegisterControl(&output);
    state.SaveState();
  }
  form_ = std::make_unique<SchemeInfoWindow>(main_.get(), main_.get());
  form_->show();
  QCOMPARE(CutText(*form_->inputTable), QString());
  QCOMPARE(CutText(*form_->outputTable), QString());
  ShowWideScheme();
  QCOMPARE(CutText(*form_->inputTable), QString());
  QCOMPARE(CutText(*form_->outputTable), QString());
  for (int column = 0; column < 5; ++column) {
    QVERIFY(form_->inputTable->columnWidth(column) >= form_->InputColumns().TextWidth(column));
  }
}

ShortSchemeDescription SchemeInfoWindowTest::ShowWideScheme() {
  OutFormat door = PieceFormat(764, 560, 6);
  door.Label = "Door, left";
  FormatPanel* labelled = AddOutputPanel(door);
  FormatPanel* large_stock = AddInputPanel(InFormat(GeneralFormat({2800, 2070}, 12, true, nullptr), 0));
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 2, {square_, square_}));
  scheme.push_back(SheetEntry(large_stock, 3, {labelled, labelled, square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  return scheme;
}

void SchemeInfoWindowTest::OpensSizedToItsContent() {
  const ShortSchemeDescription scheme = ShowWideScheme();
  QCOMPARE(form_->outputTable->item(1, 0)->text(), QString("764 X 560 Door, left"));
  // Shown while the window was open at its fitted size: it grew with the scheme.
  const QSize content = form_->ContentSize();
  QVERIFY2(form_->width() >= content.width() && form_->height() >= content.height(),
           qPrintable(QString("%1 x %2 for %3 x %4").arg(form_->width()).arg(form_->height()).arg(content.width()).arg(content.height())));

  // Opened again after the user made it small, it opens at its content's size.
  form_->hide();
  form_->resize(300, 250);
  form_->show();
  QTRY_VERIFY(form_->isVisible());
  QCOMPARE(form_->size(), content);
  // Every header and cell shows whole, and each grid shows all its columns without scrolling.
  for (const QTableWidget* grid : {form_->inputTable, form_->outputTable}) {
    QCOMPARE(CutText(*grid), QString());
    // The views lay out their scroll bars once the events of the show are handled.
    QTRY_VERIFY2(ColumnsWidth(*grid) <= grid->viewport()->width(), grid->objectName().toLatin1());
    QTRY_VERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    // Both grids have three rows here: they show them all and leave no blank below.
    QTRY_COMPARE(grid->viewport()->height(), grid->verticalHeader()->length());
  }
  // So is the cut list's every row, and every sheet's line (spanning the columns).
  QCOMPARE(CutText(*form_->cutListTree), QString());
  const QFontMetrics line_metrics(form_->cutListTree->font());
  for (int sheet = 0; sheet < form_->cutListTree->topLevelItemCount(); ++sheet) {
    const QString line = form_->cutListTree->topLevelItem(sheet)->text(0);
    QVERIFY2(line_metrics.horizontalAdvance(line) + form_->cutListTree->indentation() <
                 form_->cutListTree->viewport()->width(),
             qPrintable(line));
  }
  // The window lies on its screen.
  QVERIFY(form_->screen()->availableGeometry().contains(form_->frameGeometry()));
}

void SchemeInfoWindowTest::StaysWithinTheScreen() {
  // Forty rows of pieces and sheets enough for hundreds of cuts ask for more than the screen has.
  for (int piece = 0; piece < 40; ++piece) AddOutputPanel(PieceFormat(100 + piece, 50, 1));
  ShortSchemeDescription scheme;
  for (int sheet = 0; sheet < 60; ++sheet) scheme.push_back(SheetEntry(board_, 1, {square_, square_, square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  const QRect available = form_->screen()->availableGeometry();
  QVERIFY(form_->ContentSize().height() > available.height());
  form_->hide();
  form_->show();
  QVERIFY2(available.contains(form_->frameGeometry()),
           qPrintable(QString("%1,%2 %3 x %4").arg(form_->frameGeometry().x()).arg(form_->frameGeometry().y())
                          .arg(form_->frameGeometry().width()).arg(form_->frameGeometry().height())));
  // The columns still fit their texts; the grids scroll.
  QCOMPARE(CutText(*form_->inputTable), QString());
  QCOMPARE(CutText(*form_->outputTable), QString());
}

void SchemeInfoWindowTest::ColumnsFollowResizesAndTheUser() {
  ShowWideScheme();
  QCOMPARE(form_->size(), form_->ContentSize());
  const QList<int> fitted_input = ColumnWidths(*form_->inputTable);
  const QList<int> fitted_output = ColumnWidths(*form_->outputTable);

  // Wider: the columns share the spare and fill their grids exactly.
  form_->resize(form_->width() + 400, form_->height() + 100);
  QTRY_VERIFY(ColumnsWidth(*form_->outputTable) == form_->outputTable->viewport()->width());
  QCOMPARE(ColumnsWidth(*form_->inputTable), form_->inputTable->viewport()->width());
  for (int column = 0; column < 5; ++column) {
    QVERIFY(form_->inputTable->columnWidth(column) > fitted_input[column]);
    QVERIFY(form_->outputTable->columnWidth(column) > fitted_output[column]);
  }
  // Narrower again: back to the widths of the texts.
  form_->resize(form_->ContentSize());
  QTRY_COMPARE(ColumnWidths(*form_->outputTable), fitted_output);
  QCOMPARE(ColumnWidths(*form_->inputTable), fitted_input);

  // The user drags a column wider: that width stays its own, the window's spare comes on top.
  QHeaderView* header = form_->outputTable->horizontalHeader();
  const int dragged = fitted_output[1] + 60;
  header->resizeSection(1, dragged);
  QCOMPARE(form_->outputTable->columnWidth(1), dragged);
  form_->resize(form_->width() + 200, form_->height());
  QTRY_VERIFY(form_->outputTable->columnWidth(1) > dragged);
  form_->resize(form_->width() - 200, form_->height());
  QTRY_COMPARE(form_->outputTable->columnWidth(1), dragged);
  // Dragged narrower than its texts, a column stops at their width.
  header->resizeSection(0, 10);
  QCOMPARE(form_->outputTable->columnWidth(0), form_->OutputColumns().TextWidth(0));
  QCOMPARE(CutText(*form_->outputTable), QString());
}

void SchemeInfoWindowTest::FiguresReadCleanlyInEveryLanguage() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 4, {square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  // "Caption: value" each, with nothing doubled or left over between them; the sheets' lines in
  // the cut list are such items too, separated by "; ".
  const QRegularExpression clean("^[^:;]+: [^:;]+$");
  const QString pair = "[^:;,]+: [^:;,]+";
  const QString item = pair + "(, " + pair + ")*";
  const QRegularExpression clean_line("^\\d+\\. " + item + "(; " + item + ")*$");
  for (const char* language : {"English", "Ukrainian", "Russian"}) {
    Languages().SetLanguage(language);
    const QStringList texts = form_->FigureTexts();
    QCOMPARE(texts.size(), 5);
    for (const QString& text : texts) QVERIFY2(clean.match(text).hasMatch(), qPrintable(text));
    const QString line = form_->cutListTree->topLevelItem(0)->text(0);
    QVERIFY2(clean_line.match(line).hasMatch(), qPrintable(line));
    const auto tr = [](const char* key) { return QString::fromStdString(Translate(key)); };
    QCOMPARE(texts[1], tr("Boards to cut") + ": 4");
    QCOMPARE(texts[2], tr("Off-cuts") + ": 91%");
    QCOMPARE(texts[3], tr("Cuts") + ": 8");
    QCOMPARE(texts[4], tr("Cut length") + ": 5200");
    // The captions' columns fit the longer captions of the language.
    QCOMPARE(CutText(*form_->inputTable), QString());
    QCOMPARE(CutText(*form_->outputTable), QString());
  }
}

// The window's grids side by side are wider than the offscreen platform's usual 800 x 600 screen;
// the tests run on a screen of 1280 x 800, as small as a laptop's, so that the window can open at
// its content's size and the taller schemes still reach past the screen.
int main(int argc, char* argv[]) {
  return RunOnOffscreenScreen<SchemeInfoWindowTest>(argc, argv, 1280, 800);
}

// The off-cut table shows only while the job keeps off-cuts. Two squares side by side on the
// board, horizontal cuts first (no width of cut):
//   +-----+-----+---------+
//   | sq  | sq  | 400x300 |
//   +-----+-----+---------+
//   |      1000 x 700     |
//   +---------------------+
void SchemeInfoWindowTest::UsableOffcutsFollowTheJobSetting() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 2, {square_, square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  QVERIFY(form_->offcutPanel->isHidden());
  const QSize without = form_->ContentSize();

  main_->offcutWidthBox->setValue(300);
  main_->offcutHeightBox->setValue(300);
  form_->ShowScheme("Main Scheme info", scheme);
  QVERIFY(!form_->offcutPanel->isHidden());
  QCOMPARE(form_->offcutCaption->text(), QString("Usable off-cuts: 400 X 300 (2); 1000 X 700 (2)"));
  QCOMPARE(Headers(*form_->offcutTable), (QStringList{"Sheet", "Usable off-cut", "Per sheet", "Quantity"}));
  QCOMPARE(Rows(*form_->offcutTable), (QList<QStringList>{{"1", "400 X 300", "1", "2"},
                                                          {"1", "1000 X 700", "1", "2"},
                                                          {"Total", "400 X 300", "", "2"},
                                                          {"Total", "1000 X 700", "", "2"}}));
  QVERIFY(form_->ContentSize().height() > without.height());
  QCOMPARE(CutText(*form_->offcutTable), QString());

  // A minimum that only the larger one meets, either way round.
  main_->offcutWidthBox->setValue(700);
  main_->offcutHeightBox->setValue(1000);
  form_->ShowScheme("Main Scheme info", scheme);
  QCOMPARE(Rows(*form_->offcutTable),
           (QList<QStringList>{{"1", "1000 X 700", "1", "2"}, {"Total", "1000 X 700", "", "2"}}));

  Languages().SetLanguage("Ukrainian");
  QCOMPARE(Headers(*form_->offcutTable).front(), QString::fromStdString(Translate("Sheet")));
  QVERIFY(form_->offcutCaption->text().startsWith(QString::fromStdString(Translate("Usable off-cuts"))));
  Languages().SetLanguage("");

  main_->offcutHeightBox->setValue(0);
  form_->ShowScheme("Main Scheme info", scheme);
  QVERIFY(form_->offcutPanel->isHidden());
}

#include "SchemeInfoWindowTest.moc"
