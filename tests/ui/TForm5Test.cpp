// The scheme information window with a real main window: the figures and both statistics grids of
// a scheme, the filler of unused formats, grids that follow the main window's panels from one
// display to the next, the texts in another language, printing the summary, closing, the main
// window feeding it, and the state file.
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/ConfigFolder.h"
#include "ui/FormatEdit.h"
#include "ui/SchemePrinter.h"
#include "ui/ScriptedDialogs.h"
#include "ui/TForm1.h"
#include "ui/TForm5.h"
#include "ui/WindowTestSupport.h"

namespace {

// Checks the scheme information window against a live main window. The grid tests describe sheets
// with SheetEntry, whose references point at the format models of the main window's panels, hand
// the description to ShowScheme, and compare the labels and the cell texts that Rows and Headers
// read back. Rows come from the panels present at that moment and used figures from the scheme, so
// a panel must be added or removed before the ShowScheme call that is to reflect it. Both windows
// are built anew for every test.
ObjectReference ReferenceOf(const FormatEdit* panel) {
  return ReferenceTo(static_cast<const FormatSource*>(&panel->Model()));
}

// One sheet entry of input, cut count times, with the pieces in a row from the top-left corner:
// each piece's record is followed by the next piece as its side rest; every lower rest is empty.
//   +----+----+----+
//   | p0 | p1 | .. |
//   +----+----+----+
//   |              |
ShortPaperDescription SheetEntry(const FormatEdit* input, std::int32_t count, const std::vector<const FormatEdit*>& pieces) {
  ShortPaperDescription sheet;
  sheet.Format = ReferenceOf(input);
  sheet.Count = count;
  for (const FormatEdit* piece : pieces) sheet.push_back(OneCutDescription(ReferenceOf(piece), false, false));
  sheet.push_back(OneCutDescription());  // the last piece has no side rest
  // The empty lower rests close the pieces from the last one back to the first. Two pieces give
  // five records: p0, p1, the empty side rest of p1, the lower rest of p1, the lower rest of p0.
  // In general n pieces need 2n + 1 records.
  for (std::size_t lower = 0; lower < pieces.size(); ++lower) sheet.push_back(OneCutDescription());
  // An uncut sheet is two empty records, this one and the one pushed before the loop.
  if (pieces.empty()) sheet.push_back(OneCutDescription());
  return sheet;
}

// The texts of a grid's rows.
QList<QStringList> Rows(const QTableWidget& grid) {
  QList<QStringList> rows;
  for (int row = 0; row < grid.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < grid.columnCount(); ++column) {
      // QTableWidget gives a null item for a cell that was never filled. It is read as an empty
      // text, so every row has columnCount() entries and an unset cell compares equal to a blank
      // one.
      const QTableWidgetItem* item = grid.item(row, column);
      cells << (item != nullptr ? item->text() : QString());
    }
    rows << cells;
  }
  return rows;
}

// Every column must have a header item, because the pointer is used without a null check.
QStringList Headers(const QTableWidget& grid) {
  QStringList headers;
  for (int column = 0; column < grid.columnCount(); ++column) headers << grid.horizontalHeaderItem(column)->text();
  return headers;
}

}  // namespace

// Qt Test runs the slots on one object of this class, with init before and cleanup after each
// test, so whatever a test leaves in the members has to be renewed there.
class TForm5Test : public QObject {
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
  // The new panel goes to the end of its list, behind board_ or square_, so its format takes the
  // second row of the grid.
  FormatEdit* AddInputPanel(const InFormat& format) { return AddPanel(*main_, TForm1::FormatKind::Input, format); }
  FormatEdit* AddOutputPanel(const OutFormat& format) { return AddPanel(*main_, TForm1::FormatKind::Output, format); }
  void RemovePanel(FormatEdit* panel);

  // Declared in order of dependence: the scoped object refers to dialogs_, and form_ is built on
  // main_. Destruction in reverse order then takes each user down before what it uses.
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TForm5> form_;
  // The main window's first panels, loaded with a 1000 X 1000 sheet (10 on hand) and a 300 X 300
  // piece (8 wanted).
  FormatEdit* board_ = nullptr;
  FormatEdit* square_ = nullptr;
};

void TForm5Test::init() {
  // A fresh script drops the messages and answers of the previous test. It is installed before
  // either window exists, so a dialog raised while they are built is caught too.
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  main_ = std::make_unique<TForm1>();
  form_ = std::make_unique<TForm5>(main_.get());
  board_ = main_->InputPanels().front();
  board_->LoadFormat(InFormat(GeneralFormat({1000, 1000}, 10, true, nullptr), 0));
  square_ = main_->OutputPanels().front();
  // Minimum, norm and maximum are all 8, which the quantity column shows as a single "8" instead
  // of a range.
  square_->LoadFormat(OutFormat(GeneralFormat({300, 300}, 8, true, nullptr), 8, 8, true));
  form_->show();
}

void TForm5Test::cleanup() {
  // The information window goes before the main window it was given, and the scripted dialogs go
  // last. The state file is removed only after the window is gone; otherwise stored widths and
  // sizes would reach the next test, and StartsWithItsDesign would fail.
  form_.reset();
  main_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
  QFile::remove(QString::fromStdString(ConfigFilePath("sif.kvq", false)));
}

// Removes a panel the way its popup menu does: the entry's handler acts on PopupOwner, so that has
// to be set first. board_ and square_ are not cleared here, so a test that removes one of them
// must not use the pointer again.
void TForm5Test::RemovePanel(FormatEdit* panel) {
  main_->PopupOwner = panel;
  main_->N11Click();
}

// ---------------------------------------------------------------------------------------------

void TForm5Test::StartsWithItsDesign() {
  QCOMPARE(form_->size(), QSize(300, 250));
  QCOMPARE(form_->minimumSize(), QSize(300, 250));
  QVERIFY(form_->windowFlags() & Qt::WindowStaysOnTopHint);
  QCOMPARE(form_->windowTitle(), QString("Main Scheme info"));
  QCOMPARE(form_->Label2->text(), QString("Quantity of Sheets"));
  QCOMPARE(form_->Label1->text(), QString("Off-cuts"));
  QCOMPARE(form_->StringGrid1->width(), 145);
  for (QTableWidget* grid : {form_->StringGrid1, form_->StringGrid2}) {
    QCOMPARE(grid->columnCount(), 5);
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(grid->showGrid());
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  }
  QCOMPARE(Headers(*form_->StringGrid1),
           (QStringList{"Input format", "Quantity", "Used quantity", "Used format", "Off-cuts"}));
  QCOMPARE(Headers(*form_->StringGrid2),
           (QStringList{"Output format", "Rotate", "Quantity", "Cuted quantity", "Off-cuts"}));
  QCOMPARE(form_->Button1->text(), QString("Print"));
  QVERIFY(!form_->Button1->isEnabled());  // no printing object
  QCOMPARE(form_->Button2->text(), QString("Close window"));
  QVERIFY(form_->ShownScheme().empty());
}

void TForm5Test::OneSheetEntryCutFourTimes() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 4, {square_}));
  form_->ShowScheme("Generated Scheme info", scheme);
  QCOMPARE(form_->windowTitle(), QString("Generated Scheme info"));
  QVERIFY(form_->ShownScheme() == scheme);
  // Counts the entries of the scheme, not the copies: one entry cut four times is still 1.
  QCOMPARE(form_->Label3->text(), QString("1"));
  // 300 X 300 of 1000 X 1000 is used: 91% off-cuts.
  QCOMPARE(form_->Label4->text(), QString("91%"));
  // The area row multiplies each quantity by the format's area: 10 and 4 sheets of 1000000 give
  // 10e+6 and 4e+6.
  QCOMPARE(Rows(*form_->StringGrid1), (QList<QStringList>{{"1000 X 1000", "10", "4", "300 X 300", "91 - 91%"},
                                                          {"Area", "10e+6", "4e+6", "", ""}}));
  // Four sheets with one piece each give 4 cut pieces. The areas are 8 * 90000 = 720000 wanted and
  // 4 * 90000 = 360000 cut.
  QCOMPARE(Rows(*form_->StringGrid2), (QList<QStringList>{{"300 X 300", "yes", "8", "4", "91 - 91%"},
                                                          {"Area", "", "720000", "360000", ""}}));
}

void TForm5Test::FewerFormatsLeaveNothingBehind() {
  FormatEdit* narrow = AddInputPanel(InFormat(GeneralFormat({600, 2000}, 3, true, nullptr), 0));
  // Minimum 1, norm 2 and maximum 3 differ, so the quantity cell reads "1-2-3"; the final false
  // makes the rotate cell "no".
  FormatEdit* strip = AddOutputPanel(OutFormat(GeneralFormat({100, 500}, 2, true, nullptr), 1, 3, false));
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  scheme.push_back(SheetEntry(narrow, 2, {strip, square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  QCOMPARE(form_->Label3->text(), QString("2"));
  QCOMPARE(form_->StringGrid1->rowCount(), 3);
  // The strip lies only on the narrow sheet, so both ends of its range are that sheet's off-cuts:
  // 50000 + 90000 = 140000 of 1200000 is used, about 11.67%, which leaves 88.33%.
  QCOMPARE(Rows(*form_->StringGrid2)[1], (QStringList{"100 X 500", "no", "1-2-3", "2", "88.33 - 88.33%"}));

  // The second formats go; the same scheme shown again lists only the first ones.
  RemovePanel(narrow);
  RemovePanel(strip);
  ShortSchemeDescription smaller;
  // Built anew, because the first description still refers to the models of the two removed
  // panels.
  smaller.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Main Scheme info", smaller);
  QCOMPARE(Rows(*form_->StringGrid1), (QList<QStringList>{{"1000 X 1000", "10", "1", "300 X 300", "91 - 91%"},
                                                          {"Area", "10e+6", "1000000", "", ""}}));
  QCOMPARE(Rows(*form_->StringGrid2), (QList<QStringList>{{"300 X 300", "yes", "8", "1", "91 - 91%"},
                                                          {"Area", "", "720000", "90000", ""}}));
}

void TForm5Test::PanelAddedAfterTheSchemeIsListedAsUnused() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 2, {square_, square_}));
  AddInputPanel(InFormat(GeneralFormat({500, 500}, 3, true, nullptr), 5));
  AddOutputPanel(OutFormat(GeneralFormat({100, 100}, 2, true, nullptr), 2, 2, true));
  form_->ShowScheme("Main Scheme info", scheme);
  // Two squares side by side take up 600 X 300, or 180000 of 1000000, hence 82%. The unused format
  // still counts in the area on hand: 10 * 1000000 + 3 * 250000 = 10.75e+6. Its edge trim of 5 is
  // not taken off.
  QCOMPARE(Rows(*form_->StringGrid1), (QList<QStringList>{{"1000 X 1000", "10", "2", "600 X 300", "82 - 82%"},
                                                          {"500 X 500", "3", "0", "---", "---"},
                                                          {"Area", "10.75e+6", "2e+6", "", ""}}));
  // Two sheets with two squares each give 4. The unused piece adds 2 * 10000 to the wanted area,
  // making 740000, and nothing to the cut area.
  QCOMPARE(Rows(*form_->StringGrid2), (QList<QStringList>{{"300 X 300", "yes", "8", "4", "82 - 82%"},
                                                          {"100 X 100", "yes", "2", "0", "---"},
                                                          {"Area", "", "740000", "360000", ""}}));
}

void TForm5Test::WithoutFormatsEachGridKeepsOneEmptyRow() {
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  // One row for the format and one for the area; the area row goes too once no format is left.
  QCOMPARE(form_->StringGrid1->rowCount(), 2);
  RemovePanel(board_);
  RemovePanel(square_);
  form_->ShowScheme("Main Scheme info", ShortSchemeDescription());
  const QList<QStringList> empty_row{{"", "", "", "", ""}};
  QCOMPARE(Rows(*form_->StringGrid1), empty_row);
  QCOMPARE(Rows(*form_->StringGrid2), empty_row);
  QCOMPARE(form_->Label3->text(), QString("0"));
  // With no sheets nothing is used, and the off-cuts read 100% rather than the result of a
  // division by zero.
  QCOMPARE(form_->Label4->text(), QString("100%"));
}

void TForm5Test::PieceOfADeletedPanelIsNotListed() {
  FormatEdit* other = AddOutputPanel(OutFormat(GeneralFormat({100, 100}, 5, true, nullptr), 5, 5, true));
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme("Main Scheme info", scheme);
  // Two formats and the area row: the second format is listed although the scheme does not use it.
  QCOMPARE(form_->StringGrid2->rowCount(), 3);
  // The scheme keeps naming square_'s model only while the panel lives; with the panel gone the
  // grids follow the panels that are left.
  RemovePanel(square_);
  ShortSchemeDescription without;
  without.push_back(SheetEntry(board_, 1, {other}));
  form_->ShowScheme("Main Scheme info", without);
  QCOMPARE(Rows(*form_->StringGrid2), (QList<QStringList>{{"100 X 100", "yes", "5", "1", "99 - 99%"},
                                                          {"Area", "", "50000", "10000", ""}}));
}

void TForm5Test::LanguageChangeRenewsTheTexts() {
  form_->ShowScheme("Generated Scheme info", ShortSchemeDescription());
  Languages().SetLanguage("Ukrainian");
  const auto tr = [](const char* key) { return QString::fromStdString(Translate(key)); };
  // Guards the comparisons below: if the table had no translation, tr would return the key and
  // they would pass without any change of language.
  QVERIFY(tr("Used quantity") != "Used quantity");
  // The language change puts the main scheme's title back, even though the window was showing a
  // generated scheme.
  QCOMPARE(form_->windowTitle(), tr("Main Scheme info"));
  QCOMPARE(form_->Label2->text(), tr("Quantity of Sheets"));
  QCOMPARE(form_->Button2->text(), tr("Close window"));
  QCOMPARE(Headers(*form_->StringGrid1), (QStringList{tr("Input format"), tr("Quantity"), tr("Used quantity"),
                                                      tr("Used format"), tr("Off-cuts")}));
  QCOMPARE(Headers(*form_->StringGrid2)[3], tr("Cuted quantity"));
  // The cells are written in the language of the next display.
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  form_->ShowScheme(tr("Main Scheme info"), scheme);
  QCOMPARE(form_->StringGrid2->item(0, 1)->text(), tr("yes"));
  QCOMPARE(form_->StringGrid1->item(1, 0)->text(), tr("Area"));
}

void TForm5Test::PrintPrintsTheSummaryOfTheSchemeShown() {
  RecordingPrinter printer;
  form_->SetPrinting(&printer);
  QVERIFY(form_->Button1->isEnabled());
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 1, {square_}));
  scheme.push_back(SheetEntry(board_, 3, {}));
  form_->ShowScheme("Main Scheme info", scheme);
  QTest::mouseClick(form_->Button1, Qt::LeftButton);
  // The 2 is the number of entries in the scheme, not the 1 + 3 sheets they stand for.
  QCOMPARE(printer.calls, (QStringList{"Begin", "Summary 2", "End"}));
  printer.calls.clear();
  // When BeginPrinting returns false, neither the summary nor EndPrinting may follow.
  printer.accept = false;
  form_->Button1Click();
  QCOMPARE(printer.calls, QStringList{"Begin"});
  form_->SetPrinting(nullptr);
  QVERIFY(!form_->Button1->isEnabled());
}

void TForm5Test::CloseWindowHidesIt() {
  main_->SetInformationWindow(form_.get());
  // init has already shown the window, so it is hidden first to let the menu entry bring it up.
  form_->hide();
  main_->N29->trigger();  // Windows | Scheme Info
  QVERIFY(form_->isVisible());
  QVERIFY(main_->N29->isChecked());
  QTest::mouseClick(form_->Button2, Qt::LeftButton);
  QVERIFY(!form_->isVisible());
  // Closing by the window's own button must also clear the check mark of the menu entry.
  QVERIFY(!main_->N29->isChecked());
}

void TForm5Test::MainWindowFeedsItsScheme() {
  main_->SetInformationWindow(form_.get());
  ShortSchemeDescription scheme;
  scheme.push_back(SheetEntry(board_, 2, {square_}));
  main_->LoadMainScheme(scheme, true);
  main_->SetModified(true);
  QCOMPARE(form_->windowTitle(), QString("Main Scheme info"));
  QVERIFY(form_->ShownScheme() == scheme);
  QCOMPARE(form_->StringGrid1->item(0, 2)->text(), QString("2"));
  // Hidden, it is not fed.
  form_->hide();
  // The count is compared because feeding the same scheme again would leave the same texts in the
  // grids.
  const int shown = form_->ShowCount();
  main_->SetModified(false);
  QCOMPARE(form_->ShowCount(), shown);
}

void TForm5Test::StateFileKeepsTheColumnWidths() {
  form_->StringGrid1->setColumnWidth(0, 123);
  form_->StringGrid2->setColumnWidth(4, 77);
  form_->resize(420, 310);
  // The first window is destroyed before the second is built, so the values can reach the new one
  // only through the stored state. The new size lies above the 300 X 250 minimum and so is not
  // clamped.
  form_.reset();
  TForm5 again(main_.get());
  QCOMPARE(again.StringGrid1->columnWidth(0), 123);
  QCOMPARE(again.StringGrid2->columnWidth(4), 77);
  QCOMPARE(again.size(), QSize(420, 310));
}

QTEST_MAIN(TForm5Test)
#include "TForm5Test.moc"
