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
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "printing/PdfPages.h"
#include "report/printing/PagedPrintTarget.h"
#include "report/printing/SchemePrinting.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/DocumentSchemePrinter.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/HeldCutTree.h"
#include "ui/sheet/SheetWidget.h"
#include "ui/WindowTestSupport.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 600000;

void TypeFormat(FormatPanel* panel, int width, int height, int quantity) {
  TypeInto(panel->WidthEdit(), QString::number(width));
  TypeInto(panel->HeightEdit(), QString::number(height));
  TypeInto(panel->QuantityEdit(), QString::number(quantity));
}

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
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SchemePrinting> printing_;
  std::unique_ptr<DocumentSchemePrinter> printer_;
  std::unique_ptr<SchemeInfoWindow> information_;
  std::unique_ptr<GeneratorWindow> generator_;
};

void DeepTreeRoadTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  main_ = std::make_unique<MainWindow>();
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setOutputFileName(folder_->filePath("strip.pdf"));
  printing_ = std::make_unique<SchemePrinting>(std::make_unique<PagedPrintTarget>(std::move(pdf)), [] { return true; });
  printer_ = std::make_unique<DocumentSchemePrinter>(*printing_, *main_);
  information_ = std::make_unique<SchemeInfoWindow>(main_.get(), main_.get());
  generator_ = std::make_unique<GeneratorWindow>(main_.get());
  main_->SetInformationWindow(information_.get());
  main_->SetGeneratorWindow(generator_.get());
  generator_->SetFormats(main_.get());
  generator_->SetInformationWindow(information_.get());
  main_->SetPrinting(printer_.get());
  generator_->SetPrinting(printer_.get());
  information_->SetPrinting(printer_.get());
  generator_->SetSeedForTests(1);
  QVERIFY(ShowActive(*main_));
}

void DeepTreeRoadTest::cleanup() {
  generator_.reset();
  information_.reset();
  main_.reset();
  printer_.reset();
  printing_.reset();
  folder_.reset();
  scoped_dialogs_.reset();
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

  TypeFormat(main_->InputPanels().front(), length, 1, 1);
  TypeFormat(main_->OutputPanels().front(), 1, 1, length);
  TypeInto(main_->cutWidthBox, "0");
  main_->selectAllInputCheck->click();
  main_->selectAllOutputCheck->click();
  FormatPanel* pieces = main_->OutputPanels().front();

  main_->generatorWindowAction->trigger();
  generator_->maxOffcutsEdit->setText("100");
  QVERIFY(ShowActive(*main_));
  main_->generateAction->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(generator_->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QCOMPARE(generator_->Results().size(), std::size_t{1});
  FoundSchemePanel* found = generator_->SelectedScheme();
  QVERIFY(found != nullptr);
  const ShortSchemeDescription scheme = found->Describe();
  QCOMPARE(PiecesIn(scheme), static_cast<std::int64_t>(length));
  Scheme rebuilt;
  rebuilt.Rebuild(scheme);
  const QString offcuts = QString::fromStdString(OffcutsPercentText(rebuilt.FillRatio())) + "%";
  QCOMPARE(offcuts, QString("0%"));
  lap("search");

  // The main scheme: the sheet is too deep for widgets and is held as records, piece for piece.
  generator_->PopupContext(found);
  generator_->setAsMainSchemeAction->trigger();
  QVERIFY(main_->DescribeMainScheme() == scheme);
  QCOMPARE(main_->MainScheme().size(), std::size_t{1});
  const SheetWidget* sheet = main_->MainScheme().front().get();
  QVERIFY(sheet->HeldTree() != nullptr);
  QVERIFY(HeldCutTree::RecordDepth(sheet->HeldTree()->Cuts()) > HeldCutTree::kMaxWidgetDepth);
  QCOMPARE(pieces->CreateFormat(false)->Quantity, 0);
  QVERIFY(main_->offcutsLabel->text().endsWith(offcuts));
  main_->infoWindowAction->trigger();
  QVERIFY(ShowActive(*main_));
  main_->RefreshInformationWindow();
  QCOMPARE(information_->offcutsLabel->text(), offcuts);
  // The sheet shown in the view and as a thumbnail.
  QVERIFY(!main_->grab().isNull());
  lap("main scheme and drawing");

  main_->printSchemeAction->trigger();
  QCOMPARE(PdfPageObjects(ReadWholeFile(folder_->filePath("strip.pdf").toStdString())), 2);
  lap("printing");

  const QString path = folder_->filePath("strip.sch");
  dialogs_.file_names = {path};
  main_->saveAsAction->trigger();
  QVERIFY(!main_->Modified());
  const std::vector<std::uint8_t> saved = ReadWholeFile(path.toStdString());
  main_->createAction->trigger();
  QVERIFY(main_->DescribeMainScheme().empty());
  dialogs_.file_names = {path};
  main_->openAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  const ShortSchemeDescription reopened = main_->DescribeMainScheme();
  QCOMPARE(reopened.size(), std::size_t{1});
  QCOMPARE(PiecesIn(reopened), static_cast<std::int64_t>(length));
  QCOMPARE(main_->OutputPanels().front()->CreateFormat(false)->Quantity, 0);
  QVERIFY(main_->offcutsLabel->text().endsWith(offcuts));
  main_->saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);
  lap("save, open, save again");

  // Clearing gives every piece back.
  main_->clearSchemeAction->trigger();
  QVERIFY(main_->DescribeMainScheme().empty());
  QCOMPARE(main_->OutputPanels().front()->CreateFormat(false)->Quantity, length);
  QCOMPARE(main_->InputPanels().front()->CreateFormat(false)->Quantity, 1);
  lap("clearing");
}

QTEST_MAIN(DeepTreeRoadTest)
#include "DeepTreeRoadTest.moc"
