// Cut trees as deep as they have pieces, through the real windows: a strip of 1 x 1 pieces on an
// N x 1 sheet is found by the search, made the main scheme, printed to a PDF file, saved, opened
// again and cleared. Every piece found must be in the editor, the file and the printout, with the
// same off-cuts everywhere, and the quantities must come back whole when the sheet goes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "printing/PdfPages.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/HeldCutTree.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 600000;

// Pieces the records of every sheet place, each counted once per sheet.
std::int64_t PiecesIn(const ShortSchemeDescription& scheme) {
  std::int64_t pieces = 0;
  for (const ShortPaperDescription& sheet : scheme) {
    for (const OneCutDescription& record : sheet.Cuts()) pieces += record.Source != 0 ? 1 : 0;
  }
  return pieces;
}

}  // namespace

class DeepTreeRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void StripOfOneByOnePiecesKeepsEveryPiece_data();
  void StripOfOneByOnePiecesKeepsEveryPiece();

 private:
  std::unique_ptr<ConnectedWindows> windows_;
};

void DeepTreeRoadTest::init() {
  windows_ = std::make_unique<ConnectedWindows>("strip.pdf");
  QVERIFY(windows_->folder.isValid());
  windows_->generator->SetSeedForTests(1);
  QVERIFY(ShowActive(*windows_->main));
}

void DeepTreeRoadTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
}

void DeepTreeRoadTest::StripOfOneByOnePiecesKeepsEveryPiece_data() {
  QTest::addColumn<int>("length");
  QTest::newRow("20000 x 1") << 20000;
  QTest::newRow("100000 x 1") << 100000;
}

void DeepTreeRoadTest::StripOfOneByOnePiecesKeepsEveryPiece() {
  QFETCH(int, length);
  QElapsedTimer clock;
  clock.start();
  const auto lap = [&clock](const char* step) { qInfo("%s: %lld ms", step, static_cast<long long>(clock.restart())); };

  TypeFormat(windows_->main->InputPanels().front(), length, 1, 1);
  TypeFormat(windows_->main->OutputPanels().front(), 1, 1, length);
  TypeInto(windows_->main->cutWidthBox, "0");
  windows_->main->selectAllInputCheck->click();
  windows_->main->selectAllOutputCheck->click();
  FormatPanel* pieces = windows_->main->OutputPanels().front();

  windows_->main->generatorWindowAction->trigger();
  windows_->generator->maxOffcutsEdit->setText("100");
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->generateAction->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
  FoundSchemePanel* found = windows_->generator->SelectedScheme();
  QVERIFY(found != nullptr);
  const ShortSchemeDescription scheme = found->Describe();
  QCOMPARE(PiecesIn(scheme), static_cast<std::int64_t>(length));
  Scheme rebuilt;
  rebuilt.Rebuild(scheme);
  const QString offcuts = QString::fromStdString(OffcutsPercentText(rebuilt.FillRatio())) + "%";
  QCOMPARE(offcuts, QString("0%"));
  lap("search");

  // The main scheme: the sheet is too deep for widgets and is held as records, piece for piece.
  windows_->generator->PopupContext(found);
  windows_->generator->setAsMainSchemeAction->trigger();
  QVERIFY(windows_->main->DescribeMainScheme() == scheme);
  QCOMPARE(windows_->main->MainScheme().size(), std::size_t{1});
  const SheetWidget* sheet = windows_->main->MainScheme().front().get();
  QVERIFY(sheet->HeldTree() != nullptr);
  QVERIFY(HeldCutTree::RecordDepth(sheet->HeldTree()->Cuts()) > HeldCutTree::kMaxWidgetDepth);
  QCOMPARE(pieces->CreateFormat(false)->Quantity, 0);
  QVERIFY(windows_->main->offcutsLabel->text().endsWith(offcuts));
  windows_->main->infoWindowAction->trigger();
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->RefreshInformationWindow();
  QCOMPARE(windows_->information->offcutsLabel->text(), offcuts);
  // The sheet shown in the view and as a thumbnail.
  QVERIFY(!windows_->main->grab().isNull());
  lap("main scheme and drawing");

  windows_->main->printSchemeAction->trigger();
  // The summary, the sheet's page and the pages that carry on its cut list of a cut per piece.
  QVERIFY(PdfPageObjects(ReadWholeFile(windows_->folder.filePath("strip.pdf").toStdString())) > 2);
  lap("printing");

  const QString path = windows_->folder.filePath("strip.sch");
  windows_->dialogs.file_names = {path};
  windows_->main->saveAsAction->trigger();
  QVERIFY(!windows_->main->Modified());
  const std::vector<std::uint8_t> saved = ReadWholeFile(path.toStdString());
  windows_->main->createAction->trigger();
  QVERIFY(windows_->main->DescribeMainScheme().empty());
  windows_->dialogs.file_names = {path};
  windows_->main->openAction->trigger();
  QVERIFY(windows_->dialogs.Messages().isEmpty());
  const ShortSchemeDescription reopened = windows_->main->DescribeMainScheme();
  QCOMPARE(reopened.size(), std::size_t{1});
  QCOMPARE(PiecesIn(reopened), static_cast<std::int64_t>(length));
  QCOMPARE(windows_->main->OutputPanels().front()->CreateFormat(false)->Quantity, 0);
  QVERIFY(windows_->main->offcutsLabel->text().endsWith(offcuts));
  windows_->main->saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);
  lap("save, open, save again");

  // Clearing gives every piece back.
  windows_->main->clearSchemeAction->trigger();
  QVERIFY(windows_->main->DescribeMainScheme().empty());
  QCOMPARE(windows_->main->OutputPanels().front()->CreateFormat(false)->Quantity, length);
  QCOMPARE(windows_->main->InputPanels().front()->CreateFormat(false)->Quantity, 1);
  lap("clearing");
}

QTEST_MAIN(DeepTreeRoadTest)
#include "DeepTreeRoadTest.moc"
