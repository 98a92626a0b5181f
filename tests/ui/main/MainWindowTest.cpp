// The main window: start-up without state files, the document commands' questions, the format
// lists with their menu, drag and drop and "Select all", the language menu and the Windows items.
#include <QTextBrowser>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QPointer>
#include <QTest>
#include <memory>

#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/formats/FormatList.h"
#include "ui/library/LibraryDragSource.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/help/ManualWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/WindowTestSupport.h"

namespace {

// The formats library's list as the main window sees it when it is dragged.
class FakeLibraryList : public QObject, public LibraryDragSource {
 public:
  bool SelectedRectangle(FormatRectangle& rectangle) const override {
    rectangle = FormatRectangle(610, 305);
    return true;
  }
};

using Kind = ScriptedDialogs::Shown::Kind;

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void FirstStartShowsEnglishKeysWithEnglishTicked();
  void NewOnAnUnmodifiedDocumentAsksNothing();
  void CancellingTheSaveQuestionKeepsEverything();
  void NoDiscardsTheDocument();
  void FormatMenuShowsTheItemsOfItsOwner();
  void InsertBeforeAfterAndAdd();
  void DeleteRemovesTheOwnerPanel();
  void DraggingAPanelMovesItWithinItsList();
  void DroppingALibraryEntryMakesAPanel();
  void SelectAllCyclesThroughItsThreeStates();
  void PanelChangesMarkTheDocumentAndKeepTheCutWidth();
  void LanguageMenuSwitchesEveryCaption();
  void WindowsItemsFollowTheirWindows();
  void ManualOpensFromTheProgramItself();

 private:
  // A panel of the window with given select state.
  std::vector<FormatPanel*> MakeInputPanels(int count);

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> form_;
};

void MainWindowTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  form_ = std::make_unique<MainWindow>();
  QVERIFY(ShowActive(*form_));
}

void MainWindowTest::cleanup() {
  form_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

std::vector<FormatPanel*> MainWindowTest::MakeInputPanels(int count) {
  form_->PopupOwner = form_->inputList;
  while (static_cast<int>(form_->InputPanels().size()) < count) form_->onInsertFormat(form_->addFormatAction);
  return form_->InputPanels();
}

void MainWindowTest::FirstStartShowsEnglishKeysWithEnglishTicked() {
  // The test screen is too small for 80 % of it to beat the design size: the design size, made
  // smaller where the window with its frame would not lie whole on the screen.
  const QRect free_area = QGuiApplication::primaryScreen()->availableGeometry();
  QCOMPARE(form_->size().expandedTo(QSize(874, 628)), QSize(874, 628));
  QVERIFY(free_area.contains(form_->frameGeometry()));
  QCOMPARE(form_->height(), 628);  // the screen is high enough
  QCOMPARE(form_->windowTitle(), QString("Trimora"));
  QCOMPARE(form_->fileMenu->title(), QString("&File"));
  QCOMPARE(form_->createAction->text(), QString("Create"));
  QCOMPARE(form_->inputFormatsLabel->text(), QString("Input formats"));
  QCOMPARE(form_->selectAllOutputCheck->text(), QString("Select all"));
  QCOMPARE(form_->FocusSinkEdit->text(), QString());
  const QList<QAction*> languages = form_->languageMenu->actions();
  QCOMPARE(languages.size(), 3);
  QStringList names;
  for (QAction* item : languages) {
    QVERIFY(item->isCheckable());
    // No language was stored: the English keys are shown, so English is the language ticked.
    QCOMPARE(item->isChecked(), item->text() == "English");
    names << item->text();
  }
  QCOMPARE(names, (QStringList{"English", "Russian", "Ukrainian"}));
  for (QAction* item : {form_->generatorWindowAction, form_->libraryWindowAction, form_->infoWindowAction}) QVERIFY(!item->isChecked());
  QCOMPARE(form_->createAction->shortcut(), QKeySequence("Ctrl+N"));
  QCOMPARE(form_->saveAsAction->shortcut(), QKeySequence("Ctrl+Shift+S"));
  QCOMPARE(form_->exitAction->shortcut(), QKeySequence("Alt+X"));
  // "Open example" after "Open"; separators before "Save excesses", the parts lists, "Recent files"
  // and "Exit".
  const QList<QAction*> file = form_->fileMenu->actions();
  QCOMPARE(file.size(), 16);
  QCOMPARE(file[2], form_->openExampleAction);
  QCOMPARE(file[2]->text(), QString("Open example"));
  QVERIFY(file[5]->isSeparator());
  QCOMPARE(file[6], form_->saveExcessesAction);
  QVERIFY(file[7]->isSeparator());
  QCOMPARE(file[8], form_->importPiecesAction);
  QCOMPARE(file[11], form_->exportStockAction);
  QVERIFY(file[12]->isSeparator());
  QCOMPARE(file[13]->menu(), form_->recentFilesMenu);
  QVERIFY(file[14]->isSeparator());
  QCOMPARE(file[15], form_->exitAction);
  // No printing yet: both Print items are disabled.
  QVERIFY(!form_->printSchemeAction->isEnabled());
  QVERIFY(!form_->printSheetAction->isEnabled());
  QCOMPARE(form_->InputPanels().size(), std::size_t{1});
  QCOMPARE(form_->OutputPanels().size(), std::size_t{1});
  QVERIFY(!form_->Modified());
  // The blank rows of a new document: each list says below them what goes in it.
  QCOMPARE(form_->inputList->EmptyHint()->text(), QString("Stock sheets you have — press Insert to add one"));
  QCOMPARE(form_->outputList->EmptyHint()->text(), QString("Pieces you need — press Insert to add one"));
  for (const FormatList* list : {form_->inputList, form_->outputList}) QTRY_VERIFY(list->EmptyHint()->isVisible());
  QCOMPARE(form_->cutWidthBox->toolTip(), QString("The kerf: what the saw blade takes away with every cut"));
}

void MainWindowTest::NewOnAnUnmodifiedDocumentAsksNothing() {
  // A guarded pointer: the new panel may well be built where the old one was.
  const QPointer<FormatPanel> old_input = form_->InputPanels().front();
  form_->createAction->trigger();
  QVERIFY(dialogs_.shown.empty());
  QCOMPARE(form_->InputPanels().size(), std::size_t{1});
  QCOMPARE(form_->OutputPanels().size(), std::size_t{1});
  QVERIFY(old_input.isNull());
  QVERIFY(!form_->Modified());
  QCOMPARE(form_->inputList->Content()->findChildren<FormatPanel*>().size(), 1);
}

void MainWindowTest::CancellingTheSaveQuestionKeepsEverything() {
  const std::vector<FormatPanel*> panels = MakeInputPanels(3);
  QVERIFY(form_->Modified());
  for (auto answer : {Dialogs::Answer::Cancel, Dialogs::Answer::Yes}) {
    // Yes on an unnamed document shows the save dialog; cancelling it keeps the document too.
    dialogs_.answers = {answer};
    dialogs_.shown.clear();
    form_->createAction->trigger();
    QCOMPARE(dialogs_.CountOf(Kind::YesNoCancel), 1);
    QCOMPARE(dialogs_.shown.front().text, QString("File  was changed\nSave changes before closing?"));
    QCOMPARE(dialogs_.shown.front().caption, QString("Warning"));
    QCOMPARE(dialogs_.CountOf(Kind::SaveFile), answer == Dialogs::Answer::Yes ? 1 : 0);
    QCOMPARE(form_->InputPanels(), panels);
    QVERIFY(form_->Modified());
    QCOMPARE(form_->windowTitle(), QString("Trimora *"));
  }
}

void MainWindowTest::NoDiscardsTheDocument() {
  MakeInputPanels(3);
  dialogs_.answers = {Dialogs::Answer::No};
  form_->createAction->trigger();
  QCOMPARE(form_->InputPanels().size(), std::size_t{1});
  QVERIFY(!form_->Modified());
  QCOMPARE(form_->windowTitle(), QString("Trimora"));
}

void MainWindowTest::FormatMenuShowsTheItemsOfItsOwner() {
  struct Case {
    const char* name;
    QObject* owner;
    bool panel_items, generate_sheets, add;
  };
  const Case cases[] = {
      {"input panel", form_->InputPanels().front(), true, true, false},
      {"output panel", form_->OutputPanels().front(), true, false, false},
      {"input list", form_->inputList, false, false, true},
      {"output list", form_->outputList, false, false, true},
  };
  for (const Case& c : cases) {
    form_->PopupOwner = c.owner;
    form_->onFormatMenuAboutToShow();
    for (QAction* item : {form_->insertBeforeAction, form_->insertAfterAction, form_->deleteFormatAction, form_->addToLibraryAction}) {
      QVERIFY2(item->isVisible() == c.panel_items, c.name);
    }
    QVERIFY2(form_->generateSheetsAction->isVisible() == c.generate_sheets, c.name);
    QVERIFY2(form_->addFormatAction->isVisible() == c.add, c.name);
  }
  // A right-click on a panel makes it the popup owner.
  FormatPanel* panel = form_->OutputPanels().front();
  QVERIFY(panel->PrepareContextMenu());
  QCOMPARE(form_->PopupOwner.data(), panel);
}

void MainWindowTest::InsertBeforeAfterAndAdd() {
  FormatPanel* first = form_->InputPanels().front();
  form_->PopupOwner = first;
  form_->onInsertFormat(form_->insertBeforeAction);  // before the first
  QCOMPARE(form_->InputPanels().size(), std::size_t{2});
  QCOMPARE(form_->InputPanels()[1], first);
  form_->PopupOwner = first;
  form_->onInsertFormat(form_->insertAfterAction);  // after the last
  QCOMPARE(form_->InputPanels().size(), std::size_t{3});
  QCOMPARE(form_->InputPanels()[1], first);
  QVERIFY(qobject_cast<StockPanel*>(form_->InputPanels()[2]) != nullptr);
  QVERIFY(form_->Modified());

  form_->PopupOwner = form_->outputList;
  form_->onInsertFormat(form_->addFormatAction);
  QCOMPARE(form_->OutputPanels().size(), std::size_t{2});
  QVERIFY(qobject_cast<PiecePanel*>(form_->OutputPanels()[1]) != nullptr);

  // The panels stand in list order, one below the other, as wide as the list.
  int top = 0;
  for (FormatPanel* panel : form_->InputPanels()) {
    QCOMPARE(panel->y(), top);
    QCOMPARE(panel->width(), form_->inputList->viewport()->width());
    top += panel->height();
  }
}

void MainWindowTest::DeleteRemovesTheOwnerPanel() {
  const std::vector<FormatPanel*> panels = MakeInputPanels(3);
  form_->SetModified(false);
  QPointer<FormatPanel> middle = panels[1];
  form_->PopupOwner = middle.data();
  form_->onDeleteFormat();
  QVERIFY(middle.isNull());
  QCOMPARE(form_->InputPanels(), (std::vector<FormatPanel*>{panels[0], panels[2]}));
  QCOMPARE(panels[2]->y(), panels[0]->height());
  QVERIFY(form_->Modified());
}

void MainWindowTest::DraggingAPanelMovesItWithinItsList() {
  const std::vector<FormatPanel*> p = MakeInputPanels(4);
  using Order = std::vector<FormatPanel*>;

  form_->SetModified(false);
  QVERIFY(form_->FormatListDragOver(p[0], p[2]));
  form_->FormatListDragDrop(p[2], p[0]);  // the first onto the third
  QCOMPARE(form_->InputPanels(), (Order{p[1], p[2], p[0], p[3]}));
  QVERIFY(form_->Modified());

  form_->FormatListDragDrop(p[1], p[3]);  // the last onto the first
  QCOMPARE(form_->InputPanels(), (Order{p[3], p[1], p[2], p[0]}));

  form_->FormatListDragDrop(form_->inputList, p[3]);  // onto the empty area: it becomes the last
  QCOMPARE(form_->InputPanels(), (Order{p[1], p[2], p[0], p[3]}));
  QCOMPARE(p[3]->y(), 3 * FormatPanel::kCollapsedHeight);

  // Onto the output list: nothing moves, yet the document is marked.
  const Order inputs = form_->InputPanels();
  const Order outputs = form_->OutputPanels();
  form_->SetModified(false);
  form_->FormatListDragDrop(form_->outputList, p[0]);
  form_->FormatListDragDrop(outputs.front(), p[0]);
  QCOMPARE(form_->InputPanels(), inputs);
  QCOMPARE(form_->OutputPanels(), outputs);
  QVERIFY(form_->Modified());

  // A panel is no drop target for itself.
  QVERIFY(!form_->FormatListDragOver(p[0], p[0]));
  QVERIFY(!form_->FormatListDragOver(form_->outputList, p[0]));
}

void MainWindowTest::DroppingALibraryEntryMakesAPanel() {
  FakeLibraryList library;
  QVERIFY(form_->FormatListDragOver(&library, form_->outputList));
  form_->SetModified(false);
  form_->FormatListDragDrop(form_->outputList, &library);
  QCOMPARE(form_->OutputPanels().size(), std::size_t{2});
  const auto made = form_->OutputPanels().back()->CreateFormat(true);
  QCOMPARE(made->Rect, FormatRectangle(610, 305));
  QVERIFY(dynamic_cast<OutFormat*>(made.get()) != nullptr);
  QVERIFY(form_->Modified());

  FormatPanel* first_input = form_->InputPanels().front();
  form_->FormatListDragDrop(first_input, &library);  // takes the place of the panel dropped on
  QCOMPARE(form_->InputPanels().size(), std::size_t{2});
  QCOMPARE(form_->InputPanels()[1], first_input);
  QCOMPARE(form_->InputPanels()[0]->CreateFormat(true)->Rect, FormatRectangle(610, 305));
}

void MainWindowTest::SelectAllCyclesThroughItsThreeStates() {
  const std::vector<FormatPanel*> panels = MakeInputPanels(2);
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::Unchecked);
  panels[0]->SetSelected(true);
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::PartiallyChecked);
  QCOMPARE(form_->selectAllOutputCheck->checkState(), Qt::Unchecked);

  form_->SetModified(false);
  form_->selectAllInputCheck->click();  // grayed: all ticked
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::Checked);
  QVERIFY(panels[0]->Selected() && panels[1]->Selected());
  QVERIFY(form_->Modified());
  form_->selectAllInputCheck->click();  // ticked: all cleared
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::Unchecked);
  QVERIFY(!panels[0]->Selected() && !panels[1]->Selected());
  form_->selectAllInputCheck->click();  // unticked: all ticked
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::Checked);
  QVERIFY(panels[0]->Selected() && panels[1]->Selected());

  // The box follows a panel's own click, and an emptied list gives an unticked box.
  panels[1]->SelectBox()->click();
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::PartiallyChecked);
  dialogs_.answers = {Dialogs::Answer::No};
  form_->createAction->trigger();
  QCOMPARE(form_->selectAllInputCheck->checkState(), Qt::Unchecked);
}

void MainWindowTest::PanelChangesMarkTheDocumentAndKeepTheCutWidth() {
  FormatPanel* panel = form_->InputPanels().front();
  panel->WidthEdit()->setFocus();
  QTest::keyClicks(panel->WidthEdit(), "700");
  QVERIFY(!form_->Modified());
  QVERIFY(form_->FocusSinkEdit->TakeFocus());
  QVERIFY(form_->Modified());
  QCOMPARE(form_->windowTitle(), QString("Trimora *"));

  form_->SetModified(false);
  form_->cutWidthBox->setCurrentIndex(4);
  QCOMPARE(form_->CutWidth().Value(), 4);
  QCOMPARE(CurrentCutWidth(), 4);
  QVERIFY(form_->Modified());
  form_->cutWidthBox->setCurrentIndex(0);
  QCOMPARE(CurrentCutWidth(), 0);
}

void MainWindowTest::LanguageMenuSwitchesEveryCaption() {
  const QList<QAction*> languages = form_->languageMenu->actions();
  languages[2]->trigger();  // Ukrainian
  QVERIFY(languages[2]->isChecked());
  QCOMPARE(form_->FocusSinkEdit->text(), QString("Ukrainian"));
  QCOMPARE(languages[0]->text(), QString("Англійська"));
  QCOMPARE(languages[1]->text(), QString("Російська"));
  QCOMPARE(languages[2]->text(), QString("Українська"));
  QCOMPARE(form_->fileMenu->title(), "&" + QString::fromStdString(Translate("File")));
  QCOMPARE(form_->mainSchemeLabel->text(), QString("Головна схема"));
  QCOMPARE(form_->InputPanels().front()->SelectBox()->text(), QString("Вибрати"));
  QCOMPARE(form_->windowTitle(), QString("Trimora"));
  // Qt's own texts (the buttons of the message boxes) follow.
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Скасувати"));

  languages[1]->trigger();  // Russian: one item ticked at a time
  QVERIFY(!languages[2]->isChecked());
  QCOMPARE(form_->InputPanels().front()->SelectBox()->text(), QString("Выбрать"));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));

  languages[0]->trigger();
  QCOMPARE(form_->mainSchemeLabel->text(), QString("Main Scheme"));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

void MainWindowTest::WindowsItemsFollowTheirWindows() {
  GeneratorWindow generator(form_.get());
  SchemeInfoWindow information(form_.get(), form_.get());
  form_->SetGeneratorWindow(&generator);
  form_->SetInformationWindow(&information);

  form_->generatorWindowAction->trigger();
  QVERIFY(form_->generatorWindowAction->isChecked());
  QVERIFY(generator.isVisible());
  QCOMPARE(generator.Formats(), static_cast<const FormatPanelSource*>(form_.get()));
  generator.close();
  QVERIFY(!form_->generatorWindowAction->isChecked());

  // "Show info" shows the information window once; it is refreshed on every change of the mark.
  form_->showInfoAction->trigger();
  QVERIFY(information.isVisible());
  QVERIFY(form_->infoWindowAction->isChecked());
  const int shown = information.ShowCount();
  QVERIFY(shown >= 1);
  QCOMPARE(information.windowTitle(), QString("Main Scheme info"));
  form_->showInfoAction->trigger();
  QVERIFY(information.isVisible());
  form_->SetModified(true);
  QVERIFY(information.ShowCount() > shown);
  form_->infoWindowAction->trigger();
  QVERIFY(!information.isVisible());
  QVERIFY(!form_->infoWindowAction->isChecked());
  form_->SetModified(false);
}

// Help opens the manual compiled into the program: no browser, no network, no placeholder address.
void MainWindowTest::ManualOpensFromTheProgramItself() {
  form_->manualAction->trigger();
  auto* manual = form_->findChild<ManualWindow*>();
  QVERIFY(manual != nullptr);
  QVERIFY(manual->isVisible());
  QVERIFY(manual->Browser()->toPlainText().contains("Width of cut"));
  QVERIFY(!manual->Browser()->toPlainText().contains("example.org"));
  manual->close();
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
