// The main window's scheme-file commands: Save, Save as, Save excesses and opening a file.
#include "ui/TForm1.h"

void TForm1::N4Click() {}
void TForm1::N5Click() {}
void TForm1::N33Click() {}
void TForm1::ReadSchemeFile(const QString&) {}
