// The whole road of a search through the real windows, as a user walks it: formats typed into
// the main window's panels, a scheme generated with a fixed seed, made the main scheme, its
// statistics read in the information window, printed to a PDF file, saved, and opened again
// unchanged; and the kitchen job of a new user, refused with its reasons until it can run, then
// cut, edited by hand and taken back with Ctrl+Z.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "printing/PdfPages.h"
#include "ui/ConnectedWindows.h"
#include "ui/WindowTestSupport.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/formats/FormatList.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// A run under the sanitizers is slower than a plain one.
constexpr int kRunTimeout = 60000;

// The rests of sheet that hold a piece, in the order of its cut tree.
std::vector<RestWidget*> PlacedRests(const SheetWidget& sheet) {
  std::vector<RestWidget*> placed;
  std::vector<RestWidget*> open{sheet.RootRest()};
  while (!open.empty()) {
    RestWidget* rest = open.back();
    open.pop_back();
    if (rest == nullptr || rest->Piece() == nullptr) continue;
    placed.push_back(rest);
    open.push_back(rest->LowerRest());
    open.push_back(rest->SideRest());
  }
  return placed;
}

}  // namespace

class SearchRoadTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void SearchFromFormatsToSavedFile();
  void TheKitchenJobSaysWhyItCannotRunThenItsCutOrderIsUndone();
  void BadCutWidthIsRefusedInTheUsersLanguageOverItsWindow();

 private:
  std::unique_ptr<ConnectedWindows> windows_;
};

void SearchRoadTest::init() {
  windows_ = std::make_unique<ConnectedWindows>("scheme.pdf");
  QVERIFY(windows_->folder.isValid());
  windows_->generator->SetSeedForTests(77);
  QVERIFY(ShowActive(*windows_->main));
}

void SearchRoadTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
}

void SearchRoadTest::SearchFromFormatsToSavedFile() {
  // The formats, typed: a 1000 X 800 board (3 on hand), a second output panel added from the
  // list's menu, 300 X 250 (6 wanted) and 450 X 200 (4 wanted), and a kerf of 4; then selected.
  TypeFormat(windows_->main->InputPanels().front(), 1000, 800, 3);
  windows_->main->PopupOwner = windows_->main->outputList;
  windows_->main->onInsertFormat(windows_->main->addFormatAction);
  QCOMPARE(windows_->main->OutputPanels().size(), std::size_t{2});
  TypeFormat(windows_->main->OutputPanels()[0], 300, 250, 6);
  TypeFormat(windows_->main->OutputPanels()[1], 450, 200, 4);
  TypeInto(windows_->main->cutWidthBox, "4");
  // Both lists' "Select all" boxes: every format takes part.
  windows_->main->selectAllInputCheck->click();
  windows_->main->selectAllOutputCheck->click();
  for (const FormatPanels* list : {&windows_->main->InputPanels(), &windows_->main->OutputPanels()}) {
    for (FormatPanel* panel : *list) QVERIFY(panel->Selected());
  }
  QCOMPARE(windows_->main->CutWidth().Value(), 4);
  QCOMPARE(CurrentCutWidth(), 4);
  QVERIFY(windows_->dialogs.shown.empty());

  // The generator window from the Windows menu; any finished scheme qualifies.
  windows_->main->generatorWindowAction->trigger();
  QVERIFY(windows_->generator->isVisible());
  QVERIFY(windows_->generator->stopIfFoundCheck->isChecked());
  windows_->generator->maxOffcutsEdit->setText("100");
  // "Generate" starts a run, which with "Stop if found" ends by itself with one scheme.
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->generateAction->trigger();
  QCOMPARE(windows_->generator->RunState(), GeneratorWindow::kRunning);
  QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});
  FoundSchemePanel* found = windows_->generator->SelectedScheme();
  QVERIFY(found != nullptr);
  const ShortSchemeDescription scheme = found->Describe();
  QVERIFY(!scheme.empty());

  // "Set as main Scheme" from the scheme's menu: the main scheme was empty, so no question.
  windows_->generator->PopupContext(found);
  windows_->generator->setAsMainSchemeAction->trigger();
  QCOMPARE(windows_->dialogs.CountOf(ScriptedDialogs::Shown::Kind::YesNo), 0);
  QVERIFY(windows_->main->DescribeMainScheme() == scheme);
  QVERIFY(windows_->main->Modified());
  // Every menu of the windows, the context menus of the found scheme, the panels and the sheets'
  // pieces too, gives its entries Alt mnemonics when it is about to show. A submenu is looked
  // after once its menu has shown, so every menu shows once before the texts are read.
  QList<QMenu*> menus;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* menu = qobject_cast<QMenu*>(widget)) menus << menu;
  }
  for (QMenu* menu : menus) emit menu->aboutToShow();
  for (QMenu* menu : menus) {
    emit menu->aboutToShow();
    for (const QAction* item : menu->actions()) {
      if (item->isSeparator() || item->text().isEmpty()) continue;
      QVERIFY2(item->text().contains('&'), qPrintable(menu->objectName() + ": " + item->text()));
    }
  }
  // Every piece wanted is cut: the panels have nothing left.
  for (FormatPanel* piece : windows_->main->OutputPanels()) {
    QCOMPARE(piece->CreateFormat(false)->Quantity, 0);
  }

  // "Show info" with the main window active shows the main scheme's statistics.
  windows_->main->infoWindowAction->trigger();
  QVERIFY(windows_->information->isVisible());
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->RefreshInformationWindow();
  QCOMPARE(windows_->information->windowTitle(), QString("Main Scheme info"));
  QCOMPARE(windows_->information->sheetCountLabel->text(), QString::number(scheme.size()));
  Scheme rebuilt;
  rebuilt.Rebuild(scheme);
  QCOMPARE(windows_->information->offcutsLabel->text(),
           QString::fromStdString(OffcutsPercentText(rebuilt.FillRatio())) + "%");

  // "Print" of the main scheme: a summary page and one page per sheet entry in the PDF file.
  windows_->main->printSchemeAction->trigger();
  QCOMPARE(PdfPageObjects(ReadWholeFile(windows_->folder.filePath("scheme.pdf").toStdString())),
           static_cast<int>(scheme.size()) + 1);

  // Saved under a name, then opened again in a new document: the same formats and main scheme.
  const QString path = windows_->folder.filePath("road.sch");
  windows_->dialogs.file_names = {path};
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
  QCOMPARE(windows_->main->OutputPanels().size(), std::size_t{2});
  QCOMPARE(windows_->main->DescribeMainScheme().size(), scheme.size());
  // Saving the reopened document writes the very same bytes.
  windows_->main->saveAction->trigger();
  QVERIFY(ReadWholeFile(path.toStdString()) == saved);
}

void SearchRoadTest::TheKitchenJobSaysWhyItCannotRunThenItsCutOrderIsUndone() {
  // The kitchen job typed as a new user does, rows added with the Insert key; new rows start
  // unticked.
  const int pieces[][3] = {{720, 560, 6}, {720, 300, 4}, {560, 300, 8}, {400, 560, 4}, {1200, 600, 2}};
  TypeFormat(windows_->main->InputPanels().front(), 2800, 2070, 10);
  TypeFormat(windows_->main->OutputPanels().front(), pieces[0][0], pieces[0][1], pieces[0][2]);
  for (std::size_t row = 1; row < std::size(pieces); ++row) {
    FormatPanel* last = windows_->main->OutputPanels().back();
    last->WidthEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last->WidthEdit(), Qt::Key_Insert);
    QCOMPARE(windows_->main->OutputPanels().size(), row + 1);
    FormatPanel* added = windows_->main->OutputPanels().back();
    QVERIFY(added->WidthEdit()->hasFocus());
    TypeFormat(added, pieces[row][0], pieces[row][1], pieces[row][2]);
  }
  TypeInto(windows_->main->cutWidthBox, "4");
  for (const FormatPanels* list : {&windows_->main->InputPanels(), &windows_->main->OutputPanels()}) {
    for (FormatPanel* panel : *list) QVERIFY(!panel->Selected());
  }
  QVERIFY(windows_->dialogs.shown.empty());

  struct Step {
    const char* name;
    std::function<void()> change;
    QString message;  // the start of the box's text
    QString caption;
    int run_state;  // after "Generate"
    // A plain message, or the question the limit asks (answered with Cancel here).
    ScriptedDialogs::Shown::Kind kind = ScriptedDialogs::Shown::Kind::Message;
    // The typed rows are unticked: the window first offers to tick them (answered No here).
    bool offers_to_select = false;
  };
  const Step steps[] = {
      {"nothing ticked", [] {}, "There is no selected input format.\nThere is no selected output format.",
       "Error", GeneratorWindow::kIdle, ScriptedDialogs::Shown::Kind::Message, true},
      // Two sheets are needed, and the pieces cover 60 % of them at most.
      {"ticked, with the 10 % limit",
       [this] {
         windows_->generator->maxOffcutsEdit->setText("10");  // the first start's limit
         windows_->main->selectAllInputCheck->click();
         windows_->main->selectAllOutputCheck->click();
       },
       "The off-cuts of this job cannot be lower than 39" + QString(QChar(DecimalSeparator())) + "93%",
       "Warning", GeneratorWindow::kIdle, ScriptedDialogs::Shown::Kind::Choice},
      // A piece larger than every sheet is named; the others can still be cut.
      {"a piece that fits no sheet",
       [this] {
         windows_->generator->maxOffcutsEdit->setText("100");
         windows_->main->PopupOwner = windows_->main->outputList;
         windows_->main->onInsertFormat(windows_->main->addFormatAction);
         TypeFormat(windows_->main->OutputPanels().back(), 3000, 2100, 1);
         windows_->main->OutputPanels().back()->SelectBox()->click();
       },
       "Output format 3000 X 2100 fits no selected input format", "Warning", GeneratorWindow::kRunning},
  };
  windows_->main->generatorWindowAction->trigger();
  for (const Step& step : steps) {
    qInfo("%s", step.name);
    step.change();
    windows_->dialogs.shown.clear();
    QVERIFY(ShowActive(*windows_->main));
    windows_->main->generateAction->trigger();
    if (step.offers_to_select) {
      QVERIFY(!windows_->dialogs.shown.empty());
      QVERIFY(windows_->dialogs.shown.front().kind == ScriptedDialogs::Shown::Kind::YesNo);
      QVERIFY(windows_->dialogs.shown.front().text.startsWith("These formats are filled in but not selected"));
      QVERIFY(windows_->dialogs.shown.front().text.contains("Input format 2800 X 2070\nOutput format 720 X 560\n"));
      windows_->dialogs.shown.erase(windows_->dialogs.shown.begin());
    }
    QCOMPARE(windows_->dialogs.shown.size(), std::size_t{1});
    QVERIFY(windows_->dialogs.shown.front().kind == step.kind);
    QVERIFY2(windows_->dialogs.shown.front().text.startsWith(step.message),
             qPrintable(windows_->dialogs.shown.front().text));
    QCOMPARE(windows_->dialogs.shown.front().caption, QString(step.caption));
    QCOMPARE(windows_->dialogs.shown.front().owner.data(), static_cast<QWidget*>(windows_->generator.get()));
    QCOMPARE(windows_->generator->RunState(), step.run_state);
  }
  QTRY_COMPARE_WITH_TIMEOUT(windows_->generator->RunState(), GeneratorWindow::kIdle, kRunTimeout);
  QCOMPARE(windows_->generator->Results().size(), std::size_t{1});

  // The scheme found becomes the main scheme.
  windows_->generator->PopupContext(windows_->generator->SelectedScheme());
  windows_->generator->setAsMainSchemeAction->trigger();
  MainWindow& main = *windows_->main;
  QVERIFY(!main.MainScheme().empty());
  QVERIFY(ShowActive(main));
  main.SelectSheet(main.MainScheme().front().get());
  QCoreApplication::processEvents();
  const DocumentImage whole = main.CurrentImage();
  QCOMPARE(main.History().Current(), whole);

  // The cut-order glyph of one piece after another, until a click drops pieces; a click that
  // drops none is taken back with Ctrl+Z (with the focus in the focus sink, as after a click on
  // the sheet). Undo rebuilds the sheet's widgets, so the pieces are looked up afresh each time.
  const QString dropped_message = "Pieces removed from the sheet: ";
  bool dropped = false;
  const std::size_t placed = PlacedRests(*main.MainScheme().front()).size();
  for (std::size_t index = 0; index < placed && !dropped; ++index) {
    RestWidget* rest = PlacedRests(*main.MainScheme().front())[index];
    QTest::mouseClick(rest->Piece()->RotateCutButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QString message = main.statusBar()->currentMessage();
    if (message.startsWith(dropped_message)) {
      dropped = true;
      // As many pieces as the message says are gone from the sheet.
      const std::size_t removed = message.mid(dropped_message.size()).toUInt();
      QVERIFY(removed > 0);
      QCOMPARE(PlacedRests(*main.MainScheme().front()).size(), placed - removed);
    }
    QVERIFY(main.FocusSinkEdit->TakeFocus());
    QTest::keyClick(main.FocusSinkEdit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(main.CurrentImage(), whole);
  }
  QVERIFY2(dropped, "no piece's cut order drops pieces");
  QCOMPARE(PlacedRests(*main.MainScheme().front()).size(), placed);
  QVERIFY(main.statusBar()->currentMessage().isEmpty());
}

void SearchRoadTest::BadCutWidthIsRefusedInTheUsersLanguageOverItsWindow() {
  windows_->main->languageMenu->actions()[0]->trigger();  // English
  // A stay-on-top tool window is open, as in the report that could not reach the OK button.
  windows_->main->generatorWindowAction->trigger();
  QVERIFY(ShowActive(*windows_->main));
  windows_->main->cutWidthBox->setFocus(Qt::TabFocusReason);
  QTest::keyClick(windows_->main->cutWidthBox, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(windows_->main->cutWidthBox, "4x");
  // The edit ends when the focus moves on to another control.
  windows_->main->InputPanels().front()->WidthEdit()->setFocus(Qt::TabFocusReason);
  QCOMPARE(windows_->dialogs.Messages(), QStringList{"Width of cut: \"4x\" is not a whole number"});
  QCOMPARE(windows_->dialogs.shown.front().caption, QString("Error"));
  QCOMPARE(windows_->dialogs.shown.front().owner.data(), static_cast<QWidget*>(windows_->main.get()));
  QTRY_VERIFY(windows_->main->cutWidthBox->hasFocus());
}

QTEST_MAIN(SearchRoadTest)
#include "SearchRoadTest.moc"
