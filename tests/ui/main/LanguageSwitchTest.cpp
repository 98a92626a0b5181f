// Changing the language with the program's windows open: every open window takes the new
// language's title at once, the manual shows its edition of that language, the file dialogs offer
// their filters in it, the generator's input-format box keeps showing its choice, and the windows
// sized by their texts take the width of the new texts, back to their English width too.
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>
#include <utility>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "report/StickerLayout.h"
#include "ui/ConnectedWindows.h"
#include "ui/OffscreenScreen.h"
#include "ui/WindowTestSupport.h"
#include "ui/about/AboutBox.h"
#include "ui/common/ConfigFolder.h"
#include "ui/help/ManualWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/labels/StickerSheetDialog.h"
#include "ui/library/LibraryWindow.h"
#include "ui/main/MainWindowListDrop.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;

QString Tr(const char* key) { return QString::fromStdString(Translate(key)); }

// The Language item of the main window for language (a name of the table).
QAction* LanguageItem(MainWindow& main_window, const std::string& language) {
  for (int index = 0; index < Languages().LanguageCount(); ++index) {
    if (Languages().LanguageName(index) == language) return main_window.languageMenu->actions()[index];
  }
  return nullptr;
}

// The first line of the manual of each language, as the browser shows it.
const std::pair<const char*, const char*> kManualTitles[] = {
    {"Ukrainian", "Посібник користувача Trimora"},
    {"Russian", "Руководство пользователя Trimora"},
    {"English", "Trimora user manual"},
};

}  // namespace

class LanguageSwitchTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void EveryOpenWindowTakesTheNewLanguagesTitle();
  void TheManualShowsTheEditionOfTheLanguage();
  void FileDialogsOfferTheirFiltersInTheLanguage();
  void InputFormatBoxShowsItsChoiceAfterASwitchAndAnOpen();
  void GeneratorWidthFollowsTheTextsBothWays();
  void GeneratorWidenedByTheUserKeepsItsWidth();
  void InformationWindowWidthFollowsTheTextsBothWays();

 private:
  void Switch(const std::string& language);

  std::unique_ptr<ConnectedWindows> windows_;
};

void LanguageSwitchTest::init() {
  windows_ = std::make_unique<ConnectedWindows>();
  QVERIFY(ShowActive(*windows_->main));
  Switch("English");
}

void LanguageSwitchTest::cleanup() {
  windows_.reset();
  Languages().SetLanguage("");
  // The windows' state files of one test must not set up the next.
  for (const char* state : {"mf.kvq", "gsf.kvq", "gof.kvq", "sif.kvq", "flf.kvq"}) {
    QFile::remove(QString::fromStdString(ConfigFilePath(state, false)));
  }
}

void LanguageSwitchTest::Switch(const std::string& language) {
  QAction* item = LanguageItem(*windows_->main, language);
  QVERIFY(item != nullptr);
  item->trigger();
  QVERIFY(item->isChecked());
  // Qt's own texts follow through the events the translator posts.
  QCoreApplication::processEvents();
}

void LanguageSwitchTest::EveryOpenWindowTakesTheNewLanguagesTitle() {
  MainWindow& main_window = *windows_->main;
  LibraryWindow library(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
  main_window.SetLibraryWindow(&library);
  AboutBox about(&main_window);
  StickerSheetDialog stickers(StickerPresets().front().Layout, &main_window);
  windows_->generator->show();
  windows_->information->show();
  library.show();
  about.show();
  stickers.show();
  main_window.onManual();
  auto* manual = main_window.findChild<ManualWindow*>();
  QVERIFY(manual != nullptr && manual->isVisible());

  const std::vector<std::pair<QWidget*, const char*>> titles = {
      {&main_window, "Trimora"},
      {windows_->generator.get(), "Scheme Generator"},
      {windows_->information.get(), "Main Scheme info"},
      {&library, "Formats Library"},
      {&about, "About"},
      {&stickers, "Piece stickers"},
      {manual, "User manual"},
  };
  // Back to English last: no window may keep a title of the language before.
  for (const char* language : {"Ukrainian", "Russian", "English"}) {
    Switch(language);
    for (const auto& [window, key] : titles) {
      QCOMPARE(window->windowTitle(), Tr(key));
      // The product name is the same in every language; every other title is a word of it.
      if (std::string(language) != "English" && std::string(key) != "Trimora") QVERIFY(Tr(key) != key);
    }
  }
  QCOMPARE(manual->windowTitle(), QString("User manual"));

  // The sticker dialog's Print button keeps its name through Qt's own change of the box's words.
  Switch("Ukrainian");
  QCOMPARE(stickers.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->text(), Tr("Print"));
  QCOMPARE(stickers.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Cancel)->text(),
           QString("Скасувати"));
}

void LanguageSwitchTest::TheManualShowsTheEditionOfTheLanguage() {
  // F1 opens the manual of the language in use.
  Switch("Russian");
  windows_->main->manualAction->trigger();
  auto* manual = windows_->main->findChild<ManualWindow*>();
  QVERIFY(manual != nullptr);
  QCOMPARE(manual->windowTitle(), QString("Руководство пользователя"));
  QVERIFY(manual->Browser()->toPlainText().startsWith("Руководство пользователя Trimora"));
  // The open window follows every switch, text and title.
  for (const auto& [language, first_line] : kManualTitles) {
    Switch(language);
    QVERIFY2(manual->Browser()->toPlainText().startsWith(first_line), language);
    QCOMPARE(manual->windowTitle(), Tr("User manual"));
  }
}

void LanguageSwitchTest::FileDialogsOfferTheirFiltersInTheLanguage() {
  MainWindow& main_window = *windows_->main;
  ScriptedDialogs& dialogs = windows_->dialogs;
  const std::vector<std::pair<const char*, QString>> cases = {
      {"English", "Scheme files (*.sch)|CSV files (*.csv)"},
      {"Ukrainian", "Файли схем (*.sch)|Файли CSV (*.csv)"},
      {"Russian", "Файлы раскроев (*.sch)|Файлы CSV (*.csv)"},
  };
  for (const auto& [language, filters] : cases) {
    Switch(language);
    // No file names are scripted: every dialog is cancelled.
    dialogs.shown.clear();
    main_window.onOpen();
    main_window.onSaveAs();
    main_window.onSaveExcesses();
    main_window.onImportPieces();
    main_window.onExportStock();
    QStringList shown;
    for (const ScriptedDialogs::Shown& dialog : dialogs.shown) shown << dialog.text;
    const QStringList expected = filters.split('|');
    QCOMPARE(shown, (QStringList{expected[0], expected[0], expected[0], expected[1], expected[1]}));
  }
  // Qt's file dialog itself speaks the language through Qt's translation.
  Switch("Ukrainian");
  QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QString("Look in:"));
  Switch("English");
  QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
}

void LanguageSwitchTest::InputFormatBoxShowsItsChoiceAfterASwitchAndAnOpen() {
  MainWindow& main_window = *windows_->main;
  GeneratorWindow& generator = *windows_->generator;
  // The new document's blank stock is listed from the start, though the window was never active.
  QCOMPARE(generator.inputFormatBox->count(), 1);
  QCOMPARE(generator.inputFormatBox->currentText(), QString("0 X 0"));
  // Loaded, not typed: no committed value tells the window; opening it shows the stock of now.
  main_window.InputPanels().front()->LoadFormat(SheetFormat(2800, 2070, 3));
  main_window.OutputPanels().front()->LoadFormat(PieceFormat(600, 400, 4));
  main_window.generatorWindowAction->trigger();
  QVERIFY(generator.isVisible());
  QCOMPARE(generator.inputFormatBox->currentText(), QString("2800 X 2070"));
  // A panel inserted is listed at once.
  AddPanel(main_window, MainWindow::FormatKind::Input, SheetFormat(1830, 1220, 2));
  QCOMPARE(generator.inputFormatBox->itemText(1), QString("1830 X 1220"));
  generator.SelectInputPanel(main_window.InputPanels()[1]);
  QCOMPARE(generator.inputFormatBox->currentText(), QString("1830 X 1220"));

  // The main window keeps the activation: the generator is not asked to renew itself.
  Switch("Russian");
  QCOMPARE(generator.inputFormatBox->count(), 2);
  QCOMPARE(generator.inputFormatBox->currentText(), QString("1830 X 1220"));
  Switch("English");
  QCOMPARE(generator.inputFormatBox->currentText(), QString("1830 X 1220"));

  // A file opened replaces the panels: the box shows the file's stock at once.
  const QString path = windows_->folder.filePath("job.sch");
  windows_->dialogs.file_names = {path};
  main_window.onSaveAs();
  QVERIFY(!main_window.Modified());
  AddPanel(main_window, MainWindow::FormatKind::Input, SheetFormat(1000, 1000, 1));
  generator.SelectInputPanel(main_window.InputPanels()[2]);
  QCOMPARE(generator.inputFormatBox->currentText(), QString("1000 X 1000"));
  main_window.SetModified(true);
  windows_->dialogs.answers = {Dialogs::Answer::No};  // the changed document is not saved
  windows_->dialogs.file_names = {path};
  main_window.onOpen();
  QCOMPARE(main_window.InputPanels().size(), std::size_t{2});
  QCOMPARE(generator.inputFormatBox->count(), 2);
  QCOMPARE(generator.inputFormatBox->currentIndex(), 0);
  QCOMPARE(generator.inputFormatBox->currentText(), QString("2800 X 2070"));
}

void LanguageSwitchTest::GeneratorWidthFollowsTheTextsBothWays() {
  GeneratorWindow& generator = *windows_->generator;
  generator.show();
  QVERIFY(QTest::qWaitForWindowExposed(&generator));
  const int english_width = generator.width();
  QCOMPARE(generator.width(), std::max(608, generator.minimumWidth()));
  for (const char* language : {"Russian", "Ukrainian"}) {
    Switch(language);
    // Both option boxes show their texts whole in half the window each.
    const int needed = std::max(generator.schemeOptionsGroup->minimumSizeHint().width(),
                                generator.sheetOptionsGroup->minimumSizeHint().width());
    QVERIFY2(generator.width() >= 2 * needed, language);
    QCOMPARE(generator.width(), std::max(608, generator.minimumWidth()));
    Switch("English");
    QCOMPARE(generator.width(), english_width);
  }
}

void LanguageSwitchTest::GeneratorWidenedByTheUserKeepsItsWidth() {
  GeneratorWindow& generator = *windows_->generator;
  generator.show();
  QVERIFY(QTest::qWaitForWindowExposed(&generator));
  Switch("Russian");
  const int russian_least = generator.minimumWidth();
  const int wide = russian_least + 150;
  generator.resize(wide, generator.height());
  Switch("English");
  QCOMPARE(generator.width(), wide);
  Switch("Russian");
  QCOMPARE(generator.width(), wide);
}

void LanguageSwitchTest::InformationWindowWidthFollowsTheTextsBothWays() {
  MainWindow& main_window = *windows_->main;
  SchemeInfoWindow& information = *windows_->information;
  main_window.InputPanels().front()->LoadFormat(SheetFormat(2800, 2070, 3));
  main_window.OutputPanels().front()->LoadFormat(PieceFormat(600, 400, 4));
  main_window.infoWindowAction->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&information));
  const int english_width = information.width();
  Switch("Russian");
  const int russian_width = information.width();
  QVERIFY(russian_width > english_width);
  Switch("English");
  QCOMPARE(information.width(), english_width);

  // Hidden during the switch: it opens at the width of the texts it shows then.
  Switch("Russian");
  information.hide();
  Switch("English");
  information.show();
  QCOMPARE(information.width(), english_width);
}

// The tests run on a screen wide enough for the information window to show its content in every
// language; the plain offscreen screen (800 x 600) would cut both widths to its own.
int main(int argc, char* argv[]) {
  return RunOnOffscreenScreen<LanguageSwitchTest>(argc, argv, 1600, 1000);
}
#include "LanguageSwitchTest.moc"
