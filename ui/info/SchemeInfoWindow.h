// SchemeInfoWindow: the scheme information window. It shows the statistics of one scheme: the number of sheet
// entries, the off-cuts percentage and two tables, one row per input format and one per output
// format of the main window, each with an area row. It normally shows the main scheme (the main
// window feeds it when it is activated or its document changes); while the generator window has a
// scheme selected it shows that one. "Print" prints the summary page of the scheme shown.
//
// The rows follow the main window's panels, not the formats stored in the scheme: a panel added
// after the scheme was made shows as unused ("---"), and a piece whose panel was deleted is not
// listed; a labelled piece's row shows its label after the size. Below the grids the cut list:
// one line per sheet of the scheme (its number, the sheet and its cut totals) opening into the
// sheet's cuts in the order they are made (report/CutList.h); the totals of the whole scheme stand
// in the summary. The window's place and size and both grids' column widths live in "sif.kvq".
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "engine/MultiLanguageSupport.h"
#include "engine/ShortSchemeDescription.h"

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
  // while the window is visible.
  void ShowScheme(const char* caption_key, const ShortSchemeDescription& scheme);
  // The scheme shown last (empty at start).
  const ShortSchemeDescription& ShownScheme() const { return shown_scheme_; }
  // How often ShowScheme ran.
  int ShowCount() const { return show_count_; }

  // The printing object; null disables "Print". Not owned; must outlive its use.
  void SetPrinting(SchemePrinter* printing);

  // "Print": the summary page of the scheme shown, when the print dialog is accepted.
  void onPrint();
  // "Close window": hides the window.
  void onClose();

  // Controls, named by their role.
  QWidget* summaryPanel;
  QLabel* sheetCountCaption;  // "Quantity of Sheets"
  QLabel* sheetCountLabel;  // the number of sheet entries
  QLabel* offcutsCaption;  // "Off-cuts"
  QLabel* offcutsLabel;  // the off-cuts percentage
  QLabel* cutTotalsLabel;  // "Cuts: N, cut length: L" of the whole scheme
  QWidget* tablesPanel;
  QSplitter* tablesSplitter;
  QTableWidget* inputTable;  // the input table
  QTableWidget* outputTable;  // the output table
  QTreeWidget* cutListTree;  // a row per sheet, its cuts below it
  QWidget* buttonsPanel;
  QPushButton* printButton;
  QPushButton* closeButton;

 protected:
  // Keeps the window whole on its screen.
  void showEvent(QShowEvent* event) override;

 private:
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(SchemeInfoWindow& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    SchemeInfoWindow& form_;
  };

  void BuildControls();
  // Fills cutListTree and cutTotalsLabel from the rebuilt scheme.
  void ShowCutList(const class Scheme& scheme);
  // Fills the caption, the figures and the tables from shown_scheme_ in the current language.
  void FillFromShownScheme();

  FormLanguage language_{*this};
  const char* caption_key_ = "Main Scheme info";
  std::unique_ptr<QtControlSave> window_state_;
  ShortSchemeDescription shown_scheme_;
  const FormatPanelSource* formats_ = nullptr;
  QPointer<QObject> formats_object_;
  bool formats_guarded_ = false;
  SchemePrinter* printing_ = nullptr;
  int show_count_ = 0;
};
