// Qt Test of the About box: its texts in every language and its version, where it is placed over the
// main window, its links and its button.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "engine/MultiLanguageSupport.h"
#include "ui/about/AboutSettings.h"
#include "ui/about/AboutBox.h"

namespace {

// The version the top CMakeLists.txt gives the project ("project(Trimora VERSION 0.1.0 ..."), read
// from the sources beside the test data; empty when it cannot be read.
QString ProjectVersion() {
  // Cleaned first: the data folder itself need not exist.
  QFile file(QDir::cleanPath(qEnvironmentVariable("TRIMORA_TEST_DATA") + "/../../CMakeLists.txt"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QRegularExpression project(R"(project\(\s*Trimora\s+VERSION\s+([0-9.]+))");
  return project.match(QString::fromUtf8(file.readAll())).captured(1);
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { Languages().SetLanguage(""); }
  void cleanup() { Languages().SetLanguage(""); }

  void TextsComeFromTheLanguageTableEachTimeTheBoxIsShown_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("manual");
    // No language chosen yet (first start): the keys themselves.
    QTest::newRow("none") << "" << "About" << "Version:" << "User manual";
    QTest::newRow("English") << "English" << "About" << "Version:" << "User manual";
    QTest::newRow("Ukrainian") << "Ukrainian" << "Про програму" << "Версія:" << "Посібник користувача";
    QTest::newRow("Russian") << "Russian" << "О программе" << "Версия:" << "Руководство пользователя";
  }
  void TextsComeFromTheLanguageTableEachTimeTheBoxIsShown() {
    QFETCH(QString, language);
    QFETCH(QString, caption);
    QFETCH(QString, version);
    QFETCH(QString, manual);
    AboutBox box;
    box.show();  // shown once in the start-up language, as a user would have seen it before
    box.hide();
    Languages().SetLanguage(language.toStdString());
    // A language listener: the caption follows at once, and again each time the box is shown.
    QCOMPARE(box.windowTitle(), caption);
    box.show();
    QCOMPARE(box.windowTitle(), caption);
    QCOMPARE(box.ProductName->text(), QString("Trimora"));
    QCOMPARE(box.VersionCaption->text(), version);
    QCOMPARE(box.Version->text(), " " + ProjectVersion());
    QCOMPARE(box.ManualLabel->text(), manual);
    QCOMPARE(box.OKButton->text(), QString("OK"));
    // Every text fits: a translation widens the box instead of being cut off.
    for (QLabel* label : {box.ProductName, box.VersionCaption, box.ManualLabel})
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    QVERIFY(box.width() >= 379 && box.height() >= 195);
  }

  // The box says the version the build and the package have: the project's, never a number of
  // its own.
  void VersionIsTheProjectVersion() {
    const QString version = ProjectVersion();
    QVERIFY2(QRegularExpression(R"(^\d+\.\d+\.\d+$)").match(version).hasMatch(), qPrintable(version));
    AboutBox box;
    box.show();
    QCOMPARE(box.VersionCaption->text() + box.Version->text(), "Version: " + version);
  }

  void IsCentredOverTheMainWindowWithTheDivisionTruncatedTowardZero_data() {
    // The main window is made this much wider and higher than the box; the box is expected this far
    // right of and below the main window's corner.
    QTest::addColumn<int>("width_difference");
    QTest::addColumn<int>("height_difference");
    QTest::addColumn<int>("expected_dx");
    QTest::addColumn<int>("expected_dy");
    QTest::newRow("even differences") << 496 << 434 << 248 << 217;
    QTest::newRow("odd differences") << 495 << 433 << 247 << 216;
    // A main window smaller than the box: truncating toward zero gives -49, rounding down -50.
    QTest::newRow("smaller than the box") << -99 << -51 << -49 << -25;
  }
  void IsCentredOverTheMainWindowWithTheDivisionTruncatedTowardZero() {
    QFETCH(int, width_difference);
    QFETCH(int, height_difference);
    QFETCH(int, expected_dx);
    QFETCH(int, expected_dy);
    QWidget main;
    AboutBox box(&main);
    box.show();  // so that the window manager has told the box's frame
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.hide();
    const QSize box_frame = box.frameGeometry().size();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QSize main_margins = main.frameGeometry().size() - main.size();
    main.setGeometry(300, 200, box_frame.width() + width_difference - main_margins.width(),
                     box_frame.height() + height_difference - main_margins.height());
    box.PlaceOver(main);
    const QRect main_frame = main.frameGeometry();
    QCOMPARE(main_frame.size() - box_frame, QSize(width_difference, height_difference));
    QCOMPARE(box.frameGeometry().topLeft(), main_frame.topLeft() + QPoint(expected_dx, expected_dy));
    box.show();  // showing keeps the place
    QCOMPARE(box.frameGeometry().topLeft(), main_frame.topLeft() + QPoint(expected_dx, expected_dy));
  }

  void FirstShowIsCentredForTheTextsOfTheCurrentLanguage() {
    QWidget main;
    main.setGeometry(40, 30, 1200, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Never shown before and in a language with longer lines than the start-up texts.
    AboutBox box(&main);
    Languages().SetLanguage("Ukrainian");
    box.PlaceOver(main);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.ManualLabel->text(), QString("Посібник користувача"));
    const QRect main_frame = main.frameGeometry();
    const QRect box_frame = box.frameGeometry();
    QCOMPARE(box_frame.left(), main_frame.left() + (main_frame.width() - box_frame.width()) / 2);
    QCOMPARE(box_frame.top(), main_frame.top() + (main_frame.height() - box_frame.height()) / 2);
  }

  // The box names no address: its one link, and the logo, ask for the manual shipped with the
  // program; other clicks do nothing.
  void LinksAskForTheManual() {
    AboutBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy requested(&box, &AboutBox::ManualRequested);
    QTest::mouseClick(box.ManualLabel, Qt::LeftButton);
    QTest::mouseClick(box.ProgramIcon, Qt::LeftButton);
    QTest::mouseClick(box.ProductName, Qt::LeftButton);  // plain text, not a link
    QTest::mouseClick(box.ManualLabel, Qt::RightButton);  // only the left button follows a link
    QCOMPARE(requested.count(), 2);
    for (QLabel* label : box.findChildren<QLabel*>()) {
      QVERIFY2(!label->text().contains("http") && !label->text().contains('@'), qPrintable(label->text()));
    }
  }

  void OkClosesTheBox() {
    AboutBox box;
    box.show();
    QVERIFY(box.OKButton->isDefault());
    QSignalSpy accepted(&box, &QDialog::accepted);
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!box.isVisible());
  }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
