// The scheme generator window with a real main window: runs in both modes on the search thread,
// stopping and the single finish, closing and destroying during a run, the settings' checks, the
// result panels and their sheets, the context menu's hand-over to the main scheme and to printing,
// the information window following the selection, and the state file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "search/SchemeSearch.h"
#include "ui/common/ConfigFolder.h"
#include "ui/formats/FormatPanel.h"
#include "ui/formats/FormatList.h"
#include "ui/common/RealNumberText.h"
#include "ui/generator/ResultList.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/main/MainWindow.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/generator/FoundSheetPanel.h"
#include "ui/WindowTestSupport.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;

// Runs are given this much time; a run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 30000;

}  // namespace

class GeneratorWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void StartsWithItsDesignAndTexts();
  void StopIfFoundEndsTheRunByItself();
  void UsersStopKeepsTheResultsFound();
  void LateCompletionAfterTheUsersFinishIsIgnored();
  void MainWindowCommandDuringARunStopsIt();
  void ClosingDuringARunWaitsForTheResults();
  void DestroyingDuringARunStopsAndWaits();
  void SheetModeShowsTheSheetsBestFirst();
  void SheetModeWithNothingWantedSaysSo();
  void BadSettingsStartNothing_data();
  void BadSettingsStartNothing();
  void SheetModeWithoutAnInputFormatStartsNothing();
  void EditChecksShowTheirMessage();
  void RealNumbersFollowTheSeparator();
  void LanguageChangeDuringARunResetsBothCaptions();
  void ResultPanelsAreStackedAndSelectionScrolls();
  void UseFullQuantityAndNonselectedOutputsShapeTheRunsFormats();
  void FormatChangesDuringARunOutdateItsResults();
  void InputComboFollowsTheMainWindow();
  void DroppedResultsAreExplained();
  void GenerateSheetsOfANewPanelUsesThatPanel();
  void SetAsMainSchemeAsksBeforeReplacing();
  void AddToMainSchemeAppendsSchemesAndSheets();
  void PrintHandsTheChosenPanelToThePrinter();
  void InformationWindowFollowsTheSelection();
  void StateFileKeepsTheSettings();

 private:
  // Two kinds of sheet and two pieces: schemes need two sheets, so several different ones exist.
  void FillDocument();
  // Starts a run in the given mode with the settings of the edits and boxes; verifies it runs.
  void Start(bool scheme_mode);
  // Waits for the run to be finished.
  void WaitForFinish();
  FormatPanel* AddInputPanel(const InFormat& format) { return AddPanel(*main_, MainWindow::FormatKind::Input, format); }
  FormatPanel* AddOutputPanel(const OutFormat& format) { return AddPanel(*main_, MainWindow::FormatKind::Output, format); }

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SchemeInfoWindow> information_;
  std::unique_ptr<GeneratorWindow> form_;
};

void GeneratorWindowTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  main_ = std::make_unique<MainWindow>();
  information_ = std::make_unique<SchemeInfoWindow>(main_.get(), main_.get());
  form_ = std::make_unique<GeneratorWindow>(main_.get());
  main_->SetGeneratorWindow(form_.get());
  main_->SetInformationWindow(information_.get());
  form_->SetFormats(main_.get());
  form_->SetInformationWindow(information_.get());
  form_->SetSeedForTests(20240607);
  main_->show();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void GeneratorWindowTest::cleanup() {
  form_.reset();
  information_.reset();
  main_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
  // The state file of one test must not set up the next.
  QFile::remove(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
}

void GeneratorWindowTest::FillDocument() {
  main_->InputPanels().front()->LoadFormat(SheetFormat(1000, 1000, 5));
  AddInputPanel(SheetFormat(800, 1200, 5));
  main_->OutputPanels().front()->LoadFormat(PieceFormat(300, 300, 4));
  AddOutputPanel(PieceFormat(200, 450, 6));
  form_->RefreshInputCombo();
  // Every finished scheme or sheet qualifies.
  form_->maxOffcutsEdit->setText("100");
}

void GeneratorWindowTest::Start(bool scheme_mode) {
  form_->onGenerateClick(scheme_mode ? form_->generateSchemesButton : form_->generateSheetsButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);
  QVERIFY(form_->Search() != nullptr);
  QCOMPARE((scheme_mode ? form_->generateSchemesButton : form_->generateSheetsButton)->text(), QString("Stop"));
  QVERIFY(!(scheme_mode ? form_->generateSheetsButton : form_->generateSchemesButton)->isEnabled());
  QVERIFY(form_->progressTimer->isActive());
}

void GeneratorWindowTest::WaitForFinish() { QTRY_COMPARE_WITH_TIMEOUT(form_->RunState(), GeneratorWindow::kIdle, kRunTimeout); }

// ---------------------------------------------------------------------------------------------

void GeneratorWindowTest::StartsWithItsDesignAndTexts() {
  QCOMPARE(form_->size(), QSize(608, 600));
  QCOMPARE(form_->minimumSize(), QSize(500, 500));
  QVERIFY(form_->windowFlags() & Qt::WindowStaysOnTopHint);
  QCOMPARE(form_->windowTitle(), QString("Scheme Generator"));
  QCOMPARE(form_->resultCountEdit->text(), QString("1"));
  QCOMPARE(form_->maxOffcutsEdit->text(), QString("10"));
  QVERIFY(form_->useFullQuantityCheck->isChecked());
  QVERIFY(form_->stopIfFoundCheck->isChecked());
  QVERIFY(!form_->useUnselectedInputCheck->isChecked());
  QVERIFY(!form_->postProcessCheck->isChecked());
  QVERIFY(!form_->useUnselectedOutputCheck->isChecked());
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));
  QCOMPARE(form_->generateSheetsButton->text(), QString("Generate Sheets"));
  QCOMPARE(form_->resultCountLabel->text(), QString("Number of schemes"));
  QCOMPARE(form_->maxOffcutsLabel->text(), QString("Maximal off-cuts(%)"));
  QCOMPARE(form_->progressTimer->interval(), 200);
  QVERIFY(!form_->progressTimer->isActive());
  QCOMPARE(form_->schemeOptionsGroup->width(), form_->width() / 2);
  QCOMPARE(form_->resultCountRow->width(), form_->schemeOptionsGroup->width() - 4);
  QCOMPARE(form_->schemeResultsList->width(), 210);
  // The menu: setAsMainSchemeAction, addToMainSchemeAction, a separator resultMenuSeparator, printResultAction; no printing object yet.
  const QList<QAction*> items = form_->resultMenu->actions();
  QCOMPARE(items.size(), 4);
  QVERIFY(items[2]->isSeparator());
  QCOMPARE(form_->setAsMainSchemeAction->text(), QString("Set as main Scheme"));
  QCOMPARE(form_->addToMainSchemeAction->text(), QString("Add to main Scheme"));
  QCOMPARE(form_->printResultAction->text(), QString("Print"));
  QVERIFY(!form_->printResultAction->isEnabled());
  for (QLabel* panel : form_->StatusPanels()) QVERIFY(panel->text().isEmpty());
  // The input box lists the main window's one empty input panel.
  QCOMPARE(form_->inputFormatBox->count(), 1);
}

void GeneratorWindowTest::StopIfFoundEndsTheRunByItself() {
  FillDocument();
  QSignalSpy finished(form_.get(), &GeneratorWindow::RunFinished);
  Start(true);
  WaitForFinish();
  QCOMPARE(finished.count(), 1);
  QCOMPARE(form_->Results().size(), std::size_t{1});
  QCOMPARE(form_->SelectedScheme(), form_->Results().front());
  QVERIFY(form_->SelectedScheme()->Selected());
  QVERIFY(form_->Search() == nullptr);
  QVERIFY(!form_->progressTimer->isActive());
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));
  QVERIFY(form_->generateSchemesButton->isEnabled());
  QVERIFY(form_->generateSheetsButton->isEnabled());
  QVERIFY(form_->StatusPanels()[0]->text().startsWith("Analyzed: "));
  QCOMPARE(form_->StatusPanels()[1]->text(), QString("Found: 1"));
  QVERIFY(form_->StatusPanels()[2]->text().startsWith("Off-cuts: "));
  QVERIFY(form_->StatusPanels()[3]->text().isEmpty());
  // The found scheme cuts every piece from the run's formats.
  const ShortSchemeDescription found = form_->Results().front()->Describe();
  ObjectsCountMap pieces = found.PieceTotals();
  QCOMPARE(pieces[ReferenceTo(static_cast<const FormatSource*>(&main_->OutputPanels()[0]->Model()))], 4);
  QCOMPARE(pieces[ReferenceTo(static_cast<const FormatSource*>(&main_->OutputPanels()[1]->Model()))], 6);
}

void GeneratorWindowTest::UsersStopKeepsTheResultsFound() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  form_->resultCountEdit->setText("3");
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->FoundCount() >= 2, kRunTimeout);
  form_->onGenerateClick(form_->generateSchemesButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  QVERIFY(!form_->generateSchemesButton->isEnabled());
  QVERIFY(!form_->generateSheetsButton->isEnabled());
  // A second click cannot come from the disabled buttons; a command in this state waits too.
  WaitForFinish();
  const QString found = form_->StatusPanels()[1]->text();
  QVERIFY(found == "Found: 2" || found == "Found: 3");
  QCOMPARE(QString("Found: %1").arg(form_->Results().size()), found);
  // Best first.
  for (std::size_t index = 1; index < form_->Results().size(); ++index) {
    QVERIFY(form_->Results()[index - 1]->SchemeOf().FillRatio() >= form_->Results()[index]->SchemeOf().FillRatio());
  }
  QCOMPARE(form_->SelectedScheme(), form_->Results().front());
  QVERIFY(form_->generateSchemesButton->isEnabled());
  QVERIFY(form_->generateSheetsButton->isEnabled());
}

void GeneratorWindowTest::LateCompletionAfterTheUsersFinishIsIgnored() {
  FillDocument();
  // A long pause between the end of the loop and the completion, so that the user's click lands
  // in it.
  form_->SetFinishDelayForTests(std::chrono::milliseconds(1500));
  QSignalSpy finished(form_.get(), &GeneratorWindow::RunFinished);
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->Finished(), kRunTimeout);
  QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);
  // The user's click on "Stop" after the search has finished finishes the run at once.
  form_->onGenerateClick(form_->generateSchemesButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(form_->Results().size(), std::size_t{1});
  FoundSchemePanel* shown = form_->Results().front();
  // Destroying the search in the finish waited for its thread, so its completion is posted by
  // now: delivering it must neither finish again nor start a run.
  QCoreApplication::sendPostedEvents();
  QTest::qWait(50);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QVERIFY(form_->Search() == nullptr);
  QCOMPARE(form_->Results().size(), std::size_t{1});
  QCOMPARE(form_->Results().front(), shown);
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));
  QVERIFY(form_->generateSheetsButton->isEnabled());
}

void GeneratorWindowTest::MainWindowCommandDuringARunStopsIt() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  main_->onGenerate();  // Scheme | Generate
  QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);
  QCOMPARE(form_->generateSchemesButton->text(), QString("Stop"));
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->AnalyzedCount() > 0, kRunTimeout);
  // "Generate Sheets" of an input panel names the other button; it still stops the scheme run.
  main_->PopupOwner = main_->InputPanels()[1];
  main_->onGenerateSheets();
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  QCOMPARE(form_->inputFormatBox->currentIndex(), 1);
  // Neither may a command finish the run before the search has ended.
  main_->onGenerate();
  QVERIFY(form_->RunState() != GeneratorWindow::kRunning);
  WaitForFinish();
  QVERIFY(!form_->schemeResultsList->isHidden());  // still the scheme run
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));
  QCOMPARE(form_->generateSheetsButton->text(), QString("Generate Sheets"));
}

void GeneratorWindowTest::ClosingDuringARunWaitsForTheResults() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  Start(true);
  QVERIFY(main_->generatorWindowAction->isChecked());
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->FoundCount() >= 1, kRunTimeout);
  QVERIFY(!form_->close());
  QVERIFY(form_->isVisible());
  QVERIFY(main_->generatorWindowAction->isChecked());  // the item follows the window, which is still shown
  QVERIFY(form_->CloseRequested());
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  QVERIFY(!form_->close());  // asked again while stopping: nothing more happens
  QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kRunTimeout);
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QVERIFY(!form_->Results().empty());
  QVERIFY(!main_->generatorWindowAction->isChecked());
  // Shown again, it no longer wants to close.
  form_->show();
  QVERIFY(!form_->CloseRequested());
  QVERIFY(form_->StatusPanels()[1]->text().isEmpty());
}

void GeneratorWindowTest::DestroyingDuringARunStopsAndWaits() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->AnalyzedCount() > 0, kRunTimeout);
  main_->SetGeneratorWindow(nullptr);
  form_.reset();
  // The completion that the stopped search posted finds no window.
  QCoreApplication::sendPostedEvents();
  QTest::qWait(20);
  // The panels' quantities are untouched by the run.
  QCOMPARE(main_->OutputPanels()[1]->CreateFormat(true)->Quantity, 6);
}

void GeneratorWindowTest::SheetModeShowsTheSheetsBestFirst() {
  FillDocument();
  form_->resultCountEdit->setText("3");
  QVERIFY(form_->SelectInputPanel(main_->InputPanels()[1]));
  information_->show();
  Start(false);
  WaitForFinish();
  QVERIFY(form_->schemeResultsList->isHidden());
  QCOMPARE(form_->Results().size(), std::size_t{1});
  FoundSchemePanel* gathered = form_->Results().front();
  QCOMPARE(form_->SelectedScheme(), gathered);
  QVERIFY(gathered->Selected());
  QCOMPARE(gathered->Sheets().size(), std::size_t{3});
  int previous_bottom = 0;
  long double previous_ratio = 2;
  for (FoundSheetPanel* sheet : gathered->Sheets()) {
    QCOMPARE(sheet->parentWidget(), form_->sheetResultsList->Content());
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->y(), previous_bottom + 15);
    previous_bottom = sheet->y() + sheet->height();
    QVERIFY(sheet->SheetPaper().FillRatio() <= previous_ratio);
    previous_ratio = sheet->SheetPaper().FillRatio();
    // Every sheet is cut from the chosen input format, and has no count of its own.
    QCOMPARE(sheet->SheetPaper().Format->Rect, FormatRectangle(800, 1200));
    QCOMPARE(sheet->SheetPaper().Count, 0);
    QCOMPARE(sheet->height(),
             static_cast<int>(sheet->SheetPaper().AspectRatio() * sheet->width() + FoundSheetPanel::kLabelHeight));
    QCOMPARE(sheet->width(), form_->sheetResultsList->ContentWidth() - 50);
  }
  // With the list hidden the information window keeps the main scheme.
  QCOMPARE(information_->windowTitle(), QString("Main Scheme info"));
  // The buttons are back; the status bar shows no off-cuts marks in sheet mode.
  QCOMPARE(form_->generateSheetsButton->text(), QString("Generate Sheets"));
  QVERIFY(!form_->StatusPanels()[2]->text().contains('*'));
  // A new scheme run brings the list back at the width it had.
  form_->resultCountEdit->setText("1");
  Start(true);
  WaitForFinish();
  QVERIFY(!form_->schemeResultsList->isHidden());
  QTRY_COMPARE(form_->schemeResultsList->width(), 210);
}

void GeneratorWindowTest::SheetModeWithNothingWantedSaysSo() {
  FillDocument();
  // No piece wanted: a run could never cut anything, so none starts and the user is told why.
  main_->OutputPanels()[0]->LoadFormat(PieceFormat(300, 300, 0));
  main_->OutputPanels()[1]->LoadFormat(PieceFormat(200, 450, 0));
  form_->onGenerateClick(form_->generateSheetsButton);
  QCOMPARE(dialogs_.Messages(), QStringList{"The selected output formats have no quantity left."});
  QCOMPARE(dialogs_.shown.front().owner.data(), static_cast<QWidget*>(form_.get()));
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QVERIFY(form_->Results().empty());
  QCOMPARE(form_->generateSheetsButton->text(), QString("Generate Sheets"));
  QVERIFY(form_->StatusPanels()[2]->text().isEmpty());
}

void GeneratorWindowTest::BadSettingsStartNothing_data() {
  QTest::addColumn<QString>("quantity");
  QTest::addColumn<QString>("offcuts");
  QTest::addColumn<QString>("message");
  const QString integer_message = "Incorrect data\nType an integer between 1 and 15";
  const QString real_message = "Incorrect data\nType a real number between 0 and 100";
  QTest::newRow("no results asked") << "0" << "10" << integer_message;
  QTest::newRow("more than the list keeps") << "16" << "10" << integer_message;
  QTest::newRow("not a number") << "2a" << "10" << integer_message;
  QTest::newRow("off-cuts below 0") << "1" << "-1" << real_message;
  QTest::newRow("off-cuts above 100") << "1" << "100.5" << real_message;
  QTest::newRow("other separator") << "1" << "12,5" << real_message;
}

void GeneratorWindowTest::BadSettingsStartNothing() {
  QFETCH(QString, quantity);
  QFETCH(QString, offcuts);
  QFETCH(QString, message);
  FillDocument();
  form_->resultCountEdit->setText(quantity);
  form_->maxOffcutsEdit->setText(offcuts);
  // As a main-window command would start it, with the edit's own check not yet run.
  main_->onGenerate();
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QVERIFY(form_->Search() == nullptr);
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));
  QVERIFY(form_->generateSheetsButton->isEnabled());
  QCOMPARE(dialogs_.Messages(), QStringList{message});
  QCOMPARE(dialogs_.shown.back().caption, QString("Error"));
  QCOMPARE(form_->resultCountEdit->text(), quantity);  // the text stays as typed
  QCOMPARE(form_->maxOffcutsEdit->text(), offcuts);
}

void GeneratorWindowTest::SheetModeWithoutAnInputFormatStartsNothing() {
  FillDocument();
  for (int panels = 2; panels > 0; --panels) {
    main_->PopupOwner = main_->InputPanels().back();
    main_->onDeleteFormat();
  }
  QCOMPARE(form_->inputFormatBox->count(), 0);
  form_->onGenerateClick(form_->generateSheetsButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QCOMPARE(form_->generateSheetsButton->text(), QString("Generate Sheets"));
  QVERIFY(form_->generateSchemesButton->isEnabled());
  QCOMPARE(dialogs_.Messages(), QStringList{"Incorrect data"});
  // Scheme mode does without it: the run ends at once with nothing to cut.
  form_->onGenerateClick(form_->generateSchemesButton);
  WaitForFinish();
  QVERIFY(form_->Results().empty());
  QVERIFY(form_->SelectedScheme() == nullptr);
}

void GeneratorWindowTest::EditChecksShowTheirMessage() {
  struct Case {
    QLineEdit* edit;
    QString text;
    bool accepted;
  };
  const Case cases[] = {
      {form_->resultCountEdit, "1", true},   {form_->resultCountEdit, "15", true},    {form_->resultCountEdit, "+7", true},
      {form_->resultCountEdit, "", false},   {form_->resultCountEdit, " 3", false},   {form_->resultCountEdit, "3.0", false},
      {form_->maxOffcutsEdit, "0", true},   {form_->maxOffcutsEdit, "100", true},   {form_->maxOffcutsEdit, "12.5", true},
      {form_->maxOffcutsEdit, ".5", true},  {form_->maxOffcutsEdit, "", false},     {form_->maxOffcutsEdit, "1e2", false},
      {form_->maxOffcutsEdit, "1.2.3", false}, {form_->maxOffcutsEdit, "-0.1", false},
  };
  for (const Case& test : cases) {
    dialogs_.shown.clear();
    test.edit->setText(test.text);
    const bool accepted = test.edit == form_->resultCountEdit ? form_->onResultCountExit() : form_->onMaxOffcutsExit();
    QVERIFY2(accepted == test.accepted, qPrintable(test.text));
    QCOMPARE(dialogs_.CountOf(Kind::Message), test.accepted ? 0 : 1);
    if (!test.accepted) QCOMPARE(form_->focusWidget(), test.edit);
    QCOMPARE(test.edit->text(), test.text);
  }
  // Leaving the edit runs the check.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  form_->maxOffcutsEdit->setText("10");
  form_->resultCountEdit->setFocus();
  form_->resultCountEdit->setText("99");
  dialogs_.shown.clear();
  form_->maxOffcutsEdit->setFocus(Qt::TabFocusReason);
  QCOMPARE(dialogs_.Messages(), QStringList{"Incorrect data\nType an integer between 1 and 15"});
  QCOMPARE(form_->focusWidget(), form_->resultCountEdit);

  // A click on a start button leaves the edit first: one message, and the click starts nothing.
  for (QPushButton* button : {form_->generateSchemesButton, form_->generateSheetsButton}) {
    dialogs_.shown.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(dialogs_.Messages(), QStringList{"Incorrect data\nType an integer between 1 and 15"});
    QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
    QCOMPARE(form_->focusWidget(), form_->resultCountEdit);
    QVERIFY(!button->isDown());
  }
  // Mended, and with a job to cut, the same click starts the run.
  FillDocument();
  form_->resultCountEdit->setText("1");
  dialogs_.shown.clear();
  QTest::mouseClick(form_->generateSchemesButton, Qt::LeftButton);
  QVERIFY(dialogs_.Messages().isEmpty());
  QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);
  form_->onGenerateClick(form_->generateSchemesButton);  // the user's stop
  WaitForFinish();
}

void GeneratorWindowTest::RealNumbersFollowTheSeparator() {
  double value = -1;
  QVERIFY(ParseRealNumber("12,5", QChar(','), value));
  QCOMPARE(value, 12.5);
  QVERIFY(!ParseRealNumber("12.5", QChar(','), value));
  QVERIFY(ParseRealNumber("-3", QChar(','), value));
  QCOMPARE(value, -3.0);
  QVERIFY(ParseRealNumber("7.", QChar('.'), value));
  QCOMPARE(value, 7.0);
  QVERIFY(!ParseRealNumber("-", QChar('.'), value));
  QVERIFY(!ParseRealNumber(".", QChar('.'), value));
  QVERIFY(!ParseRealNumber("1 000", QChar('.'), value));
  QCOMPARE(value, 7.0);  // untouched by a refused text

  // What the program writes with the system's separator reads back by the same rule.
  const char saved = DecimalSeparator();
  const QLocale saved_locale;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  UseSystemDecimalSeparator();
  QCOMPARE(DecimalSeparator(), ',');
  QVERIFY(ParseRealNumber(QString::fromStdString(OffcutsPercentText(0.87654L)), value));
  QCOMPARE(value, 12.35);
  QLocale::setDefault(saved_locale);
  SetDecimalSeparator(saved);
}

void GeneratorWindowTest::LanguageChangeDuringARunResetsBothCaptions() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  Start(true);
  Languages().SetLanguage("Russian");
  const QString generate_schemes = QString::fromStdString(Translate("Generate Schemes"));
  const QString generate_sheets = QString::fromStdString(Translate("Generate Sheets"));
  QVERIFY(generate_schemes != "Generate Schemes");
  QCOMPARE(form_->generateSchemesButton->text(), generate_schemes);
  QCOMPARE(form_->generateSheetsButton->text(), generate_sheets);
  // The start button still stops the run.
  QVERIFY(form_->generateSchemesButton->isEnabled());
  QTest::mouseClick(form_->generateSchemesButton, Qt::LeftButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  WaitForFinish();
  // The finish puts back the caption saved at the start.
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));
  QCOMPARE(form_->generateSheetsButton->text(), generate_sheets);
}

void GeneratorWindowTest::ResultPanelsAreStackedAndSelectionScrolls() {
  FillDocument();
  AddInputPanel(SheetFormat(1100, 900, 5));
  form_->resultCountEdit->setText("4");
  Start(true);
  WaitForFinish();
  const FoundSchemePanels& results = form_->Results();
  QCOMPARE(results.size(), std::size_t{4});
  int y = 15;
  for (FoundSchemePanel* panel : results) {
    QCOMPARE(panel->x(), 15);
    QCOMPARE(panel->y(), y);
    QCOMPARE(panel->width(), form_->schemeResultsList->ContentWidth() - 50);
    QCOMPARE(panel->height(), panel->width());
    QCOMPARE(panel->Sheets().size(), panel->SchemeOf().Papers.size());
    y += panel->height() + 15;
  }
  QCOMPARE(results[0]->Colour(), QColor(207, 255, 207));
  QCOMPARE(results[1]->Colour(), QColor(175, 223, 175));
  // The four squares do not fit: selecting the last scrolls its bottom into view.
  QCOMPARE(form_->schemeResultsList->Position(), 0);
  const int visible = form_->schemeResultsList->viewport()->height();
  QVERIFY(results[3]->y() + results[3]->height() > visible);
  form_->SelectScheme(results[3]);
  QCOMPARE(results[3]->y() + results[3]->height() - form_->schemeResultsList->Position(), visible);
  QCOMPARE(results[0]->Colour(), QColor(175, 223, 175));
  QCOMPARE(results[3]->Colour(), QColor(207, 255, 207));
  // Only the selected scheme's sheets are in the sheets box.
  for (FoundSheetPanel* sheet : results[0]->Sheets()) QVERIFY(!sheet->isVisible());
  for (FoundSheetPanel* sheet : results[3]->Sheets()) QCOMPARE(sheet->parentWidget(), form_->sheetResultsList->Content());
  // Back to the first: it lies above the visible part, so the box scrolls up to its top edge.
  form_->SelectScheme(results[0]);
  QCOMPARE(form_->schemeResultsList->Position(), results[0]->y());
  // Pressing the mouse on a panel selects it.
  QTest::mousePress(results[1], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QCOMPARE(form_->SelectedScheme(), results[1]);
  QTest::mouseRelease(results[1], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // Moving the splitter widens the squares; a wider window widens the option boxes.
  const int old_width = results[0]->width();
  form_->resultsSplitter->setSizes({300, form_->resultsSplitter->width() - 300});
  QTRY_VERIFY(results[0]->width() > old_width);
  QCOMPARE(results[0]->width(), form_->schemeResultsList->ContentWidth() - 50);
  QCOMPARE(results[1]->y(), results[0]->y() + results[0]->height() + 15);
  form_->resize(800, 600);
  QTRY_COMPARE(form_->schemeOptionsGroup->width(), 400);
  QCOMPARE(form_->resultCountRow->width(), 396);
}

void GeneratorWindowTest::UseFullQuantityAndNonselectedOutputsShapeTheRunsFormats() {
  FillDocument();
  main_->InputPanels()[0]->ConsumeQuantity(2);  // 3 of 5 sheets remain
  main_->OutputPanels()[1]->LoadFormat(OutFormat(GeneralFormat({200, 450}, 6, false, nullptr), 4, 8, true));
  struct Case {
    bool use_full_quantity;
    bool use_nonselected_outputs;
    std::int32_t sheets;
    std::int32_t nonselected_minimum;
  };
  const Case cases[] = {{true, false, 5, 4}, {false, false, 3, 4}, {false, true, 3, 0}};
  for (const Case& test : cases) {
    form_->useFullQuantityCheck->setChecked(test.use_full_quantity);
    form_->useUnselectedOutputCheck->setChecked(test.use_nonselected_outputs);
    Start(true);
    WaitForFinish();
    // The run's formats stay until the next start; the search has given back all it took.
    const FormatVector& inputs = form_->RunInputFormats();
    const FormatVector& outputs = form_->RunOutputFormats();
    QCOMPARE(inputs.size(), std::size_t{2});
    QCOMPARE(outputs.size(), std::size_t{2});
    QCOMPARE(inputs[0]->Quantity, test.sheets);
    QCOMPARE(inputs[0]->Source, static_cast<const FormatSource*>(&main_->InputPanels()[0]->Model()));
    QCOMPARE(static_cast<const OutFormat*>(outputs[1])->MinQuantity, test.nonselected_minimum);
    QCOMPARE(static_cast<const OutFormat*>(outputs[1])->MaxQuantity, 8);
    QCOMPARE(static_cast<const OutFormat*>(outputs[0])->MinQuantity, 4);  // selected: kept
  }
}

void GeneratorWindowTest::FormatChangesDuringARunOutdateItsResults() {
  // Results cut from formats that changed, or from a panel that is gone, cannot be shown.
  const std::function<void()> changes[] = {
      [this] {
        main_->PopupOwner = main_->OutputPanels()[1];
        main_->onDeleteFormat();
      },
      [this] {
        FormatPanel* piece = main_->OutputPanels()[0];
        TypeInto(piece->WidthEdit(), "900");
        QCOMPARE(piece->Model().Rect.Width, 900);
      },
  };
  for (const auto& change : changes) {
    FillDocument();
    form_->stopIfFoundCheck->setChecked(false);
    Start(true);
    QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->FoundCount() >= 1, kRunTimeout);
    change();
    QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);  // the search goes on with its own formats
    form_->onGenerateClick(form_->generateSchemesButton);
    WaitForFinish();
    QVERIFY(form_->StatusPanels()[1]->text() != "Found: 0");
    QVERIFY(form_->Results().empty());
    QVERIFY(form_->SelectedScheme() == nullptr);
  }
  // The next run shows what it finds.
  form_->stopIfFoundCheck->setChecked(true);
  Start(true);
  WaitForFinish();
  QCOMPARE(form_->Results().size(), std::size_t{1});
}

void GeneratorWindowTest::InputComboFollowsTheMainWindow() {
  FillDocument();
  QCOMPARE(form_->inputFormatBox->count(), 2);
  QCOMPARE(form_->inputFormatBox->itemText(0), QString("1000 X 1000"));
  QCOMPARE(form_->inputFormatBox->itemText(1), QString("800 X 1200"));
  QVERIFY(form_->SelectInputPanel(main_->InputPanels()[1]));
  QCOMPARE(form_->inputFormatBox->currentIndex(), 1);
  // A new panel before it: the chosen panel stays chosen at its new place.
  main_->PopupOwner = main_->InputPanels()[0];
  main_->onInsertFormat(main_->insertBeforeAction);  // Insert before: code 1 never comes, so refresh as activation does
  form_->RefreshInputCombo();
  QCOMPARE(form_->inputFormatBox->count(), 3);
  QCOMPARE(form_->inputFormatBox->currentIndex(), 2);
  // Deleting the chosen panel (code 2) renews the box; the first item is chosen then.
  main_->PopupOwner = main_->InputPanels()[2];
  main_->onDeleteFormat();
  QCOMPARE(form_->inputFormatBox->count(), 2);
  QCOMPARE(form_->inputFormatBox->currentIndex(), 0);
  QVERIFY(!form_->SelectInputPanel(nullptr));
  QCOMPARE(form_->inputFormatBox->currentIndex(), 0);
  // Without a main window the box is not renewed.
  form_->SetFormats(nullptr);
  form_->ClearResults();
  QCOMPARE(form_->inputFormatBox->count(), 2);
}

void GeneratorWindowTest::DroppedResultsAreExplained() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->FoundCount() > 0, kRunTimeout);
  form_->ClearResults();  // the main window's formats changed during the run
  form_->onGenerateClick(form_->generateSchemesButton);  // the user's stop
  WaitForFinish();
  QVERIFY(form_->Results().empty());
  QCOMPARE(form_->StatusPanels()[2]->text(), QString("The results were dropped because the formats changed"));
}

void GeneratorWindowTest::GenerateSheetsOfANewPanelUsesThatPanel() {
  FillDocument();
  // "Add" on the input list makes a panel without renewing the generator's box.
  main_->PopupOwner = main_->inputList;
  main_->onInsertFormat(main_->addFormatAction);
  FormatPanel* added = main_->InputPanels().back();
  added->LoadFormat(SheetFormat(700, 900, 2));
  QCOMPARE(form_->inputFormatBox->count(), 2);
  main_->PopupOwner = added;
  main_->onGenerateSheets();  // "Generate Sheets" of that panel
  QCOMPARE(form_->inputFormatBox->currentIndex(), 2);
  WaitForFinish();
  QCOMPARE(form_->Results().front()->Sheets().front()->SheetPaper().Format->Rect, FormatRectangle(700, 900));
}

void GeneratorWindowTest::SetAsMainSchemeAsksBeforeReplacing() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  form_->resultCountEdit->setText("2");
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->FoundCount() >= 2, kRunTimeout);
  form_->onGenerateClick(form_->generateSchemesButton);
  WaitForFinish();
  FoundSchemePanel* first = form_->Results()[0];
  FoundSchemePanel* second = form_->Results()[1];
  main_->SetModified(false);

  // A right-click on a scheme selects it; the menu offers "Set as main Scheme".
  form_->PopupContext(second->Label());
  QCOMPARE(form_->PopupObject(), second);
  QCOMPARE(form_->SelectedScheme(), second);
  form_->onResultMenuAboutToShow();
  QVERIFY(form_->setAsMainSchemeAction->isVisible());
  // An empty main scheme is replaced without a question.
  form_->onSetAsMainScheme();
  QCOMPARE(dialogs_.CountOf(Kind::YesNo), 0);
  QVERIFY(main_->DescribeMainScheme() == second->Describe());
  QVERIFY(main_->Modified());

  form_->PopupContext(first);
  dialogs_.answers = {Dialogs::Answer::No};
  form_->onSetAsMainScheme();
  QCOMPARE(dialogs_.CountOf(Kind::YesNo), 1);
  QCOMPARE(dialogs_.shown.back().text, QString("Are you sure you want to replace current main Scheme?"));
  QCOMPARE(dialogs_.shown.back().caption, QString("Warning"));
  QVERIFY(main_->DescribeMainScheme() == second->Describe());
  dialogs_.answers = {Dialogs::Answer::Yes};
  form_->onSetAsMainScheme();
  QVERIFY(main_->DescribeMainScheme() == first->Describe());
  QCOMPARE(main_->DescribeMainScheme().size(), first->Describe().size());
}

void GeneratorWindowTest::AddToMainSchemeAppendsSchemesAndSheets() {
  FillDocument();
  Start(true);
  WaitForFinish();
  FoundSchemePanel* scheme = form_->Results().front();
  const std::size_t sheets = scheme->Describe().size();
  // The whole scheme goes to the end of the main scheme, without a question.
  form_->PopupContext(scheme);
  form_->onAddToMainScheme();
  QCOMPARE(main_->DescribeMainScheme().size(), sheets);
  form_->onAddToMainScheme();
  QCOMPARE(main_->DescribeMainScheme().size(), 2 * sheets);
  // One of its sheets: "Set as main Scheme" is not offered, "Add to main Scheme" adds the sheet.
  FoundSheetPanel* sheet = scheme->Sheets().back();
  form_->PopupContext(sheet->Image());
  QCOMPARE(form_->PopupObject(), sheet);
  form_->onResultMenuAboutToShow();
  QVERIFY(!form_->setAsMainSchemeAction->isVisible());
  QVERIFY(form_->addToMainSchemeAction->isVisible());
  form_->onAddToMainScheme();
  QCOMPARE(main_->DescribeMainScheme().size(), 2 * sheets + 1);
  QVERIFY(main_->DescribeMainScheme().back() == sheet->Describe());
  QCOMPARE(dialogs_.CountOf(Kind::YesNo), 0);

  // A sheet found in sheet mode has count 0; it is added as one sheet.
  Start(false);
  WaitForFinish();
  FoundSheetPanel* found = form_->Results().front()->Sheets().front();
  QCOMPARE(found->Describe().Count, 0);
  form_->PopupContext(found);
  form_->onAddToMainScheme();
  QCOMPARE(main_->DescribeMainScheme().back().Count, 1);
}

void GeneratorWindowTest::PrintHandsTheChosenPanelToThePrinter() {
  FillDocument();
  RecordingPrinter printer;
  form_->SetPrinting(&printer);
  QVERIFY(form_->printResultAction->isEnabled());
  Start(true);
  WaitForFinish();
  FoundSchemePanel* scheme = form_->Results().front();
  form_->PopupContext(scheme);
  form_->onPrintResult();
  form_->PopupContext(scheme->Sheets().front());
  form_->onPrintResult();
  QCOMPARE(printer.calls,
           (QStringList{"Begin", QString("Scheme %1").arg(scheme->Describe().size()), "End", "Begin",
                        QString("Sheet %1 with count").arg(scheme->Sheets().front()->Describe().Count), "End"}));
  // Sheet mode: a sheet without its count.
  printer.calls.clear();
  Start(false);
  WaitForFinish();
  form_->PopupContext(form_->Results().front()->Sheets().front());
  form_->onPrintResult();
  QCOMPARE(printer.calls, (QStringList{"Begin", "Sheet 0 without count", "End"}));
  // A cancelled print dialog prints nothing.
  printer.calls.clear();
  printer.accept = false;
  form_->onPrintResult();
  QCOMPARE(printer.calls, QStringList{"Begin"});
  form_->SetPrinting(nullptr);
  QVERIFY(!form_->printResultAction->isEnabled());
}

void GeneratorWindowTest::InformationWindowFollowsTheSelection() {
  FillDocument();
  form_->stopIfFoundCheck->setChecked(false);
  form_->resultCountEdit->setText("2");
  information_->show();
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(form_->Search()->FoundCount() >= 2, kRunTimeout);
  form_->onGenerateClick(form_->generateSchemesButton);
  WaitForFinish();
  QCOMPARE(information_->windowTitle(), QString("Generated Scheme info"));
  QVERIFY(information_->ShownScheme() == form_->Results()[0]->Describe());
  form_->SelectScheme(form_->Results()[1]);
  QVERIFY(information_->ShownScheme() == form_->Results()[1]->Describe());
  // A panel commits a value: the results go, and the main window shows its own scheme again.
  main_->OutputPanels()[0]->NotifyRelations(kValueCommitted);
  QVERIFY(form_->Results().empty());
  QVERIFY(form_->SelectedScheme() == nullptr);
  QCOMPARE(information_->windowTitle(), QString("Main Scheme info"));
  form_->ShowSelectedInfo();
  QCOMPARE(information_->windowTitle(), QString("Main Scheme info"));
  QVERIFY(information_->ShownScheme().empty());
  // While the information window is hidden nothing is shown there.
  information_->hide();
  const int shown = information_->ShowCount();
  form_->ShowSelectedInfo();
  QCOMPARE(information_->ShowCount(), shown);
}

void GeneratorWindowTest::StateFileKeepsTheSettings() {
  form_->resultCountEdit->setText("7");
  form_->maxOffcutsEdit->setText("12.5");
  form_->stopIfFoundCheck->setChecked(false);
  form_->useUnselectedInputCheck->setChecked(true);
  form_->useUnselectedOutputCheck->setChecked(true);
  form_->resize(640, 620);
  main_->SetGeneratorWindow(nullptr);
  form_.reset();
  GeneratorWindow again(main_.get());
  QCOMPARE(again.resultCountEdit->text(), QString("7"));
  QCOMPARE(again.maxOffcutsEdit->text(), QString("12.5"));
  QVERIFY(!again.stopIfFoundCheck->isChecked());
  QVERIFY(again.useUnselectedInputCheck->isChecked());
  QVERIFY(!again.postProcessCheck->isChecked());
  QVERIFY(again.useUnselectedOutputCheck->isChecked());
  QCOMPARE(again.size(), QSize(640, 620));
}

QTEST_MAIN(GeneratorWindowTest)
#include "GeneratorWindowTest.moc"
