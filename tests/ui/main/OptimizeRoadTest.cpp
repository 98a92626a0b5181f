// The road of an optimizer run through the real windows, as a user walks it: formats typed into
// the main window's panels, "Optimize" in the generator window with a fixed seed and amount of
// work, the best plan made the main scheme, one of its sheets edited by hand, saved, a new
// document, the file opened again and saved again with the very same bytes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/CutWidth.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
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
#include "ui/WindowTestSupport.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 60000;

void TypeFormat(FormatPanel* panel, int width, int height, int quantity) {
  TypeInto(panel->WidthEdit(), QString::number(width));
  TypeInto(panel->HeightEdit(), QString::number(height));
  TypeInto(panel->QuantityEdit(), QString::number(quantity));
}

}  // namespace

class OptimizeRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void OptimizeToEditedSavedFile();

 private:
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SchemeInfoWindow> information_;
  std::unique_ptr<GeneratorWindow> generator_;
};

void OptimizeRoadTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  main_ = std::make_unique<MainWindow>();
  information_ = std::make_unique<SchemeInfoWindow>(main_.get(), main_.get());
  generator_ = std::make_unique<GeneratorWindow>(main_.get());
  main_->SetInformationWindow(information_.get());
  main_->SetGeneratorWindow(generator_.get());
  generator_->SetFormats(main_.get());
  generator_->SetInformationWindow(information_.get());
  generator_->SetSeedForTests(77);
  // One worker and a fixed amount of work: the seed decides the plans.
  generator_->SetOptimizerWorkForTests(1, 40);
  QVERIFY(ShowActive(*main_));
}

void OptimizeRoadTest::cleanup() {
  generator_.reset();
  information_.reset();
  main_.reset();
  folder_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

void OptimizeRoadTest::OptimizeToEditedSavedFile() {
  // Two boards, 1000 X 800 (3 on hand) and 1200 X 600 (2), three pieces and a kerf of 4, all
  // selected.
  TypeFormat(main_->InputPanels().front(), 1000, 800, 3);
  main_->PopupOwner = main_->inputList;
  main_->onInsertFormat(main_->addFormatAction);
  TypeFormat(main_->InputPanels()[1], 1200, 600, 2);
  for (int added = 0; added < 2; ++added) {
    main_->PopupOwner = main_->outputList;
    main_->onInsertFormat(main_->addFormatAction);
  }
  QCOMPARE(main_->OutputPanels().size(), std::size_t{3});
  TypeFormat(main_->OutputPanels()[0], 300, 250, 6);
  TypeFormat(main_->OutputPanels()[1], 450, 200, 4);
  TypeFormat(main_->OutputPanels()[2], 170, 120, 5);
  TypeInto(main_->cutWidthBox, "4");
  main_->selectAllInputCheck->click();
  main_->selectAllOutputCheck->click();
  QCOMPARE(CurrentCutWidth(), 4);
  QVERIFY(dialogs_.shown.empty());

  // "Optimize" in the generator window: the run ends at its amount of work with its plans listed.
  main_->generatorWindowAction->trigger();
  QVERIFY(generator_->isVisible());
  generator_->resultCountEdit->setText("3");
  generator_->optimizeButton->click();
  QCOMPARE(generator_->RunState(), GeneratorWindow::kRunning);
  QCOMPARE(generator_->optimizeButton->text(), QString("Stop"));
  QTRY_COMPARE_WITH_TIMEOUT(generator_->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QVERIFY(!generator_->Results().empty());
  FoundSchemePanel* best = generator_->SelectedScheme();
  QCOMPARE(best, generator_->Results().front());
  const ShortSchemeDescription plan = best->Describe();

  // "Set as main Scheme" from the plan's menu: the main scheme was empty, so no question; every
  // piece wanted is cut.
  generator_->PopupContext(best);
  generator_->onResultMenuAboutToShow();
  QVERIFY(generator_->setAsMainSchemeAction->isVisible());
  generator_->setAsMainSchemeAction->trigger();
  QCOMPARE(dialogs_.CountOf(ScriptedDialogs::Shown::Kind::YesNo), 0);
  QVERIFY(main_->DescribeMainScheme() == plan);
  for (FormatPanel* piece : main_->OutputPanels()) QCOMPARE(piece->CreateFormat(false)->Quantity, 0);

  // A sheet edited by hand: the first cut of the first sheet the other way round, and the piece of
  // the last sheet's first rest taken off.
  main_->SetModified(false);
  SheetWidget* first = main_->MainScheme().front().get();
  const bool vertical_first = main_->DescribeMainScheme().front().Cuts().front().VerticalFirst;
  first->RootRest()->ToggleCutOrientation();
  QVERIFY(main_->MainScheme().back()->RootRest()->Piece() != nullptr);
  main_->MainScheme().back()->RootRest()->RemovePiece();
  const ShortSchemeDescription edited = main_->DescribeMainScheme();
  QCOMPARE(edited.front().Cuts().front().VerticalFirst, !vertical_first);
  QVERIFY(!(edited == plan));
  QVERIFY(main_->Modified());

  // Saved under a name, a new document, the file opened again: the edited main scheme.
  const QString path = folder_->filePath("optimized.sch");
  dialogs_.file_names = {path};
  // Turning the first cut may leave a piece that no longer fits: the sheet is saved as edited.
  dialogs_.answers = {Dialogs::Answer::Yes};
  main_->saveAsAction->trigger();
  QVERIFY(!main_->Modified());
  const std::vector<std::uint8_t> saved = ReadWholeFile(path.toStdString());
  main_->createAction->trigger();
  QVERIFY(main_->DescribeMainScheme().empty());
  dialogs_.file_names = {path};
  main_->openAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  QCOMPARE(main_->DocumentName(), path);
  QCOMPARE(main_->CutWidth().Value(), 4);
  QCOMPARE(main_->OutputPanels().size(), std::size_t{3});
  QCOMPARE(main_->DescribeMainScheme().size(), edited.size());
  for (std::size_t index = 0; index < edited.size(); ++index) {
    QCOMPARE(main_->DescribeMainScheme()[index].Count, edited[index].Count);
    QCOMPARE(main_->DescribeMainScheme()[index].Cuts().size(), edited[index].Cuts().size());
  }
  // Saving the reopened document writes the very same bytes.
  main_->saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);
}

QTEST_MAIN(OptimizeRoadTest)
#include "OptimizeRoadTest.moc"
