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
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "document/RecentFiles.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/SheetWidget.h"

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
      // A piece drawn too small for its text shows it on hovering.
      texts << (piece->toolTip().isEmpty() ? piece->Label()->text() : piece->toolTip());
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
  std::unique_ptr<ConnectedWindows> windows_;
};

void LabelledJobTest::init() {
  // Each case starts with no recent files.
  QFile::remove(QString::fromStdString(ConfigFilePath(kRecentFilesFileName, false)));
  windows_ = std::make_unique<ConnectedWindows>("job.pdf");
  QVERIFY(windows_->folder.isValid());
  windows_->generator->SetSeedForTests(77);
  QVERIFY(ShowActive(*windows_->main));
}

void LabelledJobTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
}

void LabelledJobTest::LabelsGoFromCsvToSheetsPdfFileAndCli() {
  const QString stock = windows_->folder.filePath("stock.csv");
  const QString pieces = windows_->folder.filePath("pieces.csv");
  WriteText(stock, "width,height,quantity\n1000,800,3\n");
  WriteText(pieces, "width,height,quantity,label\n300,250,2,Left side\n450,200,2,\"Shelf, top\"\n");

  // File | Import stock list, then Import parts list: the blank panels of a new document give way.
  // Each import is one change of the document (the information window hears of it once).
  windows_->main->infoWindowAction->trigger();
  QVERIFY(ShowActive(*windows_->main));
  QCoreApplication::processEvents();
  const int shown = windows_->information->ShowCount();
  windows_->dialogs.file_names = {stock, pieces};
  windows_->main->importStockAction->trigger();
  QCOMPARE(windows_->information->ShowCount(), shown + 1);
  windows_->main->importPiecesAction->trigger();
  QCOMPARE(windows_->information->ShowCount(), shown + 2);
  QVERIFY(windows_->dialogs.Messages().isEmpty());
  QCOMPARE(windows_->main->InputPanels().size(), std::size_t{1});
  QCOMPARE(windows_->main->OutputPanels().size(), std::size_t{2});
  QCOMPARE(LabelOf(windows_->main->OutputPanels()[0]), QString("Left side"));
  QCOMPARE(LabelOf(windows_->main->OutputPanels()[1]), QString("Shelf, top"));
  QVERIFY(windows_->main->Modified());

  // A search with a fixed seed; its scheme becomes the main scheme.
  windows_->main->generatorWindowAction->trigger();
  windows_->generator->maxOffcutsEdit->setText("100");
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->generateAction->trigger();
  QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  FoundSchemePanel* found = windows_->generator->SelectedScheme();
  QVERIFY(found != nullptr);
  windows_->generator->PopupContext(found);
  windows_->generator->setAsMainSchemeAction->trigger();
  QVERIFY(!windows_->main->DescribeMainScheme().empty());
  QVERIFY2(PieceTexts(*windows_->main).filter("Left side").size() > 0,
           qPrintable(PieceTexts(*windows_->main).join(" | ")));
  QVERIFY(PieceTexts(*windows_->main).filter("Shelf, top").size() > 0);

  // The information window: labelled rows and the cut list.
  QVERIFY(windows_->information->isVisible());
  windows_->main->RefreshInformationWindow();
  QCOMPARE(windows_->information->outputTable->item(0, 0)->text(), QString("300 X 250 Left side"));
  QVERIFY(windows_->information->cutCountLabel->text().toInt() > 0);
  QVERIFY(windows_->information->FigureTexts().filter("Cuts: ").size() == 1);
  QVERIFY(windows_->information->cutListTree->topLevelItemCount() > 0);
  QVERIFY(windows_->information->cutListTree->topLevelItem(0)->childCount() > 0);

  // Printed to PDF: the labels are in the page's text.
  windows_->main->printSchemeAction->trigger();
  QProcess pdftotext;
  pdftotext.start("pdftotext", {windows_->folder.filePath("job.pdf"), "-"});
  if (!pdftotext.waitForFinished(30000)) QSKIP("pdftotext is not installed");
  const QString pdf_text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  QVERIFY2(pdf_text.contains("Left side"), qPrintable(pdf_text.left(400)));
  QVERIFY(pdf_text.contains("Shelf, top"));

  // Saved, a new document, opened again: the labels are back on the panels and the sheets.
  const QString path = windows_->folder.filePath("job.sch");
  windows_->dialogs.file_names = {path};
  windows_->main->saveAsAction->trigger();
  QVERIFY(!windows_->main->Modified());
  windows_->main->createAction->trigger();
  QVERIFY(PieceTexts(*windows_->main).filter("Left side").isEmpty());
  windows_->dialogs.file_names = {path};
  windows_->main->openAction->trigger();
  QVERIFY(windows_->dialogs.Messages().isEmpty());
  QCOMPARE(LabelOf(windows_->main->OutputPanels()[0]), QString("Left side"));
  QVERIFY(PieceTexts(*windows_->main).filter("Left side").size() > 0);
  QVERIFY(PieceTexts(*windows_->main).filter("Shelf, top").size() > 0);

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
  const QString exported = windows_->folder.filePath("out");
  windows_->dialogs.file_names = {exported};
  windows_->main->exportPiecesAction->trigger();
  QFile written(exported + ".csv");
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray csv = written.readAll();
  QVERIFY2(csv.contains("300,250,2,2,2,yes,yes,Left side\n"), csv.constData());
  QVERIFY(csv.contains("\"Shelf, top\""));
}

void LabelledJobTest::ImportErrorsNameFileLineAndColumnInTheUsersLanguage() {
  const QString pieces = windows_->folder.filePath("bad.csv");
  WriteText(pieces, "width,height,quantity\n300,250,2\n450,wide,2\n");
  struct Case {
    const char* language;
    QString lead;
  };
  const Case cases[] = {{"English", "Can't import the list"},
                        {"Russian", QString::fromUtf8("Не удалось импортировать список")}};
  for (const Case& c : cases) {
    windows_->main->ApplyLanguage(c.language);
    windows_->dialogs.shown.clear();
    windows_->dialogs.file_names = {pieces};
    windows_->main->importPiecesAction->trigger();
    QCOMPARE(windows_->dialogs.Messages().size(), 1);
    QCOMPARE(
        windows_->dialogs.Messages().front(),
        c.lead + "\n" + pieces + ":3: column height: expected a whole number greater than 0, found \"wide\"");
    // Nothing was imported: the new document's one blank panel is still there.
    QCOMPARE(windows_->main->OutputPanels().size(), std::size_t{1});
    QCOMPARE(windows_->main->OutputPanels()[0]->Model().Rect.Width, 0);
  }
}

void LabelledJobTest::RecentFilesFollowOpeningAndDropAMissingFile() {
  const QString first = windows_->folder.filePath("first.sch");
  const QString second = windows_->folder.filePath("second.sch");
  for (const QString& path : {first, second}) {
    windows_->dialogs.file_names = {path};
    windows_->main->saveAsAction->trigger();
  }
  QCOMPARE(windows_->main->RecentFileList().Paths(),
           (std::vector<std::string>{second.toStdString(), first.toStdString()}));
  QCOMPARE(windows_->main->recentFilesMenu->actions().size(), 2);
  QVERIFY(windows_->main->recentFilesMenu->actions()[0]->text().contains("second.sch"));

  // The second file goes away; picking it says so and takes it off the list.
  QVERIFY(QFile::remove(second));
  windows_->main->recentFilesMenu->actions()[0]->trigger();
  QCOMPARE(windows_->dialogs.Messages().size(), 1);
  QVERIFY(windows_->dialogs.Messages().front().contains(second));
  QVERIFY(windows_->dialogs.Messages().front().contains("It is removed from the recent files."));
  QCOMPARE(windows_->main->RecentFileList().Paths(), (std::vector<std::string>{first.toStdString()}));
  QCoreApplication::processEvents();
  QCOMPARE(windows_->main->recentFilesMenu->actions().size(), 1);

  // Picking the first opens it, and the list is kept for the next start.
  windows_->main->recentFilesMenu->actions()[0]->trigger();
  QCOMPARE(windows_->main->DocumentName(), first);
  MainWindow next_start;
  QCOMPARE(next_start.RecentFileList().Paths(), (std::vector<std::string>{first.toStdString()}));
}

QTEST_MAIN(LabelledJobTest)
#include "LabelledJobTest.moc"
