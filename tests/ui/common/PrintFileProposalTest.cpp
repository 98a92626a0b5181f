// Qt Test of the PDF file the print dialog proposes: beside the document, with its name.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>

#include "ui/common/PrintDialog.h"

// Checks that the proposed PDF path keeps the document's folder and base name, falls back to a
// default name when there is no document, and reaches a QPrinter through ProposeOutputFile.
class PrintFileProposalTest : public QObject {
  Q_OBJECT

 private slots:
  void ProposedPdfPathIsBesideTheDocument_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("scheme file") << "/home/ann/jobs/kitchen.sch"
                                 << ""
                                 << "/home/ann/jobs/kitchen.pdf";
    // The suffix goes between the base name and the new extension.
    QTest::newRow("labels of it") << "/home/ann/jobs/kitchen.sch"
                                  << "-labels"
                                  << "/home/ann/jobs/kitchen-labels.pdf";
    // Only the part after the last dot is replaced, so ".v2" stays in the name.
    QTest::newRow("dots in the name") << "/srv/shop/job 12.v2.sch"
                                      << ""
                                      << "/srv/shop/job 12.v2.pdf";
  }
  void ProposedPdfPathIsBesideTheDocument() {
    QFETCH(QString, document);
    QFETCH(QString, suffix);
    QFETCH(QString, proposed);
    QCOMPARE(ProposedPdfPath(document, suffix), proposed);
  }

  void AnUntitledDocumentGoesIntoAnExistingFolder() {
    // An empty path stands for an untitled document. Only the folder's existence is checked, since
    // the folder itself depends on the machine.
    const QFileInfo proposed(ProposedPdfPath(QString()));
    QCOMPARE(proposed.fileName(), QString("scheme.pdf"));
    QVERIFY(proposed.absoluteDir().exists());
  }

  void APdfPrinterIsGivenTheProposedFile() {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A name set beforehand shows that the proposal replaces it.
    printer.setOutputFileName(QDir::homePath() + "/print.pdf");
    ProposeOutputFile(printer, "/home/ann/jobs/kitchen.sch");
    QCOMPARE(printer.outputFileName(), QString("/home/ann/jobs/kitchen.pdf"));
    // The job name is the document's name without folder or extension.
    QCOMPARE(printer.docName(), QString("kitchen"));
  }
};

QTEST_MAIN(PrintFileProposalTest)
#include "PrintFileProposalTest.moc"
