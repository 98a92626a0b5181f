// MainWindowListDrop: joins the formats library window to the main window's format lists. The
// library's "Add to input formats" and "Add to output formats" call the main window's list drop
// with the library's list as the source and inputList or outputList as the target.
#pragma once

#include "ui/library/LibraryListDrop.h"

class MainWindow;

// The list drop of main_window, which must outlive every call of the answer.
LibraryListDrop MainWindowListDrop(MainWindow& main_window);
