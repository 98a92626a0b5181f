// A test's main for window tests that need a screen of a given size: the offscreen platform's usual
// 800 x 600 screen would cut windows sized to their content to its own size.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs the Qt Test class Test on an offscreen screen of width x height (when the tests run
// offscreen at all) and answers the test's exit status.
template <class Test>
int RunOnOffscreenScreen(int argc, char* argv[], int width, int height) {
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  const QString config = folder.filePath("screen.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(QStringLiteral(R"({ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })")
                 .arg(width)
                 .arg(height)
                 .toUtf8());
  file.close();
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication application(argc, argv);
  Test test;
  return QTest::qExec(&test, argc, argv);
}
