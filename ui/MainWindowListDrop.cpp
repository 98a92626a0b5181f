/*
 * Turns a list kind and a dragged source into a drop on that list's box itself, which the main
 * window takes as its end.
 */
#include "ui/MainWindowListDrop.h"

#include "ui/FormatListBox.h"
#include "ui/TForm1.h"

LibraryListDrop MainWindowListDrop(TForm1& main_window) {
  return [&main_window](FormatListKind target, QObject* source) {
    QObject* list = target == FormatListKind::Input ? static_cast<QObject*>(main_window.ScrollBox1)
                                                     : static_cast<QObject*>(main_window.ScrollBox2);
    main_window.FormatListDragDrop(list, source);
  };
}
