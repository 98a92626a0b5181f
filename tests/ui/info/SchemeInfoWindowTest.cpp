// The scheme information window with a real main window: the figures and both statistics grids of
// a scheme, the filler of unused formats, grids that follow the main window's panels from one
// display to the next, the texts in another language, printing the summary, closing, the main
// window feeding it, and the state file.
#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/main/MainWindow.h"
#include "ui/info/SchemeInfoWindow.h"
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
  QCOMPARE(form_->size(), QSize(300, 250));
  QCOMPARE(form_->minimumSize(), QSize(300, 250));
  QVERIFY(form_->windowFlags() & Qt::WindowStaysOnTopHint);
  QCOMPARE(form_->windowTitle(), QString("Main Scheme info"));
  QCOMPARE(form_->sheetCountCaption->text(), QString("Quantity of Sheets"));
  QCOMPARE(form_->offcutsCaption->text(), QString("Off-cuts"));
  QCOMPARE(form_->inputTable->width(), 145);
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
  // 300 X 300 of 1000 X 1000 is used: 91% off-cuts.
  QCOMPARE(form_->offcutsLabel->text(), QString("91%"));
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
  QCOMPARE(form_->sheetCountCaption->text(), tr("Quantity of Sheets"));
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
  form_->inputTable->setColumnWidth(0, 123);
  form_->outputTable->setColumnWidth(4, 77);
  form_->resize(420, 310);
  form_.reset();
  SchemeInfoWindow again(main_.get(), main_.get());
  QCOMPARE(again.inputTable->columnWidth(0), 123);
  QCOMPARE(again.outputTable->columnWidth(4), 77);
  QCOMPARE(again.size(), QSize(420, 310));
}

QTEST_MAIN(SchemeInfoWindowTest)
#include "SchemeInfoWindowTest.moc"
