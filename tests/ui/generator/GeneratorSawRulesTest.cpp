// The generator window's "Saw" options: they show and edit the job's saw rules, which the main
// window keeps (undo, save, open, new); Optimize keeps to them; their texts follow the language.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "document/FileReferences.h"
#include "document/SchemeFile.h"
#include "document/UndoSteps.h"
#include "engine/CutStages.h"
#include "engine/CutWidth.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/Paper.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatList.h"
#include "engine/SawRuleBreaches.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 60000;

void ChooseStages(GeneratorWindow& generator, int stages) {
  const int index = generator.cutStagesBox->findData(stages);
  QVERIFY(index >= 0);
  generator.cutStagesBox->setCurrentIndex(index);
}

}  // namespace

class GeneratorSawRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void RulesAreAnEditOfTheJob();
  void OptimizeKeepsTheStageLimit();
  void WasteStripIsCheckedAndTextsFollowTheLanguage();
  void SheetsThatBreakTheRulesAreFlagged();

 private:
  GeneratorWindow& Generator() { return *windows_->generator; }
  MainWindow& Main() { return *windows_->main; }

  std::unique_ptr<ConnectedWindows> windows_;
};

void GeneratorSawRulesTest::init() {
  windows_ = std::make_unique<ConnectedWindows>();
  QVERIFY(windows_->folder.isValid());
  Generator().SetSeedForTests(77);
  Generator().SetOptimizerWorkForTests(1, 40);
  QVERIFY(ShowActive(Main()));
  Main().generatorWindowAction->trigger();
  QVERIFY(Generator().isVisible());
}

void GeneratorSawRulesTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
}

void GeneratorSawRulesTest::RulesAreAnEditOfTheJob() {
  // A new job has the defaults, shown as such.
  QVERIFY(Main().JobSawRules().IsDefault());
  QCOMPARE(Generator().cutStagesBox->currentData().toInt(), SawRules::kUnlimitedStages);
  QVERIFY(Generator().trimCutCheck->isChecked());
  QCOMPARE(Generator().firstCutBox->currentData().toInt(), static_cast<int>(FirstCutSide::Any));
  QCOMPARE(Generator().minWasteEdit->text(), QString("0"));
  TypeFormat(Main().InputPanels().front(), 1000, 800, 3);
  const QString path = windows_->folder.filePath("saw.sch");
  windows_->dialogs.file_names = {path};
  Main().saveAsAction->trigger();
  const std::vector<std::uint8_t> plain = ReadWholeFile(path.toStdString());

  // "Cut stages" 3: the job's rules, an undo step of its own, the document modified.
  ChooseStages(Generator(), 3);
  QCoreApplication::processEvents();
  QCOMPARE(Main().JobSawRules().Stages, 3);
  QVERIFY(Main().Modified());
  QCOMPARE(QString::fromStdString(Main().History().UndoStep()), QString(kStepChangeSawRules));
  Main().undoAction->trigger();
  QVERIFY(Main().JobSawRules().IsDefault());
  QCOMPARE(Generator().cutStagesBox->currentData().toInt(), SawRules::kUnlimitedStages);
  Main().redoAction->trigger();
  QCOMPARE(Main().JobSawRules().Stages, 3);
  QCOMPARE(Generator().cutStagesBox->currentData().toInt(), 3);

  // Saved, a new job (the defaults again), the file opened: the rules come back, and saving the
  // reopened job writes the same bytes.
  Main().saveAction->trigger();
  const std::vector<std::uint8_t> saved = ReadWholeFile(path.toStdString());
  QVERIFY(saved != plain);
  QCOMPARE(ReadSchemeFile(path.toStdString()).Rules.Stages, 3);
  Main().createAction->trigger();
  QVERIFY(Main().JobSawRules().IsDefault());
  QCOMPARE(Generator().cutStagesBox->currentData().toInt(), SawRules::kUnlimitedStages);
  windows_->dialogs.file_names = {path};
  Main().openAction->trigger();
  QVERIFY(windows_->dialogs.Messages().isEmpty());
  QCOMPARE(Main().JobSawRules().Stages, 3);
  QCOMPARE(Generator().cutStagesBox->currentData().toInt(), 3);
  QVERIFY(!Main().Modified());
  Main().saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);

  // Back to unlimited: the file is written as a job without rules.
  ChooseStages(Generator(), SawRules::kUnlimitedStages);
  Main().saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == plain);
}

void GeneratorSawRulesTest::OptimizeKeepsTheStageLimit() {
  // Two boards and three pieces with a kerf of 4, all selected.
  TypeFormat(Main().InputPanels().front(), 1000, 800, 3);
  Main().PopupOwner = Main().inputList;
  Main().onInsertFormat(Main().addFormatAction);
  TypeFormat(Main().InputPanels()[1], 1200, 600, 2);
  for (int added = 0; added < 2; ++added) {
    Main().PopupOwner = Main().outputList;
    Main().onInsertFormat(Main().addFormatAction);
  }
  TypeFormat(Main().OutputPanels()[0], 300, 250, 6);
  TypeFormat(Main().OutputPanels()[1], 450, 200, 4);
  TypeFormat(Main().OutputPanels()[2], 170, 120, 5);
  TypeInto(Main().cutWidthBox, "4");
  Main().selectAllInputCheck->click();
  Main().selectAllOutputCheck->click();

  // Three stages, and a trim cut counts as one: the strictest reading of the limit.
  ChooseStages(Generator(), 3);
  Generator().trimCutCheck->setChecked(false);
  const SawRules rules = Main().JobSawRules();
  QCOMPARE(rules.Stages, 3);
  QVERIFY(!rules.TrimCutAllowed);
  Generator().optimizeButton->click();
  QTRY_COMPARE_WITH_TIMEOUT(Generator().RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QVERIFY(!Generator().Results().empty());
  QVERIFY(Generator().SelectedScheme() != nullptr);
  Generator().onSetAsMainScheme();
  const ShortSchemeDescription scheme = Main().DescribeMainScheme();
  QVERIFY(!scheme.empty());
  for (const ShortPaperDescription& description : scheme) {
    Paper paper;
    paper.Rebuild(description);
    QVERIFY(paper.Root != nullptr);
    const CutStages stages = CountCutStages(paper.Root.get());
    QVERIFY2(stages.Stages <= 3, qPrintable(QString("%1 stages").arg(stages.Stages)));
    QVERIFY(KeepsStageRules(rules, stages, paper.Format->Rect));
  }
}

void GeneratorSawRulesTest::WasteStripIsCheckedAndTextsFollowTheLanguage() {
  // A text that is no whole number of at least 0 is refused naming the box, and changes nothing.
  Generator().minWasteEdit->setText("-3");
  QVERIFY(!Generator().onMinWasteExit());
  QCOMPARE(windows_->dialogs.Messages().size(), 1);
  QVERIFY(windows_->dialogs.Messages().front().startsWith("Minimal waste strip: -3"));
  QCOMPARE(Main().JobSawRules().MinWasteStrip, 0);
  Generator().minWasteEdit->setText("12");
  QVERIFY(Generator().onMinWasteExit());
  QCOMPARE(Main().JobSawRules().MinWasteStrip, 12);

  // The captions, the boxes' items and the tooltips in Ukrainian; the choices stay.
  Generator().firstCutBox->setCurrentIndex(
      Generator().firstCutBox->findData(static_cast<int>(FirstCutSide::Width)));
  QCOMPARE(Main().JobSawRules().FirstCut, FirstCutSide::Width);
  Main().ApplyLanguage("Ukrainian");
  QCOMPARE(Generator().sawGroup->title(), QString("Пила"));
  QCOMPARE(Generator().cutStagesLabel->text(), QString("Етапи різання"));
  QCOMPARE(Generator().trimCutCheck->text(), QString("Дозволено доріз"));
  QCOMPARE(Generator().cutStagesBox->itemText(Generator().cutStagesBox->findData(SawRules::kUnlimitedStages)),
           QString("без обмеження"));
  QCOMPARE(Generator().firstCutBox->currentText(), QString("уздовж ширини"));
  QCOMPARE(Generator().minWasteEdit->toolTip(),
           QString("Жоден різ не лишає смуги відходу, вужчої за цю (0: без обмеження)"));
  QCOMPARE(Main().JobSawRules().FirstCut, FirstCutSide::Width);
  for (QWidget* control :
       std::initializer_list<QWidget*>{Generator().cutStagesBox, Generator().trimCutCheck,
                                       Generator().firstCutBox, Generator().minWasteEdit}) {
    QVERIFY(!control->toolTip().isEmpty());
  }
  Main().ApplyLanguage("");
  QCOMPARE(Generator().firstCutBox->currentText(), QString("along the width"));
}

void GeneratorSawRulesTest::SheetsThatBreakTheRulesAreFlagged() {
  // A board of 1000 x 800 with a 250 x 250 piece a in the corner and a 200 x 200 piece b below it,
  // both cut vertical first: the cut beside b crosses the second stage and the one below b the
  // third, each with waste beyond it: 4 stages, 3 with the trim cuts free.
  FormatPanel* board = Main().InputPanels().front();
  TypeFormat(board, 1000, 800, 3);
  Main().PopupOwner = Main().outputList;
  Main().onInsertFormat(Main().addFormatAction);
  TypeFormat(Main().OutputPanels()[0], 250, 250, 4);
  TypeFormat(Main().OutputPanels()[1], 200, 200, 4);
  const auto ref = [](const FormatPanel* panel) { return SourceReference(&panel->Model()); };
  ShortPaperDescription sheet;
  sheet.Format = ref(board);
  sheet.Count = 1;
  sheet.Cuts() = OneCutDescriptions{OneCutDescription(ref(Main().OutputPanels()[0]), false, true), {},
                                    OneCutDescription(ref(Main().OutputPanels()[1]), false, true), {}, {}};
  ShortSchemeDescription scheme;
  scheme.push_back(sheet);
  Main().LoadMainScheme(scheme, true);
  Main().infoWindowAction->trigger();
  QVERIFY(windows_->information->isVisible());
  const SheetWidget& shown = *Main().MainScheme().front();
  const QString plain = shown.ThumbnailLabel()->text();
  const QString plain_figures = Main().offcutsLabel->text();
  const QStringList plain_info = windows_->information->FigureTexts();

  // Three stages with the trims free: kept, nothing flagged.
  ChooseStages(Generator(), 3);
  QCOMPARE(shown.ThumbnailLabel()->text(), plain);
  QCOMPARE(windows_->information->FigureTexts(), plain_info);
  QVERIFY(windows_->information->ruleBreakingLabel->isHidden());

  // Without them the sheet needs four: its thumbnail, the figures under the strip and the
  // information window say so, and the sheet's line in the cut list names the rule.
  Generator().trimCutCheck->setChecked(false);
  QCOMPARE(shown.ThumbnailLabel()->text(), plain + "\nCut stages: 4 (the saw cuts 3)");
  QCOMPARE(Main().offcutsLabel->text(), plain_figures + "\nSheets that break the saw rules: 1 (1)");
  QCOMPARE(windows_->information->FigureTexts(),
           plain_info + QStringList{"Sheets that break the saw rules: 1 (1)"});
  QVERIFY(windows_->information->cutListTree->topLevelItem(0)->text(0).endsWith("; Cut stages: 4 (the saw cuts 3)"));

  // A hand edit that cuts across the board first needs three stages: the flags go.
  shown.RootRest()->ToggleCutOrientation();
  QCOMPARE(shown.ThumbnailLabel()->text(), plain);
  QCOMPARE(Main().offcutsLabel->text(), plain_figures);
  Main().RefreshInformationWindow();
  QCOMPARE(windows_->information->FigureTexts().size(), plain_info.size());
  QVERIFY(windows_->information->ruleBreakingLabel->isHidden());

  // The generator's found schemes and sheets flag what breaks the rules shown, and follow them.
  ChooseStages(Generator(), 2);
  Main().selectAllInputCheck->click();
  Main().selectAllOutputCheck->click();
  // Every finished scheme qualifies.
  Generator().maxOffcutsEdit->setText("100");
  Generator().generateSchemesButton->click();
  QTRY_COMPARE_WITH_TIMEOUT(Generator().RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QVERIFY(!Generator().Results().empty());
  int flagged = 0;
  for (FoundSchemePanel* scheme : Generator().Results()) {
    for (FoundSheetPanel* found : scheme->Sheets()) {
      const bool breaks = FindSawRuleBreaches(found->SheetPaper(), Main().JobSawRules(), 0).Stages > 0;
      QCOMPARE(found->toolTip().contains("(the saw cuts 2)"), breaks);
      flagged += breaks ? 1 : 0;
    }
    QCOMPARE(scheme->Label()->text().contains("Sheets that break the saw rules"),
             std::any_of(scheme->Sheets().begin(), scheme->Sheets().end(),
                         [](const FoundSheetPanel* found) { return found->toolTip().contains("Cut stages"); }));
  }
  QVERIFY(flagged > 0);
  ChooseStages(Generator(), SawRules::kUnlimitedStages);
  Generator().trimCutCheck->setChecked(true);
  for (FoundSchemePanel* scheme : Generator().Results()) {
    QVERIFY(!scheme->Label()->text().contains("Sheets that break the saw rules"));
    for (FoundSheetPanel* found : scheme->Sheets()) QVERIFY(!found->toolTip().contains("Cut stages"));
  }
}

QTEST_MAIN(GeneratorSawRulesTest)
#include "GeneratorSawRulesTest.moc"
