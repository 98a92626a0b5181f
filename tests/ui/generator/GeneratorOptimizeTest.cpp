// The generator window's "Optimize" with a real main window: the run on the optimizer's threads
// with its progress, its plans in the ranked list, the user's stop, the main window's commands, the
// close and the language change during a run, the time limit's check and its own state file.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "search/SchemeOptimizer.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/generator/ResultList.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/WindowTestSupport.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;

// Runs are given this much time; a run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 30000;
// Plans a repeatable run builds: one worker, so that the seed alone decides them.
constexpr std::int64_t kRepeatableIterations = 60;

const QString kTimeLimitMessage = "Incorrect data\nType an integer between 1 and 3600";

std::int64_t SheetsOf(const ShortSchemeDescription& scheme) {
  std::int64_t sheets = 0;
  for (const ShortPaperDescription& sheet : scheme) sheets += sheet.Count;
  return sheets;
}

}  // namespace

class GeneratorOptimizeTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void OptimizeSitsBesideGenerateSchemes();
  void PlansGoIntoTheRankedListAndRepeatWithTheSeed();
  void UsersStopKeepsThePlansFound();
  void NothingToCutIsRefusedWithItsReason();
  void MainWindowCommandAndCloseStopTheRun();
  void LanguageChangeDuringARunKeepsTheStopFunction();
  void TimeLimitIsCheckedLikeTheOtherEdits();
  void TimeLimitLivesInAStateFileOfItsOwn();

 private:
  // Two kinds of sheet and two pieces, as the random search's tests use.
  void FillDocument();
  // Clicks "Optimize"; verifies that the optimizer runs.
  void StartOptimizer();
  void WaitForFinish() { QTRY_COMPARE_WITH_TIMEOUT(form_->RunState(), GeneratorWindow::kIdle, kRunTimeout); }
  // The descriptions of the plans in the list, best first.
  std::vector<ShortSchemeDescription> ListedPlans() const;

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SchemeInfoWindow> information_;
  std::unique_ptr<GeneratorWindow> form_;
};

void GeneratorOptimizeTest::init() {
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

void GeneratorOptimizeTest::cleanup() {
  form_.reset();
  information_.reset();
  main_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
  // The state files of one test must not set up the next.
  QFile::remove(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
  QFile::remove(QString::fromStdString(ConfigFilePath("gof.kvq", false)));
}

void GeneratorOptimizeTest::FillDocument() {
  main_->InputPanels().front()->LoadFormat(SheetFormat(1000, 1000, 5));
  AddPanel(*main_, MainWindow::FormatKind::Input, SheetFormat(800, 1200, 5));
  main_->OutputPanels().front()->LoadFormat(PieceFormat(300, 300, 4));
  AddPanel(*main_, MainWindow::FormatKind::Output, PieceFormat(200, 450, 6));
  form_->RefreshInputCombo();
}

void GeneratorOptimizeTest::StartOptimizer() {
  form_->onGenerateClick(form_->optimizeButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);
  QVERIFY(form_->Optimizer() != nullptr);
  QVERIFY(form_->Search() == nullptr);
  QCOMPARE(form_->optimizeButton->text(), QString("Stop"));
  QVERIFY(form_->optimizeButton->isEnabled());
  QVERIFY(!form_->generateSchemesButton->isEnabled());
  QVERIFY(!form_->generateSheetsButton->isEnabled());
  QVERIFY(form_->progressTimer->isActive());
  QVERIFY(!form_->schemeResultsList->isHidden());
}

std::vector<ShortSchemeDescription> GeneratorOptimizeTest::ListedPlans() const {
  std::vector<ShortSchemeDescription> plans;
  for (FoundSchemePanel* panel : form_->Results()) plans.push_back(panel->Describe());
  return plans;
}

// ---------------------------------------------------------------------------------------------

void GeneratorOptimizeTest::OptimizeSitsBesideGenerateSchemes() {
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
  QCOMPARE(form_->timeLimitLabel->text(), QString("Time limit (s)"));
  QCOMPARE(form_->timeLimitEdit->text(), QString("10"));
  QCOMPARE(form_->optimizeButton->parentWidget(), static_cast<QWidget*>(form_->schemeOptionsGroup));
  QCOMPARE(form_->optimizeButton->y(), form_->generateSchemesButton->y());
  QVERIFY(form_->optimizeButton->x() > form_->generateSchemesButton->x());
  // Both captions are readable whole.
  for (QPushButton* button : {form_->generateSchemesButton, form_->optimizeButton}) {
    QVERIFY(button->width() >= button->minimumSizeHint().width());
  }
}

void GeneratorOptimizeTest::PlansGoIntoTheRankedListAndRepeatWithTheSeed() {
  FillDocument();
  // The off-cuts limit is not the optimizer's: it keeps the best plans it builds.
  form_->maxOffcutsEdit->setText("0");
  form_->resultCountEdit->setText("3");
  form_->SetOptimizerWorkForTests(1, kRepeatableIterations);
  information_->show();
  QSignalSpy finished(form_.get(), &GeneratorWindow::RunFinished);
  StartOptimizer();
  WaitForFinish();
  QCOMPARE(finished.count(), 1);
  QVERIFY(form_->Optimizer() == nullptr);
  QVERIFY(!form_->progressTimer->isActive());
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
  for (QPushButton* button : {form_->generateSchemesButton, form_->generateSheetsButton, form_->optimizeButton}) {
    QVERIFY(button->isEnabled());
  }

  const std::vector<ShortSchemeDescription> plans = ListedPlans();
  QVERIFY(!plans.empty());
  QVERIFY(plans.size() <= 3);
  for (std::size_t index = 1; index < form_->Results().size(); ++index) {
    QVERIFY(form_->Results()[index - 1]->SchemeOf().FillRatio() >= form_->Results()[index]->SchemeOf().FillRatio());
  }
  FoundSchemePanel* best = form_->Results().front();
  QCOMPARE(form_->SelectedScheme(), best);
  QCOMPARE(information_->windowTitle(), QString("Generated Scheme info"));
  QVERIFY(information_->ShownScheme() == best->Describe());
  // Every plan cuts every piece wanted from the run's formats.
  for (const ShortSchemeDescription& plan : plans) {
    ObjectsCountMap pieces = plan.PieceTotals();
    QCOMPARE(pieces[ReferenceTo(static_cast<const FormatSource*>(&main_->OutputPanels()[0]->Model()))], 4);
    QCOMPARE(pieces[ReferenceTo(static_cast<const FormatSource*>(&main_->OutputPanels()[1]->Model()))], 6);
  }
  // The status bar: time, plans kept, the best plan's off-cuts and sheets.
  QVERIFY(form_->StatusPanels()[0]->text().startsWith("Time: "));
  QVERIFY(form_->StatusPanels()[0]->text().endsWith(" / 10 s"));
  QCOMPARE(form_->StatusPanels()[1]->text(), QString("Found: %1").arg(plans.size()));
  QCOMPARE(form_->StatusPanels()[2]->text(),
           QString("Off-cuts: %1%").arg(QString::fromStdString(OffcutsPercentText(best->SchemeOf().FillRatio()))));
  QCOMPARE(form_->StatusPanels()[3]->text(), QString("Sheets used: %1").arg(SheetsOf(best->Describe())));

  // The same seed, worker and work give the same plans.
  StartOptimizer();
  WaitForFinish();
  QVERIFY(ListedPlans() == plans);

  // A random-search run after it leaves the optimizer's last panel empty.
  form_->maxOffcutsEdit->setText("100");
  form_->onGenerateClick(form_->generateSchemesButton);
  WaitForFinish();
  QVERIFY(form_->StatusPanels()[0]->text().startsWith("Analyzed: "));
  QVERIFY(form_->StatusPanels()[3]->text().isEmpty());
}

void GeneratorOptimizeTest::UsersStopKeepsThePlansFound() {
  FillDocument();
  form_->timeLimitEdit->setText("600");
  form_->resultCountEdit->setText("2");
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(form_->Optimizer()->FoundCount() >= 1, kRunTimeout);
  // The progress shows while it runs.
  QTRY_VERIFY_WITH_TIMEOUT(form_->StatusPanels()[3]->text().startsWith("Sheets used: "), kRunTimeout);
  QVERIFY(form_->StatusPanels()[0]->text().endsWith(" / 600 s"));
  form_->onGenerateClick(form_->optimizeButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  for (QPushButton* button : {form_->generateSchemesButton, form_->generateSheetsButton, form_->optimizeButton}) {
    QVERIFY(!button->isEnabled());
  }
  // Far within the time limit: the stop ended the run.
  WaitForFinish();
  QVERIFY(!form_->Results().empty());
  QCOMPARE(QString("Found: %1").arg(form_->Results().size()), form_->StatusPanels()[1]->text());
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
  QVERIFY(form_->generateSchemesButton->isEnabled());
}

void GeneratorOptimizeTest::NothingToCutIsRefusedWithItsReason() {
  FillDocument();
  main_->OutputPanels()[0]->LoadFormat(PieceFormat(300, 300, 0));
  main_->OutputPanels()[1]->LoadFormat(PieceFormat(200, 450, 0));
  form_->timeLimitEdit->setText("600");
  form_->onGenerateClick(form_->optimizeButton);
  // No run starts: the reason is said before, as for the random search.
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QVERIFY(form_->Optimizer() == nullptr);
  QCOMPARE(dialogs_.Messages(), QStringList{"The selected output formats have no quantity left."});
  QVERIFY(form_->Results().empty());
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
}

void GeneratorOptimizeTest::MainWindowCommandAndCloseStopTheRun() {
  FillDocument();
  form_->timeLimitEdit->setText("600");
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(form_->Optimizer()->AnalyzedCount() > 0, kRunTimeout);
  // "Generate" of the main window names another button; it still stops the optimizer's run, and a
  // second command does not finish it before the run has ended.
  main_->onGenerate();
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  main_->onGenerate();
  QVERIFY(form_->RunState() != GeneratorWindow::kRunning);
  WaitForFinish();
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
  QCOMPARE(form_->generateSchemesButton->text(), QString("Generate Schemes"));

  // Closing during a run stops it; the window goes once the plans are shown.
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(form_->Optimizer()->FoundCount() >= 1, kRunTimeout);
  QVERIFY(!form_->close());
  QVERIFY(form_->CloseRequested());
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  QTRY_VERIFY_WITH_TIMEOUT(!form_->isVisible(), kRunTimeout);
  QVERIFY(!form_->Results().empty());

  // Destroyed during a run, the window stops the optimizer and waits for it.
  form_->show();
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(form_->Optimizer()->AnalyzedCount() > 0, kRunTimeout);
  main_->SetGeneratorWindow(nullptr);
  form_.reset();
  QCoreApplication::sendPostedEvents();
  QTest::qWait(20);
  QCOMPARE(main_->OutputPanels()[1]->CreateFormat(true)->Quantity, 6);
}

void GeneratorOptimizeTest::LanguageChangeDuringARunKeepsTheStopFunction() {
  FillDocument();
  form_->timeLimitEdit->setText("600");
  StartOptimizer();
  Languages().SetLanguage("Ukrainian");
  const QString optimize = QString::fromStdString(Translate("Optimize"));
  QCOMPARE(optimize, QString("Оптимізувати"));
  QCOMPARE(form_->optimizeButton->text(), optimize);
  QCOMPARE(form_->timeLimitLabel->text(), QString("Обмеження часу (с)"));
  QVERIFY(form_->optimizeButton->isEnabled());
  QTest::mouseClick(form_->optimizeButton, Qt::LeftButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kStopping);
  WaitForFinish();
  // The finish puts back the caption saved at the start, as for the random search.
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
  QVERIFY(form_->StatusPanels()[0]->text().startsWith("Час: "));
}

void GeneratorOptimizeTest::TimeLimitIsCheckedLikeTheOtherEdits() {
  struct Case {
    QString text;
    bool accepted;
  };
  const Case cases[] = {{"1", true},   {"3600", true}, {"+30", true}, {"0", false},  {"3601", false},
                        {"-5", false}, {"", false},    {"2.5", false}, {" 9", false}, {"ten", false}};
  for (const Case& test : cases) {
    dialogs_.shown.clear();
    form_->timeLimitEdit->setText(test.text);
    QVERIFY2(form_->onTimeLimitExit() == test.accepted, qPrintable(test.text));
    QCOMPARE(dialogs_.Messages(), test.accepted ? QStringList{} : QStringList{kTimeLimitMessage});
    if (!test.accepted) QCOMPARE(form_->focusWidget(), form_->timeLimitEdit);
    QCOMPARE(form_->timeLimitEdit->text(), test.text);
  }

  // A bad time limit starts no optimizer run; the random search does without it.
  FillDocument();
  form_->maxOffcutsEdit->setText("100");
  form_->timeLimitEdit->setText("0");
  dialogs_.shown.clear();
  form_->onGenerateClick(form_->optimizeButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QVERIFY(form_->Optimizer() == nullptr);
  QCOMPARE(form_->optimizeButton->text(), QString("Optimize"));
  QCOMPARE(dialogs_.Messages(), QStringList{kTimeLimitMessage});
  QCOMPARE(dialogs_.shown.back().caption, QString("Error"));
  form_->onGenerateClick(form_->generateSchemesButton);
  QCOMPARE(form_->RunState(), GeneratorWindow::kRunning);
  WaitForFinish();

  // Leaving the edit runs the check; a click on "Optimize" that leaves it starts nothing.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  form_->timeLimitEdit->setFocus();
  dialogs_.shown.clear();
  QTest::mouseClick(form_->optimizeButton, Qt::LeftButton);
  QCOMPARE(dialogs_.Messages(), QStringList{kTimeLimitMessage});
  QCOMPARE(form_->RunState(), GeneratorWindow::kIdle);
  QCOMPARE(form_->focusWidget(), form_->timeLimitEdit);
}

void GeneratorOptimizeTest::TimeLimitLivesInAStateFileOfItsOwn() {
  form_->timeLimitEdit->setText("25");
  main_->SetGeneratorWindow(nullptr);
  form_.reset();
  // "gsf.kvq" keeps its layout: the window and the result pane (20 bytes each), the two edits ("1"
  // and "10": 32 bytes each) and five check boxes (8 bytes each), 144 bytes. The time limit is one
  // edit block in "gof.kvq".
  QFile settings(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
  QCOMPARE(settings.size(), qint64{20 + 20 + 32 + 32 + 5 * 8});
  QFile time_limit(QString::fromStdString(ConfigFilePath("gof.kvq", false)));
  QCOMPARE(time_limit.size(), qint64{32});
  GeneratorWindow again(main_.get());
  QCOMPARE(again.timeLimitEdit->text(), QString("25"));
  QCOMPARE(again.resultCountEdit->text(), QString("1"));
  // Without its own file the time limit has its default; "gsf.kvq" still applies.
  QVERIFY(time_limit.remove());
  GeneratorWindow without(main_.get());
  QCOMPARE(without.timeLimitEdit->text(), QString("10"));
}

QTEST_MAIN(GeneratorOptimizeTest)
#include "GeneratorOptimizeTest.moc"
