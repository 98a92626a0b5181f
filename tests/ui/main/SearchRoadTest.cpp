// The whole road of a search through the real windows, as a user walks it: formats typed into
// the main window's panels, a scheme generated with a fixed seed, made the main scheme, its
// statistics read in the information window, printed to a PDF file, saved, and opened again
// unchanged.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>

#include "engine/CutWidth.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "printing/PdfPages.h"
#include "report/printing/PagedPrintTarget.h"
#include "report/printing/SchemePrinting.h"
#include "ui/main/DocumentSchemePrinter.h"
#include "ui/formats/FormatPanel.h"
#include "ui/formats/FormatList.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/main/MainWindow.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/WindowTestSupport.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 60000;

// Types a panel's width, height and quantity.
void TypeFormat(FormatPanel* panel, int width, int height, int quantity) {
  TypeInto(panel->WidthEdit(), QString::number(width));
  TypeInto(panel->HeightEdit(), QString::number(height));
  TypeInto(panel->QuantityEdit(), QString::number(quantity));
}

}  // namespace

class SearchRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void SearchFromFormatsToSavedFile();
  void AJobThatCannotRunSaysWhy();
  void BadCutWidthIsRefusedInTheUsersLanguageOverItsWindow();

 private:
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<QTemporaryDir> folder_;
  // As the program wires them: the main window, the printing object on a PDF file, the
  // information window and the generator window.
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<SchemePrinting> printing_;
  std::unique_ptr<DocumentSchemePrinter> printer_;
  std::unique_ptr<SchemeInfoWindow> information_;
  std::unique_ptr<GeneratorWindow> generator_;
};

void SearchRoadTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());

  main_ = std::make_unique<MainWindow>();
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setOutputFileName(folder_->filePath("scheme.pdf"));
  // The user accepts the print dialog as it stands.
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

void SearchRoadTest::cleanup() {
  generator_.reset();
  information_.reset();
  main_.reset();
  printer_.reset();
  printing_.reset();
  folder_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

void SearchRoadTest::SearchFromFormatsToSavedFile() {
  // The formats, typed: a 1000 X 800 board (3 on hand), a second output panel added from the
  // list's menu, 300 X 250 (6 wanted) and 450 X 200 (4 wanted), and a kerf of 4; then selected.
  TypeFormat(main_->InputPanels().front(), 1000, 800, 3);
  main_->PopupOwner = main_->outputList;
  main_->onInsertFormat(main_->addFormatAction);
  QCOMPARE(main_->OutputPanels().size(), std::size_t{2});
  TypeFormat(main_->OutputPanels()[0], 300, 250, 6);
  TypeFormat(main_->OutputPanels()[1], 450, 200, 4);
  TypeInto(main_->cutWidthBox, "4");
  // Both lists' "Select all" boxes: every format takes part.
  main_->selectAllInputCheck->click();
  main_->selectAllOutputCheck->click();
  for (const FormatPanels* list : {&main_->InputPanels(), &main_->OutputPanels()}) {
    for (FormatPanel* panel : *list) QVERIFY(panel->Selected());
  }
  QCOMPARE(main_->CutWidth().Value(), 4);
  QCOMPARE(CurrentCutWidth(), 4);
  QVERIFY(dialogs_.shown.empty());

  // The generator window from the Windows menu; any finished scheme qualifies.
  main_->generatorWindowAction->trigger();
  QVERIFY(generator_->isVisible());
  QVERIFY(generator_->stopIfFoundCheck->isChecked());
  generator_->maxOffcutsEdit->setText("100");
  // "Generate" starts a run, which with "Stop if found" ends by itself with one scheme.
  QVERIFY(ShowActive(*main_));
  main_->generateAction->trigger();
  QCOMPARE(generator_->RunState(), GeneratorWindow::kRunning);
  QTRY_COMPARE_WITH_TIMEOUT(generator_->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QCOMPARE(generator_->Results().size(), std::size_t{1});
  FoundSchemePanel* found = generator_->SelectedScheme();
  QVERIFY(found != nullptr);
  const ShortSchemeDescription scheme = found->Describe();
  QVERIFY(!scheme.empty());

  // "Set as main Scheme" from the scheme's menu: the main scheme was empty, so no question.
  generator_->PopupContext(found);
  generator_->setAsMainSchemeAction->trigger();
  QCOMPARE(dialogs_.CountOf(ScriptedDialogs::Shown::Kind::YesNo), 0);
  QVERIFY(main_->DescribeMainScheme() == scheme);
  QVERIFY(main_->Modified());
  // Every piece wanted is cut: the panels have nothing left.
  for (FormatPanel* piece : main_->OutputPanels()) {
    QCOMPARE(piece->CreateFormat(false)->Quantity, 0);
  }

  // "Show info" with the main window active shows the main scheme's statistics.
  main_->infoWindowAction->trigger();
  QVERIFY(information_->isVisible());
  QVERIFY(ShowActive(*main_));
  main_->RefreshInformationWindow();
  QCOMPARE(information_->windowTitle(), QString("Main Scheme info"));
  QCOMPARE(information_->sheetCountLabel->text(), QString::number(scheme.size()));
  Scheme rebuilt;
  rebuilt.Rebuild(scheme);
  QCOMPARE(information_->offcutsLabel->text(), QString::fromStdString(OffcutsPercentText(rebuilt.FillRatio())) + "%");

  // "Print" of the main scheme: a summary page and one page per sheet entry in the PDF file.
  main_->printSchemeAction->trigger();
  QCOMPARE(PdfPageObjects(ReadWholeFile(folder_->filePath("scheme.pdf").toStdString())),
           static_cast<int>(scheme.size()) + 1);

  // Saved under a name, then opened again in a new document: the same formats and main scheme.
  const QString path = folder_->filePath("road.sch");
  dialogs_.file_names = {path};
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
  QCOMPARE(main_->OutputPanels().size(), std::size_t{2});
  QCOMPARE(main_->DescribeMainScheme().size(), scheme.size());
  // Saving the reopened document writes the very same bytes.
  main_->saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);
}

QTEST_MAIN(SearchRoadTest)
void SearchRoadTest::AJobThatCannotRunSaysWhy() {
  // The kitchen job typed as a new user does, rows added with the Insert key; new rows start
  // unticked.
  const int pieces[][3] = {{720, 560, 6}, {720, 300, 4}, {560, 300, 8}, {400, 560, 4}, {1200, 600, 2}};
  TypeFormat(main_->InputPanels().front(), 2800, 2070, 10);
  TypeFormat(main_->OutputPanels().front(), pieces[0][0], pieces[0][1], pieces[0][2]);
  for (std::size_t row = 1; row < std::size(pieces); ++row) {
    FormatPanel* last = main_->OutputPanels().back();
    last->WidthEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last->WidthEdit(), Qt::Key_Insert);
    QCOMPARE(main_->OutputPanels().size(), row + 1);
    FormatPanel* added = main_->OutputPanels().back();
    QVERIFY(added->WidthEdit()->hasFocus());
    TypeFormat(added, pieces[row][0], pieces[row][1], pieces[row][2]);
  }
  TypeInto(main_->cutWidthBox, "4");
  for (const FormatPanels* list : {&main_->InputPanels(), &main_->OutputPanels()}) {
    for (FormatPanel* panel : *list) QVERIFY(!panel->Selected());
  }
  QVERIFY(dialogs_.shown.empty());

  struct Step {
    const char* name;
    std::function<void()> change;
    QString message;  // the start of the box's text
    QString caption;
    int run_state;  // after "Generate"
  };
  const Step steps[] = {
      {"nothing ticked", [] {},
       "There is no selected input format.\nThere is no selected output format.", "Error", GeneratorWindow::kIdle},
      // Two sheets are needed, and the pieces cover 60 % of them at most.
      {"ticked, with the 10 % limit",
       [this] {
         generator_->maxOffcutsEdit->setText("10");  // the first start's limit
         main_->selectAllInputCheck->click();
         main_->selectAllOutputCheck->click();
       },
       "The off-cuts of this job cannot be lower than 39" + QString(QChar(DecimalSeparator())) + "93%", "Error",
       GeneratorWindow::kIdle},
      // A piece larger than every sheet is named; the others can still be cut.
      {"a piece that fits no sheet",
       [this] {
         generator_->maxOffcutsEdit->setText("100");
         main_->PopupOwner = main_->outputList;
         main_->onInsertFormat(main_->addFormatAction);
         TypeFormat(main_->OutputPanels().back(), 3000, 2100, 1);
         main_->OutputPanels().back()->SelectBox()->click();
       },
       "Output format 3000 X 2100 fits no selected input format", "Warning", GeneratorWindow::kRunning},
  };
  main_->generatorWindowAction->trigger();
  for (const Step& step : steps) {
    qInfo("%s", step.name);
    step.change();
    dialogs_.shown.clear();
    QVERIFY(ShowActive(*main_));
    main_->generateAction->trigger();
    QCOMPARE(dialogs_.CountOf(ScriptedDialogs::Shown::Kind::Message), 1);
    QVERIFY2(dialogs_.shown.front().text.startsWith(step.message), qPrintable(dialogs_.shown.front().text));
    QCOMPARE(dialogs_.shown.front().caption, QString(step.caption));
    QCOMPARE(dialogs_.shown.front().owner.data(), static_cast<QWidget*>(generator_.get()));
    QCOMPARE(generator_->RunState(), step.run_state);
  }
  QTRY_COMPARE_WITH_TIMEOUT(generator_->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QCOMPARE(generator_->Results().size(), std::size_t{1});
}

void SearchRoadTest::BadCutWidthIsRefusedInTheUsersLanguageOverItsWindow() {
  main_->languageMenu->actions()[0]->trigger();  // English
  // A stay-on-top tool window is open, as in the report that could not reach the OK button.
  main_->generatorWindowAction->trigger();
  QVERIFY(ShowActive(*main_));
  main_->cutWidthBox->setFocus(Qt::TabFocusReason);
  QTest::keyClick(main_->cutWidthBox, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(main_->cutWidthBox, "4x");
  // The edit ends when the focus moves on to another control.
  main_->InputPanels().front()->WidthEdit()->setFocus(Qt::TabFocusReason);
  QCOMPARE(dialogs_.Messages(), QStringList{"You entered incorrect data"});
  QCOMPARE(dialogs_.shown.front().caption, QString("Error"));
  QCOMPARE(dialogs_.shown.front().owner.data(), static_cast<QWidget*>(main_.get()));
  QTRY_VERIFY(main_->cutWidthBox->hasFocus());
}

#include "SearchRoadTest.moc"
