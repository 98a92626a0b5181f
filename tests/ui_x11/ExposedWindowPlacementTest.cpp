// Qt Test of where the windows open on a real X display with a window manager, where frames,
// stacking and places are the window manager's and not the offscreen platform's: every window
// opens whole on the screen, and a tool window stored over the main window's menu bar opens clear
// of it after a restart. Run by scripts/on-x-display.sh (Xvfb and openbox); on another platform
// it skips.
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <memory>

#include "ConnectedWindows.h"
#include "ui/about/AboutBox.h"
#include "ui/library/LibraryWindow.h"
#include "ui/main/MainWindowListDrop.h"

namespace {

// How long the window manager may take to map, frame and place a window.
constexpr int kWindowManagerTimeout = 5000;

// The program's windows as it wires them at start, the library and About box included.
struct ProgramWindows {
  ProgramWindows() {
    library = std::make_unique<LibraryWindow>(windows.main.get(), MainWindowListDrop(*windows.main),
                                              *windows.main->libraryWindowAction);
    windows.main->SetLibraryWindow(library.get());
    about = std::make_unique<AboutBox>(windows.main.get());
    windows.main->SetAboutBox(about.get());
  }
  ~ProgramWindows() {
    windows.main->SetAboutBox(nullptr);
    windows.main->SetLibraryWindow(nullptr);
    about.reset();
    library.reset();
  }
  ConnectedWindows windows;
  std::unique_ptr<LibraryWindow> library;
  std::unique_ptr<AboutBox> about;
};

QRect MenuBarOf(MainWindow& main) {
  QMenuBar* bar = main.menuBar();
  return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
}

// Shows window and waits until the window manager has framed it.
bool ShowFramed(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window, kWindowManagerTimeout)) return false;
  if (!QTest::qWaitFor([&window] { return window.frameGeometry() != window.geometry(); },
                       kWindowManagerTimeout))
    return false;
  // A move the window asked for while it was being mapped reaches the server after the frame.
  QTest::qWait(300);
  return true;
}

}  // namespace

class ExposedWindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs an X display with a window manager");
  }

  void AToolWindowStoredOverTheMenuBarOpensClearOfIt() {
    {
      ProgramWindows first;
      MainWindow& main = *first.windows.main;
      QVERIFY(ShowFramed(main));
      GeneratorWindow& generator = *first.windows.generator;
      QVERIFY(ShowFramed(generator));
      // The user drags the generator over the menu bar; the program ends and stores that place.
      generator.move(MenuBarOf(main).topLeft() + QPoint(10, -20));
      QTRY_VERIFY_WITH_TIMEOUT(generator.frameGeometry().intersects(MenuBarOf(main)), kWindowManagerTimeout);
    }
    ProgramWindows again;
    MainWindow& main = *again.windows.main;
    QVERIFY(ShowFramed(main));
    GeneratorWindow& generator = *again.windows.generator;
    QVERIFY(ShowFramed(generator));
    QVERIFY2(!generator.frameGeometry().intersects(MenuBarOf(main)),
             qPrintable(QStringLiteral("generator %1,%2 %3x%4 over the menu bar at %5,%6 %7x%8")
                            .arg(generator.frameGeometry().x())
                            .arg(generator.frameGeometry().y())
                            .arg(generator.frameGeometry().width())
                            .arg(generator.frameGeometry().height())
                            .arg(MenuBarOf(main).x())
                            .arg(MenuBarOf(main).y())
                            .arg(MenuBarOf(main).width())
                            .arg(MenuBarOf(main).height())));
  }

  void EveryWindowOpensWholeOnTheScreen() {
    ProgramWindows program;
    MainWindow& main = *program.windows.main;
    QVERIFY(ShowFramed(main));
    main.generatorWindowAction->trigger();
    main.infoWindowAction->trigger();
    main.libraryWindowAction->trigger();
    main.manualAction->trigger();
    QWidget* manual = QApplication::activeModalWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String("ManualWindow")) manual = window;
    }
    QVERIFY(manual != nullptr);
    const QList<QWidget*> windows{&main, program.windows.generator.get(), program.windows.information.get(),
                                  program.library.get(), manual};
    for (QWidget* window : windows) QVERIFY(ShowFramed(*window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : windows) {
      QVERIFY2(screen.contains(window->frameGeometry()), qPrintable(window->objectName()));
      QVERIFY2(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), qPrintable(window->objectName()));
      // Its title is not cut: the frame is as wide as the title needs.
      QVERIFY2(window->width() >= 200, qPrintable(window->objectName()));
    }
    // The manual, opened last, is the active window, in front of the tool windows.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), manual, kWindowManagerTimeout);
  }
};

QTEST_MAIN(ExposedWindowPlacementTest)
#include "ExposedWindowPlacementTest.moc"
