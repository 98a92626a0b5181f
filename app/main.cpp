// The program's entry: builds the language table, names the application, creates the main window
// (which opens a scheme file named on the command line) and then the other windows, each of
// which shows itself when its Windows item of the main window is ticked, and runs the message loop
// until the main window is closed.
#include <QApplication>
#include <QStringList>
#include <memory>

#include "engine/MultiLanguageSupport.h"
#include "report/printing/SchemePrinting.h"
#include "ui/common/AppIcon.h"
#include "ui/main/DocumentSchemePrinter.h"
#include "ui/main/MainWindowListDrop.h"
#include "ui/common/PrintDialog.h"
#include "ui/common/RealNumberText.h"
#include "ui/about/AboutBox.h"
#include "ui/main/MainWindow.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/library/LibraryWindow.h"
#include "ui/info/SchemeInfoWindow.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Languages();
  UseSystemDecimalSeparator();
  QApplication::setApplicationName(QStringLiteral("Trimora"));
  QApplication::setWindowIcon(AppIcon());

  // The text after the program's name: the shell has split it into arguments; put the blanks
  // back so that an unquoted name with blanks names one file.
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  MainWindow main_window(arguments.join(u' '));
  // The one printing object; without one every window's "Print" stays disabled.
  // The print dialog proposes a PDF file beside the open document.
  const std::unique_ptr<SchemePrinting> printing =
      CreateSchemePrinting(&main_window, [&main_window] { return main_window.DocumentName(); });
  std::unique_ptr<DocumentSchemePrinter> printer;
  if (printing != nullptr) printer = std::make_unique<DocumentSchemePrinter>(*printing, main_window);

  // The other windows, in this order; each is a child of the main window and goes with it.
  LibraryWindow library_window(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
  main_window.SetLibraryWindow(&library_window);
  AboutBox about_box(&main_window);
  main_window.SetAboutBox(&about_box);
  SchemeInfoWindow information_window(&main_window, &main_window);
  main_window.SetInformationWindow(&information_window);
  GeneratorWindow generator_window(&main_window);
  main_window.SetGeneratorWindow(&generator_window);
  // The generator window may show itself at start (its Windows item was ticked) before any
  // command of the main window has named the main window to it.
  generator_window.SetFormats(&main_window);
  generator_window.SetInformationWindow(&information_window);
  main_window.SetPrinting(printer.get());
  generator_window.SetPrinting(printer.get());
  information_window.SetPrinting(printer.get());

  main_window.show();
  if (main_window.infoWindowAction->isChecked()) information_window.show();
  if (main_window.generatorWindowAction->isChecked()) generator_window.show();
  return QApplication::exec();
}
