// The windows of a road test wired as the program wires them: scripted dialogs, a temporary
// folder, the main window, the information and generator windows and, when a PDF file name is
// given, a printing object writing that file into the folder; torn down in the order the
// windows' references to each other allow.
#pragma once

#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "report/printing/PagedPrintTarget.h"
#include "report/printing/SchemePrinting.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/DocumentSchemePrinter.h"
#include "ui/main/MainWindow.h"

struct ConnectedWindows {
  // pdf_name: the printout's file in folder; empty leaves the windows without printing.
  explicit ConnectedWindows(const QString& pdf_name = QString()) {
    main = std::make_unique<MainWindow>();
    if (!pdf_name.isEmpty()) {
      auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
      pdf->setOutputFormat(QPrinter::PdfFormat);
      pdf->setOutputFileName(folder.filePath(pdf_name));
      // The user accepts the print dialog as it stands.
      printing = std::make_unique<SchemePrinting>(std::make_unique<PagedPrintTarget>(std::move(pdf)),
                                                  [] { return true; });
      printer = std::make_unique<DocumentSchemePrinter>(*printing, *main);
    }
    information = std::make_unique<SchemeInfoWindow>(main.get(), main.get());
    generator = std::make_unique<GeneratorWindow>(main.get());
    main->SetInformationWindow(information.get());
    main->SetGeneratorWindow(generator.get());
    generator->SetFormats(main.get());
    generator->SetInformationWindow(information.get());
    if (printer) {
      main->SetPrinting(printer.get());
      generator->SetPrinting(printer.get());
      information->SetPrinting(printer.get());
    }
  }

  // The windows go before the printing they were given, the folder and dialogs last.
  ~ConnectedWindows() {
    generator.reset();
    information.reset();
    main.reset();
    printer.reset();
    printing.reset();
  }

  ConnectedWindows(const ConnectedWindows&) = delete;
  ConnectedWindows& operator=(const ConnectedWindows&) = delete;

  ScriptedDialogs dialogs;
  ScopedAppDialogs scoped_dialogs{dialogs};
  QTemporaryDir folder;
  std::unique_ptr<MainWindow> main;
  std::unique_ptr<SchemePrinting> printing;
  std::unique_ptr<DocumentSchemePrinter> printer;
  std::unique_ptr<SchemeInfoWindow> information;
  std::unique_ptr<GeneratorWindow> generator;
};
