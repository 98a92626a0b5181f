// SchemeInfoWindow: the scheme information window. It shows the statistics of one scheme: the number of sheet
// entries, the off-cuts percentage (and, while some sheets break the job's saw rules, how many and
// which: report/SawRuleSheets.h, each sheet's line in the cut list naming the rules it breaks) and
// two tables, one row per input format and one per output
// format of the main window, each with an area row. It normally shows the main scheme (the main
// window feeds it when it is activated or its document changes); while the generator window has a
// scheme selected it shows that one. "Print" prints the summary page of the scheme shown.
//
// The rows follow the main window's panels, not the formats stored in the scheme: a panel added
// after the scheme was made shows as unused ("---"), and a piece whose panel was deleted is not
// listed; a labelled piece's row shows its label after the size. Below the grids the cut list:
// one line per sheet of the scheme (its number, the sheet and its cut totals) opening into the
// sheet's cuts in the order they are made (report/CutList.h); the totals of the whole scheme stand
// in the summary. When the job keeps off-cuts (FormatPanelSource::KeepOffcutsFrom), a "Usable
// off-cuts" table between the grids and the cut list lists each sheet's (report/OffcutTable.h);
// otherwise it is hidden and the window looks as it always did. Under the figures, when the caller
// gives the job's proven lower bound with the scheme, a line sets the scheme against it
// (report/LowerBoundText.h: "Best possible: 18 sheets — this plan: 19", "Proven optimal"); without
// one the line is hidden. The window's place and size and both grids'
// column widths live in "sif.kvq".
//
// Sizes: the figures above the grids are caption and value pairs. Every column of the grids and of
// the cut list is at least as wide as its texts, and the columns share the spare width when the
// window is wider (ui/common/FittedColumns.h); the state file keeps each column's own width (its
// texts' or the wider one the user gave it), so a stored state never brings back a cut column. The
// window opens at least as large as its content, within the screen's free area; while the user
// has not resized it since, it grows with a scheme that needs more room.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "engine/MultiLanguageSupport.h"
#include "engine/ShortSchemeDescription.h"
#include "report/SawRuleSheets.h"
#include "search/optimizer/LowerBound.h"

class FittedColumns;
class QAction;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidget;
class QtControlSave;
class SchemePrinter;
class FormatPanelSource;

class SchemeInfoWindow : public QWidget {
  Q_OBJECT

 public:
  // What stands in the use cells of a format the scheme does not use.
  static constexpr const char* kUnusedCell = "---";

  // FormCreate: builds the controls, restores "sif.kvq" and listens for the language. The window
  // stays on top of owner (the main window) and reads the format panels of formats (the main
  // window's); the main window shows it when its "Scheme Info" item is ticked. formats may be
  // null (no rows then); a source that is a QObject is forgotten when it is destroyed.
  explicit SchemeInfoWindow(QWidget* owner = nullptr, const FormatPanelSource* formats = nullptr);
  // FormDestroy: saves "sif.kvq".
  ~SchemeInfoWindow() override;

  // Shows the statistics of scheme under the caption caption_key (a key of the language table, kept
  // so that a language change translates it with the cells at once). The references of scheme must
  // name live panels' models (as the main scheme's and the generator's results do). Callers call it
  // while the window is visible. bound: the proven lower bound of the job scheme belongs to, for
  // the caller that knows one that holds for it; none hides the bound's line.
  void ShowScheme(const char* caption_key, const ShortSchemeDescription& scheme,
                  const std::optional<LowerBound>& bound = std::nullopt);
  // The bound shown with the scheme (none at start).
  const std::optional<LowerBound>& ShownBound() const { return shown_bound_; }
  // The scheme shown last (empty at start).
  const ShortSchemeDescription& ShownScheme() const { return shown_scheme_; }
  // How often ShowScheme ran.
  int ShowCount() const { return show_count_; }
  // The figures above the grids as they read: "Off-cuts: 91%", one item per caption and value pair shown,
  // in their order.
  QStringList FigureTexts() const;
  // The size the content takes: the figures, the grids side by side with every column at its own
  // width and every row shown, the cut list with its sheets' lines whole and up to kMostCutRows
  // rows, the buttons; never below the window's minimum size.
  QSize ContentSize() const;
  // The columns of the grids and of the cut list.
  const FittedColumns& InputColumns() const { return *input_columns_; }
  const FittedColumns& OutputColumns() const { return *output_columns_; }
  const FittedColumns& CutColumns() const { return *cut_columns_; }
  const FittedColumns& OffcutColumns() const { return *offcut_columns_; }

  // The cut list's rows the content size counts at most; more scroll.
  static constexpr int kMostCutRows = 15;

  // The printing object; null disables "Print". Not owned; must outlive its use.
  void SetPrinting(SchemePrinter* printing);

  // "Print": the summary page of the scheme shown, when the print dialog is accepted.
  void onPrint();
  // "Close window": hides the window.
  void onClose();

  // Controls, named by their role. Each figure is a caption ("Off-cuts:") and a value label.
  QWidget* summaryPanel;
  QLabel* sheetCountCaption;  // "Quantity of Sheets:"
  QLabel* sheetCountLabel;  // the number of sheet entries
  QLabel* boardCountCaption;  // "Boards to cut:"
  QLabel* boardCountLabel;  // the sheets cut, every copy of a pattern counted
  QLabel* offcutsCaption;  // "Off-cuts:"
  QLabel* offcutsLabel;  // the off-cuts percentage, or — with the pieces that do not fit
  QLabel* cutCountCaption;  // "Cuts:"
  QLabel* cutCountLabel;  // the number of cuts of the whole scheme
  QLabel* cutLengthCaption;  // "Cut length:"
  QLabel* cutLengthLabel;  // the length of all its cuts
  // "Sheets that break the saw rules:", shown only while some do.
  QLabel* ruleBreakingCaption;
  QLabel* ruleBreakingLabel;  // "2 (1, 3)": how many and which
  QLabel* boundLabel;  // the scheme against the job's lower bound; hidden without one
  QWidget* tablesPanel;
  QSplitter* tablesSplitter;
  QTableWidget* inputTable;  // the input table
  QTableWidget* outputTable;  // the output table
  QWidget* offcutPanel;       // hidden while the job keeps no off-cuts
  QLabel* offcutCaption;      // "Usable off-cuts: 696 X 500 (2); 300 X 92 (2)"
  QTableWidget* offcutTable;  // a row per sheet and off-cut size, then the totals
  QTreeWidget* cutListTree;  // a row per sheet, its cuts below it
  QWidget* buttonsPanel;
  QPushButton* printButton;
  QPushButton* closeButton;

 protected:
  // Opens the window at least as large as its content and keeps it whole on its screen.
  void showEvent(QShowEvent* event) override;

 private:
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(SchemeInfoWindow& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    SchemeInfoWindow& form_;
  };

  // A figure: its caption's key in the language table and its two labels.
  struct Figure {
    const char* caption_key;
    QLabel* caption;
    QLabel* value;
  };

  void BuildControls();
  // Adds a figure named name (its labels are name + "Caption" and name + "Label") to figures_ and
  // to the summary's layout, which holds kFiguresPerRow pairs side by side.
  const Figure& AddFigure(const char* caption_key, const QString& name);
  // Measures the columns of both grids and of the cut list anew.
  void RefitColumns();
  // Grows the window to ContentSize within the screen's free area and gives each grid's pane at
  // least the width its columns need, where the window allows. With narrower_too the width is
  // ContentSize's also where that is less: the texts of another language need less room.
  void FitToContent(bool narrower_too = false);
  // Finds the sheets of the rebuilt scheme that break the job's saw rules and shows their figure.
  void ShowSawRuleSheets(const class Scheme& scheme);
  // Fills cutListTree and the cut figures from the rebuilt scheme; a sheet's line names the saw
  // rules it breaks.
  void ShowCutList(const class Scheme& scheme);
  // Fills the off-cut table from the rebuilt scheme, or hides it when the job keeps no off-cuts.
  void ShowOffcuts(const class Scheme& scheme);
  // Fills the caption, the figures and the tables from shown_scheme_ in the current language.
  void FillFromShownScheme();

  FormLanguage language_{*this};
  std::vector<Figure> figures_;
  // Owned by their views.
  FittedColumns* input_columns_ = nullptr;
  FittedColumns* output_columns_ = nullptr;
  FittedColumns* cut_columns_ = nullptr;
  FittedColumns* offcut_columns_ = nullptr;
  // The rows the cut list shows when every sheet is open, and the width of its widest sheet line.
  int cut_rows_ = 0;
  int sheet_lines_width_ = 0;
  // The size FitToContent gave the window last; another size means the user resized it.
  QSize fitted_size_;
  // The language changed while the window was hidden at its fitted size: it fits its width to the
  // new texts when it opens, narrower too.
  bool refit_on_show_ = false;
  const char* caption_key_ = "Main Scheme info";
  std::unique_ptr<QtControlSave> window_state_;
  ShortSchemeDescription shown_scheme_;
  // The job's saw rules when the scheme was shown, and its sheets that break them.
  SawRules saw_rules_;
  std::vector<SawRuleSheet> rule_sheets_;
  std::optional<LowerBound> shown_bound_;
  const FormatPanelSource* formats_ = nullptr;
  QPointer<QObject> formats_object_;
  bool formats_guarded_ = false;
  SchemePrinter* printing_ = nullptr;
  int show_count_ = 0;
};
