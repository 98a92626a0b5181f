// TForm1: the main window. It holds one document at a time (the width of cut, the list of input
// formats, the list of output formats and the main scheme) and starts every command of the
// program: file commands, scheme commands, the interface language, the other windows, online help
// and the About box. It also owns the program-wide objects other windows use: the focus sink and
// the width of cut.
//
// Layout, left to right: Panel1 (width of cut, the input list ScrollBox1, Splitter3, the output
// list ScrollBox2) | Splitter1 | Panel2 (the main-scheme column, ScrollBox3) | Splitter2 | Panel3
// (the quantity pane and the sheet view ScrollBox4).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "document/Relations.h"
#include "engine/ShortSchemeDescription.h"
#include "ui/FormatEdit.h"
#include "ui/MainSchemeHost.h"

class FocusSinkLineEdit;
class FormatListBox;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSlider;
class QSplitter;
class QTranslator;
class SchemeParams;
class SplitWidth;
class QtControlSave;
class SchemePrinter;
class TAboutBox;
class TForm3;
class TForm4;
class TForm5;
class VisualScheme;

// The sheets of the main scheme, top to bottom; owned.
using VisualSchemeVector = std::vector<std::unique_ptr<VisualScheme>>;

class TForm1 : public QMainWindow, public MainSchemeHost {
  Q_OBJECT

 public:
  // Which list a new panel is for.
  enum class FormatKind { Input, Output };

  // Creates the window and runs its start-up: focus sink, window state, language menu and the
  // stored language, "Select all" relations, width of cut, a new document, and then the scheme
  // file named by command_line (the text after the program's name; a leading double quote means
  // the name is quoted: its first and last characters are dropped).
  explicit TForm1(const QString& command_line = QString(), QWidget* parent = nullptr);
  ~TForm1() override;

  // ---- The document ----

  // Asks whether to save a modified document (Yes saves, No discards, Cancel keeps it) and
  // empties the window. Answers false, leaving everything as it was, when the user cancelled or
  // the save they asked for did not succeed.
  bool CloseDocument();
  // Sets the modified mark and renews the caption; refreshes the information window either way.
  void SetModified(bool modified) override;
  bool Modified() const { return modified_; }
  // The full path of the scheme file; empty for a new document.
  const QString& DocumentName() const { return document_name_; }
  // "Trimora", then " - " and the file name without its folder when named, then " *" when
  // modified.
  void UpdateCaption();
  // Switches the interface language (a language name of the table, or "" for the English keys).
  void ApplyLanguage(const QString& name);

  // ---- The format lists ----

  // A new panel in ScrollBox1 or ScrollBox2, wired to this window; not yet in a list.
  FormatEdit* CreateFormatPanel(FormatKind kind);
  // Stacks list's panels in list order and renews its "Select all" box.
  void LayoutFormatList(FormatEditVector& list);
  FormatEditVector& InputPanels() { return input_panels_; }
  FormatEditVector& OutputPanels() { return output_panels_; }
  SplitWidth& CutWidth() const { return *split_width_; }

  // The drop handlers of the two lists: whether source (a format panel, or the formats library's
  // list, a LibraryDragSource) may be dropped on target (ScrollBox1, ScrollBox2 or a panel in
  // them), and the drop itself. The formats library calls FormatListDragDrop with its list as the
  // source and ScrollBox1 or ScrollBox2 as the target for its "Add to ..." commands.
  bool FormatListDragOver(QObject* source, QObject* target) const;
  void FormatListDragDrop(QObject* target, QObject* source);

  // Opens a scheme file, replacing the document; reports every failure itself. A file that
  // cannot be read or verified leaves the current document untouched, and so does cancelling the
  // question whether to save the current document first.
  void ReadSchemeFile(const QString& file_name);

  // ---- The main scheme (the middle column) ----
  // The sheets of the main scheme, each a VisualScheme: a thumbnail in the strip ScrollBox3, the
  // selected one shown at scale in the sheet view ScrollBox4 and by the quantity pane above it.

  // A new sheet wired to this window; not yet in the main scheme.
  std::unique_ptr<VisualScheme> CreateSheetWidget();
  // Stacks the thumbnails 15 pixels apart in list order, keeps the selected one in sight and
  // renews the off-cuts line.
  void LayoutMainScheme();
  // Scrolls the strip so that the selected sheet's thumbnail is visible (its top first).
  void ScrollToSelected();
  // Makes sheet (one of the main scheme, or null) the sheet shown in the sheet view.
  void SelectSheet(VisualScheme* sheet);
  // Deletes sheet (nothing when it is not in the main scheme), which gives back everything it
  // took; marks the document modified.
  void RemoveSheet(VisualScheme* sheet);
  // Deletes every sheet; marks the document modified unless the main scheme was empty.
  void ClearMainScheme();
  // Appends one sheet per sheet description of scheme (references naming the panels' models),
  // after emptying the main scheme when clear_first. The sheets take what they use from the
  // panels, as far as the input panels have sheets left.
  void LoadMainScheme(const ShortSchemeDescription& scheme, bool clear_first);
  // The sheets of the main scheme, top to bottom, referring to the panels' models.
  ShortSchemeDescription DescribeMainScheme() const;
  // Label6: "Off-cuts: p%" of the whole main scheme, empty while it has no sheets.
  void UpdateOffcutsLine() override;
  const VisualSchemeVector& MainScheme() const { return main_scheme_; }
  VisualScheme* SelectedSheet() const { return selected_sheet_; }
  SchemeParams& QuantityPane() const { return *quantity_pane_; }

  // A click on a thumbnail (sender the sheet) or on the strip's empty part (sender ScrollBox3).
  void ScrollBox3Click(QObject* sender);
  // Drops on the strip, y being the height within ScrollBox3's visible area: an input panel or a
  // generator's sheet picture becomes a new sheet, placed before the first sheet whose thumbnail
  // reaches down to y and selected; a generator's whole scheme is appended. The generator's
  // command that adds a result calls the drop with y = the strip's height.
  bool ScrollBox3DragOver(QObject* source) const;
  void ScrollBox3DragDrop(QObject* source, int y);
  // Drops on the column: a generator's whole scheme replaces the main scheme, after a question
  // when the main scheme is not empty.
  bool Panel2DragOver(QObject* source) const;
  void Panel2DragDrop(QObject* source);

  void N12Click();  // sheet menu | Delete
  void N25Click();  // sheet menu | Print
  void N35Click();  // sheet menu | Set quantity by min
  void N36Click();  // sheet menu | Set quantity by norm
  void N37Click();  // sheet menu | Set quantity by max

  // ---- Other windows ----

  // The other windows, created after this one (not owned). Each shows and hides with its item of
  // the Windows menu, and the item's tick follows the window.
  void SetGeneratorWindow(TForm3* window);
  void SetLibraryWindow(TForm4* window);
  void SetInformationWindow(TForm5* window);
  void SetAboutBox(TAboutBox* box);
  // The printing object (borrowed; it outlives this window), or null when none could be made:
  // both Print commands are enabled exactly when there is one.
  void SetPrinting(SchemePrinter* printer);
  // Shows the main scheme in the information window when that window is visible; runs whenever
  // this window is activated or the modified mark is renewed, and when the generator window gives
  // the information window back.
  void RefreshInformationWindow();

  // The main-scheme column's drop handlers as the generator window calls them, with a found
  // scheme (SimpleVisualScheme) or sheet (VisualPaper) as source: Panel2Drop replaces the main
  // scheme by a whole scheme, asking first when the main scheme is not empty; ScrollBox3Drop adds
  // a scheme's sheets or one sheet as if dropped at height y of the strip. Installed by the
  // main-scheme column; while one is empty the generator window's command does nothing.
  std::function<void(QObject* source)> Panel2Drop;
  std::function<void(QObject* source, int y)> ScrollBox3Drop;

  // The address that "Online help" opens in the browser.
  QString OnlineHelpAddress() const;

  // ---- Command handlers ----

  void N3Click();   // File | Create
  void N2Click();   // File | Open
  void N4Click();   // File | Save
  void N5Click();   // File | Save as
  void N33Click();  // File | Save excesses
  void N7Click();   // File | Exit
  void N20Click();  // Scheme | Show info
  void N16Click();  // Scheme | Generate
  void N17Click();  // Scheme | Clear
  void N23Click();  // Scheme | Print
  void N27Click();  // Windows | Scheme Generator
  void N28Click();  // Windows | Formats Library
  void N29Click();  // Windows | Scheme Info
  void OnlineHelpClick();
  void N42Click();  // Help | About
  // A Language item: ticks it and applies the language at its position in the table.
  void LanguageItemClick(int index);
  // Insert before (N8), Insert after (N9) and Add (N21) of the format menu.
  void N8Click(QObject* sender);
  void N11Click();  // format menu | Delete
  void N14Click();  // format menu | Generate Sheets
  void N31Click();  // format menu | Add to library
  // PopupMenu1 opens: shows the items that fit the popup owner.
  void PopupMenu1Popup();

  // ---- Controls (public for the other windows and for tests) ----

  QWidget* Panel1;
  QWidget* Panel4;
  QLabel* Label7;
  QComboBox* ComboBox1;
  QLabel* Label1;
  QCheckBox* CheckBox1;
  FormatListBox* ScrollBox1;
  QSplitter* Splitter3;
  QWidget* Panel5;
  QLabel* Label2;
  QCheckBox* CheckBox2;
  FormatListBox* ScrollBox2;
  QSplitter* Splitter1;
  QWidget* Panel2;
  QLabel* Label3;
  QLabel* Label6;
  QScrollArea* ScrollBox3;
  QSplitter* Splitter2;
  QWidget* Panel3;
  QLabel* Label5;
  QLabel* Label4;
  QLineEdit* Edit1;
  QSlider* TrackBar1;
  QScrollArea* ScrollBox4;
  FocusSinkLineEdit* FocusSinkEdit;

  QMenu* N1;  // File
  QAction* N3;
  QAction* N2;
  QAction* N4;
  QAction* N5;
  QAction* N33;
  QAction* N7;
  QMenu* N15;  // Scheme
  QAction* N20;
  QAction* N16;
  QAction* N17;
  QAction* N23;
  QMenu* N39;  // Options
  QMenu* N40;  // Language
  QMenu* N26;  // Windows
  QAction* N27;
  QAction* N28;
  QAction* N29;
  QMenu* N38;  // Help
  QAction* OnlineHelp;
  QAction* N42;

  QMenu* PopupMenu1;  // the format lists' menu
  QAction* N8;
  QAction* N9;
  QAction* N21;
  QAction* N11;
  QAction* N14;
  QAction* N31;
  QMenu* PopupMenu2;  // the sheet menu
  QAction* N12;
  QAction* N25;
  QAction* N35;
  QAction* N36;
  QAction* N37;

  // The object whose context menu was opened last: a format panel, ScrollBox1 or ScrollBox2, or a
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
    explicit FormRelation(TForm1* form) : form_(form) {}
    void Notify(int code) override;

   private:
    TForm1* form_;
  };

  // Keeps a list's "Select all" box in step with its panels' select boxes: grayed when some are
  // ticked and some not, else ticked exactly when some are ticked. A click on the box sets every
  // panel (a grayed box is first made ticked).
  class SelectionRelation : public ObjectRelation {
   public:
    SelectionRelation(FormatEditVector& list, QCheckBox* box);
    void Notify(int code) override;
    void CheckBoxClick();

   private:
    FormatEditVector& list_;
    QCheckBox* box_;
    bool applying_ = false;
    bool reflecting_ = false;
  };

  void BuildLayout();
  void BuildMenus();
  void BuildLanguageMenu();
  void BuildFormatLists();
  void LoadWindowState();
  void SaveWindowState();
  // Attaches window to its Windows item: the tick follows the window's showing and hiding.
  void AttachWindow(QAction* item, QWidget* window);
  // Shows or hides the window of a Windows item after its tick was inverted.
  void ToggleWindow(QAction* item, QWidget* window);
  // Removes panel from whichever list holds it and destroys it; false when no list holds it.
  bool RemovePanel(FormatEdit* panel);
  FormatEditVector* ListOf(const QObject* object);
  FormatListBox* BoxOf(const FormatEditVector& list) const;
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
  FormatEdit* PanelOf(ObjectReference reference) const override;
  // "Set quantity by ..." of the sheet menu: the selected sheet takes the chosen maximal count.
  void SetQuantityBy(int which);
  // Writes the document or its excesses to path; reports a failure and answers false.
  bool WriteDocument(const QString& path, bool use_totals);
  // path with ".sch" appended unless it already ends in exactly ".sch".
  static QString WithSchemeExtension(const QString& path);

  QString document_name_;
  bool modified_ = false;
  QString caption_name_;
  FormRelation form_relation_{this};
  std::unique_ptr<SelectionRelation> input_selection_;
  std::unique_ptr<SelectionRelation> output_selection_;
  std::unique_ptr<SplitWidth> split_width_;
  FormatEditVector input_panels_;
  FormatEditVector output_panels_;
  std::vector<QAction*> language_items_;
  QActionGroup* language_group_ = nullptr;
  QPointer<TForm3> generator_window_;
  QPointer<TForm4> library_window_;
  QPointer<TForm5> information_window_;
  QPointer<TAboutBox> about_box_;
  SchemePrinter* printer_ = nullptr;
  VisualSchemeVector main_scheme_;
  VisualScheme* selected_sheet_ = nullptr;
  std::unique_ptr<SchemeParams> quantity_pane_;
  bool strip_layout_pending_ = false;
  // Hands the column's events (drops, clicks, resizing) to this window; deleted first when the
  // window goes, before the controls it watches.
  QObject* column_events_ = nullptr;
  std::unique_ptr<QtControlSave> window_state_;
  std::unique_ptr<QTranslator> system_translator_;
  bool destroying_ = false;
};
