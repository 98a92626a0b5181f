// The program's entry: builds the language table, names the application, creates the main window
// (which opens a scheme file named on the command line) and then the other windows, each of
// which shows itself when its Windows item of the main window is ticked, and runs the message loop
// until the main window is closed.
#include <QApplication>
#include <QStringList>
#include <memory>

#include "engine/MultiLanguageSupport.h"
#include "report/printing/SchemePrinting.h"
#include "ui/DocumentSchemePrinter.h"
#include "ui/GeneratedSchemeDrops.h"
#include "ui/PrintDialog.h"
#include "ui/TForm1.h"
#include "ui/TForm3.h"
#include "ui/TForm5.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Languages();
  QApplication::setApplicationName(QStringLiteral("Trimora"));

  // The text after the program's name: the shell has split it into arguments; put the blanks
  // back so that an unquoted name with blanks names one file.
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  TForm1 main_window(arguments.join(u' '));
  InstallGeneratedSchemeDrops(main_window);
  // The one printing object; without one every window's "Print" stays disabled.
  const std::unique_ptr<SchemePrinting> printing = CreateSchemePrinting(&main_window);
  std::unique_ptr<DocumentSchemePrinter> printer;
  if (printing != nullptr) printer = std::make_unique<DocumentSchemePrinter>(*printing, main_window);

  TForm3 generator_window(&main_window);
  TForm5 information_window(&main_window);
  main_window.SetGeneratorWindow(&generator_window);
  main_window.SetInformationWindow(&information_window);
  // The generator window may show itself at start (its Windows item was ticked) before any
  // command of the main window has named the main window to it.
  generator_window.SetMainWindow(&main_window);
  generator_window.SetInformationWindow(&information_window);
  generator_window.SetPrinting(printer.get());
  information_window.SetPrinting(printer.get());
  const bool show_generator = main_window.N27->isChecked();
  const bool show_information = main_window.N29->isChecked();

  main_window.show();
  if (show_generator) generator_window.show();
  if (show_information) information_window.show();
  return QApplication::exec();
}
