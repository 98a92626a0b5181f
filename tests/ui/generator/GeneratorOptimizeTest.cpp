// The generator window's "Optimize" with a real main window: the run on the optimizer's threads
// with its progress, its plans in the ranked list, the user's stop, the main window's commands, the
// close and the language change during a run, the time limit's check and its own state file.
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "search/SchemeOptimizer.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/generator/ResultList.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;

// Runs are given this much time; a run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 30000;
// Plans a repeatable run builds: one worker, so that the seed alone decides them.
constexpr std::int64_t kRepeatableIterations = 60;

const QString kTimeLimitMessage = "Time limit (s): 0 is not between 1 and 3600";

// The refusals of the time limit edit: a number out of range, or text that is none.
QString TimeLimitOutOfRange(const QString& text) {
  return "Time limit (s): " + text + " is not between 1 and 3600";
}
QString TimeLimitNoNumber(const QString& text) {
  return "Time limit (s): \"" + text + "\" is not a whole number";
}

// A source that answers copies of its format, as a panel's model would.
class CopyingSource final : public FormatSource {
 public:
  explicit CopyingSource(std::unique_ptr<GeneralFormat> format) : format_(std::move(format)) {}
  std::unique_ptr<GeneralFormat> CreateFormat(bool) const override {
    std::unique_ptr<GeneralFormat> copy;
    if (const auto* sheet = dynamic_cast<const InFormat*>(format_.get())) {
      copy = std::make_unique<InFormat>(*sheet);
    } else {
      copy = std::make_unique<OutFormat>(static_cast<const OutFormat&>(*format_));
    }
    copy->Source = this;
    return copy;
  }

 private:
  std::unique_ptr<GeneralFormat> format_;
};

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

  void OptimizeComesFirstBesideGenerateSchemes();
  void OptimizeFromTheMenuFillsTheListWhileItRuns();
  void ResultsTellTheirCutsAndLargestLeftover();
  void PlansGoIntoTheRankedListAndRepeatWithTheSeed();
  void UsersStopKeepsThePlansFound();
  void NothingToCutIsRefusedWithItsReason();
  void MainWindowCommandAndCloseStopTheRun();
  void LanguageChangeDuringARunKeepsTheStopFunction();
  void TimeLimitIsCheckedLikeTheOtherEdits();
  void TimeLimitLivesInAStateFileOfItsOwn();
  void APlanOnRemnantsSaysSoUnderItsFigures();
  void PlansAndTheMainSchemeStandAgainstTheProvenLowerBound();

 private:
  // Two kinds of sheet and two pieces, as the random search's tests use.
  void FillDocument();
  // Clicks "Optimize"; verifies that the optimizer runs.
  void StartOptimizer();
  void WaitForFinish() {
    QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  }
  // The descriptions of the plans in the list, best first.
  std::vector<ShortSchemeDescription> ListedPlans() const;

  std::unique_ptr<ConnectedWindows> windows_;
};

void GeneratorOptimizeTest::init() {
  windows_ = std::make_unique<ConnectedWindows>();
  windows_->generator->SetSeedForTests(20240607);
  windows_->main->show();
  windows_->generator->show();
  QVERIFY(QTest::qWaitForWindowExposed(windows_->generator.get()));
}

void GeneratorOptimizeTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
  // The state files of one test must not set up the next.
  QFile::remove(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
  QFile::remove(QString::fromStdString(ConfigFilePath("gof.kvq", false)));
}

void GeneratorOptimizeTest::FillDocument() {
  windows_->main->InputPanels().front()->LoadFormat(SheetFormat(1000, 1000, 5));
  AddPanel(*windows_->main, MainWindow::FormatKind::Input, SheetFormat(800, 1200, 5));
  windows_->main->OutputPanels().front()->LoadFormat(PieceFormat(300, 300, 4));
  AddPanel(*windows_->main, MainWindow::FormatKind::Output, PieceFormat(200, 450, 6));
  windows_->generator->RefreshInputCombo();
}

void GeneratorOptimizeTest::StartOptimizer() {
  windows_->generator->onGenerateClick(windows_->generator->optimizeButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QVERIFY(windows_->generator->Optimizer() != nullptr);
  QVERIFY(windows_->generator->Search() == nullptr);
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Stop"));
  QVERIFY(windows_->generator->optimizeButton->isEnabled());
  QVERIFY(!windows_->generator->generateSchemesButton->isEnabled());
  QVERIFY(!windows_->generator->generateSheetsButton->isEnabled());
  QVERIFY(windows_->generator->progressTimer->isActive());
  QVERIFY(!windows_->generator->schemeResultsList->isHidden());
}

std::vector<ShortSchemeDescription> GeneratorOptimizeTest::ListedPlans() const {
  std::vector<ShortSchemeDescription> plans;
  for (FoundSchemePanel* panel : windows_->generator->Results()) plans.push_back(panel->Describe());
  return plans;
}

// ---------------------------------------------------------------------------------------------

void GeneratorOptimizeTest::OptimizeComesFirstBesideGenerateSchemes() {
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
  QCOMPARE(windows_->generator->timeLimitLabel->text(), QString("Time limit (s)"));
  QCOMPARE(windows_->generator->timeLimitEdit->text(), QString("10"));
  QCOMPARE(windows_->generator->optimizeButton->parentWidget(),
           static_cast<QWidget*>(windows_->generator->schemeOptionsGroup));
  QCOMPARE(windows_->generator->optimizeButton->y(), windows_->generator->generateSchemesButton->y());
  // The optimizer is the main road: first in the row and the default button.
  QVERIFY(windows_->generator->optimizeButton->x() < windows_->generator->generateSchemesButton->x());
  QVERIFY(windows_->generator->optimizeButton->isDefault());
  QVERIFY(!windows_->generator->generateSchemesButton->isDefault());
  // The main window's command with its own key, beside "Generate" with Ctrl+G.
  QCOMPARE(windows_->main->optimizeAction->text(), QString("Optimize"));
  QCOMPARE(windows_->main->optimizeAction->shortcut(), QKeySequence(Qt::Key_F9));
  QCOMPARE(windows_->main->generateAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
  // Both captions are readable whole.
  for (QPushButton* button :
       {windows_->generator->generateSchemesButton, windows_->generator->optimizeButton}) {
    QVERIFY(button->width() >= button->minimumSizeHint().width());
  }
}

void GeneratorOptimizeTest::PlansGoIntoTheRankedListAndRepeatWithTheSeed() {
  FillDocument();
  // The off-cuts limit is not the optimizer's: it keeps the best plans it builds.
  windows_->generator->maxOffcutsEdit->setText("0");
  windows_->generator->resultCountEdit->setText("3");
  windows_->generator->SetOptimizerWorkForTests(1, kRepeatableIterations);
  windows_->information->show();
  QSignalSpy finished(windows_->generator.get(), &GeneratorWindow::RunFinished);
  StartOptimizer();
  WaitForFinish();
  QCOMPARE(finished.count(), 1);
  QVERIFY(windows_->generator->Optimizer() == nullptr);
  QVERIFY(!windows_->generator->progressTimer->isActive());
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
  for (QPushButton* button :
       {windows_->generator->generateSchemesButton, windows_->generator->generateSheetsButton,
        windows_->generator->optimizeButton}) {
    QVERIFY(button->isEnabled());
  }

  const std::vector<ShortSchemeDescription> plans = ListedPlans();
  QVERIFY(!plans.empty());
  QVERIFY(plans.size() <= 3);
  for (std::size_t index = 1; index < windows_->generator->Results().size(); ++index) {
    QVERIFY(windows_->generator->Results()[index - 1]->SchemeOf().FillRatio() >=
            windows_->generator->Results()[index]->SchemeOf().FillRatio());
  }
  FoundSchemePanel* best = windows_->generator->Results().front();
  QCOMPARE(windows_->generator->SelectedScheme(), best);
  QCOMPARE(windows_->information->windowTitle(), QString("Generated Scheme info"));
  QVERIFY(windows_->information->ShownScheme() == best->Describe());
  // Every plan cuts every piece wanted from the run's formats.
  for (const ShortSchemeDescription& plan : plans) {
    ObjectsCountMap pieces = plan.PieceTotals();
    QCOMPARE(
        pieces[ReferenceTo(static_cast<const FormatSource*>(&windows_->main->OutputPanels()[0]->Model()))],
        4);
    QCOMPARE(
        pieces[ReferenceTo(static_cast<const FormatSource*>(&windows_->main->OutputPanels()[1]->Model()))],
        6);
  }
  // The status bar: time, plans kept, the best plan's off-cuts and sheets.
  QVERIFY(windows_->generator->StatusPanels()[0]->text().startsWith("Time: "));
  QVERIFY(windows_->generator->StatusPanels()[0]->text().endsWith(" / 10 s"));
  QCOMPARE(windows_->generator->StatusPanels()[1]->text(), QString("Found: %1").arg(plans.size()));
  QCOMPARE(
      windows_->generator->StatusPanels()[2]->text(),
      QString("Off-cuts: %1%").arg(QString::fromStdString(OffcutsPercentText(best->SchemeOf().FillRatio()))));
  QCOMPARE(windows_->generator->StatusPanels()[3]->text(),
           QString("Sheets used: %1").arg(SheetsOf(best->Describe())));

  // The same seed, worker and work give the same plans.
  StartOptimizer();
  WaitForFinish();
  QVERIFY(ListedPlans() == plans);

  // A random-search run after it leaves the optimizer's last panel empty.
  windows_->generator->maxOffcutsEdit->setText("100");
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  WaitForFinish();
  QVERIFY(windows_->generator->StatusPanels()[0]->text().startsWith("Analyzed: "));
  QVERIFY(windows_->generator->StatusPanels()[3]->text().isEmpty());
}

void GeneratorOptimizeTest::UsersStopKeepsThePlansFound() {
  FillDocument();
  windows_->generator->timeLimitEdit->setText("600");
  windows_->generator->resultCountEdit->setText("2");
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Optimizer()->FoundCount() >= 1, kRunTimeout);
  // The progress shows while it runs.
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->StatusPanels()[3]->text().startsWith("Sheets used: "),
                           kRunTimeout);
  QVERIFY(windows_->generator->StatusPanels()[0]->text().endsWith(" / 600 s"));
  windows_->generator->onGenerateClick(windows_->generator->optimizeButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  for (QPushButton* button :
       {windows_->generator->generateSchemesButton, windows_->generator->generateSheetsButton,
        windows_->generator->optimizeButton}) {
    QVERIFY(!button->isEnabled());
  }
  // Far within the time limit: the stop ended the run.
  WaitForFinish();
  QVERIFY(!windows_->generator->Results().empty());
  QCOMPARE(QString("Found: %1").arg(windows_->generator->Results().size()),
           windows_->generator->StatusPanels()[1]->text());
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
  QVERIFY(windows_->generator->generateSchemesButton->isEnabled());
}

void GeneratorOptimizeTest::NothingToCutIsRefusedWithItsReason() {
  FillDocument();
  windows_->main->OutputPanels()[0]->LoadFormat(PieceFormat(300, 300, 0));
  windows_->main->OutputPanels()[1]->LoadFormat(PieceFormat(200, 450, 0));
  windows_->generator->timeLimitEdit->setText("600");
  windows_->generator->onGenerateClick(windows_->generator->optimizeButton);
  // No run starts: the reason is said before, as for the random search.
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QVERIFY(windows_->generator->Optimizer() == nullptr);
  QCOMPARE(windows_->dialogs.Messages(), QStringList{"The selected output formats have no quantity left."});
  QVERIFY(windows_->generator->Results().empty());
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
}

void GeneratorOptimizeTest::MainWindowCommandAndCloseStopTheRun() {
  FillDocument();
  windows_->generator->timeLimitEdit->setText("600");
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Optimizer()->AnalyzedCount() > 0, kRunTimeout);
  // "Generate" of the main window names another button; it still stops the optimizer's run, and a
  // second command does not finish it before the run has ended.
  windows_->main->onGenerate();
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  windows_->main->onGenerate();
  QVERIFY(windows_->generator->RunState() != GeneratorWindow::kRunning);
  WaitForFinish();
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
  QCOMPARE(windows_->generator->generateSchemesButton->text(), QString("Generate Schemes"));

  // Closing during a run stops it; the window goes once the plans are shown.
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Optimizer()->FoundCount() >= 1, kRunTimeout);
  QVERIFY(!windows_->generator->close());
  QVERIFY(windows_->generator->CloseRequested());
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  QTRY_VERIFY_WITH_TIMEOUT(!windows_->generator->isVisible(), kRunTimeout);
  QVERIFY(!windows_->generator->Results().empty());

  // Destroyed during a run, the window stops the optimizer and waits for it.
  windows_->generator->show();
  StartOptimizer();
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Optimizer()->AnalyzedCount() > 0, kRunTimeout);
  windows_->main->SetGeneratorWindow(nullptr);
  windows_->generator.reset();
  QCoreApplication::sendPostedEvents();
  QTest::qWait(20);
  QCOMPARE(windows_->main->OutputPanels()[1]->CreateFormat(true)->Quantity, 6);
}

void GeneratorOptimizeTest::LanguageChangeDuringARunKeepsTheStopFunction() {
  FillDocument();
  windows_->generator->timeLimitEdit->setText("600");
  StartOptimizer();
  Languages().SetLanguage("Ukrainian");
  const QString optimize = QString::fromStdString(Translate("Optimize"));
  QCOMPARE(optimize, QString("Оптимізувати"));
  QCOMPARE(windows_->generator->optimizeButton->text(), optimize);
  QCOMPARE(windows_->generator->timeLimitLabel->text(), QString("Обмеження часу (с)"));
  QVERIFY(windows_->generator->optimizeButton->isEnabled());
  QTest::mouseClick(windows_->generator->optimizeButton, Qt::LeftButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kStopping);
  WaitForFinish();
  // The finish puts back the caption saved at the start, as for the random search.
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
  QVERIFY(windows_->generator->StatusPanels()[0]->text().startsWith("Час: "));
}

void GeneratorOptimizeTest::TimeLimitIsCheckedLikeTheOtherEdits() {
  struct Case {
    QString text;
    QString message;  // empty when accepted
  };
  // The command line's odd limits are refused here too: a part of a second, a number beyond any
  // clock or beyond a whole number, and no number at all. The message names the rule broken.
  const Case cases[] = {{"1", ""},
                        {"3600", ""},
                        {"+30", ""},
                        {"0", TimeLimitOutOfRange("0")},
                        {"3601", TimeLimitOutOfRange("3601")},
                        {"-5", TimeLimitOutOfRange("-5")},
                        {"99999999999", TimeLimitOutOfRange("99999999999")},
                        {"", TimeLimitNoNumber("")},
                        {"2.5", TimeLimitNoNumber("2.5")},
                        {" 9", TimeLimitNoNumber(" 9")},
                        {"ten", TimeLimitNoNumber("ten")},
                        {"0.0004", TimeLimitNoNumber("0.0004")},
                        {"1e-300", TimeLimitNoNumber("1e-300")},
                        {"1e4000", TimeLimitNoNumber("1e4000")},
                        {"inf", TimeLimitNoNumber("inf")}};
  for (const Case& test : cases) {
    const bool accepted = test.message.isEmpty();
    windows_->dialogs.shown.clear();
    windows_->generator->timeLimitEdit->setText(test.text);
    QVERIFY2(windows_->generator->onTimeLimitExit() == accepted, qPrintable(test.text));
    QCOMPARE(windows_->dialogs.Messages(), accepted ? QStringList{} : QStringList{test.message});
    if (!accepted) QCOMPARE(windows_->generator->focusWidget(), windows_->generator->timeLimitEdit);
    QCOMPARE(windows_->generator->timeLimitEdit->text(), test.text);
  }

  // A bad time limit starts no optimizer run; the random search does without it.
  FillDocument();
  windows_->generator->maxOffcutsEdit->setText("100");
  windows_->generator->timeLimitEdit->setText("0");
  windows_->dialogs.shown.clear();
  windows_->generator->onGenerateClick(windows_->generator->optimizeButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QVERIFY(windows_->generator->Optimizer() == nullptr);
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Optimize"));
  QCOMPARE(windows_->dialogs.Messages(), QStringList{kTimeLimitMessage});
  QCOMPARE(windows_->dialogs.shown.back().caption, QString("Error"));
  windows_->generator->onGenerateClick(windows_->generator->generateSchemesButton);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  WaitForFinish();

  // Leaving the edit runs the check; a click on "Optimize" that leaves it starts nothing.
  windows_->generator->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(windows_->generator.get()));
  windows_->generator->timeLimitEdit->setFocus();
  windows_->dialogs.shown.clear();
  QTest::mouseClick(windows_->generator->optimizeButton, Qt::LeftButton);
  QCOMPARE(windows_->dialogs.Messages(), QStringList{kTimeLimitMessage});
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kIdle);
  QCOMPARE(windows_->generator->focusWidget(), windows_->generator->timeLimitEdit);
}

void GeneratorOptimizeTest::TimeLimitLivesInAStateFileOfItsOwn() {
  windows_->generator->timeLimitEdit->setText("25");
  windows_->main->SetGeneratorWindow(nullptr);
  windows_->generator.reset();
  // "gsf.kvq" keeps its layout: the window and the result pane (20 bytes each), the two edits ("1"
  // and "10": 32 bytes each) and five check boxes (8 bytes each), 144 bytes. The time limit is one
  // edit block in "gof.kvq".
  QFile settings(QString::fromStdString(ConfigFilePath("gsf.kvq", false)));
  QCOMPARE(settings.size(), qint64{20 + 20 + 32 + 32 + 5 * 8});
  QFile time_limit(QString::fromStdString(ConfigFilePath("gof.kvq", false)));
  QCOMPARE(time_limit.size(), qint64{32});
  GeneratorWindow again(windows_->main.get());
  QCOMPARE(again.timeLimitEdit->text(), QString("25"));
  QCOMPARE(again.resultCountEdit->text(), QString("1"));
  // Without its own file the time limit has its default; "gsf.kvq" still applies.
  QVERIFY(time_limit.remove());
  GeneratorWindow without(windows_->main.get());
  QCOMPARE(without.timeLimitEdit->text(), QString("10"));
}

void GeneratorOptimizeTest::APlanOnRemnantsSaysSoUnderItsFigures() {
  InFormat remnant(GeneralFormat({600, 450}, 2, true, nullptr), 0);
  remnant.Remnant = true;
  const CopyingSource remnant_source(std::make_unique<InFormat>(remnant));
  const CopyingSource full_source(
      std::make_unique<InFormat>(GeneralFormat({1000, 1000}, 5, true, nullptr), 0));
  const CopyingSource piece_source(
      std::make_unique<OutFormat>(GeneralFormat({300, 200}, 4, true, nullptr), 4, 4, true));
  const auto paper_on = [&piece_source](const CopyingSource& stock, std::int32_t count) {
    ShortPaperDescription paper;
    paper.Format = ReferenceTo(static_cast<const FormatSource*>(&stock));
    paper.Count = count;
    paper.emplace_back(ReferenceTo(static_cast<const FormatSource*>(&piece_source)), false, false);
    return paper;
  };
  ShortSchemeDescription full_only;
  full_only.push_back(paper_on(full_source, 2));
  ShortSchemeDescription with_remnants = full_only;
  with_remnants.push_back(paper_on(remnant_source, 2));

  ResultList* content_owner = windows_->generator->schemeResultsList;
  FoundSchemePanel plain(content_owner->Content(), full_only, windows_->generator->sheetResultsList);
  FoundSchemePanel cut_from_remnants(content_owner->Content(), with_remnants,
                                     windows_->generator->sheetResultsList);
  QVERIFY(!plain.Label()->text().contains("Remnants"));
  QVERIFY(cut_from_remnants.Label()->text().contains("\nRemnants used: 2, area: 540000\n"));
  Languages().SetLanguage("Russian");
  QVERIFY(cut_from_remnants.Label()->text().contains("\nИспользовано остатков: 2, площадь: 540000\n"));
}

void GeneratorOptimizeTest::OptimizeFromTheMenuFillsTheListWhileItRuns() {
  FillDocument();
  windows_->generator->resultCountEdit->setText("5");
  windows_->generator->timeLimitEdit->setText("600");
  windows_->generator->hide();
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->optimizeAction->trigger();
  QVERIFY(windows_->generator->isVisible());
  QVERIFY(windows_->generator->Optimizer() != nullptr);
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Stop"));
  // The best plans so far stand in the list long before the time limit, the best one selected
  // while the user has chosen none.
  QTRY_VERIFY_WITH_TIMEOUT(!windows_->generator->Results().empty(), kRunTimeout);
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QCOMPARE(windows_->generator->SelectedScheme(), windows_->generator->Results().front());
  QVERIFY(windows_->generator->setAsMainSchemeButton->isEnabled());
  QVERIFY(!windows_->generator->SelectedScheme()->Sheets().empty());

  // The user picks the last one; refreshes keep that panel and its selection while it is kept.
  QTRY_VERIFY_WITH_TIMEOUT(windows_->generator->Results().size() >= 2, kRunTimeout);
  QPointer<FoundSchemePanel> chosen = windows_->generator->Results().back();
  QTest::mousePress(chosen.data(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(chosen.data(), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(windows_->generator->SelectedScheme(), chosen.data());
  QTest::qWait(2 * GeneratorWindow::kLiveInterval.count());
  QVERIFY(windows_->generator->SelectedScheme() != nullptr);
  if (chosen != nullptr) QCOMPARE(windows_->generator->SelectedScheme(), chosen.data());

  windows_->main->optimizeAction->trigger();  // a second time: stops the run
  WaitForFinish();
  QVERIFY(!windows_->generator->Results().empty());
  // The refreshes made no second panel of a plan: each plan found is shown once.
  const FoundSchemePanels& listed = windows_->generator->Results();
  for (std::size_t index = 0; index < listed.size(); ++index) {
    for (std::size_t other = index + 1; other < listed.size(); ++other) {
      QVERIFY(!SameLayout(listed[index]->Found(), listed[other]->Found()));
    }
  }
  if (chosen != nullptr) {
    QCOMPARE(windows_->generator->SelectedScheme(), chosen.data());
  } else {
    QCOMPARE(windows_->generator->SelectedScheme(), windows_->generator->Results().front());
  }

  // A double-click makes the result the main scheme; so do Enter in the list and the button.
  FoundSchemePanel* second = windows_->generator->Results().size() > 1 ? windows_->generator->Results()[1]
                                                                       : windows_->generator->Results()[0];
  QTest::mouseDClick(second, Qt::LeftButton, {}, QPoint(5, 5));
  QTRY_VERIFY(windows_->main->DescribeMainScheme() == second->Describe());
  QCOMPARE(windows_->dialogs.CountOf(Kind::YesNo), 0);
  FoundSchemePanel* first = windows_->generator->Results().front();
  QTest::mousePress(first, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(first, Qt::LeftButton, {}, QPoint(5, 5));
  windows_->dialogs.answers = {Dialogs::Answer::Yes};
  QTest::keyClick(windows_->generator->schemeResultsList, Qt::Key_Return);
  QVERIFY(windows_->main->DescribeMainScheme() == first->Describe());
  QCOMPARE(windows_->dialogs.CountOf(Kind::YesNo), 1);
  // Down moves the selection; the button sets the selected one.
  QTest::keyClick(windows_->generator->schemeResultsList, Qt::Key_Down);
  QCOMPARE(windows_->generator->SelectedScheme(), second);
  windows_->dialogs.answers = {Dialogs::Answer::Yes};
  windows_->generator->setAsMainSchemeButton->click();
  QVERIFY(windows_->main->DescribeMainScheme() == second->Describe());
}

void GeneratorOptimizeTest::ResultsTellTheirCutsAndLargestLeftover() {
  // One 1000 x 1000 sheet with one 300 x 200 piece in its corner, vertical cut first: two cuts,
  // and the 700 x 1000 strip beside the piece is the largest leftover.
  const CopyingSource sheet_source(
      std::make_unique<InFormat>(GeneralFormat({1000, 1000}, 5, true, nullptr), 0));
  const CopyingSource piece_source(
      std::make_unique<OutFormat>(GeneralFormat({300, 200}, 4, true, nullptr), 4, 4, true));
  ShortPaperDescription paper;
  paper.Format = ReferenceTo(static_cast<const FormatSource*>(&sheet_source));
  paper.Count = 1;
  paper.emplace_back(ReferenceTo(static_cast<const FormatSource*>(&piece_source)), false, true);
  ShortSchemeDescription scheme;
  scheme.push_back(paper);
  FoundSchemePanel panel(windows_->generator->schemeResultsList->Content(), scheme,
                         windows_->generator->sheetResultsList);
  // The size keeps together when the line wraps.
  const QString size = QString("700 X 1000").replace(' ', QChar(0x00A0));
  QVERIFY2(panel.Label()->text().endsWith("\nCuts: 2\nLargest leftover: " + size),
           qPrintable(panel.Label()->text()));
  Languages().SetLanguage("Ukrainian");
  QVERIFY2(panel.Label()->text().endsWith("\nРізи: 2\nНайбільший залишок: " + size),
           qPrintable(panel.Label()->text()));
}

void GeneratorOptimizeTest::PlansAndTheMainSchemeStandAgainstTheProvenLowerBound() {
  // Eight pieces of 45 X 45, four to a 100 X 100 sheet: two sheets, which the bound proves the least.
  windows_->main->InputPanels().front()->LoadFormat(SheetFormat(100, 100, 5));
  windows_->main->OutputPanels().front()->LoadFormat(PieceFormat(45, 45, 8));
  windows_->generator->resultCountEdit->setText("2");
  windows_->generator->SetOptimizerWorkForTests(1, 20);
  StartOptimizer();
  WaitForFinish();
  QVERIFY(!windows_->generator->Results().empty());
  FoundSchemePanel* best = windows_->generator->Results().front();
  QCOMPARE(SheetsOf(best->Describe()), 2);
  QVERIFY2(best->Label()->text().endsWith("\nProven optimal"), qPrintable(best->Label()->text()));

  // Made the main scheme, the plan keeps its run's bound: the information window shows it at once.
  const ShortSchemeDescription plan = best->Describe();
  windows_->generator->onSetAsMainScheme();
  QVERIFY(SameLayout(windows_->main->DescribeMainScheme(), plan));
  windows_->generator->hide();
  windows_->information->show();
  windows_->main->RefreshInformationWindow();
  QCOMPARE(windows_->information->windowTitle(), QString("Main Scheme info"));
  QCOMPARE(windows_->information->boundLabel->text(), QString("Proven optimal"));
  QVERIFY(!windows_->information->boundLabel->isHidden());

  // A ninth piece makes it another job (the panel's quantity is what is left to cut): the run's
  // bound goes at once, and the new job's, which the main window works out in the background,
  // comes in (3 sheets, four pieces to one), with the main scheme now short of a piece.
  TypeInto(windows_->main->OutputPanels().front()->QuantityEdit(), "1");
  QVERIFY(windows_->information->boundLabel->isHidden());
  QVERIFY(!windows_->information->ShownBound());
  QTRY_COMPARE_WITH_TIMEOUT(windows_->information->boundLabel->text(), QString("Best possible: 3 sheets"),
                            kRunTimeout);
  QVERIFY(!windows_->information->boundLabel->isHidden());
}

QTEST_MAIN(GeneratorOptimizeTest)
#include "GeneratorOptimizeTest.moc"
