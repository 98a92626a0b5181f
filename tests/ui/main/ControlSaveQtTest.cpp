// Qt Test of the state files over real widgets: every kind of control comes back as it was saved,
// the bytes of the main window's record, and the files that must change nothing (missing, damaged,
// written for other controls).
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>

#include "engine/Serialize.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/formats/FormatList.h"
#include "ui/main/MainWindowListDrop.h"
#include "ui/common/QtControlSave.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/main/MainWindow.h"
#include "ui/library/LibraryWindow.h"

namespace {

QByteArray ReadConfigFile(const char* name) {
  QFile file(QString::fromStdString(ConfigFilePath(name, false)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteConfigFile(const char* name, const QByteArray& bytes) {
  QFile file(QString::fromStdString(ConfigFilePath(name, true)));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

std::int32_t IntAt(const QByteArray& bytes, int offset) {
  return LoadInt32(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + offset);
}

// A window with one control of every kind, the panes in a splitter as the main window has them.
struct SampleWindow {
  QMainWindow window;
  QSplitter* splitter = new QSplitter(Qt::Horizontal);
  QWidget* left_pane = new QWidget;
  QWidget* right_pane = new QWidget;
  QLineEdit* edit = new QLineEdit;
  QTableWidget* grid = new QTableWidget(2, 5);
  QCheckBox* box = new QCheckBox("box");
  QAction* item = nullptr;

  SampleWindow() {
    window.setCentralWidget(splitter);
    splitter->addWidget(left_pane);
    splitter->addWidget(right_pane);
    auto* layout = new QVBoxLayout(right_pane);
    layout->addWidget(edit);
    layout->addWidget(grid);
    layout->addWidget(box);
    box->setTristate(true);
    item = window.menuBar()->addMenu("Windows")->addAction("Formats Library");
    item->setCheckable(true);
    window.setGeometry(60, 40, 700, 500);
  }

  void Register(QtControlSave& state) {
    for (QObject* object : std::initializer_list<QObject*>{&window, left_pane, edit, grid, box, item})
      state.RegisterControl(object);
  }
};

}  // namespace

class ControlSaveQtTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_home_.isValid());
    qputenv("XDG_CONFIG_HOME", config_home_.path().toUtf8());
    QCoreApplication::setApplicationName("trimora");
  }

  void cleanup() { QDir(QString::fromStdString(ConfigFolder(false))).removeRecursively(); }

  void EveryKindOfControlComesBackAsSaved() {
    int pane_width = 0;
    QRect window_geometry;  // the client area; the frame around it is the window manager's
    {
      SampleWindow saved;
      saved.window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&saved.window));
      saved.window.setGeometry(90, 70, 640, 420);
      saved.splitter->setSizes({230, 410});
      saved.edit->setText("Українська");  // stored as UTF-8
      saved.grid->setColumnWidth(0, 33);
      saved.grid->setColumnWidth(4, 77);
      saved.box->setCheckState(Qt::Checked);
      saved.item->setChecked(true);
      QTRY_VERIFY(saved.left_pane->width() > 200);  // the splitter has laid its panes out
      pane_width = saved.left_pane->width();
      window_geometry = saved.window.geometry();
      QtControlSave state("sample.kvq");
      saved.Register(state);
      state.SaveState();
    }
    SampleWindow restored;
    QtControlSave state("sample.kvq");
    restored.Register(state);
    state.LoadState();
    restored.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&restored.window));
    QCOMPARE(restored.window.geometry(), window_geometry);
    QCOMPARE(window_geometry, QRect(90, 70, 640, 420));
    QTRY_COMPARE(restored.left_pane->width(), pane_width);
    QCOMPARE(restored.edit->text(), QString("Українська"));
    QCOMPARE(restored.grid->columnCount(), 5);
    QCOMPARE(restored.grid->columnWidth(0), 33);
    QCOMPARE(restored.grid->columnWidth(4), 77);
    QCOMPARE(restored.box->checkState(), Qt::Checked);
    QVERIFY(restored.item->isChecked());
    // Loaded again into the shown window: the splitter takes the pane size at once.
    restored.splitter->setSizes({400, 236});
    state.LoadState();
    QCOMPARE(restored.left_pane->width(), pane_width);
  }

  void MainWindowRecordHoldsTheLibraryMarkAndTheLanguage() {
    // A stand-in for the main window with the objects its state file keeps, and a dialog of
    // its own holding a widget also called formatsColumn that must not be taken for the main window's.
    QMainWindow main;
    auto* about = new QWidget(&main, Qt::Dialog);
    (new QWidget(about))->setObjectName("formatsColumn");
    auto* central = new QSplitter(Qt::Horizontal);
    main.setCentralWidget(central);
    auto* formats_column = new QSplitter(Qt::Vertical);
    formats_column->setObjectName("formatsColumn");
    auto* input_list = new QWidget;
    input_list->setObjectName("inputList");
    formats_column->addWidget(input_list);
    formats_column->addWidget(new QWidget);
    auto* main_scheme_column = new QWidget;
    main_scheme_column->setObjectName("mainSchemeColumn");
    central->addWidget(formats_column);
    central->addWidget(main_scheme_column);
    central->addWidget(new QWidget);
    QMenu* windows = main.menuBar()->addMenu("Windows");
    for (const char* name : {"generatorWindowAction", "libraryWindowAction", "infoWindowAction"}) {
      QAction* item = windows->addAction(name);
      item->setObjectName(name);
      item->setCheckable(true);
    }
    auto* focus_sink = new QLineEdit(main_scheme_column);
    focus_sink->setObjectName("FocusSinkEdit");
    focus_sink->setGeometry(-100, -100, 20, 10);
    main.setGeometry(20, 30, 874, 628);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    std::unique_ptr<QtControlSave> state = CreateMainWindowState(main);
    main.findChild<QAction*>("libraryWindowAction")->setChecked(true);  // the library was open
    focus_sink->setText("English");                     // and English chosen
    state->SaveState();

    const QByteArray bytes = ReadConfigFile("mf.kvq");
    // 4 position blocks, 3 menu-item blocks, then the edit block: tag, L, 8 bytes, position block.
    QCOMPARE(bytes.size(), 80 + 24 + 8 + 8 + 20);
    const int marks = 80;
    QCOMPARE(IntAt(bytes, marks + 0), 3);
    QCOMPARE(IntAt(bytes, marks + 4), 0);   // generatorWindowAction "Scheme Generator"
    QCOMPARE(IntAt(bytes, marks + 12), 1);  // libraryWindowAction "Formats Library"
    QCOMPARE(IntAt(bytes, marks + 20), 0);  // infoWindowAction "Scheme Info"
    const int edit = marks + 24;
    QCOMPARE(IntAt(bytes, edit), 2);
    QCOMPARE(IntAt(bytes, edit + 4), 8);
    QCOMPARE(bytes.mid(edit + 8, 8), QByteArray("English\0", 8));
    QCOMPARE(IntAt(bytes, edit + 16), 1);
    QCOMPARE(IntAt(bytes, edit + 20), -100);
    // The window's own block first: tag, then where it is and how large.
    QCOMPARE(IntAt(bytes, 0), 1);
    QCOMPARE(IntAt(bytes, 4), main.x());
    QCOMPARE(IntAt(bytes, 12), 874);
    QCOMPARE(IntAt(bytes, 16), 628);
    QCOMPARE(IntAt(bytes, 20 + 12), formats_column->width());
  }

  void MainWindowKeepsTheOpenLibraryAndTheLanguageBetweenRuns() {
    ScriptedDialogs dialogs;  // no question is expected; none may block the test
    ScopedAppDialogs scoped_dialogs(dialogs);
    int english = -1;
    for (int index = 0; index < Languages().LanguageCount(); ++index)
      if (Languages().LanguageName(index) == "English") english = index;
    QVERIFY(english >= 0);
    QRect window_geometry;
    int formats_width = 0, main_scheme_width = 0, list_height = 0;
    {
      MainWindow main_window;
      LibraryWindow library(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
      main_window.SetLibraryWindow(&library);
      main_window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main_window));
      QVERIFY(!library.isVisible());
      main_window.libraryWindowAction->trigger();  // Windows | Formats Library
      QVERIFY(library.isVisible());
      main_window.onLanguageItem(english);
      // The user moved and resized the window (whole on the 800 X 800 test screen) and moved the
      // splitters.
      main_window.setGeometry(40, 50, 720, 640);
      main_window.formatsSplitter->setSizes({300, 420});
      main_window.sheetSplitter->setSizes({190, 230});
      main_window.formatListsSplitter->setSizes({360, 220});
      QTRY_COMPARE(main_window.formatsColumn->width(), 300);
      window_geometry = main_window.geometry();
      formats_width = main_window.formatsColumn->width();
      main_scheme_width = main_window.mainSchemeColumn->width();
      list_height = main_window.inputList->height();
      QVERIFY(main_window.close());
    }
    const QByteArray bytes = ReadConfigFile("mf.kvq");
    QCOMPARE(bytes.size(), 80 + 24 + 8 + 8 + 20);
    QCOMPARE(IntAt(bytes, 80 + 8), 3);
    QCOMPARE(IntAt(bytes, 80 + 12), 1);  // the library's item, libraryWindowAction
    const int edit = 80 + 24;
    QCOMPARE(IntAt(bytes, edit + 4), 8);  // L: 7 bytes of "English", a zero byte
    QCOMPARE(bytes.mid(edit + 8, 8), QByteArray("English\0", 8));
    QVERIFY(dialogs.shown.empty());

    // The next run starts in English with the library open.
    Languages().SetLanguage("");
    MainWindow main_window;
    LibraryWindow library(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
    QVERIFY(main_window.libraryWindowAction->isChecked());
    QVERIFY(library.isVisible());
    QCOMPARE(main_window.FocusSinkEdit->text(), QString("English"));
    main_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main_window));
    QCOMPARE(main_window.geometry(), window_geometry);
    QCOMPARE(main_window.formatsColumn->width(), formats_width);
    QCOMPARE(main_window.mainSchemeColumn->width(), main_scheme_width);
    QCOMPARE(main_window.inputList->height(), list_height);
    QCOMPARE(QString::fromStdString(Languages().CurrentLanguage()), QString("English"));
    Languages().SetLanguage("");
  }

  void MainWindowWithoutOneOfItsObjectsIsAProgrammingError() {
    QMainWindow main;
    for (const char* name : {"formatsColumn", "mainSchemeColumn", "inputList", "FocusSinkEdit"})
      (new QWidget(&main))->setObjectName(name);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, CreateMainWindowState(main));  // no menu items
  }

  void FilesThatDoNotFitChangeNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("exists");
    QTest::newRow("no file (first start)") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    // The window's block and part of the pane's: the reader must not run past the end.
    QTest::newRow("cut short") << QByteArray(28, '\1') << true;
    // A record for a list with one more control.
    QTest::newRow("longer list") << QByteArray() << true;
  }
  void FilesThatDoNotFitChangeNothing() {
    QFETCH(QByteArray, file);
    QFETCH(bool, exists);
    if (QByteArray(QTest::currentDataTag()) == "longer list") {
      SampleWindow other;
      QtControlSave state("sample.kvq");
      other.Register(state);
      state.RegisterControl(other.right_pane);
      state.SaveState();
    } else if (exists) {
      WriteConfigFile("sample.kvq", file);
    }
    SampleWindow window;
    window.edit->setText("design");
    window.box->setCheckState(Qt::PartiallyChecked);
    window.item->setChecked(true);
    QtControlSave state("sample.kvq");
    window.Register(state);
    state.LoadState();
    QCOMPARE(window.window.geometry(), QRect(60, 40, 700, 500));
    QCOMPARE(window.edit->text(), QString("design"));
    QCOMPARE(window.grid->columnWidth(0), QTableWidget(2, 5).columnWidth(0));
    QCOMPARE(window.box->checkState(), Qt::PartiallyChecked);
    QVERIFY(window.item->isChecked());
  }

  void GridKeepsItsColumnsAndGetsTheStoredWidths() {
    QTableWidget three(1, 3);
    three.setColumnWidth(0, 41);
    three.setColumnWidth(1, 52);
    three.setColumnWidth(2, 63);
    {
      QtControlSave state("grid.kvq");
      state.RegisterControl(&three);
      state.SaveState();
    }
    QTableWidget five(1, 5);
    const int design_width = five.columnWidth(3);
    QtControlSave state("grid.kvq");
    state.RegisterControl(&five);
    state.LoadState();
    QCOMPARE(five.columnCount(), 5);
    QCOMPARE(five.columnWidth(0), 41);
    QCOMPARE(five.columnWidth(2), 63);
    QCOMPARE(five.columnWidth(3), design_width);
    // And a grid with fewer columns than stored gets them all.
    QTableWidget two(1, 2);
    QtControlSave wider("grid.kvq");
    wider.RegisterControl(&two);
    wider.LoadState();
    QCOMPARE(two.columnCount(), 3);
    QCOMPARE(two.columnWidth(2), 63);
  }

  void GrayedCheckBoxIsStoredAsNotTicked() {
    QCheckBox box;
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    QtControlSave state("box.kvq");
    state.RegisterControl(&box);
    state.SaveState();
    QCOMPARE(ReadConfigFile("box.kvq"), QByteArray("\4\0\0\0\0\0\0\0", 8));
  }

  void WindowOpensWholeOnItsScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("shown");
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inside(a.left() + 10, a.top() + 20, 300, 200);
    QTest::newRow("inside: as stored") << inside << inside;
    // A place from a screen that is gone: moved onto the nearest screen, its size kept.
    QTest::newRow("past the right edge") << QRect(a.right() + 500, a.top() + 10, 320, 240)
                                         << QRect(a.right() + 1 - 320, a.top() + 10, 320, 240);
    QTest::newRow("above the top") << QRect(a.left() + 30, a.top() - 100, 320, 240)
                                   << QRect(a.left() + 30, a.top(), 320, 240);
    // A size from a larger screen: shrunk to the free area.
    QTest::newRow("larger than the screen") << QRect(a.left() + 40, a.top(), a.width() + 400, a.height() + 300)
                                            << a;
  }

  void WindowOpensWholeOnItsScreen() {
    QFETCH(QRect, stored);
    QFETCH(QRect, shown);
    QWidget window;
    window.setGeometry(50, 60, 300, 200);
    QtControlSave state("window.kvq");
    state.RegisterControl(&window);
    QByteArray record(20, '\0');
    const std::int32_t fields[] = {1, stored.left(), stored.top(), stored.width(), stored.height()};
    for (int i = 0; i < 5; ++i) StoreInt32(reinterpret_cast<std::uint8_t*>(record.data()) + 4 * i, fields[i]);
    WriteConfigFile("window.kvq", record);
    state.LoadState();
    QCOMPARE(QRect(window.pos(), window.size()), shown);
  }

  void UnwritableFolderIsIgnored() {
    // The configuration folder's place is taken by a plain file: nothing can be written there.
    QDir().mkpath(config_home_.path());
    QFile blocker(QString::fromStdString(ConfigFolder(false)));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QWidget window;
    QtControlSave state("window.kvq");
    state.RegisterControl(&window);
    state.SaveState();  // no exception, no message
    state.LoadState();
    QVERIFY(QFile::remove(blocker.fileName()));
  }

 private:
  QTemporaryDir config_home_;
};

QTEST_MAIN(ControlSaveQtTest)
#include "ControlSaveQtTest.moc"
