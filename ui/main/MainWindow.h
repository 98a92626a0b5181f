// MainWindow: the main window. It holds one document at a time (the width of cut, the list of input
// formats, the list of output formats and the main scheme) and starts every command of the
// program: file commands, scheme commands, the interface language, the other windows, online help
// and the About box. It also owns the program-wide objects other windows use: the focus sink and
// the width of cut.
//
// Layout, left to right: formatsColumn (width of cut, the input list inputList, formatListsSplitter, the output
// list outputList) | formatsSplitter | mainSchemeColumn (the main-scheme column, sheetStrip) | sheetSplitter | sheetColumn
// (the quantity pane and the sheet view sheetView).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "document/RecentFiles.h"
#include "document/Relations.h"
#include "document/UndoHistory.h"
#include "engine/ShortSchemeDescription.h"
#include "report/StickerLayout.h"
#include "search/optimizer/LowerBound.h"
#include "ui/formats/FormatPanel.h"
#include "ui/formats/FormatPanelSource.h"
#include "ui/sheet/MainSchemeHost.h"

class FocusSinkLineEdit;
class FormatList;
class JobBoundCache;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QTranslator;
class SheetQuantityPane;
class CutWidthBox;
class QtControlSave;
class OwnedFormatVector;
struct SchemeFileContent;
class SchemePrinter;
class AboutBox;
class GeneratorWindow;
class LibraryWindow;
class SchemeInfoWindow;
class SheetWidget;

// The sheets of the main scheme, top to bottom; owned.
using SheetWidgets = std::vector<std::unique_ptr<SheetWidget>>;

class MainWindow : public QMainWindow, public MainSchemeHost, public FormatPanelSource {
  Q_OBJECT

 public:
  // Which list a new panel is for.
  enum class FormatKind { Input, Output };

  // Creates the window and runs its start-up: focus sink, window state, language menu and the
  // stored language, "Select all" relations, width of cut, a new document, and then the scheme
  // file named by command_line (the text after the program's name; a leading double quote means
  // the name is quoted: its first and last characters are dropped).
  explicit MainWindow(const QString& command_line = QString(), QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- The document ----

  // Asks whether to save a modified document (Yes saves, No discards, Cancel keeps it) and
  // empties the window. Answers false, leaving everything as it was, when the user cancelled or
  // the save they asked for did not succeed.
  bool CloseDocument();
  // Sets the modified mark and renews the caption; refreshes the information window either way.
  // This is where the window learns of every change to the document: a change (modified true)
  // also records an undo step once the action that caused it is over (see NameStep).
  void SetModified(bool modified) override;
  bool Modified() const { return modified_; }
  // Names the step that the change about to be made records (a step of UndoSteps.h); the first
  // name given before the step is recorded counts. A change nobody named is named after what
  // changed: the control last edited, or the kind of panel notification.
  void NameStep(const char* step) override;
  // The document as a scheme file would hold it (totals, main scheme): what undo keeps.
  DocumentImage CurrentImage() const;
  const UndoHistory& History() const { return history_; }
  // Edit | Undo and Edit | Redo: give the document the image before (after) the step; the
  // selected sheet keeps its place where it still exists and the generator's results go.
  void onUndo();
  void onRedo();
  // The full path of the scheme file; empty for a new document.
  const QString& DocumentName() const { return document_name_; }
  // "Trimora", then " - " and the file name without its folder when named, then " *" when
  // modified.
  void UpdateCaption();
  // Switches the interface language (a language name of the table, or "" for the English keys).
  void ApplyLanguage(const QString& name);

  // ---- The format lists ----

  // A new panel in inputList or outputList, wired to this window; not yet in a list.
  FormatPanel* CreateFormatPanel(FormatKind kind);
  // Stacks list's panels in list order, renews its "Select all" box and chains the Tab stops.
  void LayoutFormatList(FormatPanels& list);
  FormatPanels& InputPanels() { return input_panels_; }
  FormatPanels& OutputPanels() { return output_panels_; }
  // FormatPanelSource: what the generator and information windows read.
  const FormatPanels& InputPanels() const override { return input_panels_; }
  const FormatPanels& OutputPanels() const override { return output_panels_; }
  CutWidthBox& CutWidth() const { return *split_width_; }
  // The job's "Keep off-cuts from W x H" setting, as the two boxes beside the width of cut show it;
  // 0 in either box is off. Saved with the document.
  FormatRectangle KeepOffcutsFrom() const override;
  // Shows minimum in the boxes without making an undo step (opening, undo, a new document).
  void ShowKeepOffcutsFrom(const FormatRectangle& minimum);
  // The job's saw rules, which the generator window's "Saw" options show and edit. Saved with the
  // document.
  SawRules JobSawRules() const override { return saw_rules_; }
  // Makes rules the job's as an edit of the document (one undo step; nothing when they are the
  // rules already): the generator window's SawRulesEdited.
  void ChangeSawRules(const SawRules& rules);
  // Takes rules without making an undo step (opening, undo, a new document) and has the generator
  // window show them.
  void ShowSawRules(const SawRules& rules);
  // Renews what flags the sheets that break the rules: the thumbnails' texts and the figures line.
  void ShowSawRuleFlags();

  // The drop handlers of the two lists: whether source (a format panel, or the formats library's
  // list, a LibraryDragSource) may be dropped on target (inputList, outputList or a panel in
  // them), and the drop itself. The formats library calls FormatListDragDrop with its list as the
  // source and inputList or outputList as the target for its "Add to ..." commands.
  bool FormatListDragOver(QObject* source, QObject* target) const;
  void FormatListDragDrop(QObject* target, QObject* source);

  // Opens a scheme file, replacing the document; reports every failure itself. A file that
  // cannot be read or verified leaves the current document untouched, and so does cancelling the
  // question whether to save the current document first.
  void ReadSchemeFile(const QString& file_name);

  // ---- The main scheme (the middle column) ----
  // The sheets of the main scheme, each a SheetWidget: a thumbnail in the strip sheetStrip, the
  // selected one shown at scale in the sheet view sheetView and by the quantity pane above it.

  // A new sheet wired to this window; not yet in the main scheme.
  std::unique_ptr<SheetWidget> CreateSheetWidget();
  // Numbers the sheets 1..n in list order ("Sheet 3" on a thumbnail, as on the printed pages),
  // stacks the thumbnails 15 pixels apart in that order, keeps the selected one in sight and
  // renews the off-cuts line. Every change of the list (adding, removing, loading, undo) ends in it.
  void LayoutMainScheme();
  // Scrolls the strip as little as needed for the selected sheet's thumbnail to show whole (centred
  // when it is taller than the strip's visible area).
  void ScrollToSelected();
  // Makes sheet (one of the main scheme, or null) the sheet shown in the sheet view.
  void SelectSheet(SheetWidget* sheet);
  // Deletes sheet (nothing when it is not in the main scheme), which gives back everything it
  // took; marks the document modified.
  void RemoveSheet(SheetWidget* sheet);
  // Deletes every sheet; marks the document modified unless the main scheme was empty.
  void ClearMainScheme();
  // Appends one sheet per sheet description of scheme (references naming the panels' models),
  // after emptying the main scheme when clear_first. The sheets take what they use from the
  // panels, as far as the input panels have sheets left (by UpToStock) or whole (by Whole).
  void LoadMainScheme(const ShortSchemeDescription& scheme, bool clear_first,
                      StoredCount stored_count = StoredCount::UpToStock);
  // The sheets of the main scheme, top to bottom, referring to the panels' models.
  ShortSchemeDescription DescribeMainScheme() const;
  // offcutsLabel: the sheet patterns and boards to cut, and "Off-cuts: p%" of the whole main scheme
  // ("—" while pieces do not fit), then, when sheets break the job's saw rules, "Sheets that break
  // the saw rules: 2 (1, 3)"; empty while it has no sheets.
  void UpdateOffcutsLine() override;
  const SheetWidgets& MainScheme() const { return main_scheme_; }
  SheetWidget* SelectedSheet() const { return selected_sheet_; }
  SheetQuantityPane& QuantityPane() const { return *quantity_pane_; }

  // A click on a thumbnail (sender the sheet) or on the strip's empty part (sender sheetStrip).
  void onSheetStripClick(QObject* sender);
  // Drops on the strip, y being the height within sheetStrip's visible area: an input panel or a
  // generator's sheet picture becomes a new sheet, placed before the first sheet whose thumbnail
  // reaches down to y and selected; a generator's whole scheme is appended. The generator's
  // command that adds a result calls the drop with y = the strip's height.
  bool SheetStripDragOver(QObject* source) const;
  void SheetStripDragDrop(QObject* source, int y);
  // Drops on the column: a generator's whole scheme replaces the main scheme, after a question
  // when the main scheme is not empty.
  bool MainSchemeColumnDragOver(QObject* source) const;
  void MainSchemeColumnDragDrop(QObject* source);

  void onDeleteSheet();  // sheet menu | Delete
  void onPrintSheet();  // sheet menu | Print
  void onQuantityByMin();  // sheet menu | Set quantity by min
  void onQuantityByNorm();  // sheet menu | Set quantity by norm
  void onQuantityByMax();  // sheet menu | Set quantity by max

  // ---- Other windows ----

  // The other windows, created after this one (not owned). Each shows and hides with its item of
  // the Windows menu, and the item's tick follows the window.
  void SetGeneratorWindow(GeneratorWindow* window);
  void SetLibraryWindow(LibraryWindow* window);
  void SetInformationWindow(SchemeInfoWindow* window);
  void SetAboutBox(AboutBox* box);
  // The printing object (borrowed; it outlives this window), or null when none could be made:
  // both Print commands are enabled exactly when there is one.
  void SetPrinting(SchemePrinter* printer);
  // Shows the main scheme in the information window when that window is visible; runs whenever
  // this window is activated or the modified mark is renewed, and when the generator window gives
  // the information window back.
  void RefreshInformationWindow();
  // The proven lower bound beside the main scheme: the bound of the optimizer run whose plan it is
  // while the plan, the lists, the width of cut and the saw rules are as they were when it was set
  // (SetAsMainScheme); else the bound of the document's whole job (report/LowerBoundText.h) once it
  // is worked out for the current job. None while the main scheme is empty or no bound holds; the
  // whole job's bound is then worked out in the background (the information window follows when it
  // comes in).
  std::optional<LowerBound> MainSchemeBound();

  // The generator window's "Set as main Scheme" and "Add to main Scheme" (its signals, connected
  // by SetGeneratorWindow), with a found scheme (FoundSchemePanel) or sheet (FoundSheetPanel) as
  // source: the first replaces the main scheme by a whole scheme, asking first when the main
  // scheme is not empty; the second appends a scheme's sheets or one sheet at the strip's end.
  // Both do nothing once the window is being destroyed. A plan of an optimizer run set as it was
  // found keeps its run's lower bound beside it (MainSchemeBound).
  void SetAsMainScheme(QObject* source);
  void AddToMainScheme(QObject* source);

  // ---- Parts lists (CSV files, see document/csv/) ----

  // Reads the CSV list at path into the list of kind: the formats are appended after the list's
  // panels, and blank panels (0 X 0, as a new document has) are dropped first. The whole import is
  // one change of the document. A file that cannot be read or holds a bad value changes nothing
  // and shows "Can't import the list" with the reader's FILE:LINE: column NAME: message.
  void ImportFormatList(FormatKind kind, const QString& path);
  // Writes the list of kind (total quantities, labels) as CSV to path; reports a failure.
  bool ExportFormatList(FormatKind kind, const QString& path);

  // ---- Recent files ----

  // The scheme files opened or saved last, most recent first; the File menu's "Recent files".
  const RecentFiles& RecentFileList() const { return recent_files_; }
  // A "Recent files" item: opens path, or, when the file is gone, says so and takes it off.
  void OpenRecentFile(const QString& path);

  // ---- Command handlers ----

  void onCreate();   // File | Create
  void onOpen();   // File | Open
  // File | Open example: the kitchen job compiled into the program, opened as a new document
  // without a name (Save asks for one), after the question Open asks about a modified document.
  void onOpenExample();
  void onSave();   // File | Save
  void onSaveAs();   // File | Save as
  void onSaveExcesses();  // File | Save excesses
  void onExit();   // File | Exit
  void onShowInfo();  // Scheme | Show info
  void onOptimize();  // Scheme | Optimize: opens the generator window and starts its optimizer
  void onGenerate();  // Scheme | Generate: opens the generator window and starts its random search
  void onClearScheme();  // Scheme | Clear
  void onPrintScheme();  // Scheme | Print
  void onPrintLabels();  // Scheme | Labels...
  void onGeneratorWindow();  // Windows | Scheme Generator
  void onLibraryWindow();  // Windows | Formats Library
  void onInfoWindow();  // Windows | Scheme Info
  void onManual();  // Help | User manual
  void onImportPieces();  // File | Import parts list
  void onImportStock();  // File | Import stock list
  void onExportPieces();  // File | Export parts list
  void onExportStock();  // File | Export stock list
  void onAbout();  // Help | About
  // A Language item: ticks it and applies the language at its position in the table.
  void onLanguageItem(int index);
  // Insert before (insertBeforeAction), Insert after (insertAfterAction) and Add (addFormatAction) of the format menu.
  void onInsertFormat(QObject* sender);
  void onDeleteFormat();  // format menu | Delete
  void onGenerateSheets();  // format menu | Generate Sheets
  void onAddToLibrary();  // format menu | Add to library
  // formatMenu opens: shows the items that fit the popup owner.
  void onFormatMenuAboutToShow();

  // ---- Controls (public for the other windows and for tests) ----

  QWidget* formatsColumn;
  QWidget* inputHeader;
  QLabel* cutWidthLabel;
  QComboBox* cutWidthBox;
  QLabel* keepOffcutsLabel;   // "Keep off-cuts from"
  QSpinBox* offcutWidthBox;   // the least width of a usable off-cut; 0 keeps none
  QSpinBox* offcutHeightBox;  // the least height
  QLabel* inputFormatsLabel;
  QCheckBox* selectAllInputCheck;
  FormatList* inputList;
  QSplitter* formatListsSplitter;
  QWidget* outputHeader;
  QLabel* outputFormatsLabel;
  QCheckBox* selectAllOutputCheck;
  FormatList* outputList;
  QSplitter* formatsSplitter;
  QWidget* mainSchemeColumn;
  QLabel* mainSchemeLabel;
  QLabel* offcutsLabel;
  QScrollArea* sheetStrip;
  QSplitter* sheetSplitter;
  QWidget* sheetColumn;
  QLabel* sheetInfoLabel;
  QLabel* quantityLabel;
  QLineEdit* quantityEdit;
  QSlider* quantitySlider;
  QScrollArea* sheetView;
  FocusSinkLineEdit* FocusSinkEdit;

  QMenu* fileMenu;  // File
  QAction* createAction;
  QAction* openAction;
  QAction* openExampleAction;
  QAction* saveAction;
  QAction* saveAsAction;
  QAction* saveExcessesAction;
  QAction* importPiecesAction;
  QAction* importStockAction;
  QAction* exportPiecesAction;
  QAction* exportStockAction;
  QMenu* recentFilesMenu;  // Recent files: one item per path, objectName "recentFileN"
  QAction* exitAction;
  QMenu* editMenu;  // Edit
  QAction* undoAction;
  QAction* redoAction;
  QMenu* schemeMenu;  // Scheme
  QAction* showInfoAction;
  QAction* optimizeAction;
  QAction* generateAction;
  QAction* clearSchemeAction;
  QAction* printSchemeAction;
  QAction* printLabelsAction;  // enabled while the main scheme has pieces
  QMenu* optionsMenu;  // Options
  QMenu* languageMenu;  // Language
  QMenu* windowsMenu;  // Windows
  QAction* generatorWindowAction;
  QAction* libraryWindowAction;
  QAction* infoWindowAction;
  QMenu* helpMenu;  // Help
  QAction* manualAction;
  QAction* aboutAction;

  QMenu* formatMenu;  // the format lists' menu
  QAction* insertBeforeAction;
  QAction* insertAfterAction;
  QAction* addFormatAction;
  QAction* deleteFormatAction;
  QAction* generateSheetsAction;
  QAction* addToLibraryAction;
  QMenu* sheetMenu;  // the sheet menu
  QAction* deleteSheetAction;
  QAction* printSheetAction;
  QAction* quantityByMinAction;
  QAction* quantityByNormAction;
  QAction* quantityByMaxAction;

  // The object whose context menu was opened last: a format panel, inputList or outputList, or a
  // sheet of the main scheme.
  PopupOwnerSlot PopupOwner;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Marks the document modified and keeps the program's cut width, on every change of a panel or
  // of the width of cut; codes 1 and 2 also tell the generator window that the formats changed.
  class FormRelation : public ObjectRelation {
   public:
    explicit FormRelation(MainWindow* form) : form_(form) {}
    void Notify(int code) override;

   private:
    MainWindow* form_;
  };

  // Keeps a list's "Select all" box in step with its panels' select boxes: grayed when some are
  // ticked and some not, else ticked exactly when some are ticked. A click on the box sets every
  // panel (a grayed box is first made ticked).
  class SelectionRelation : public ObjectRelation {
   public:
    SelectionRelation(FormatPanels& list, QCheckBox* box);
    void Notify(int code) override;
    void CheckBoxClick();

   private:
    FormatPanels& list_;
    QCheckBox* box_;
    bool applying_ = false;
    bool reflecting_ = false;
  };

  void BuildLayout();
  void BuildMenus();
  void BuildLanguageMenu();
  void BuildFormatLists();
  // Tab visits the window in reading order: the width of cut, the two "Keep off-cuts from"
  // boxes, "Select all" and every stock panel's stops, "Select all" and every piece panel's
  // stops, then the quantity pane. Panels are made at any time, and Qt puts a new control at the
  // end of the chain, so every change of a list chains them again.
  void ChainTabStops();
  // Insert and Delete in a format list (MainWindowFormatKeys.cpp): a row is added after the
  // focused panel, or the focused panel is deleted, as the list's menu does.
  void BuildFormatListKeys();
  // First start (no state file): about 80 % of the primary screen's free area, centred, the sheet
  // view taking most of the width; the design size on a screen too small for more.
  void PlaceForFirstStart();
  void LoadWindowState();
  void SaveWindowState();
  // Attaches window to its Windows item: the tick follows the window's showing and hiding.
  void AttachWindow(QAction* item, QWidget* window);
  // Shows the generator window with the main window's formats and clicks button there (a start
  // button: a run starts, or the running one stops).
  void StartInGenerator(QPushButton* button);
  // Shows or hides the window of a Windows item after its tick was inverted.
  void ToggleWindow(QAction* item, QWidget* window);
  // Removes panel from whichever list holds it and destroys it; false when no list holds it.
  bool RemovePanel(FormatPanel* panel);
  FormatPanels* ListOf(const QObject* object);
  FormatList* BoxOf(const FormatPanels& list) const;
  bool IsInputPanel(const QObject* object) const;
  bool IsOutputPanel(const QObject* object) const;
  void LoadSystemTranslation(const QString& language);
  // Wires the main-scheme column: the strip's content, its clicks, drops and resizing, the
  // sheet view's resizing, the sheet menu and the quantity pane.
  void BuildMainSchemeColumn();
  // Stops the column's event handling: the window is being destroyed.
  void TearDownMainSchemeColumn();
  // MainSchemeHost: a deferred LayoutMainScheme, and the panel of a description's reference.
  void RequestStripLayout() override;
  FormatPanel* PanelOf(ObjectReference reference) const override;
  // "Set quantity by ..." of the sheet menu: the selected sheet takes the chosen maximal count.
  void SetQuantityBy(int which);
  // Writes the document or its excesses (with the usable off-cuts as remnants) to path; reports a
  // failure and answers false.
  bool WriteDocument(const QString& path, bool use_totals);
  // Puts path first in the recent files, writes their state file and renews the menu.
  void RememberRecentFile(const QString& path);
  void RebuildRecentFilesMenu();
  void WriteRecentFiles() const;
  // The formats as a file of the document (use_totals) or of its excesses holds them.
  void CollectFormats(bool use_totals, OwnedFormatVector& inputs, OwnedFormatVector& outputs) const;
  // Commits a pending edit, asks about sheets with pieces that do not fit, and writes the
  // document to path; only a write that succeeded renames the document and clears the mark.
  bool SaveDocumentAs(const QString& path);
  // Asks whether to go on when sheets of scheme hold pieces that do not fit (question is a
  // language-table key such as "Save anyway?"); true when none do or the user said Yes.
  bool ConfirmUnfitSheets(const ShortSchemeDescription& scheme, const char* question);
  // Deletes every sheet and panel without asking.
  void EmptyDocument();
  // Fills the emptied window with content: width of cut, panels and main scheme, whose sheets take
  // their counts by stored_count.
  void LoadDocumentContent(const SchemeFileContent& content, StoredCount stored_count);

  // ---- Undo ----
  // Records the pending step (if any) now; the image is taken after the action is over.
  void ScheduleStep();
  void CommitStep();
  // A fresh history with the window's document as its only, saved state (New, Open).
  void ResetHistory();
  // Gives the window the document of image (Undo, Redo).
  void RestoreImage(const DocumentImage& image);
  // The texts and states of Undo and Redo.
  void UpdateUndoItems();
  // The name of a change nobody named, from the relation code of the panel notification.
  const char* StepOfNotification(int code) const;
  // The pieces placed on the sheets of the main scheme, one copy of each sheet counted.
  std::int64_t PlacedPieces() const;
  // path with ".sch" appended unless it already ends in exactly ".sch".
  static QString WithSchemeExtension(const QString& path);

  QString document_name_;
  bool modified_ = false;
  UndoHistory history_;
  // The name of the step being recorded; empty until a change names it.
  std::string step_name_;
  bool step_pending_ = false;
  // While an image is being restored: its changes are no steps.
  bool restoring_ = false;
  // The pieces on the sheets when the last step was recorded (see PlacedPieces).
  std::int64_t placed_pieces_ = 0;
  // The control that had the focus last; a committed edit of it names the step.
  QPointer<QWidget> focused_control_;
  QMetaObject::Connection focus_tracking_;
  QString caption_name_;
  FormRelation form_relation_{this};
  std::unique_ptr<SelectionRelation> input_selection_;
  std::unique_ptr<SelectionRelation> output_selection_;
  std::unique_ptr<CutWidthBox> split_width_;
  FormatPanels input_panels_;
  FormatPanels output_panels_;
  std::vector<QAction*> language_items_;
  QActionGroup* language_group_ = nullptr;
  QPointer<GeneratorWindow> generator_window_;
  SawRules saw_rules_;
  QPointer<LibraryWindow> library_window_;
  QPointer<SchemeInfoWindow> information_window_;
  // Owned as a child; lives until the window's last call.
  // Records bound, the bound of the run whose plan the main scheme now is, for as long as the job
  // and the plan stay as they are; a bound of Kind::None records nothing.
  void KeepRunBound(const LowerBound& bound);
  JobBoundCache* job_bound_ = nullptr;
  // The bound an optimizer's plan came with, and what it holds for: the whole job's key
  // (JobBoundCache::KeyOf), the saw rules and the main scheme as they were set.
  struct RunBound {
    LowerBound Bound;
    std::string JobKey;
    SawRules Rules;
    ShortSchemeDescription Scheme;
  };
  std::optional<RunBound> run_bound_;
  QPointer<AboutBox> about_box_;
  QPointer<QWidget> manual_window_;
  RecentFiles recent_files_;
  SchemePrinter* printer_ = nullptr;
  // The sticker sheet chosen last in this session.
  StickerLayout sticker_layout_;
  SheetWidgets main_scheme_;
  SheetWidget* selected_sheet_ = nullptr;
  std::unique_ptr<SheetQuantityPane> quantity_pane_;
  bool strip_layout_pending_ = false;
  // Hands the column's events (drops, clicks, resizing) to this window; deleted first when the
  // window goes, before the controls it watches.
  QObject* column_events_ = nullptr;
  std::unique_ptr<QtControlSave> window_state_;
  std::unique_ptr<QTranslator> system_translator_;
  bool destroying_ = false;
  // Set while a command changes many panels at once; their own notices then do not mark the
  // document, the command does that once at its end (one change of the document).
  bool grouping_changes_ = false;
};
