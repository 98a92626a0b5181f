// TForm4: the formats library window, a small tool window that stays on top and keeps the sheet and
// piece sizes the user works with often, independent of any document. Format panels dropped on its
// list (or given by the panel menu's "Add to library") add their width and height; its entries are
// dragged onto the main window's lists or sent there with its own menu.
//
// The entries are read from "forlib.kvq" in the configuration folder when the window is created
// and written back when it is destroyed (document/FormatsLibrary.h holds the file and the
// insertion rule); its place and size live in "flf.kvq". Failures with either file are silent.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "engine/FormatVector.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/LibraryListDrop.h"

class QAction;
class QDropEvent;
class QListWidget;
class QMenu;
class QtControlSave;

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  // Creates the window: restores its place from "flf.kvq", reads the library, fills ListBox1, shows
  // itself when window_item (the main window's "Formats Library", N28) is ticked, and listens for
  // the language. main_window is the parent (the window stays above it and opens on its monitor).
  // list_drop is the main window's list drop; window_item is borrowed and may go first.
  TForm4(QWidget* main_window, LibraryListDrop list_drop, QAction& window_item);
  // Saves "flf.kvq", then writes the entries to "forlib.kvq"; failures are ignored.
  ~TForm4() override;

  // The drop handler of ListBox1, also the main window's "Add to library": when dragged is a
  // format panel (a FormatSource, or a control inside one) its width and height are added by the
  // library's insertion rule and ListBox1 is refilled. Anything else is ignored.
  void AddToLibrary(QObject* dragged);
  // Whether a drag from source may be dropped on ListBox1: only format panels may.
  static bool ListBox1DragOver(const QObject* source);

  // The entry at ListBox1's selected line; none when no line is selected. The main window's list
  // drop reads it through ListBox1, a LibraryDragSource, when the drag came from ListBox1.
  std::optional<FormatRectangle> SelectedEntry() const;
  // The entries in library order, one per line of ListBox1.
  const FormatRectangles& Entries() const { return entries_; }

  // Controls, named as in the form design.
  QListWidget* ListBox1;  // one line per entry; starts a drag by itself; a LibraryDragSource
  QMenu* PopupMenu1;      // ListBox1's context menu
  QAction* N1;            // "Delete"
  QAction* N2;            // separator
  QAction* N3;            // "Add to input formats"
  QAction* N4;            // "Add to output formats"

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(TForm4& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    TForm4& form_;
  };
  class LibraryListBox;

  // Right-click at position (ListBox1's viewport coordinates): the line under it becomes the
  // selected one and the menu opens; below the last line the selection becomes none and no menu
  // opens.
  void ListBox1ContextPopup(const QPoint& position);
  void N1Click();
  // One handler for N3 and N4.
  void N3Click(QAction* sender);
  void FormShow();
  void FormClose();
  // Clears ListBox1 and adds each entry's text in order.
  void FillListBox();
  int SelectedIndex() const;

  FormLanguage language_;
  FormatRectangles entries_;
  std::unique_ptr<QtControlSave> window_state_;
  LibraryListDrop list_drop_;
  QPointer<QAction> window_item_;
};
