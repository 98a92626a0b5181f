// GeneratorWindow: the scheme generator window. It takes the current formats from the main window's panels,
// runs one search in one of three ways, shows the progress in its status bar and afterwards what
// was found: on the left one FoundSchemePanel per found scheme, on the right the
// sheets (FoundSheetPanel) of the selected one. "Generate Schemes" (generateSchemesButton) builds whole
// schemes from all formats; "Generate Sheets" (generateSheetsButton) fills single sheets of the input format
// chosen in inputFormatBox, gathers them into one scheme, hides the left list and shows the sheets at once.
// "Optimize" (optimizeButton, the first and default command) runs the optimizer (SchemeOptimizer) on
// all formats for the seconds of timeLimitEdit and shows its plans like whole schemes; the off-cuts
// limit does not apply to it, the optimizer keeps the best plans it can build, and stop-if-found
// neither; once it has ended, each of its plans shows how it stands against the job's proven lower
// bound, which the run works out beside the plans. The "Saw" options (sawGroup) show and edit the job's saw rules (the formats source's
// JobSawRules; an edit is sent to the document by SawRulesEdited), which Optimize keeps to; the
// random search ignores them. A random search whose off-cuts limit is below the least the job can
// waste is not started as it is: the window names that least value and offers to raise the limit
// to it, to optimize instead (scheme mode), or to cancel.
//
// While a run goes on, its best results so far (the search's LiveResults) replace the list about once a
// second; panels of results still kept stay, with the selection and the list's scroll place. Until
// the user picks a result the best one is selected. A found scheme replaces the main scheme by a
// double-click, by Enter in the list, by setAsMainSchemeButton under the list or from the context
// menu; from the menu a scheme or sheet is also added to the main scheme, or printed; the
// information window follows the selection.
//
// A run, on the user-interface thread:
// | RunState   | buttons                                   | left by                                 |
// | 0 idle     | all enabled, no search                    | a click on any: start, to 1             |
// | 1 running  | start button reads "Stop", others disabled| a click: to 2 (stop requested) while the |
// |            |                                           | search runs, else the finish            |
// | 2 stopping | all disabled                              | the search's completion: the finish     |
// The search ends by calling back on its own thread; the callback only posts a queued call here,
// which enables the start button and "clicks" it (onGenerateClick), so the finish runs on this thread.
// Each run has a number, and a completion that belongs to no active run (the user's click already
// finished it) is ignored, so a run finishes exactly once and a late completion starts nothing.
// The window polls the search's counters every 200 ms (progressTimer), its published best results at most
// every kLiveInterval, its final results in the finish, and leaves the run's format vectors alone until then;
// destroying the window during a run stops the search and waits for it before the vectors go.
//
// The window's place and size, schemeResultsList's width, resultCountEdit, maxOffcutsEdit and
// useFullQuantityCheck to useUnselectedOutputCheck live in the state file "gsf.kvq"; timeLimitEdit, newer,
// lives in a file of its own, "gof.kvq", so that "gsf.kvq" keeps the layout older versions read.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/SawRules.h"
#include "engine/SchemeGenerationParams.h"
#include "ui/generator/FoundSchemePanel.h"

class FormatPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTimer;
class QtControlSave;
class ResultList;
class SchemePrinter;
class SchemeOptimizer;
class SchemeSearch;
class FormatPanelSource;
class SchemeInfoWindow;
class FoundSheetPanel;

class GeneratorWindow : public QWidget {
  Q_OBJECT

 public:
  // Run states, see the table above.
  static constexpr int kIdle = 0;
  static constexpr int kRunning = 1;
  static constexpr int kStopping = 2;
  // "Number of schemes" accepts 1 to this many results.
  static constexpr std::int32_t kMaxResultQuantity = 15;
  // "Time limit (s)" accepts 1 to this many seconds.
  static constexpr std::int32_t kMaxTimeLimit = 3600;
  // How long an optimizer run lets the job's lower bound work (beside the plans).
  static constexpr std::chrono::milliseconds kLowerBoundTimeCap{2000};
  // The least pause between two refreshes of the list from a running search's best results.
  static constexpr std::chrono::milliseconds kLiveInterval{1000};

  // FormCreate: builds the controls, restores "gsf.kvq" and listens for the language. The window
  // stays on top of parent (the main window), which shows it when its "Scheme Generator" item is
  // ticked.
  explicit GeneratorWindow(QWidget* parent = nullptr);
  // FormDestroy: stops a running search and waits for it, then drops the results and the run's
  // formats and saves "gsf.kvq".
  ~GeneratorWindow() override;

  // ---- Used by the main window ----

  // The format panels the search reads (the main window's); set before every opening, null while
  // the main window closes (then the input box is not refreshed any more). A source renews the
  // input box at once. Not owned; a source that is a QObject is forgotten when it is destroyed.
  void SetFormats(const FormatPanelSource* formats);
  const FormatPanelSource* Formats() const;
  // The information window that follows the selection; may be null. Not owned.
  void SetInformationWindow(SchemeInfoWindow* window) { information_window_ = window; }
  // The printing object; null disables "Print" (printResultAction). Not owned; must outlive its use.
  void SetPrinting(SchemePrinter* printing);
  // Destroys the result panels with their sheets, clears the selection and, with a main window,
  // renews the input box. During a run only the panels go: the search keeps its formats, and
  // the run, now outdated, shows no results when it finishes.
  void ClearResults();
  // Chooses the item of panel in the input box and answers true; chooses the first item (if any)
  // and answers false when panel is not there. A panel of the main window that the box does not
  // list yet is found after renewing the box.
  bool SelectInputPanel(FormatPanel* panel);
  // Rebuilds the input box from the main window's input panels (text: the sheet size), keeping
  // the chosen panel when it is still there.
  void RefreshInputCombo();
  // Shows the formats source's saw rules in the "Saw" options (the defaults without a source);
  // sends no SawRulesEdited. The main window calls it when the document's rules change under it.
  void ShowSawRules();
  // The saw rules as the "Saw" options show them; a minimal waste strip that is no whole number of
  // at least 0 counts as 0 (onMinWasteExit refuses it before anything uses it).
  SawRules ShownSawRules() const;

  // ---- Event handlers ----

  // The three start buttons' click. In state 0 sender (generateSchemesButton, generateSheetsButton or
  // optimizeButton) starts a run in scheme mode, sheet mode or an optimizer run; in states 1 and 2 it acts on the
  // active run whatever the sender: stops it, or finishes it once the search has finished. The
  // main window's "Generate" commands call it too.
  void onGenerateClick(QObject* sender);
  // Writes "Analyzed", "Found" and the off-cuts range into the status bar; during an optimizer
  // run the time taken, "Found", the best plan's off-cuts and its sheets. Nothing without a search.
  void onProgressTimer();
  // Check "Number of schemes" (a whole number 1 to 15) and "Maximal off-cuts(%)" (a real number 0
  // to 100) when the edit loses the focus: a bad text shows a message naming the box, the text
  // and the rule ("Number of schemes: 20 is not between 1 and 15") and takes the focus back; the
  // text stays as typed. Answer whether the text was good.
  bool onResultCountExit();
  bool onMaxOffcutsExit();
  // The same for "Time limit (s)": a whole number 1 to kMaxTimeLimit.
  bool onTimeLimitExit();
  // The same for "Minimal waste strip": a whole number of at least 0. A good text is an edit of the
  // job's saw rules (SawRulesEdited).
  bool onMinWasteExit();
  // Whether edit holds a whole number from lowest to highest; refuses it naming field (a key of the
  // language table) otherwise.
  bool CheckWholeNumberEdit(QLineEdit* edit, const char* field, std::int32_t highest,
                            std::int32_t lowest = 1);
  // Highlights panel, shows its sheets, scrolls it into view and shows it in the information
  // window.
  void SelectScheme(FoundSchemePanel* panel);
  // Scrolls schemeResultsList so that the selected panel is in view.
  void ScrollToSelected();
  // While the information window is visible: shows the selected scheme there ("Generated Scheme
  // info") when one is selected in scheme mode, else lets the main window show its own scheme.
  void ShowSelectedInfo();
  // Keeps schemeOptionsGroup at half the width and re-stacks the result panels, keeping the relative scroll
  // position. Also run after a run and when resultsSplitter moves.
  void FormResize();
  void onResultsSplitterMoved() { FormResize(); }

  // The context menu of the result panels.
  // Records the panel right-clicked (a label or image counts as its panel); a scheme panel is
  // selected at once.
  void PopupContext(QWidget* clicked);
  // "Set as main Scheme" is shown only for a scheme panel.
  void onResultMenuAboutToShow();
  // "Set as main Scheme" (the menu item, setAsMainSchemeButton, a double-click, Enter in the list): the
  // selected scheme as if dropped on the main window's column.
  void onSetAsMainScheme();
  // "Add to main Scheme": the right-clicked scheme or sheet as if dropped at the bottom of the
  // main window's strip of sheets.
  void onAddToMainScheme();
  // "Print": a scheme with its summary page and one page per sheet, a sheet alone (without its
  // count in sheet mode).
  void onPrintResult();

  // ---- State, for the main window and for tests ----

  int RunState() const { return run_state_; }
  // The running or finished search; null when idle or when the run is the optimizer's.
  SchemeSearch* Search() const { return search_.get(); }
  // The running or finished optimizer run; null when idle or when the run is the random search's.
  SchemeOptimizer* Optimizer() const { return optimizer_.get(); }
  const FoundSchemePanels& Results() const { return results_; }
  FoundSchemePanel* SelectedScheme() const { return selected_scheme_; }
  QWidget* PopupObject() const { return popup_object_; }
  bool CloseRequested() const { return close_requested_; }
  // The formats built for the last run; read by the search while it runs, kept until the next
  // start.
  const FormatVector& RunInputFormats() const { return in_formats_; }
  const FormatVector& RunOutputFormats() const { return out_formats_; }
  // The four panels of statusBar, left to right.
  const std::array<QLabel*, 4>& StatusPanels() const { return status_panels_; }

  // Tests only: runs that start from now on seed their generator with seed (none: the time of
  // day), and wait delay between the end of the loop and the completion.
  void SetSeedForTests(std::optional<std::uint32_t> seed) { seed_ = seed; }
  void SetFinishDelayForTests(std::chrono::milliseconds delay) { finish_delay_ = delay; }
  // Tests only: optimizer runs that start from now on use this many workers and end after this
  // many plans (or the time limit), so that a seed gives the same plans; 0 sets no such limit.
  void SetOptimizerWorkForTests(std::int32_t threads, std::int64_t iterations) {
    optimizer_threads_ = threads;
    optimizer_iterations_ = iterations;
  }

 signals:
  // A run has been finished (results shown, buttons back); once per run.
  void RunFinished();
  // "Set as main Scheme": scheme (a FoundSchemePanel) is to replace the main scheme.
  void SetAsMainSchemeRequested(QObject* scheme);
  // "Add to main Scheme": source (a FoundSchemePanel or FoundSheetPanel) is to be appended to the
  // main scheme.
  void AddToMainSchemeRequested(QObject* source);
  // The information window is no longer showing a found scheme; whoever owns the document may
  // show its own scheme there again.
  void InformationWindowReleased();
  // The user changed one of the "Saw" options: rules are to become the job's saw rules.
  void SawRulesEdited(const SawRules& rules);

 public:
  // ---- Controls, named by their role ----
  QGroupBox* generalOptionsGroup;  // "General options"
  QWidget* resultCountRow;
  QLabel* resultCountLabel;
  QLineEdit* resultCountEdit;
  QCheckBox* stopIfFoundCheck;
  QWidget* maxOffcutsRow;
  QLabel* maxOffcutsLabel;
  QLineEdit* maxOffcutsEdit;
  QCheckBox* useFullQuantityCheck;
  QGroupBox* schemeOptionsGroup;  // "Scheme options"
  QCheckBox* postProcessCheck;
  QCheckBox* useUnselectedInputCheck;
  QWidget* timeLimitRow;
  QLabel* timeLimitLabel;  // "Time limit (s)"
  QLineEdit* timeLimitEdit;
  QGroupBox* sawGroup;  // "Saw": the job's saw rules
  QLabel* cutStagesLabel;
  QComboBox* cutStagesBox;  // 2, 3, 4, unlimited
  QCheckBox* trimCutCheck;  // "Trim cut allowed"
  QLabel* firstCutLabel;
  QComboBox* firstCutBox;  // along the length, along the width, either
  QLabel* minWasteLabel;
  QLineEdit* minWasteEdit;  // "Minimal waste strip"
  QPushButton* generateSchemesButton;
  QPushButton* optimizeButton;  // "Optimize"
  QGroupBox* sheetOptionsGroup;  // "Sheet options"
  QLabel* inputFormatLabel;
  QComboBox* inputFormatBox;
  QCheckBox* useUnselectedOutputCheck;
  QPushButton* generateSheetsButton;
  QWidget* resultsPanel;
  QWidget* schemeResultsPane;  // schemeResultsList over setAsMainSchemeButton
  ResultList* schemeResultsList;
  QPushButton* setAsMainSchemeButton;  // "Set as main Scheme"

  QSplitter* resultsSplitter;
  ResultList* sheetResultsList;
  QStatusBar* statusBar;
  QTimer* progressTimer;
  QMenu* resultMenu;
  QAction* setAsMainSchemeAction;
  QAction* addToMainSchemeAction;
  QAction* resultMenuSeparator;  // separator
  QAction* printResultAction;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Makes target ignore the mouse press now on its way to it.
  void SwallowPressOn(QWidget* target);
  class FormLanguage : public LanguageChangeEvent {
   public:
    explicit FormLanguage(GeneratorWindow& form) : form_(form) {}
    void LanguageChanged() override;

   private:
    GeneratorWindow& form_;
  };

  void BuildControls();
  void BuildSawOptions();
  // The item texts of the two "Saw" boxes in the current language.
  void ShowSawItemTexts();
  // Has the found schemes and sheets flag what breaks the rules the "Saw" options show.
  void ShowSawRuleFlags();
  // Sends the rules the "Saw" options show (SawRulesEdited).
  void EmitSawRules();
  // Shows or hides schemeResultsList (hidden in sheet mode), keeping its width for when it comes back.
  void ShowSchemeList(bool visible);
  // Sets the least width of the window so that the option boxes show the current language's texts
  // whole. A window at the width the texts gave it (the design width, or wider where they need it)
  // takes the new texts' width, narrower too; a window the user made wider keeps its width while
  // that is enough.
  void KeepOptionsReadable();
  // The settings of a start, all checked before anything changes.
  struct RunSettings {
    std::int32_t Quantity = 1;
    bool StopIfFound = true;
    long double MinFillRatio = 0;
    // Optimizer runs only.
    std::int32_t TimeLimitSeconds = 10;
  };
  // Reads and checks resultCountEdit, maxOffcutsEdit, for the optimizer timeLimitEdit and, in sheet mode, the chosen input
  // panel; shows the message of the first bad one and answers none.
  std::optional<RunSettings> ReadRunSettings(bool scheme_mode, bool optimize = false);
  // What the readiness check lets a start do.
  enum class StartAnswer { Cancel, Run, Optimize };
  // Checks the job as a run with settings would get it and shows what stops the run (nothing to
  // cut, pieces that fit no sheet, an unreachable limit) in one message. Pieces that fit no sheet
  // are named but do not stop a run that can cut the others. A random search kept only by its
  // off-cuts limit asks instead: raising the limit to the least reachable value (maxOffcutsEdit
  // and settings take it; Run), Optimize (scheme mode only) or Cancel.
  // The panels the run would take but for their select box: a size and a quantity above 0 (the
  // full or the remaining one, as the run counts), unticked, of a kind the run does not take
  // unselected anyway (sheet mode: pieces only).
  std::vector<FormatPanel*> FilledUnselectedPanels(bool scheme_mode) const;
  // Before a run: names those panels and asks whether to select them; Yes ticks them, No leaves
  // them out (the readiness check then says when nothing is left to run).
  void OfferToSelectFilledFormats(bool scheme_mode);
  StartAnswer ExplainReadiness(bool scheme_mode, bool optimize, RunSettings& settings);
  // The options' and the result lists' tooltips in the current language.
  void ShowToolTips();
  void Start(QPushButton* button, bool scheme_mode, const RunSettings& settings);
  // The parameters both kinds of run take from the option boxes.
  SchemeGenerationParams RunParams(const RunSettings& settings) const;
  // The completion callback of the active run: a queued call of SearchCompleted on this thread.
  std::function<void()> CompletionOfRun(std::uint64_t run);
  void StartOptimizer(const RunSettings& settings, std::uint64_t run);
  // Whether the active run's loop has ended (random search or optimizer).
  bool RunLoopEnded() const;
  void TerminateRun();
  // The progress of an optimizer run in the status bar.
  void ShowOptimizerProgress();
  void Finish();
  // Commits pending panel edits, drops the results and builds the run's formats.
  void PrepareRun();
  // Fills inputs and outputs (owned by the caller) with the formats of a run as the check boxes set it.
  void BuildRunFormats(FormatVector& inputs, FormatVector& outputs) const;
  // The format of the chosen input panel, else a default one.
  InFormat ChosenSheetFormat() const;
  void DeleteRunFormats();
  // The search's completion, on this thread: acts only for the active run.
  void SearchCompleted(std::uint64_t run);
  // Whether every reference of description names a panel of the main window.
  bool NamesLivePanels(const ShortPaperDescription& description) const;
  // Shows message and gives the focus back to edit.
  void RefuseEdit(QLineEdit* edit, const QString& message);
  void FormShow();
  void FormActivate();
  // Destroys the result panels (and their sheets) and clears the selection.
  void DropResultPanels();
  // A panel of scheme in schemeResultsList, wired to the window.
  FoundSchemePanel* NewSchemePanel(const ShortSchemeDescription& scheme);
  // Makes the list show schemes in that order (those naming deleted panels left out): panels of
  // schemes already shown are kept, others made, the rest destroyed; the scroll place stays. The
  // selection stays on a kept panel; else, and while the user has chosen none, the first is
  // selected.
  void ShowSchemes(const std::vector<ShortSchemeDescription>& schemes);
  // Sheet mode: one panel holding sheets, selected; kept when it shows the same sheets.
  void ShowSheets(const std::vector<ShortPaperDescription>& sheets);
  // After an optimizer run: each panel of one of its plans shows the plan against the run's lower
  // bound.
  void ShowLowerBound(const SchemeOptimizer& optimizer);
  // Shows the running search's best results when they changed since last shown.
  void ShowLiveResults();
  // Highlights panel (null: none) and shows its sheets, without scrolling the list.
  void Highlight(FoundSchemePanel* panel);
  // Enables setAsMainSchemeButton when a scheme is selected.
  void UpdateSetAsMainButton();
  // Moves the selection by step panels in the list (Up and Down keys); the user's choice.
  void StepSelection(int step);
  // Enables or disables the start buttons other than the active run's.
  void EnableOtherButtons(bool enabled);
  // Chooses panel's item of the input box as it stands, else the first item; answers whether
  // panel's item was found.
  bool ChooseItemOf(FormatPanel* panel);
  // The panel behind the chosen item of the input box; null when none is chosen or it is gone.
  FormatPanel* ChosenInputPanel() const;

  FormLanguage language_{*this};
  const FormatPanelSource* formats_ = nullptr;
  QPointer<QObject> formats_object_;
  bool formats_guarded_ = false;
  QPointer<SchemeInfoWindow> information_window_;
  SchemePrinter* printing_ = nullptr;
  FoundSchemePanels results_;
  FoundSchemePanel* selected_scheme_ = nullptr;
  // The user has picked a result of this run (click or key); until then the best is selected.
  bool user_chose_ = false;
  // The revision of the running search's LiveResults last shown, and the earliest next refresh.
  std::uint64_t shown_revision_ = 0;
  std::chrono::steady_clock::time_point next_live_refresh_;
  FormatVector in_formats_;
  FormatVector out_formats_;
  std::unique_ptr<SchemeSearch> search_;
  std::unique_ptr<SchemeOptimizer> optimizer_;
  // The optimizer run's start and time limit, for its progress.
  std::chrono::steady_clock::time_point optimizer_start_;
  std::int32_t optimizer_limit_seconds_ = 0;
  std::int32_t optimizer_threads_ = 0;
  std::int64_t optimizer_iterations_ = 0;
  int run_state_ = kIdle;
  // The active run's number (0: none) and its start button and mode.
  std::uint64_t active_run_ = 0;
  std::uint64_t last_run_ = 0;
  QPushButton* start_button_ = nullptr;
  bool scheme_mode_ = true;
  QString saved_caption_;
  bool close_requested_ = false;
  // The main window's formats changed during the active run.
  bool run_outdated_ = false;
  bool refusing_edit_ = false;
  // The control whose mouse press took the focus from an edit that refused its text: that press
  // is swallowed, so the click that left the edit does nothing (a start button would otherwise
  // check the edit a second time). Kept until the press has been delivered.
  QPointer<QWidget> refused_press_target_;
  // schemeResultsList's width while it is hidden.
  int list_width_ = 0;
  // The width KeepOptionsReadable gave the window last; the design width before it ran.
  int fitted_width_ = 0;
  std::unique_ptr<QtControlSave> window_state_;
  std::unique_ptr<QtControlSave> optimizer_state_;
  QPointer<QWidget> popup_object_;
  // The panels behind the items of inputFormatBox, in item order.
  std::vector<QPointer<FormatPanel>> input_panels_;
  std::array<QLabel*, 4> status_panels_{};
  std::optional<std::uint32_t> seed_;
  std::optional<std::chrono::milliseconds> finish_delay_;
};
