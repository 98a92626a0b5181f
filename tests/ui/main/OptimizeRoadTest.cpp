// The road of an optimizer run through the real windows, as a user walks it: formats typed into
// the main window's panels, "Optimize" in the generator window with a fixed seed and amount of
// work, the best plan made the main scheme, one of its sheets edited by hand, saved, a new
// document, the file opened again and saved again with the very same bytes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "engine/CutWidth.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/formats/FormatList.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 60000;

}  // namespace

class OptimizeRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void OptimizeToEditedSavedFile();

 private:
  std::unique_ptr<ConnectedWindows> windows_;
};

void OptimizeRoadTest::init() {
  windows_ = std::make_unique<ConnectedWindows>();
  QVERIFY(windows_->folder.isValid());
  windows_->generator->SetSeedForTests(77);
  // One worker and a fixed amount of work: the seed decides the plans.
  windows_->generator->SetOptimizerWorkForTests(1, 40);
  QVERIFY(ShowActive(*windows_->main));
}

void OptimizeRoadTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
}

void OptimizeRoadTest::OptimizeToEditedSavedFile() {
  // Two boards, 1000 X 800 (3 on hand) and 1200 X 600 (2), three pieces and a kerf of 4, all
  // selected.
  TypeFormat(windows_->main->InputPanels().front(), 1000, 800, 3);
  windows_->main->PopupOwner = windows_->main->inputList;
  windows_->main->onInsertFormat(windows_->main->addFormatAction);
  TypeFormat(windows_->main->InputPanels()[1], 1200, 600, 2);
  for (int added = 0; added < 2; ++added) {
    windows_->main->PopupOwner = windows_->main->outputList;
    windows_->main->onInsertFormat(windows_->main->addFormatAction);
  }
  QCOMPARE(windows_->main->OutputPanels().size(), std::size_t{3});
  TypeFormat(windows_->main->OutputPanels()[0], 300, 250, 6);
  TypeFormat(windows_->main->OutputPanels()[1], 450, 200, 4);
  TypeFormat(windows_->main->OutputPanels()[2], 170, 120, 5);
  TypeInto(windows_->main->cutWidthBox, "4");
  windows_->main->selectAllInputCheck->click();
  windows_->main->selectAllOutputCheck->click();
  QCOMPARE(CurrentCutWidth(), 4);
  QVERIFY(windows_->dialogs.shown.empty());

  // "Optimize" in the generator window: the run ends at its amount of work with its plans listed.
  windows_->main->generatorWindowAction->trigger();
  QVERIFY(windows_->generator->isVisible());
  windows_->generator->resultCountEdit->setText("3");
  windows_->generator->optimizeButton->click();
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QCOMPARE(windows_->generator->optimizeButton->text(), QString("Stop"));
  QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QVERIFY(!windows_->generator->Results().empty());
  FoundSchemePanel* best = windows_->generator->SelectedScheme();
  QCOMPARE(best, windows_->generator->Results().front());
  const ShortSchemeDescription plan = best->Describe();

  // "Set as main Scheme" from the plan's menu: the main scheme was empty, so no question; every
  // piece wanted is cut.
  windows_->generator->PopupContext(best);
  windows_->generator->onResultMenuAboutToShow();
  QVERIFY(windows_->generator->setAsMainSchemeAction->isVisible());
  windows_->generator->setAsMainSchemeAction->trigger();
  QCOMPARE(windows_->dialogs.CountOf(ScriptedDialogs::Shown::Kind::YesNo), 0);
  QVERIFY(windows_->main->DescribeMainScheme() == plan);
  for (FormatPanel* piece : windows_->main->OutputPanels()) QCOMPARE(piece->CreateFormat(false)->Quantity, 0);

  // A sheet edited by hand: the first cut of the first sheet the other way round, and the piece of
  // the last sheet's first rest taken off.
  windows_->main->SetModified(false);
  SheetWidget* first = windows_->main->MainScheme().front().get();
  const bool vertical_first = windows_->main->DescribeMainScheme().front().Cuts().front().VerticalFirst;
  first->RootRest()->ToggleCutOrientation();
  QVERIFY(windows_->main->MainScheme().back()->RootRest()->Piece() != nullptr);
  windows_->main->MainScheme().back()->RootRest()->RemovePiece();
  const ShortSchemeDescription edited = windows_->main->DescribeMainScheme();
  QCOMPARE(edited.front().Cuts().front().VerticalFirst, !vertical_first);
  QVERIFY(!(edited == plan));
  QVERIFY(windows_->main->Modified());

  // Saved under a name, a new document, the file opened again: the edited main scheme.
  const QString path = windows_->folder.filePath("optimized.sch");
  windows_->dialogs.file_names = {path};
  // Turning the first cut may leave a piece that no longer fits: the sheet is saved as edited.
  windows_->dialogs.answers = {Dialogs::Answer::Yes};
  windows_->main->saveAsAction->trigger();
  QVERIFY(!windows_->main->Modified());
  const std::vector<std::uint8_t> saved = ReadWholeFile(path.toStdString());
  windows_->main->createAction->trigger();
  QVERIFY(windows_->main->DescribeMainScheme().empty());
  windows_->dialogs.file_names = {path};
  windows_->main->openAction->trigger();
  QVERIFY(windows_->dialogs.Messages().isEmpty());
  QCOMPARE(windows_->main->DocumentName(), path);
  QCOMPARE(windows_->main->CutWidth().Value(), 4);
  QCOMPARE(windows_->main->OutputPanels().size(), std::size_t{3});
  QCOMPARE(windows_->main->DescribeMainScheme().size(), edited.size());
  for (std::size_t index = 0; index < edited.size(); ++index) {
    QCOMPARE(windows_->main->DescribeMainScheme()[index].Count, edited[index].Count);
    QCOMPARE(windows_->main->DescribeMainScheme()[index].Cuts().size(), edited[index].Cuts().size());
  }
  // Saving the reopened document writes the very same bytes.
  windows_->main->saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);
}

QTEST_MAIN(OptimizeRoadTest)
#include "OptimizeRoadTest.moc"
