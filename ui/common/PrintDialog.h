// The print dialog and the program's one printing object. The printing layer knows no widgets: it
// asks the user through a function, which the program answers with Qt's print dialog. The dialog
// offers the system's printers and printing to a PDF file, so printing is possible on any machine.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "report/printing/SchemePrinting.h"

class QPrinter;
class QWidget;

// Shows the print dialog for printer over parent; true when the user pressed Print and the PDF
// file chosen, if any, can be written (PrintFileWritable). The user's choices (printer or PDF
// file, paper, orientation) are left in printer.
bool RunPrintDialog(QPrinter& printer, QWidget* parent);

// The PDF file proposed for printing the document at document_path: beside it, with its name
// (and name_suffix) and ".pdf"; an untitled document's goes into the user's documents folder.
QString ProposedPdfPath(const QString& document_path, const QString& name_suffix = QString());

// Names the print job after the document at document_path and, where the dialog will offer a PDF
// file (no system printer, or PDF chosen before), proposes ProposedPdfPath for it.
void ProposeOutputFile(QPrinter& printer, const QString& document_path,
                       const QString& name_suffix = QString());

// Whether the job of printer can start: true for a printer, and for a PDF file that can be opened
// for writing; otherwise shows "Can't open file for writing: \"PATH\" (REASON)" over parent and
// answers false. Qt's PDF engine would fail to start without saying why.
bool PrintFileWritable(const QPrinter& printer, QWidget* parent);

// The printing object of the program: a high-resolution printer (the system's default printer,
// else a PDF file), pages in landscape, and the print dialog before every job, over the active
// window (whose Print command started the job), else over dialog_parent; document_path answers
// the open document's file (empty while untitled) for the proposed PDF file.
// The main window creates it at start and hands it to the windows that print; dialog_parent
// must outlive it.
std::unique_ptr<SchemePrinting> CreateSchemePrinting(QWidget* dialog_parent,
                                                     std::function<QString()> document_path = {});
