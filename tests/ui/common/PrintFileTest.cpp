// Printing to a PDF file chosen in the print dialog: a file that cannot be written is reported with
// its path and the reason before the job starts, where Qt's PDF engine would fail without a word.
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "ui/common/PrintDialog.h"
#include "ui/common/ScriptedDialogs.h"

class PrintFileTest : public QObject {
  Q_OBJECT

 private slots:
  void UnwritablePdfFileIsReportedWithPathAndReason();
};

void PrintFileTest::UnwritablePdfFileIsReportedWithPathAndReason() {
  ScriptedDialogs dialogs;
  const ScopedAppDialogs scoped(dialogs);
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);

  // A writable file: the job may start, and a file already there keeps its content until then.
  const QString good = folder.filePath("plan.pdf");
  QFile existing(good);
  QVERIFY(existing.open(QIODevice::WriteOnly));
  existing.write("old");
  existing.close();
  printer.setOutputFileName(good);
  QVERIFY(PrintFileWritable(printer, nullptr));
  QVERIFY(dialogs.shown.empty());
  QVERIFY(existing.open(QIODevice::ReadOnly));
  QCOMPARE(existing.readAll(), QByteArray("old"));

  // A folder that does not exist (which stops root too): the path and Qt's reason.
  const QString missing = folder.filePath("no such folder/plan.pdf");
  printer.setOutputFileName(missing);
  QVERIFY(!PrintFileWritable(printer, nullptr));
  QCOMPARE(dialogs.Messages().size(), 1);
  const QString message = dialogs.Messages().front();
  QVERIFY2(message.startsWith("Can't open file for writing: \"" + missing + "\" ("), qPrintable(message));
  // The reason is not empty.
  QVERIFY2(!message.endsWith("()"), qPrintable(message));
  QCOMPARE(dialogs.shown.front().caption, QString("Error"));
  QVERIFY(!QFile::exists(missing));
}

QTEST_MAIN(PrintFileTest)
#include "PrintFileTest.moc"
