// A labelled job through the real windows: parts lists imported from CSV files with labels, a
// search with a fixed seed, the result made the main scheme, printed to PDF, saved and opened again;
// the labels must show on the sheet's pieces, in the information window, in the PDF's text and in
// `trimora-cli info`. Also: import errors name file, line and column in the user's language, and
// the File menu's recent files follow opening and saving and drop a file that has gone.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "document/RecentFiles.h"
#include "engine/MultiLanguageSupport.h"
#include "report/printing/PagedPrintTarget.h"
#include "report/printing/SchemePrinting.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/DocumentSchemePrinter.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/SheetWidget.h"
#include "ui/WindowTestSupport.h"

namespace {

constexpr int kRunTimeout = 60000;

void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// The texts of every piece on the sheets of the main scheme (each sheet's drawing panel, shown in
// the sheet view while the sheet is selected).
QStringList PieceTexts(const MainWindow& window) {
  QStringList texts;
  for (const auto& sheet : window.MainScheme()) {
    for (const PieceWidget* piece : sheet->DrawingPanel()->findChildren<PieceWidget*>()) {
      texts << piece->Label()->text();
    }
  }
  return texts;
}

QString LabelOf(const FormatPanel* panel) {
  return static_cast<const PiecePanel*>(panel)->LabelEdit()->text();
}

}  // namespace

class LabelledJobTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void LabelsGoFromCsvToSheetsPdfFileAndCli();
  void ImportErrorsNameFileLineAndColumnInTheUsersLanguage();
  void RecentFilesFollowOpeningAndDropAMissingFile();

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

void LabelledJobTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  // Each case starts with no recent files.
  QFile::remove(QString::fromStdString(ConfigFilePath(kRecentFilesFileName, false)));
  main_ = std::make_unique<MainWindow>();
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setOutputFileName(folder_->filePath("job.pdf"));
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
  generator_->SetSeedForTests(77);
  QVERIFY(ShowActive(*main_));
}

void LabelledJobTest::cleanup() {
  generator_.reset();
  information_.reset();
  main_.reset();
  printer_.reset();
  printing_.reset();
  folder_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

void LabelledJobTest::LabelsGoFromCsvToSheetsPdfFileAndCli() {
  const QString stock = folder_->filePath("stock.csv");
  const QString pieces = folder_->filePath("pieces.csv");
  WriteText(stock, "width,height,quantity\n1000,800,3\n");
  WriteText(pieces, "width,height,quantity,label\n300,250,2,Left side\n450,200,2,\"Shelf, top\"\n");

  // File | Import stock list, then Import parts list: the blank panels of a new document give way.
  // Each import is one change of the document (the information window hears of it once).
  main_->infoWindowAction->trigger();
  QVERIFY(ShowActive(*main_));
  QCoreApplication::processEvents();
  const int shown = information_->ShowCount();
  dialogs_.file_names = {stock, pieces};
  main_->importStockAction->trigger();
  QCOMPARE(information_->ShowCount(), shown + 1);
  main_->importPiecesAction->trigger();
  QCOMPARE(information_->ShowCount(), shown + 2);
  QVERIFY(dialogs_.Messages().isEmpty());
  QCOMPARE(main_->InputPanels().size(), std::size_t{1});
  QCOMPARE(main_->OutputPanels().size(), std::size_t{2});
  QCOMPARE(LabelOf(main_->OutputPanels()[0]), QString("Left side"));
  QCOMPARE(LabelOf(main_->OutputPanels()[1]), QString("Shelf, top"));
  QVERIFY(main_->Modified());

  // A search with a fixed seed; its scheme becomes the main scheme.
  main_->generatorWindowAction->trigger();
  generator_->maxOffcutsEdit->setText("100");
  QVERIFY(ShowActive(*main_));
  main_->generateAction->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(generator_->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  FoundSchemePanel* found = generator_->SelectedScheme();
  QVERIFY(found != nullptr);
  generator_->PopupContext(found);
  generator_->setAsMainSchemeAction->trigger();
  QVERIFY(!main_->DescribeMainScheme().empty());
  QVERIFY2(PieceTexts(*main_).filter("Left side").size() > 0, qPrintable(PieceTexts(*main_).join(" | ")));
  QVERIFY(PieceTexts(*main_).filter("Shelf, top").size() > 0);

  // The information window: labelled rows and the cut list.
  QVERIFY(information_->isVisible());
  main_->RefreshInformationWindow();
  QCOMPARE(information_->outputTable->item(0, 0)->text(), QString("300 X 250 Left side"));
  QVERIFY(information_->cutTotalsLabel->text().startsWith("Cuts: "));
  QVERIFY(information_->cutListTree->topLevelItemCount() > 0);
  QVERIFY(information_->cutListTree->topLevelItem(0)->childCount() > 0);

  // Printed to PDF: the labels are in the page's text.
  main_->printSchemeAction->trigger();
  QProcess pdftotext;
  pdftotext.start("pdftotext", {folder_->filePath("job.pdf"), "-"});
  if (!pdftotext.waitForFinished(30000)) QSKIP("pdftotext is not installed");
  const QString pdf_text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  QVERIFY2(pdf_text.contains("Left side"), qPrintable(pdf_text.left(400)));
  QVERIFY(pdf_text.contains("Shelf, top"));

  // Saved, a new document, opened again: the labels are back on the panels and the sheets.
  const QString path = folder_->filePath("job.sch");
  dialogs_.file_names = {path};
  main_->saveAsAction->trigger();
  QVERIFY(!main_->Modified());
  main_->createAction->trigger();
  QVERIFY(PieceTexts(*main_).filter("Left side").isEmpty());
  dialogs_.file_names = {path};
  main_->openAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  QCOMPARE(LabelOf(main_->OutputPanels()[0]), QString("Left side"));
  QVERIFY(PieceTexts(*main_).filter("Left side").size() > 0);
  QVERIFY(PieceTexts(*main_).filter("Shelf, top").size() > 0);

  // The command-line tool reads the labels from the same file.
  const QString cli = qEnvironmentVariable("TRIMORA_CLI");
  QVERIFY2(!cli.isEmpty(), "TRIMORA_CLI names the command-line tool");
  QProcess info;
  info.start(cli, {"info", path});
  QVERIFY(info.waitForFinished(30000));
  const QString info_text = QString::fromUtf8(info.readAllStandardOutput());
  QVERIFY2(info_text.contains("Left side") && info_text.contains("Shelf, top"), qPrintable(info_text));
  QVERIFY(info_text.contains("Cuts: "));

  // Export parts list writes what the import reads.
  const QString exported = folder_->filePath("out");
  dialogs_.file_names = {exported};
  main_->exportPiecesAction->trigger();
  QFile written(exported + ".csv");
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray csv = written.readAll();
  QVERIFY2(csv.contains("300,250,2,2,2,yes,yes,Left side\n"), csv.constData());
  QVERIFY(csv.contains("\"Shelf, top\""));
}

void LabelledJobTest::ImportErrorsNameFileLineAndColumnInTheUsersLanguage() {
  const QString pieces = folder_->filePath("bad.csv");
  WriteText(pieces, "width,height,quantity\n300,250,2\n450,wide,2\n");
  struct Case {
    const char* language;
    QString lead;
  };
  const Case cases[] = {{"English", "Can't import the list"},
                        {"Russian", QString::fromUtf8("Не удалось импортировать список")}};
  for (const Case& c : cases) {
    main_->ApplyLanguage(c.language);
    dialogs_.shown.clear();
    dialogs_.file_names = {pieces};
    main_->importPiecesAction->trigger();
    QCOMPARE(dialogs_.Messages().size(), 1);
    QCOMPARE(dialogs_.Messages().front(),
             c.lead + "\n" + pieces + ":3: column height: expected a whole number greater than 0, found \"wide\"");
    // Nothing was imported: the new document's one blank panel is still there.
    QCOMPARE(main_->OutputPanels().size(), std::size_t{1});
    QCOMPARE(main_->OutputPanels()[0]->Model().Rect.Width, 0);
  }
}

void LabelledJobTest::RecentFilesFollowOpeningAndDropAMissingFile() {
  const QString first = folder_->filePath("first.sch");
  const QString second = folder_->filePath("second.sch");
  for (const QString& path : {first, second}) {
    dialogs_.file_names = {path};
    main_->saveAsAction->trigger();
  }
  QCOMPARE(main_->RecentFileList().Paths(), (std::vector<std::string>{second.toStdString(), first.toStdString()}));
  QCOMPARE(main_->recentFilesMenu->actions().size(), 2);
  QVERIFY(main_->recentFilesMenu->actions()[0]->text().contains("second.sch"));

  // The second file goes away; picking it says so and takes it off the list.
  QVERIFY(QFile::remove(second));
  main_->recentFilesMenu->actions()[0]->trigger();
  QCOMPARE(dialogs_.Messages().size(), 1);
  QVERIFY(dialogs_.Messages().front().contains(second));
  QVERIFY(dialogs_.Messages().front().contains("It is removed from the recent files."));
  QCOMPARE(main_->RecentFileList().Paths(), (std::vector<std::string>{first.toStdString()}));
  QCoreApplication::processEvents();
  QCOMPARE(main_->recentFilesMenu->actions().size(), 1);

  // Picking the first opens it, and the list is kept for the next start.
  main_->recentFilesMenu->actions()[0]->trigger();
  QCOMPARE(main_->DocumentName(), first);
  MainWindow next_start;
  QCOMPARE(next_start.RecentFileList().Paths(), (std::vector<std::string>{first.toStdString()}));
}

QTEST_MAIN(LabelledJobTest)
#include "LabelledJobTest.moc"
