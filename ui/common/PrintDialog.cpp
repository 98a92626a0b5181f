#include "ui/common/PrintDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "engine/MultiLanguageSupport.h"
#include "report/printing/PagedPrintTarget.h"
#include "ui/common/Dialogs.h"
#include "ui/common/TranslatedText.h"

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  const FocusReturn focus_return;
  QPrintDialog dialog(&printer, DialogOwner(parent));
  PlaceInFront(dialog);
  dialog.setWindowTitle(Tr("Print"));
  // Which pages to print is the command's business: the dialog chooses the printer and the paper.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted && PrintFileWritable(printer, parent);
}

bool PrintFileWritable(const QPrinter& printer, QWidget* parent) {
  const QString path = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) return true;
  // Opened for appending, an existing file keeps its content until the job replaces it.
  QFile probe(path);
  if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) return true;
  const FileWriteError error(kCantOpenFileForWriting, probe.errorString().toStdString());
  AppDialogs().MessageBox(parent, CantWriteMessage(path, error), Tr("Error"));
  return false;
}

QString ProposedPdfPath(const QString& document_path, const QString& name_suffix) {
  if (document_path.isEmpty()) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("scheme") + name_suffix + QStringLiteral(".pdf"));
  }
  const QFileInfo document(document_path);
  return document.absoluteDir().filePath(document.completeBaseName() + name_suffix + QStringLiteral(".pdf"));
}

void ProposeOutputFile(QPrinter& printer, const QString& document_path, const QString& name_suffix) {
  const QString proposed = ProposedPdfPath(document_path, name_suffix);
  printer.setDocName(QFileInfo(proposed).completeBaseName());
  // A printer chosen by the user stays chosen; a name set now would turn the job into a file.
  const bool file_offered =
      printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty();
  if (file_offered) printer.setOutputFileName(proposed);
}

std::unique_ptr<SchemePrinting> CreateSchemePrinting(QWidget* dialog_parent,
                                                     std::function<QString()> document_path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The printer lives in the target, which lives in the printing object that owns this function.
  QPrinter& dialog_printer = *printer;
  return std::make_unique<SchemePrinting>(
      std::make_unique<PagedPrintTarget>(std::move(printer)),
      [&dialog_printer, dialog_parent, document_path = std::move(document_path)] {
        if (document_path) ProposeOutputFile(dialog_printer, document_path());
        // The window whose Print command was chosen is the active one (the generator window's
        // Print prints from there); the dialog belongs to it.
        QWidget* active = QApplication::activeWindow();
        return RunPrintDialog(dialog_printer, active != nullptr ? active : dialog_parent);
      });
}
