// LibraryWindow: the formats library window, a small tool window that stays on top and keeps the sheet and
// piece sizes the user works with often, independent of any document. Format panels dropped on its
// list (or given by the panel menu's "Add to library") add their width and height; its entries are
// dragged onto the main window's lists or sent there with its own menu.
//
// The entries and their piece labels are read from "forlib.kvq" in the configuration folder when
// the window is created and written back when it is destroyed (document/FormatsLibrary.h holds
// the file and the insertion rule); its place and size live in "flf.kvq". Failures with either
// file are silent.
//
// The window has its own keys: Delete deletes the selected entry, Ctrl+Z puts the entries deleted
// in this session back at their places, last first, and Ctrl+Shift+Z or Ctrl+Y deletes them again.
// These keys never reach the main window, whose undo is the document's.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/FormatsLibrary.h"
#include "engine/FormatVector.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/library/LibraryListDrop.h"

class QAction;
class QDropEvent;
class QLabel;
class QListWidget;
class QMenu;
class QtControlSave;

class LibraryWindow : public QWidget {
  Q_OBJECT

 public:
  // Creates the window: restores its place from "flf.kvq", reads the library, fills entryList, shows
  // itself when window_item (the main window's "Formats Library", libraryWindowAction) is ticked, and listens for
  // the language. main_window is the parent (the window stays above it and opens on its monitor).
  // list_drop is the main window's list drop; window_item is borrowed and may go first.
  LibraryWindow(QWidget* main_window, LibraryListDrop list_drop, QAction& window_item);
  // Saves "flf.kvq", then writes the entries to "forlib.kvq"; failures are ignored.
  ~LibraryWindow() override;

  // The drop handler of entryList, also the main window's "Add to library": when dragged is a
  // format panel (a FormatSource, or a control inside one) its width and height, with a piece
  // panel's label or a stock panel's remnant mark, are added by the library's insertion rule and
  // entryList is refilled. Anything else is ignored.
  void AddToLibrary(QObject* dragged);
  // Whether a drag from source may be dropped on entryList: only format panels may.
  static bool EntryListDragOver(const QObject* source);

  // The entry at entryList's selected line; none when no line is selected. The main window's list
  // drop reads it through entryList, a LibraryDragSource, when the drag came from entryList.
  std::optional<FormatRectangle> SelectedEntry() const;
  // The entries in library order, one per line of entryList.
  const FormatRectangles& Entries() const { return entries_; }
  // The entries' piece labels, one per entry, "" for none.
  const LibraryLabels& Labels() const { return labels_; }
  // The label of the entry at entryList's selected line; "" when it has none or no line is selected.
  std::string SelectedLabel() const;
  // The entries' remnant marks, one per entry.
  const LibraryRemnants& Remnants() const { return remnants_; }
  // Whether the entry at entryList's selected line is a remnant; false when no line is selected.
  bool SelectedRemnant() const;

  // Puts the entry deleted last back at its place (or at the end when the library got shorter)
  // and selects it; nothing when no deletion is left to undo.
  void UndoDeletion();
  // Deletes again the entry whose deletion was undone last; nothing when none was, or when the
  // library changed since.
  void RedoDeletion();
  bool CanUndoDeletion() const { return !deleted_.empty(); }
  bool CanRedoDeletion() const { return !restored_.empty(); }

  // Controls, named by their role.
  QListWidget* entryList;  // one line per entry; starts a drag by itself; a LibraryDragSource
  QMenu* entryMenu;      // entryList's context menu
  QAction* deleteEntryAction;            // "Delete"
  QAction* entryMenuSeparator;            // separator
  QAction* addToInputAction;            // "Add to input formats"
  QAction* addToOutputAction;            // "Add to output formats"
  // Over entryList while the library holds no size: how to fill it.
  QLabel* emptyHint = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(LibraryWindow& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    LibraryWindow& form_;
  };
  class LibraryListBox;

  // Right-click at position (entryList's viewport coordinates): the line under it becomes the
  // selected one and the menu opens; below the last line the selection becomes none and no menu
  // opens.
  void onEntryListContextMenu(const QPoint& position);
  void onDeleteEntry();
  // One handler for addToInputAction and addToOutputAction.
  void onAddToFormats(QAction* sender);
  void FormShow();
  void FormClose();
  // The width the title bar's text and the longest line need, never below the design width.
  int ContentWidth() const;
  // Widens the window to its content (within its screen); a window the user made wider stays so.
  void FitToContent();
  // Reads the entries and their labels from the library file at path; missing or damaged gives none.
  void ReadLibrary(const std::string& path);
  // Clears entryList and adds each entry's text ("600 X 400 Door" for a labelled one) in order.
  void FillListBox();
  int SelectedIndex() const;
  // Shows emptyHint, over the whole of entryList's visible part, exactly while entryList is empty.
  void RefreshEmptyHint();

  // One deleted entry with its label and remnant mark, and the line it stood on.
  struct DeletedEntry {
    int index = 0;
    FormatRectangle entry;
    std::string label;
    bool remnant = false;
  };
  // Takes the entry at index out of the library (and its line out of entryList) and answers it.
  DeletedEntry TakeEntry(int index);
  // Puts deleted back at its line, or at the end when the library is shorter now, and selects it.
  void PutBack(const DeletedEntry& deleted);

  FormLanguage language_;
  FormatRectangles entries_;
  LibraryLabels labels_;  // as long as entries_
  LibraryRemnants remnants_;  // as long as entries_
  // The deletions of this session that Ctrl+Z can take back, last at the back, and those it took
  // back, which Ctrl+Shift+Z deletes again; a new deletion or addition empties the second.
  std::vector<DeletedEntry> deleted_;
  std::vector<DeletedEntry> restored_;
  std::unique_ptr<QtControlSave> window_state_;
  LibraryListDrop list_drop_;
  QPointer<QAction> window_item_;
};
