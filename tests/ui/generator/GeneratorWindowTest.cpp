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
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Paper.h"
#include "engine/Scheme.h"
#include "search/SchemeSearch.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/RealNumberText.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatList.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/FoundSheetPanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/generator/ResultList.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"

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
  void ResultsShowWhileTheSearchRuns();
  void UnreachableLimitOffersToRaiseItOrOptimize();
  void FilledButUnselectedFormatsAreOfferedForTheSearch();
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
  FormatPanel* AddInputPanel(const InFormat& format) {
    return AddPanel(*windows_->main, MainWindow::FormatKind::Input, format);
  }
  FormatPanel* AddOutputPanel(const OutFormat& format) {
    return AddPanel(*windows_->main, MainWindow::FormatKind::Output, format);
  }

  std::unique_ptr<ConnectedWindows> windows_;
};

void GeneratorWindowTest::init() {
  windows_ = std::make_unique<ConnectedWindows>();
  windows_->generator->SetSeedForTests(20240607);
  windows_->main->show();
  windows_->generator->show();
  QVERIFY(QTest::qWaitForWindowExposed(windows_->generator.get()));
}

void GeneratorWindowTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
  // The state file of one test must not set up the next.
  QFile::remove(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
}

void GeneratorWindowTest::FillDocument() {
  windows_->main->InputPanels().front()->LoadFormat(SheetFormat(1000, 1000, 5));
  AddInputPanel(SheetFormat(800, 1200, 5));
  windows_->main->OutputPanels().front()->LoadFormat(PieceFormat(300, 300, 4));
  AddOutputPanel(PieceFormat(200, 450, 6));
  windows_->generator->RefreshInputCombo();
  // Every finished scheme or sheet qualifies.
  windows_->generator->maxOffcutsEdit->setText("100");
}

void GeneratorWindowTest::Start(bool scheme_mode) {
  windows_->generator->onGenerateClick(scheme_mode ? windows_->generator->generateSchemesButton
                                                   : windows_->generator->generateSheetsButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QVERIFY(windows_->generator->Search() != nullptr);
  QCOMPARE(
      (scheme_mode ? windows_->generator->generateSchemesButton : windows_->generator->generateSheetsButton)
          ->text(),
      QString("Stop"));
  QVERIFY(
      !(scheme_mode ? windows_->generator->generateSheetsButton : windows_->generator->generateSchemesButton)
           ->isEnabled());
  QVERIFY(windows_->generator->progressTimer->isActive());
}

void GeneratorWindowTest::WaitForFinish() {
  QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
}

// ---------------------------------------------------------------------------------------------

void GeneratorWindowTest::StartsWithItsDesignAndTexts() {
  QCOMPARE(windows_->generator->size(), QSize(608, 600));
  // At least the designed 500 x 500, and as wide as the option boxes' texts and choices need.
  QCOMPARE(windows_->generator->minimumHeight(), 500);
  QVERIFY(windows_->generator->minimumWidth() >= 500);
  for (QComboBox* box : {windows_->generator->cutStagesBox, windows_->generator->firstCutBox})
    QVERIFY(box->minimumWidth() >= box->sizeHint().width());
  QVERIFY(!(windows_->generator->windowFlags() & Qt::WindowStaysOnTopHint));
  QCOMPARE(windows_->generator->windowTitle(), QString("Scheme Generator"));
  QCOMPARE(windows_->generator->resultCountEdit->text(), QString("1"));
  QCOMPARE(windows_->generator->maxOffcutsEdit->text(), QString("10"));
  QVERIFY(windows_->generator->useFullQuantityCheck->isChecked());
  QVERIFY(windows_->generator->stopIfFoundCheck->isChecked());
  QVERIFY(!windows_->generator->useUnselectedInputCheck->isChecked());
  QVERIFY(!windows_->generator->postProcessCheck->isChecked());
  QVERIFY(!windows_->generator->useUnselectedOutputCheck->isChecked());
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));
  QCOMPARE(windows_->generator->generateSheetsButton->text(), QString("Generate Sheets"));
  QCOMPARE(windows_->generator->resultCountLabel->text(), QString("Number of schemes"));
  QCOMPARE(windows_->generator->maxOffcutsLabel->text(), QString("Maximal off-cuts(%)"));
  QCOMPARE(windows_->generator->progressTimer->interval(), 200);
  QVERIFY(!windows_->generator->progressTimer->isActive());
  QCOMPARE(windows_->generator->schemeOptionsGroup->width(), windows_->generator->width() / 2);
  QCOMPARE(windows_->generator->resultCountRow->width(),
           windows_->generator->schemeOptionsGroup->width() - 4);
  QCOMPARE(windows_->generator->schemeResultsList->width(), 210);
  // The menu: setAsMainSchemeAction, addToMainSchemeAction, a separator resultMenuSeparator, printResultAction; no printing object yet.
  const QList<QAction*> items = windows_->generator->resultMenu->actions();
  QCOMPARE(items.size(), 4);
  QVERIFY(items[2]->isSeparator());
  QCOMPARE(windows_->generator->setAsMainSchemeAction->text(), QString("Set as main Scheme"));
  QCOMPARE(windows_->generator->addToMainSchemeAction->text(), QString("Add to main Scheme"));
  QCOMPARE(windows_->generator->printResultAction->text(), QString("Print"));
  QVERIFY(!windows_->generator->printResultAction->isEnabled());
  for (QLabel* panel : windows_->generator->StatusPanels()) QVERIFY(panel->text().isEmpty());
  // The input box lists the main window's one empty input panel.
  QCOMPARE(windows_->generator->inputFormatBox->count(), 1);
}

void GeneratorWindowTest::StopIfFoundEndsTheRunByItself() {
  FillDocument();
  QSignalSpy finished(windows_->generator.get(), &GeneratorWindow::RunFinished);
  Start(true);
  WaitForFinish();
  QCOMPARE(finished.count(), 1);
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
  QCOMPARE(windows_->generator->SelectedScheme(), windows_->generator->Results().front());
  QVERIFY(windows_->generator->SelectedScheme()->Selected());
  QVERIFY(windows_->generator->Search() == nullptr);
  QVERIFY(!windows_->generator->progressTimer->isActive());
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));
  QVERIFY(windows_->generator->generateSchemesButton->isEnabled());
  QVERIFY(windows_->generator->generateSheetsButton->isEnabled());
  QVERIFY(windows_->generator->StatusPanels()[0]->text().startsWith("Analyzed: "));
  QCOMPARE(windows_->generator->StatusPanels()[1]->text(), QString("Found: 1"));
  QVERIFY(windows_->generator->StatusPanels()[2]->text().startsWith("Off-cuts: "));
  QVERIFY(windows_->generator->StatusPanels()[3]->text().isEmpty());
  // The found scheme cuts every piece from the run's formats.
  const ShortSchemeDescription found = windows_->generator->Results().front()->Describe();
  ObjectsCountMap pieces = found.PieceTotals();
  QCOMPARE(pieces[ReferenceTo(static_cast<const FormatSource*>(&windows_->main->OutputPanels()[0]->Model()))],
           4);
  QCOMPARE(pieces[ReferenceTo(static_cast<const FormatSource*>(&windows_->main->OutputPanels()[1]->Model()))],
           6);
}

void GeneratorWindowTest::UsersStopKeepsTheResultsFound() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  windows_->generator->resultCountEdit->setText("3");
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->FoundCount() >= 2, kRunTimeout);
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  QVERIFY(!windows_->generator->generateSchemesButton->isEnabled());
  QVERIFY(!windows_->generator->generateSheetsButton->isEnabled());
  // A second click cannot come from the disabled buttons; a command in this state waits too.
  WaitForFinish();
  const QString found = windows_->generator->StatusPanels()[1]->text();
  QVERIFY(found == "Found: 2" || found == "Found: 3");
  QCOMPARE(QString("Found: %1").arg(windows_->generator->Results().size()), found);
  // Best first.
  for (std::size_t index = 1; index < windows_->generator->Results().size(); ++index) {
    QVERIFY(windows_->generator->Results()[index - 1]->SchemeOf().FillRatio() >=
            windows_->generator->Results()[index]->SchemeOf().FillRatio());
  }
  QCOMPARE(windows_->generator->SelectedScheme(), windows_->generator->Results().front());
  QVERIFY(windows_->generator->generateSchemesButton->isEnabled());
  QVERIFY(windows_->generator->generateSheetsButton->isEnabled());
}

void GeneratorWindowTest::ResultsShowWhileTheSearchRuns() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  windows_->generator->resultCountEdit->setText("3");
  Start(true);
  // Without stop-if-found the run goes on until stopped; its best schemes are listed meanwhile.
  QTRY_VERIFY_WITH_TIMEOUT(!windows_->generator->Results().empty(), kRunTimeout);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QCOMPARE(windows_->generator->SelectedScheme(), windows_->generator->Results().front());
  for (std::size_t index = 1; index < windows_->generator->Results().size(); ++index) {
    QVERIFY(windows_->generator->Results()[index - 1]->SchemeOf().FillRatio() >=
            windows_->generator->Results()[index]->SchemeOf().FillRatio());
  }
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  WaitForFinish();
  QCOMPARE(QString("Found: %1").arg(windows_->generator->Results().size()),
           windows_->generator->StatusPanels()[1]->text());
}

void GeneratorWindowTest::UnreachableLimitOffersToRaiseItOrOptimize() {
  // One 600 x 600 piece on 1000 x 1000 sheets: no plan wastes less than 64 %.
  windows_->main->InputPanels().front()->LoadFormat(SheetFormat(1000, 1000, 5));
  windows_->main->OutputPanels().front()->LoadFormat(PieceFormat(600, 600, 1));
  windows_->generator->timeLimitEdit->setText("1");
  struct Case {
    const char* name;
    int answer;  // the button pressed: 0 raise, 1 Optimize, 2 Cancel
    QString limit_after;
    int run_state;
    bool optimizer;
  } cases[] = {
      {"raise", 0, "64", GeneratorWindow::kRunning, false},
      {"optimize instead", 1, "10", GeneratorWindow::kRunning, true},
      {"cancel", 2, "10", GeneratorWindow::kIdle, false},
  };
  for (const Case& c : cases) {
    qInfo("%s", c.name);
    windows_->generator->maxOffcutsEdit->setText("10");
    windows_->dialogs.shown.clear();
    windows_->dialogs.choices = {c.answer};
    windows_->main->generateAction->trigger();
    QCOMPARE(windows_->dialogs.CountOf(Kind::Choice), 1);
    QCOMPARE(windows_->dialogs.shown.size(), std::size_t{1});
    QVERIFY2(windows_->dialogs.shown.front().text.startsWith(
                 "The off-cuts of this job cannot be lower than 64%\n"),
             qPrintable(windows_->dialogs.shown.front().text));
    QCOMPARE(windows_->dialogs.shown.front().caption, QString("Warning"));
    QCOMPARE(windows_->dialogs.last_choices, QStringList({"Raise the limit to 64%", "Optimize", "Cancel"}));
    QCOMPARE(windows_->generator->maxOffcutsEdit->text(), c.limit_after);
    QCOMPARE(windows_->generator->RunState(), c.run_state);
    QCOMPARE(windows_->generator->Optimizer() != nullptr, c.optimizer);
    if (c.run_state == GeneratorWindow::kIdle) continue;
    // The raised limit admits the best plan; the optimizer ends by its time limit.
    WaitForFinish();
    QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
    QCOMPARE(windows_->generator->Results().front()->SchemeOf().Papers.size(), std::size_t{1});
  }
}

void GeneratorWindowTest::FilledButUnselectedFormatsAreOfferedForTheSearch() {
  FillDocument();
  windows_->generator->timeLimitEdit->setText("1");
  MainWindow& main = *windows_->main;
  // Blank rows ask nothing: a new one at the end of each list.
  for (auto kind : {MainWindow::FormatKind::Input, MainWindow::FormatKind::Output}) {
    FormatPanels& list = kind == MainWindow::FormatKind::Input ? main.InputPanels() : main.OutputPanels();
    list.push_back(main.CreateFormatPanel(kind));
    list.back()->SetSelected(false);
    main.LayoutFormatList(list);
  }
  struct Case {
    const char* name;
    QAction* command;         // what asks for the search
    bool pieces_unselected;   // both pieces unticked, else only the second
    bool nonselected_inputs;  // the run takes unticked stock anyway
    Dialogs::Answer answer;
    QStringList listed;    // the lines naming the formats
    bool ticked_after;     // the unticked panels are ticked after the answer
    QStringList messages;  // what the readiness check says after
    int run_state;
  };
  const Case cases[] = {
      {"Yes ticks them and searches",
       main.generateAction,
       false,
       false,
       Dialogs::Answer::Yes,
       {"Input format 800 X 1200", "Output format 200 X 450"},
       true,
       {},
       GeneratorWindow::kRunning},
      {"No searches without them",
       main.optimizeAction,
       false,
       false,
       Dialogs::Answer::No,
       {"Input format 800 X 1200", "Output format 200 X 450"},
       false,
       {},
       GeneratorWindow::kRunning},
      // Stock the run takes unselected is not named.
      {"unticked stock allowed",
       main.optimizeAction,
       false,
       true,
       Dialogs::Answer::No,
       {"Output format 200 X 450"},
       false,
       {},
       GeneratorWindow::kRunning},
      {"No with nothing selected stops as before",
       main.generateAction,
       true,
       false,
       Dialogs::Answer::No,
       {"Input format 800 X 1200", "Output format 300 X 300", "Output format 200 X 450"},
       false,
       {"There is no selected output format."},
       GeneratorWindow::kIdle},
      {"Yes with nothing selected searches",
       main.optimizeAction,
       true,
       false,
       Dialogs::Answer::Yes,
       {"Input format 800 X 1200", "Output format 300 X 300", "Output format 200 X 450"},
       true,
       {},
       GeneratorWindow::kRunning},
  };
  for (const Case& test : cases) {
    qInfo("%s", test.name);
    std::vector<FormatPanel*> unticked{main.InputPanels()[1], main.OutputPanels()[1]};
    if (test.pieces_unselected) unticked.push_back(main.OutputPanels()[0]);
    for (FormatPanel* panel :
         {main.InputPanels()[0], main.OutputPanels()[0], main.InputPanels()[1], main.OutputPanels()[1]})
      panel->SetSelected(std::find(unticked.begin(), unticked.end(), panel) == unticked.end());
    windows_->generator->useUnselectedInputCheck->setChecked(test.nonselected_inputs);
    windows_->dialogs.shown.clear();
    windows_->dialogs.answers = {test.answer};
    test.command->trigger();
    QCOMPARE(windows_->dialogs.CountOf(Kind::YesNo), 1);
    const QStringList lines = windows_->dialogs.shown.front().text.split('\n');
    QCOMPARE(lines.front(),
             QString("These formats are filled in but not selected, so the search leaves them out:"));
    QCOMPARE(lines.back(), QString("Select them for the search?"));
    QCOMPARE(QStringList(lines.mid(1, lines.size() - 3)), test.listed);
    QCOMPARE(windows_->dialogs.shown.front().owner.data(), static_cast<QWidget*>(windows_->generator.get()));
    for (FormatPanel* panel : unticked) {
      const bool listed = !(test.nonselected_inputs && panel == main.InputPanels()[1]);
      QCOMPARE(panel->Selected(), listed && test.ticked_after);
    }
    QVERIFY(!main.InputPanels().back()->Selected());  // the blank rows stay as they were
    QCOMPARE(windows_->dialogs.Messages(), test.messages);
    QCOMPARE(windows_->generator->RunState(), test.run_state);
    if (test.run_state != GeneratorWindow::kIdle) WaitForFinish();
  }
}

void GeneratorWindowTest::LateCompletionAfterTheUsersFinishIsIgnored() {
  FillDocument();
  // A long pause between the end of the loop and the completion, so that the user's click lands
  // in it.
  windows_->generator->SetFinishDelayForTests(std::chrono::milliseconds(1500));
  QSignalSpy finished(windows_->generator.get(), &GeneratorWindow::RunFinished);
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->Finished(), kRunTimeout);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  // The user's click on "Stop" after the search has finished finishes the run at once.
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
  FoundSchemePanel* shown = windows_->generator->Results().front();
  // Destroying the search in the finish waited for its thread, so its completion is posted by
  // now: delivering it must neither finish again nor start a run.
  QCoreApplication::sendPostedEvents();
  QTest::qWait(50);
  QCOMPARE(finished.count(), 1);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QVERIFY(windows_->generator->Search() == nullptr);
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
  QCOMPARE(windows_->generator->Results().front(), shown);
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));
  QVERIFY(windows_->generator->generateSheetsButton->isEnabled());
}

void GeneratorWindowTest::MainWindowCommandDuringARunStopsIt() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  windows_->main->onGenerate();  // Scheme | Generate
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Stop"));
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->AnalyzedCount() > 0, kRunTimeout);
  // "Generate Sheets" of an input panel names the other button; it still stops the scheme run.
  windows_->main->PopupOwner = windows_->main->InputPanels()[1];
  windows_->main->onGenerateSheets();
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  QCOMPARE(windows_->generator->inputFormatBox->currentIndex(), 1);
  // Neither may a command finish the run before the search has ended.
  windows_->main->onGenerate();
  QVERIFY(windows_->generator->RunState() != GeneratorWindow::kRunning);
  WaitForFinish();
  QVERIFY(!windows_->generator->schemeResultsList->isHidden());  // still the scheme run
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));
  QCOMPARE(windows_->generator->generateSheetsButton->text(), QString("Generate Sheets"));
}

void GeneratorWindowTest::ClosingDuringARunWaitsForTheResults() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  Start(true);
  QVERIFY(windows_->main->generatorWindowAction->isChecked());
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->FoundCount() >= 1, kRunTimeout);
  QVERIFY(!windows_->generator->close());
  QVERIFY(windows_->generator->isVisible());
  QVERIFY(windows_->main->generatorWindowAction
              ->isChecked());  // the item follows the window, which is still shown
  QVERIFY(windows_->generator->CloseRequested());
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  QVERIFY(!windows_->generator->close());  // asked again while stopping: nothing more happens
  QTRY_VERIFY_WITH_TIMEOUT(!windows_->generator->isVisible(), kRunTimeout);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QVERIFY(!windows_->generator->Results().empty());
  QVERIFY(!windows_->main->generatorWindowAction->isChecked());
  // Shown again, it no longer wants to close.
  windows_->generator->show();
  QVERIFY(!windows_->generator->CloseRequested());
  QVERIFY(windows_->generator->StatusPanels()[1]->text().isEmpty());
}

void GeneratorWindowTest::DestroyingDuringARunStopsAndWaits() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->AnalyzedCount() > 0, kRunTimeout);
  windows_->main->SetGeneratorWindow(nullptr);
  windows_->generator.reset();
  // The completion that the stopped search posted finds no window.
  QCoreApplication::sendPostedEvents();
  QTest::qWait(20);
  // The panels' quantities are untouched by the run.
  QCOMPARE(windows_->main->OutputPanels()[1]->CreateFormat(true)->Quantity, 6);
}

void GeneratorWindowTest::SheetModeShowsTheSheetsBestFirst() {
  FillDocument();
  windows_->generator->resultCountEdit->setText("3");
  QVERIFY(windows_->generator->SelectInputPanel(windows_->main->InputPanels()[1]));
  windows_->information->show();
  Start(false);
  WaitForFinish();
  QVERIFY(windows_->generator->schemeResultsList->isHidden());
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
  FoundSchemePanel* gathered = windows_->generator->Results().front();
  QCOMPARE(windows_->generator->SelectedScheme(), gathered);
  QVERIFY(gathered->Selected());
  QCOMPARE(gathered->Sheets().size(), std::size_t{3});
  int previous_bottom = 0;
  long double previous_ratio = 2;
  for (FoundSheetPanel* sheet : gathered->Sheets()) {
    QCOMPARE(sheet->parentWidget(), windows_->generator->sheetResultsList->Content());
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
    QCOMPARE(sheet->width(), windows_->generator->sheetResultsList->ContentWidth() - 50);
  }
  // With the list hidden the information window keeps the main scheme.
  QCOMPARE(windows_->information->windowTitle(), QString("Main Scheme info"));
  // The buttons are back; the status bar shows no off-cuts marks in sheet mode.
  QCOMPARE(windows_->generator->generateSheetsButton->text(), QString("Generate Sheets"));
  QVERIFY(!windows_->generator->StatusPanels()[2]->text().contains('*'));
  // A new scheme run brings the list back at the width it had.
  windows_->generator->resultCountEdit->setText("1");
  Start(true);
  WaitForFinish();
  QVERIFY(!windows_->generator->schemeResultsList->isHidden());
  QTRY_COMPARE(windows_->generator->schemeResultsList->width(), 210);
}

void GeneratorWindowTest::SheetModeWithNothingWantedSaysSo() {
  FillDocument();
  // No piece wanted: a run could never cut anything, so none starts and the user is told why.
  windows_->main->OutputPanels()[0]->LoadFormat(PieceFormat(300, 300, 0));
  windows_->main->OutputPanels()[1]->LoadFormat(PieceFormat(200, 450, 0));
  windows_->generator->onGenerateClick(windows_->generator->generateSheetsButton);
  QCOMPARE(windows_->dialogs.Messages(), QStringList{"The selected output formats have no quantity left."});
  QCOMPARE(windows_->dialogs.shown.front().owner.data(), static_cast<QWidget*>(windows_->generator.get()));
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QVERIFY(windows_->generator->Results().empty());
  QCOMPARE(windows_->generator->generateSheetsButton->text(), QString("Generate Sheets"));
  QVERIFY(windows_->generator->StatusPanels()[2]->text().isEmpty());
}

void GeneratorWindowTest::BadSettingsStartNothing_data() {
  QTest::addColumn<QString>("quantity");
  QTest::addColumn<QString>("offcuts");
  QTest::addColumn<QString>("message");
  // Each message names the edit, the text and the rule.
  QTest::newRow("no results asked") << "0" << "10" << "Number of schemes: 0 is not between 1 and 15";
  QTest::newRow("more than the list keeps")
      << "16" << "10" << "Number of schemes: 16 is not between 1 and 15";
  QTest::newRow("not a number") << "2a" << "10" << "Number of schemes: \"2a\" is not a whole number";
  QTest::newRow("off-cuts below 0") << "1" << "-1" << "Maximal off-cuts(%): -1 is not between 0 and 100";
  QTest::newRow("off-cuts above 100")
      << "1" << "100.5" << "Maximal off-cuts(%): 100.5 is not between 0 and 100";
  QTest::newRow("other separator") << "1" << "12,5" << "Maximal off-cuts(%): \"12,5\" is not a number";
}

void GeneratorWindowTest::BadSettingsStartNothing() {
  QFETCH(QString, quantity);
  QFETCH(QString, offcuts);
  QFETCH(QString, message);
  FillDocument();
  windows_->generator->resultCountEdit->setText(quantity);
  windows_->generator->maxOffcutsEdit->setText(offcuts);
  // As a main-window command would start it, with the edit's own check not yet run.
  windows_->main->onGenerate();
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QVERIFY(windows_->generator->Search() == nullptr);
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));
  QVERIFY(windows_->generator->generateSheetsButton->isEnabled());
  QCOMPARE(windows_->dialogs.Messages(), QStringList{message});
  QCOMPARE(windows_->dialogs.shown.back().caption, QString("Error"));
  QCOMPARE(windows_->generator->resultCountEdit->text(), quantity);  // the text stays as typed
  QCOMPARE(windows_->generator->maxOffcutsEdit->text(), offcuts);
}

void GeneratorWindowTest::SheetModeWithoutAnInputFormatStartsNothing() {
  FillDocument();
  for (int panels = 2; panels > 0; --panels) {
    windows_->main->PopupOwner = windows_->main->InputPanels().back();
    windows_->main->onDeleteFormat();
  }
  QCOMPARE(windows_->generator->inputFormatBox->count(), 0);
  windows_->generator->onGenerateClick(windows_->generator->generateSheetsButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QCOMPARE(windows_->generator->generateSheetsButton->text(), QString("Generate Sheets"));
  QVERIFY(windows_->generator->generateSchemesButton->isEnabled());
  QCOMPARE(windows_->dialogs.Messages(), QStringList{"Input format: none is chosen"});
  // Scheme mode does without it: the run ends at once with nothing to cut.
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  WaitForFinish();
  QVERIFY(windows_->generator->Results().empty());
  QVERIFY(windows_->generator->SelectedScheme() == nullptr);
}

void GeneratorWindowTest::EditChecksShowTheirMessage() {
  struct Case {
    QLineEdit* edit;
    QString text;
    bool accepted;
  };
  const Case cases[] = {
      {windows_->generator->resultCountEdit, "1", true},
      {windows_->generator->resultCountEdit, "15", true},
      {windows_->generator->resultCountEdit, "+7", true},
      {windows_->generator->resultCountEdit, "", false},
      {windows_->generator->resultCountEdit, " 3", false},
      {windows_->generator->resultCountEdit, "3.0", false},
      {windows_->generator->maxOffcutsEdit, "0", true},
      {windows_->generator->maxOffcutsEdit, "100", true},
      {windows_->generator->maxOffcutsEdit, "12.5", true},
      {windows_->generator->maxOffcutsEdit, ".5", true},
      {windows_->generator->maxOffcutsEdit, "", false},
      {windows_->generator->maxOffcutsEdit, "1e2", false},
      {windows_->generator->maxOffcutsEdit, "1.2.3", false},
      {windows_->generator->maxOffcutsEdit, "-0.1", false},
  };
  for (const Case& test : cases) {
    windows_->dialogs.shown.clear();
    test.edit->setText(test.text);
    const bool accepted = test.edit == windows_->generator->resultCountEdit
                              ? windows_->generator->onResultCountExit()
                              : windows_->generator->onMaxOffcutsExit();
    QVERIFY2(accepted == test.accepted, qPrintable(test.text));
    QCOMPARE(windows_->dialogs.CountOf(Kind::Message), test.accepted ? 0 : 1);
    if (!test.accepted) QCOMPARE(windows_->generator->focusWidget(), test.edit);
    QCOMPARE(test.edit->text(), test.text);
  }
  // Leaving the edit runs the check.
  windows_->generator->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(windows_->generator.get()));
  windows_->generator->maxOffcutsEdit->setText("10");
  windows_->generator->resultCountEdit->setFocus();
  windows_->generator->resultCountEdit->setText("99");
  windows_->dialogs.shown.clear();
  windows_->generator->maxOffcutsEdit->setFocus(Qt::TabFocusReason);
  QCOMPARE(windows_->dialogs.Messages(), QStringList{"Number of schemes: 99 is not between 1 and 15"});
  QCOMPARE(windows_->generator->focusWidget(), windows_->generator->resultCountEdit);

  // A click on a start button leaves the edit first: one message, and the click starts nothing.
  for (QPushButton* button :
       {windows_->generator->generateSchemesButton, windows_->generator->generateSheetsButton}) {
    windows_->dialogs.shown.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(windows_->dialogs.Messages(), QStringList{"Number of schemes: 99 is not between 1 and 15"});
    QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
    QCOMPARE(windows_->generator->focusWidget(), windows_->generator->resultCountEdit);
    QVERIFY(!button->isDown());
  }
  // Mended, and with a job to cut, the same click starts the run.
  FillDocument();
  windows_->generator->resultCountEdit->setText("1");
  windows_->dialogs.shown.clear();
  QTest::mouseClick(windows_->generator->generateSchemesButton, Qt::LeftButton);
  QVERIFY(windows_->dialogs.Messages().isEmpty());
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);  // the user's stop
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
  windows_->generator->stopIfFoundCheck->setChecked(false);
  Start(true);
  Languages().SetLanguage("Russian");
  const QString generate_schemes = QString::fromStdString(Translate("Generate Schemes"));
  const QString generate_sheets = QString::fromStdString(Translate("Generate Sheets"));
  QVERIFY(generate_schemes != "Generate Schemes");
  QCOMPARE(windows_->generator->generateSchemesButton->text(), generate_schemes);
  QCOMPARE(windows_->generator->generateSheetsButton->text(), generate_sheets);
  // The start button still stops the run.
  QVERIFY(windows_->generator->generateSchemesButton->isEnabled());
  QTest::mouseClick(windows_->generator->generateSchemesButton, Qt::LeftButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  WaitForFinish();
  // The finish puts back the caption saved at the start.
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));
  QCOMPARE(windows_->generator->generateSheetsButton->text(), generate_sheets);
}

void GeneratorWindowTest::ResultPanelsAreStackedAndSelectionScrolls() {
  FillDocument();
  AddInputPanel(SheetFormat(1100, 900, 5));
  windows_->generator->resultCountEdit->setText("4");
  Start(true);
  WaitForFinish();
  const FoundSchemePanels& results = windows_->generator->Results();
  QCOMPARE(results.size(), std::size_t{4});
  int y = 15;
  for (FoundSchemePanel* panel : results) {
    QCOMPARE(panel->x(), 15);
    QCOMPARE(panel->y(), y);
    QCOMPARE(panel->width(), windows_->generator->schemeResultsList->ContentWidth() - 50);
    QCOMPARE(panel->height(), panel->width());
    QCOMPARE(panel->Sheets().size(), panel->SchemeOf().Papers.size());
    y += panel->height() + 15;
  }
  QCOMPARE(results[0]->Colour(), QColor(207, 255, 207));
  QCOMPARE(results[1]->Colour(), QColor(175, 223, 175));
  // The four squares do not fit: selecting the last scrolls its bottom into view.
  QCOMPARE(windows_->generator->schemeResultsList->Position(), 0);
  const int visible = windows_->generator->schemeResultsList->viewport()->height();
  QVERIFY(results[3]->y() + results[3]->height() > visible);
  windows_->generator->SelectScheme(results[3]);
  QCOMPARE(results[3]->y() + results[3]->height() - windows_->generator->schemeResultsList->Position(),
           visible);
  QCOMPARE(results[0]->Colour(), QColor(175, 223, 175));
  QCOMPARE(results[3]->Colour(), QColor(207, 255, 207));
  // Only the selected scheme's sheets are in the sheets box.
  for (FoundSheetPanel* sheet : results[0]->Sheets()) QVERIFY(!sheet->isVisible());
  for (FoundSheetPanel* sheet : results[3]->Sheets())
    QCOMPARE(sheet->parentWidget(), windows_->generator->sheetResultsList->Content());
  // Back to the first: it lies above the visible part, so the box scrolls up to its top edge.
  windows_->generator->SelectScheme(results[0]);
  QCOMPARE(windows_->generator->schemeResultsList->Position(), results[0]->y());
  // Pressing the mouse on a panel selects it.
  QTest::mousePress(results[1], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QCOMPARE(windows_->generator->SelectedScheme(), results[1]);
  QTest::mouseRelease(results[1], Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // Moving the splitter widens the squares; a wider window widens the option boxes.
  const int old_width = results[0]->width();
  windows_->generator->resultsSplitter->setSizes({300, windows_->generator->resultsSplitter->width() - 300});
  QTRY_VERIFY(results[0]->width() > old_width);
  QCOMPARE(results[0]->width(), windows_->generator->schemeResultsList->ContentWidth() - 50);
  QCOMPARE(results[1]->y(), results[0]->y() + results[0]->height() + 15);
  windows_->generator->resize(800, 600);
  QTRY_COMPARE(windows_->generator->schemeOptionsGroup->width(), 400);
  QCOMPARE(windows_->generator->resultCountRow->width(), 396);
}

void GeneratorWindowTest::UseFullQuantityAndNonselectedOutputsShapeTheRunsFormats() {
  FillDocument();
  windows_->main->InputPanels()[0]->ConsumeQuantity(2);  // 3 of 5 sheets remain
  windows_->main->OutputPanels()[1]->LoadFormat(
      OutFormat(GeneralFormat({200, 450}, 6, false, nullptr), 4, 8, true));
  struct Case {
    bool use_full_quantity;
    bool use_nonselected_outputs;
    std::int32_t sheets;
    std::int32_t nonselected_minimum;
  };
  const Case cases[] = {{true, false, 5, 4}, {false, false, 3, 4}, {false, true, 3, 0}};
  for (const Case& test : cases) {
    windows_->generator->useFullQuantityCheck->setChecked(test.use_full_quantity);
    windows_->generator->useUnselectedOutputCheck->setChecked(test.use_nonselected_outputs);
    Start(true);
    WaitForFinish();
    // The run's formats stay until the next start; the search has given back all it took.
    const FormatVector& inputs = windows_->generator->RunInputFormats();
    const FormatVector& outputs = windows_->generator->RunOutputFormats();
    QCOMPARE(inputs.size(), std::size_t{2});
    QCOMPARE(outputs.size(), std::size_t{2});
    QCOMPARE(inputs[0]->Quantity, test.sheets);
    QCOMPARE(inputs[0]->Source, static_cast<const FormatSource*>(&windows_->main->InputPanels()[0]->Model()));
    QCOMPARE(static_cast<const OutFormat*>(outputs[1])->MinQuantity, test.nonselected_minimum);
    QCOMPARE(static_cast<const OutFormat*>(outputs[1])->MaxQuantity, 8);
    QCOMPARE(static_cast<const OutFormat*>(outputs[0])->MinQuantity, 4);  // selected: kept
  }
}

void GeneratorWindowTest::FormatChangesDuringARunOutdateItsResults() {
  // Results cut from formats that changed, or from a panel that is gone, cannot be shown.
  const std::function<void()> changes[] = {
      [this] {
        windows_->main->PopupOwner = windows_->main->OutputPanels()[1];
        windows_->main->onDeleteFormat();
      },
      [this] {
        FormatPanel* piece = windows_->main->OutputPanels()[0];
        TypeInto(piece->WidthEdit(), "900");
        QCOMPARE(piece->Model().Rect.Width, 900);
      },
  };
  for (const auto& change : changes) {
    FillDocument();
    windows_->generator->stopIfFoundCheck->setChecked(false);
    Start(true);
    QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->FoundCount() >= 1, kRunTimeout);
    change();
    QCOMPARE(windows_->generator->RunState(),
             GeneratorWindow::kRunning);  // the search goes on with its own formats
    windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
    WaitForFinish();
    QVERIFY(windows_->generator->StatusPanels()[1]->text() != "Found: 0");
    QVERIFY(windows_->generator->Results().empty());
    QVERIFY(windows_->generator->SelectedScheme() == nullptr);
  }
  // The next run shows what it finds.
  windows_->generator->stopIfFoundCheck->setChecked(true);
  Start(true);
  WaitForFinish();
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
}

void GeneratorWindowTest::InputComboFollowsTheMainWindow() {
  FillDocument();
  QCOMPARE(windows_->generator->inputFormatBox->count(), 2);
  QCOMPARE(windows_->generator->inputFormatBox->itemText(0), QString("1000 X 1000"));
  QCOMPARE(windows_->generator->inputFormatBox->itemText(1), QString("800 X 1200"));
  QVERIFY(windows_->generator->SelectInputPanel(windows_->main->InputPanels()[1]));
  QCOMPARE(windows_->generator->inputFormatBox->currentIndex(), 1);
  // A new panel before it: the chosen panel stays chosen at its new place.
  windows_->main->PopupOwner = windows_->main->InputPanels()[0];
  windows_->main->onInsertFormat(
      windows_->main
          ->insertBeforeAction);  // Insert before: code 1 never comes, so refresh as activation does
  windows_->generator->RefreshInputCombo();
  QCOMPARE(windows_->generator->inputFormatBox->count(), 3);
  QCOMPARE(windows_->generator->inputFormatBox->currentIndex(), 2);
  // Deleting the chosen panel (code 2) renews the box; the first item is chosen then.
  windows_->main->PopupOwner = windows_->main->InputPanels()[2];
  windows_->main->onDeleteFormat();
  QCOMPARE(windows_->generator->inputFormatBox->count(), 2);
  QCOMPARE(windows_->generator->inputFormatBox->currentIndex(), 0);
  QVERIFY(!windows_->generator->SelectInputPanel(nullptr));
  QCOMPARE(windows_->generator->inputFormatBox->currentIndex(), 0);
  // Without a main window the box is not renewed.
  windows_->generator->SetFormats(nullptr);
  windows_->generator->ClearResults();
  QCOMPARE(windows_->generator->inputFormatBox->count(), 2);
}

void GeneratorWindowTest::DroppedResultsAreExplained() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->FoundCount() > 0, kRunTimeout);
  windows_->generator->ClearResults();  // the main window's formats changed during the run
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);  // the user's stop
  WaitForFinish();
  QVERIFY(windows_->generator->Results().empty());
  QCOMPARE(windows_->generator->StatusPanels()[2]->text(),
           QString("The results were dropped because the formats changed"));
}

void GeneratorWindowTest::GenerateSheetsOfANewPanelUsesThatPanel() {
  FillDocument();
  // "Add" on the input list makes a panel, which the generator's box lists at once.
  windows_->main->PopupOwner = windows_->main->inputList;
  windows_->main->onInsertFormat(windows_->main->addFormatAction);
  FormatPanel* added = windows_->main->InputPanels().back();
  added->LoadFormat(SheetFormat(700, 900, 2));
  QCOMPARE(windows_->generator->inputFormatBox->count(), 3);
  windows_->main->PopupOwner = added;
  windows_->main->onGenerateSheets();  // "Generate Sheets" of that panel
  QCOMPARE(windows_->generator->inputFormatBox->currentIndex(), 2);
  WaitForFinish();
  QCOMPARE(windows_->generator->Results().front()->Sheets().front()->SheetPaper().Format->Rect,
           FormatRectangle(700, 900));
}

void GeneratorWindowTest::SetAsMainSchemeAsksBeforeReplacing() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  windows_->generator->resultCountEdit->setText("2");
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->FoundCount() >= 2, kRunTimeout);
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  WaitForFinish();
  FoundSchemePanel* first = windows_->generator->Results()[0];
  FoundSchemePanel* second = windows_->generator->Results()[1];
  windows_->main->SetModified(false);

  // A right-click on a scheme selects it; the menu offers "Set as main Scheme".
  windows_->generator->PopupContext(second->Label());
  QCOMPARE(windows_->generator->PopupObject(), second);
  QCOMPARE(windows_->generator->SelectedScheme(), second);
  windows_->generator->onResultMenuAboutToShow();
  QVERIFY(windows_->generator->setAsMainSchemeAction->isVisible());
  // An empty main scheme is replaced without a question.
  windows_->generator->onSetAsMainScheme();
  QCOMPARE(windows_->dialogs.CountOf(Kind::YesNo), 0);
  QVERIFY(windows_->main->DescribeMainScheme() == second->Describe());
  QVERIFY(windows_->main->Modified());

  windows_->generator->PopupContext(first);
  windows_->dialogs.answers = {Dialogs::Answer::No};
  windows_->generator->onSetAsMainScheme();
  QCOMPARE(windows_->dialogs.CountOf(Kind::YesNo), 1);
  QCOMPARE(windows_->dialogs.shown.back().text,
           QString("Are you sure you want to replace current main Scheme?"));
  QCOMPARE(windows_->dialogs.shown.back().caption, QString("Warning"));
  QVERIFY(windows_->main->DescribeMainScheme() == second->Describe());
  windows_->dialogs.answers = {Dialogs::Answer::Yes};
  windows_->generator->onSetAsMainScheme();
  QVERIFY(windows_->main->DescribeMainScheme() == first->Describe());
  QCOMPARE(windows_->main->DescribeMainScheme().size(), first->Describe().size());
}

void GeneratorWindowTest::AddToMainSchemeAppendsSchemesAndSheets() {
  FillDocument();
  Start(true);
  WaitForFinish();
  FoundSchemePanel* scheme = windows_->generator->Results().front();
  const std::size_t sheets = scheme->Describe().size();
  // The whole scheme goes to the end of the main scheme, without a question.
  windows_->generator->PopupContext(scheme);
  windows_->generator->onAddToMainScheme();
  QCOMPARE(windows_->main->DescribeMainScheme().size(), sheets);
  windows_->generator->onAddToMainScheme();
  QCOMPARE(windows_->main->DescribeMainScheme().size(), 2 * sheets);
  // One of its sheets: "Set as main Scheme" is not offered, "Add to main Scheme" adds the sheet.
  FoundSheetPanel* sheet = scheme->Sheets().back();
  windows_->generator->PopupContext(sheet->Image());
  QCOMPARE(windows_->generator->PopupObject(), sheet);
  windows_->generator->onResultMenuAboutToShow();
  QVERIFY(!windows_->generator->setAsMainSchemeAction->isVisible());
  QVERIFY(windows_->generator->addToMainSchemeAction->isVisible());
  windows_->generator->onAddToMainScheme();
  QCOMPARE(windows_->main->DescribeMainScheme().size(), 2 * sheets + 1);
  QVERIFY(windows_->main->DescribeMainScheme().back() == sheet->Describe());
  QCOMPARE(windows_->dialogs.CountOf(Kind::YesNo), 0);

  // A sheet found in sheet mode has count 0; it is added as one sheet.
  Start(false);
  WaitForFinish();
  FoundSheetPanel* found = windows_->generator->Results().front()->Sheets().front();
  QCOMPARE(found->Describe().Count, 0);
  windows_->generator->PopupContext(found);
  windows_->generator->onAddToMainScheme();
  QCOMPARE(windows_->main->DescribeMainScheme().back().Count, 1);
}

void GeneratorWindowTest::PrintHandsTheChosenPanelToThePrinter() {
  FillDocument();
  RecordingPrinter printer;
  windows_->generator->SetPrinting(&printer);
  QVERIFY(windows_->generator->printResultAction->isEnabled());
  Start(true);
  WaitForFinish();
  FoundSchemePanel* scheme = windows_->generator->Results().front();
  windows_->generator->PopupContext(scheme);
  windows_->generator->onPrintResult();
  // A sheet is named by its place in its scheme.
  windows_->generator->PopupContext(scheme->Sheets().back());
  windows_->generator->onPrintResult();
  QCOMPARE(printer.calls,
           (QStringList{"Begin", QString("Scheme %1").arg(scheme->Describe().size()), "End", "Begin",
                        QString("Sheet %1 with count, number %2")
                            .arg(scheme->Sheets().back()->Describe().Count)
                            .arg(scheme->Sheets().size()),
                        "End"}));
  // Sheet mode: a sheet without its count.
  printer.calls.clear();
  Start(false);
  WaitForFinish();
  windows_->generator->PopupContext(windows_->generator->Results().front()->Sheets().front());
  windows_->generator->onPrintResult();
  QCOMPARE(printer.calls, (QStringList{"Begin", "Sheet 0 without count, number 1", "End"}));
  // A cancelled print dialog prints nothing.
  printer.calls.clear();
  printer.accept = false;
  windows_->generator->onPrintResult();
  QCOMPARE(printer.calls, QStringList{"Begin"});
  windows_->generator->SetPrinting(nullptr);
  QVERIFY(!windows_->generator->printResultAction->isEnabled());
}

void GeneratorWindowTest::InformationWindowFollowsTheSelection() {
  FillDocument();
  windows_->generator->stopIfFoundCheck->setChecked(false);
  windows_->generator->resultCountEdit->setText("2");
  windows_->information->show();
  Start(true);
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Search()->FoundCount() >= 2, kRunTimeout);
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  WaitForFinish();
  QCOMPARE(windows_->information->windowTitle(), QString("Generated Scheme info"));
  QVERIFY(windows_->information->ShownScheme() == windows_->generator->Results()[0]->Describe());
  windows_->generator->SelectScheme(windows_->generator->Results()[1]);
  QVERIFY(windows_->information->ShownScheme() == windows_->generator->Results()[1]->Describe());
  // A panel commits a value: the results go, and the main window shows its own scheme again.
  windows_->main->OutputPanels()[0]->NotifyRelations(kValueCommitted);
  QVERIFY(windows_->generator->Results().empty());
  QVERIFY(windows_->generator->SelectedScheme() == nullptr);
  QCOMPARE(windows_->information->windowTitle(), QString("Main Scheme info"));
  windows_->generator->ShowSelectedInfo();
  QCOMPARE(windows_->information->windowTitle(), QString("Main Scheme info"));
  QVERIFY(windows_->information->ShownScheme().empty());
  // While the information window is hidden nothing is shown there.
  windows_->information->hide();
  const int shown = windows_->information->ShowCount();
  windows_->generator->ShowSelectedInfo();
  QCOMPARE(windows_->information->ShowCount(), shown);
}

void GeneratorWindowTest::StateFileKeepsTheSettings() {
  windows_->generator->resultCountEdit->setText("7");
  windows_->generator->maxOffcutsEdit->setText("12.5");
  windows_->generator->stopIfFoundCheck->setChecked(false);
  windows_->generator->useUnselectedInputCheck->setChecked(true);
  windows_->generator->useUnselectedOutputCheck->setChecked(true);
  windows_->generator->resize(640, 620);
  windows_->main->SetGeneratorWindow(nullptr);
  windows_->generator.reset();
  GeneratorWindow again(windows_->main.get());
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
