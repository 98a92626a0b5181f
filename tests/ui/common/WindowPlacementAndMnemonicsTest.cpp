// Qt Test of two helpers every window uses: where a window is put so that it lies whole on its
// screen, and the Alt mnemonics given to menu entries in any language.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ui/common/Dialogs.h"
#include "ui/common/Mnemonics.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/ToolWindowPlacement.h"

class WindowPlacementAndMnemonicsTest : public QObject {
  Q_OBJECT

 private slots:
  void FitIntoKeepsTheRectangleWholeOnTheArea_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("fitted");
    const QRect area(0, 0, 1600, 1000);
    QTest::newRow("inside: unchanged") << QRect(100, 50, 600, 400) << QRect(100, 50, 600, 400);
    QTest::newRow("touching the far corner: unchanged") << QRect(1000, 600, 600, 400) << QRect(1000, 600, 600, 400);
    // The generator beside a main window near the right edge.
    QTest::newRow("past the right edge") << QRect(1300, 100, 608, 400) << QRect(992, 100, 608, 400);
    QTest::newRow("past the bottom") << QRect(100, 900, 300, 300) << QRect(100, 700, 300, 300);
    QTest::newRow("left of and above the area") << QRect(-50, -20, 300, 200) << QRect(0, 0, 300, 200);
    // A size stored on a larger screen shrinks to the area, on its side nearest to the stored place.
    QTest::newRow("wider than the area") << QRect(200, 100, 2000, 500) << QRect(0, 100, 1600, 500);
    QTest::newRow("larger both ways") << QRect(-300, -300, 4000, 3000) << area;
  }
  void FitIntoKeepsTheRectangleWholeOnTheArea() {
    QFETCH(QRect, geometry);
    QFETCH(QRect, fitted);
    QCOMPARE(FitInto(geometry, QRect(0, 0, 1600, 1000)), fitted);
    // An area that does not start at the origin (a second screen, a panel on the left).
    const QPoint offset(1600, 40);
    QCOMPARE(FitInto(geometry.translated(offset), QRect(offset, QSize(1600, 1000))), fitted.translated(offset));
  }

  // A tool window's frame against the main window's menu bar (at 100, 130, 1000 x 24) on a
  // 1600 x 1000 screen.
  void MovedClearOfLeavesTheMenuBarUncovered_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("minimumHeight");
    QTest::addColumn<QRect>("moved");
    QTest::newRow("clear of it: unchanged") << QRect(300, 200, 600, 500) << 300 << QRect(300, 200, 600, 500);
    QTest::newRow("touching its last row: below it") << QRect(300, 153, 600, 500) << 300 << QRect(300, 154, 600, 500);
    // A restored place at the main window's top left corner.
    QTest::newRow("over it: below it") << QRect(90, 100, 640, 640) << 300 << QRect(90, 154, 640, 640);
    QTest::newRow("too tall below: shrunk to the room") << QRect(90, 100, 640, 900) << 300 << QRect(90, 154, 640, 846);
    QTest::newRow("no room below: beside it on the right") << QRect(90, 100, 400, 900) << 900 << QRect(1100, 100, 400, 900);
    QTest::newRow("no room at all: unchanged") << QRect(90, 100, 700, 900) << 900 << QRect(90, 100, 700, 900);
  }
  void MovedClearOfLeavesTheMenuBarUncovered() {
    QFETCH(QRect, frame);
    QFETCH(int, minimumHeight);
    QFETCH(QRect, moved);
    const QRect menu_bar(100, 130, 1000, 24);
    const QRect screen(0, 0, 1600, 1000);
    QCOMPARE(MovedClearOf(frame, menu_bar, screen, minimumHeight), moved);
    QCOMPARE(MovedClearOf(frame, QRect(), screen, minimumHeight), frame);  // no menu bar shown
  }

  void FirstStartShareIsCentred() {
    // The 1600 x 1000 screen with a 40 px panel on top.
    const QRect free_area(0, 40, 1600, 960);
    const QRect place = CentredShareOf(free_area, kFirstStartScreenShare);
    QCOMPARE(place.size(), QSize(1280, 768));
    QCOMPARE(place.center(), free_area.center());
  }

  void MnemonicsAreUniqueWithinAMenuInEveryLanguage_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("marked");
    QTest::newRow("first letters") << QStringList{"File", "Scheme", "Options", "Windows", "Help"}
                                   << QStringList{"&File", "&Scheme", "&Options", "&Windows", "&Help"};
    // A taken first letter moves on to the next word's first letter, then to any free letter.
    QTest::newRow("clashes") << QStringList{"Save", "Save as", "Save excesses", "Set quantity by min"}
                             << QStringList{"&Save", "Save &as", "Save &excesses", "Set &quantity by min"};
    QTest::newRow("case does not count") << QStringList{"Print", "print"} << QStringList{"&Print", "p&rint"};
    QTest::newRow("Cyrillic") << QStringList{"Файл", "Схема", "Параметри", "Вікна", "Довідка"}
                              << QStringList{"&Файл", "&Схема", "&Параметри", "&Вікна", "&Довідка"};
    QTest::newRow("Cyrillic clashes") << QStringList{"Створити", "Відкрити", "Зберегти", "Зберегти як"}
                                      << QStringList{"&Створити", "&Відкрити", "&Зберегти", "Зберегти &як"};
    // Given back, marked texts come out the same; a literal ampersand is kept and never chosen.
    QTest::newRow("already marked") << QStringList{"&File", "Sch&eme"} << QStringList{"&File", "&Scheme"};
    QTest::newRow("literal ampersand") << QStringList{"&& more"} << QStringList{"&& &more"};
    QTest::newRow("nothing free") << QStringList{"a", "A", "-"} << QStringList{"&a", "A", "-"};
  }
  void MnemonicsAreUniqueWithinAMenuInEveryLanguage() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, marked);
    QCOMPARE(WithMnemonics(texts), marked);
    QCOMPARE(WithMnemonics(marked), marked);
  }

  void AMenuGetsItsMnemonicsWhenItShows() {
    QMenu menu;
    QAction* first = menu.addAction("Delete");
    menu.addSeparator();
    QAction* second = menu.addAction("Undo Delete piece");
    KeepMnemonics(&menu);
    QCOMPARE(first->text(), QString("Delete"));  // nothing changes before it shows
    second->setText("Undo Drop");                // a text set any time...
    QTimer::singleShot(0, &menu, [&menu] { menu.close(); });
    menu.exec(QPoint(0, 0));
    QCOMPARE(first->text(), QString("&Delete"));
    QCOMPARE(second->text(), QString("&Undo Drop"));  // ...has its mnemonic on screen
  }

  void ADialogBlocksTheProgramInFrontOfItsOwner() {
    QWidget owner;
    owner.show();
    QDialog dialog(&owner);
    PlaceInFront(dialog);
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QWidget tool(&owner, Qt::Tool);
    QCOMPARE(DialogOwner(&tool), &tool);
    QCOMPARE(DialogOwner(&dialog), &dialog);
  }

  void AMessageBoxGivesTheFocusBackToItsControl() {
    QWidget owner;
    auto* edit = new QWidget(&owner);
    edit->setFocusPolicy(Qt::StrongFocus);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    edit->setFocus();
    QTimer::singleShot(0, [] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) box->accept();
      }
    });
    QtDialogs().MessageBox(edit, "text", "caption");
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(owner.isActiveWindow());
  }
};

QTEST_MAIN(WindowPlacementAndMnemonicsTest)
#include "WindowPlacementAndMnemonicsTest.moc"
