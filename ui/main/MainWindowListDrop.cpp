/*
 * Turns a target kind into the matching list widget and passes it, with the source, to the
 * window's own drop handler.
 */
#include "ui/main/MainWindowListDrop.h"

#include "ui/formats/FormatList.h"
#include "ui/main/MainWindow.h"

LibraryListDrop MainWindowListDrop(MainWindow& main_window) {
  return [&main_window](FormatListKind target, QObject* source) {
    // The list is read from the window at each call; any kind but Input means outputList.
    QObject* list = target == FormatListKind::Input ? static_cast<QObject*>(main_window.inputList)
                                                     : static_cast<QObject*>(main_window.outputList);
    main_window.FormatListDragDrop(list, source);
  };
}
