/*
 * Builds the main window and runs the document it holds: stock and piece panels, width of cut,
 * smallest off-cut to keep, saw rules and main scheme. An edit in a panel or in the width box
 * reaches FormRelation, which names the undo step and calls SetModified; that schedules the step,
 * renews the caption and refreshes the information window. Changes to a list's panels end in
 * LayoutFormatList, which restacks it and renews the "Select all" box and the tab order. The flags
 * destroying_, restoring_ and grouping_changes_ hold back reactions to changes that are not single
 * user edits.
 */
#include "ui/main/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QShortcut>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <utility>

#include "document/OwnedFormatVector.h"
#include "document/UndoSteps.h"
#include "report/LowerBoundText.h"
#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/Dialogs.h"
#include "ui/common/DocumentUndoKeys.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/Mnemonics.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/formats/FormatList.h"
#include "ui/library/LibraryDragSource.h"
#include "ui/common/QtControlSave.h"
#include "ui/sheet/SheetQuantityPane.h"
#include "ui/common/SchemePrinter.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/main/JobBoundCache.h"
#include "ui/about/AboutBox.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/library/LibraryWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/common/TranslatedText.h"
#include "ui/help/ManualWindow.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// The window's size at design time and the least it may be made.
constexpr int kDesignWidth = 874;
constexpr int kDesignHeight = 628;
// Widths of the formats column and the main-scheme strip on a larger first window.
constexpr int kFirstFormatsWidth = 300;
constexpr int kFirstStripWidth = 200;

// The item starts without a text; ApplyLanguage gives it one, and gives it again at each change of
// language. A new item therefore needs a line there too, or it shows up blank.
QAction* NewItem(QMenu* menu, const char* name, const QKeySequence& shortcut = QKeySequence()) {
  auto* item = menu->addAction(QString());
  item->setObjectName(name);
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  return item;
}

QMenu* NewMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  return menu;
}

QLabel* NewLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// A scroll box of the main-scheme column: tooltip-yellow, no horizontal scroll bar.
QScrollArea* NewSheetBox(QWidget* parent, const char* name) {
  auto* box = new QScrollArea(parent);
  box->setObjectName(name);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setBackgroundRole(QPalette::ToolTipBase);
  box->setAutoFillBackground(true);
  box->viewport()->setBackgroundRole(QPalette::ToolTipBase);
  box->viewport()->setAutoFillBackground(true);
  // The sheets are worked with the mouse; a focused box would show nothing and take keys.
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

// The suffix of Qt's own translation files for a language of our table, empty for English.
QString SystemTranslationSuffix(const QString& language) {
  if (language == QLatin1String("Ukrainian")) return QStringLiteral("uk");
  if (language == QLatin1String("Russian")) return QStringLiteral("ru");
  return QString();
}

// Keeps a Windows item's tick equal to whether its window is shown.
class WindowTickFollower : public QObject {
 public:
  // The follower is a child of the window it watches and goes with it. The item belongs to the
  // main window's menus and may go earlier, so it is held by a QPointer that turns null then.
  WindowTickFollower(QAction* item, QWidget* window) : QObject(window), item_(item) {}

 protected:
  // Answers false on every path, so the watched window still gets its events; the filter only
  // looks on.
  bool eventFilter(QObject*, QEvent* event) override {
    if (item_ == nullptr) return false;
    if (event->type() == QEvent::Show) item_->setChecked(true);
    // A close that goes through hides the window; one the window refuses (a running search)
    // leaves it shown and ticked.
    if (event->type() == QEvent::Hide) item_->setChecked(false);
    return false;
  }

 private:
  QPointer<QAction> item_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Relations

void MainWindow::FormRelation::Notify(int code) {
  // Panels deleted by the window's destructor still notify; nothing of the window may be touched
  // from here by then.
  if (form_->destroying_) return;
  // The step gets its name before SetModified schedules it further down.
  form_->NameStep(form_->StepOfNotification(code));
  // The lists' hints stay until a panel holds a size.
  if (code == kValueCommitted) {
    for (FormatList* list : {form_->inputList, form_->outputList}) list->RefreshEmptyHint();
  }
  // The generator's results are cleared when a value is committed or a panel goes away. Other
  // codes, such as a changed selection, leave them standing.
  if ((code == kValueCommitted || code == kSourceDestroyed) && form_->generator_window_ != nullptr) {
    form_->generator_window_->ClearResults();
  }
  // A command made of many panel changes (an import) reports itself once, when it is done.
  if (form_->grouping_changes_) return;
  form_->SetModified(true);
  SetCurrentCutWidth(form_->split_width_->Value());
}

MainWindow::SelectionRelation::SelectionRelation(FormatPanels& list, QCheckBox* box)
    : list_(list), box_(box) {
  // QCheckBox emits clicked for a click but not for setCheckState, so the ticks set in Notify do
  // not come back as commands to select or clear the whole list.
  QObject::connect(box_, &QCheckBox::clicked, box_, [this] { CheckBoxClick(); });
}

// Sets the box from the panels: all selected gives a tick, none gives an empty box, a mixture
// gives the partial state. With three panels of which one is off, both flags become true and the
// box is partial. An empty list leaves both flags false and so unticks the box. While
// CheckBoxClick sets the panels one by one, applying_ keeps the box from passing through the
// partial state.
void MainWindow::SelectionRelation::Notify(int code) {
  if (code != kSelectionChanged || applying_) return;
  bool some_on = false;
  bool some_off = false;
  for (const FormatPanel* panel : list_) (panel->Selected() ? some_on : some_off) = true;
  reflecting_ = true;
  if (some_on && some_off) {
    box_->setCheckState(Qt::PartiallyChecked);
  } else {
    box_->setCheckState(some_on ? Qt::Checked : Qt::Unchecked);
  }
  reflecting_ = false;
}

void MainWindow::SelectionRelation::CheckBoxClick() {
  if (reflecting_) return;
  applying_ = true;
  // A three-state box steps from empty to partial to ticked with each click. A click on an empty
  // box thus arrives here as partial and is turned into a tick, so one click selects all. From
  // partial the click already gives a tick, and from ticked it gives an empty box, which clears
  // the whole list.
  if (box_->checkState() == Qt::PartiallyChecked) {
    reflecting_ = true;
    box_->setCheckState(Qt::Checked);
    reflecting_ = false;
  }
  const bool ticked = box_->checkState() == Qt::Checked;
  // A copy: a panel's observers may change the list while it is being set.
  const FormatPanels panels = list_;
  for (FormatPanel* panel : panels) panel->SetSelected(ticked);
  applying_ = false;
}

// ---------------------------------------------------------------------------------------------
// Start-up and layout

MainWindow::MainWindow(const QString& command_line, QWidget* parent) : QMainWindow(parent) {
  // The order of the steps below matters. The layout comes first because the focus sink needs
  // mainSchemeColumn; the menus come before DocumentUndoKeys, which takes the undo and redo items,
  // and before the language is applied, which writes into all these controls.
  setObjectName("MainWindow");
  resize(kDesignWidth, kDesignHeight);
  setMinimumSize(500, 300);
  job_bound_ = new JobBoundCache(this);
  // A bound that arrives later refreshes the information window, which asks for the bound again
  // and this time gets it from the cache.
  connect(job_bound_, &JobBoundCache::Ready, this, &MainWindow::RefreshInformationWindow);
  BuildLayout();
  BuildMenus();
  // Ctrl+Z and its kin reach Edit's commands from a text box with no typing of its own.
  new DocumentUndoKeys(this, undoAction, redoAction);

  // Files dragged from the desktop or a file manager.
  setAcceptDrops(true);
  // The focus sink lives in the main-scheme column, out of sight.
  FocusSinkEdit = new FocusSinkLineEdit(mainSchemeColumn);
  // No printing object exists yet: both Print commands stay disabled.
  printSchemeAction->setEnabled(false);
  printSheetAction->setEnabled(false);
  // The place for a first start is set before the stored state is loaded, so a stored place
  // replaces it.
  PlaceForFirstStart();
  LoadWindowState();
  // A stored place may be from another screen arrangement.
  KeepOnScreen(*this);
  // LoadWindowState has put the language name into the focus sink by now. The language items must
  // exist before ApplyLanguage, because it ticks the one in use.
  BuildLanguageMenu();
  ApplyLanguage(FocusSinkEdit->text());

  // Connected before the "Select all" relations, so that the step is named before they set the
  // panels.
  for (QCheckBox* box : {selectAllInputCheck, selectAllOutputCheck}) {
    connect(box, &QCheckBox::clicked, this, [this] { NameStep(kStepSelectAllRows); });
  }
  // Which control an edit that is being committed belongs to: the focus moves on only after the
  // control has been told, so the control recorded last is the one.
  focus_tracking_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focused_control_ = now; });
  // Both relations must exist before the first panel is made, since CreateFormatPanel attaches
  // them to each new panel.
  input_selection_ = std::make_unique<SelectionRelation>(input_panels_, selectAllInputCheck);
  output_selection_ = std::make_unique<SelectionRelation>(output_panels_, selectAllOutputCheck);
  split_width_ = std::make_unique<CutWidthBox>(cutWidthBox);
  split_width_->AddRelation(&form_relation_);
  SetCurrentCutWidth(split_width_->Value());
  BuildMainSchemeColumn();
  recent_files_ = RecentFiles::Read(ConfigFilePath(kRecentFilesFileName, false));
  RebuildRecentFilesMenu();

  // Starts with a blank document, even when a file is named on the command line; the file is read
  // afterwards and finds a complete window with lists, relations and menus in place.
  onCreate();

  if (!command_line.isEmpty()) {
    QString file_name = command_line;
    // A quoted argument loses its first and last character: "my job" with its quotes has 8
    // characters, and mid(1, 6) leaves my job.
    if (file_name.startsWith(u'"')) file_name = file_name.mid(1, file_name.size() - 2);
    ReadSchemeFile(file_name);
  }
}

MainWindow::~MainWindow() {
  // The panels outlive this object's members otherwise (Qt deletes child widgets last); they
  // must go while the relations they notify still exist, and quietly.
  destroying_ = true;
  // The focus moves while Qt deletes the controls, after this window's members are gone.
  disconnect(focus_tracking_);
  // The column's event handling goes first (its controls still have events while Qt deletes them,
  // after this window's own members are gone); then the sheets, which give back what they took
  // while the panels are still there.
  TearDownMainSchemeColumn();
  main_scheme_.clear();
  selected_sheet_ = nullptr;
  for (FormatPanels* list : {&output_panels_, &input_panels_}) {
    while (!list->empty()) {
      FormatPanel* panel = list->back();
      // The panel leaves the list before it is deleted, so whatever its notifications set off
      // finds only live panels in the list.
      list->pop_back();
      delete panel;
    }
  }
  if (split_width_ != nullptr) split_width_->RemoveRelation(&form_relation_);
}

// Nests the splitters: formatsSplitter holds the lists on the left and sheetSplitter on the right,
// which in turn holds the main-scheme column and the sheet view. The controls get their object
// names here and their texts in ApplyLanguage.
void MainWindow::BuildLayout() {
  formatsSplitter = new QSplitter(Qt::Horizontal, this);
  formatsSplitter->setObjectName("formatsSplitter");
  formatsSplitter->setChildrenCollapsible(false);
  setCentralWidget(formatsSplitter);

  // formatsColumn: the format lists.
  formatsColumn = new QWidget(formatsSplitter);
  formatsColumn->setObjectName("formatsColumn");
  formatsColumn->setMinimumWidth(150);
  auto* formats_layout = new QVBoxLayout(formatsColumn);
  formats_layout->setContentsMargins(4, 4, 4, 4);
  formats_layout->setSpacing(0);
  formatListsSplitter = new QSplitter(Qt::Vertical, formatsColumn);
  formatListsSplitter->setObjectName("formatListsSplitter");
  formatListsSplitter->setChildrenCollapsible(false);
  formats_layout->addWidget(formatListsSplitter);

  auto* input_part = new QWidget(formatListsSplitter);
  auto* input_layout = new QVBoxLayout(input_part);
  input_layout->setContentsMargins(0, 0, 0, 0);
  input_layout->setSpacing(0);
  inputHeader = new QWidget(input_part);
  inputHeader->setObjectName("inputHeader");
  inputHeader->setFixedHeight(86);
  auto* input_header_layout = new QGridLayout(inputHeader);
  input_header_layout->setContentsMargins(2, 2, 2, 2);
  cutWidthLabel = NewLabel(inputHeader, "cutWidthLabel");
  cutWidthBox = new QComboBox(inputHeader);
  cutWidthBox->setObjectName("cutWidthBox");
  cutWidthBox->setEditable(true);
  cutWidthBox->setInsertPolicy(QComboBox::NoInsert);
  // Offers 0 to 5 as ready choices. Other widths can be typed, and NoInsert keeps them from being
  // added to the choices.
  for (int width = 0; width <= 5; ++width) cutWidthBox->addItem(QString::number(width));
  cutWidthBox->setCurrentText(QStringLiteral("0"));
  // The job's off-cut setting: two boxes "W x H" on the row below the width of cut.
  keepOffcutsLabel = NewLabel(inputHeader, "keepOffcutsLabel");
  auto* offcut_sizes = new QWidget(inputHeader);
  auto* offcut_layout = new QHBoxLayout(offcut_sizes);
  offcut_layout->setContentsMargins(0, 0, 0, 0);
  offcutWidthBox = new QSpinBox(offcut_sizes);
  offcutHeightBox = new QSpinBox(offcut_sizes);
  offcutWidthBox->setObjectName("offcutWidthBox");
  offcutHeightBox->setObjectName("offcutHeightBox");
  auto* cross = new QLabel(QStringLiteral("X"), offcut_sizes);
  offcut_layout->addWidget(offcutWidthBox, 1);
  offcut_layout->addWidget(cross);
  offcut_layout->addWidget(offcutHeightBox, 1);
  for (QSpinBox* box : {offcutWidthBox, offcutHeightBox}) {
    box->setRange(0, std::numeric_limits<std::int32_t>::max());
    // Plain boxes like the panels' sizes: the arrows would take the room the caption needs in
    // languages with longer words.
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Room for a five-digit size; the box would otherwise ask for the width of its largest value.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("88888")) + 12);
    // One step when the edit is done, not one per key.
    box->setKeyboardTracking(false);
    connect(box, &QSpinBox::valueChanged, this, [this] {
      // Values put in while a state is restored or the window goes down are not edits; without
      // this test they would schedule an undo step and mark the document as changed.
      if (restoring_ || destroying_) return;
      NameStep(kStepChangeSize);
      SetModified(true);
    });
  }
  inputFormatsLabel = NewLabel(inputHeader, "inputFormatsLabel");
  selectAllInputCheck = new QCheckBox(inputHeader);
  selectAllInputCheck->setObjectName("selectAllInputCheck");
  // The third state shows a mixed selection; SelectionRelation never lets a click end in it.
  selectAllInputCheck->setTristate(true);
  input_header_layout->addWidget(cutWidthLabel, 0, 0);
  input_header_layout->addWidget(cutWidthBox, 0, 1);
  input_header_layout->addWidget(keepOffcutsLabel, 1, 0);
  input_header_layout->addWidget(offcut_sizes, 1, 1);
  input_header_layout->addWidget(inputFormatsLabel, 2, 0);
  input_header_layout->addWidget(selectAllInputCheck, 2, 1);
  input_header_layout->setColumnStretch(1, 1);
  input_layout->addWidget(inputHeader);
  inputList = new FormatList("inputList", input_part);
  inputList->setMinimumHeight(100);
  input_layout->addWidget(inputList);

  auto* output_part = new QWidget(formatListsSplitter);
  auto* output_layout = new QVBoxLayout(output_part);
  output_layout->setContentsMargins(0, 0, 0, 0);
  output_layout->setSpacing(0);
  outputHeader = new QWidget(output_part);
  outputHeader->setObjectName("outputHeader");
  outputHeader->setFixedHeight(38);
  auto* output_header_layout = new QGridLayout(outputHeader);
  output_header_layout->setContentsMargins(2, 2, 2, 2);
  outputFormatsLabel = NewLabel(outputHeader, "outputFormatsLabel");
  selectAllOutputCheck = new QCheckBox(outputHeader);
  selectAllOutputCheck->setObjectName("selectAllOutputCheck");
  selectAllOutputCheck->setTristate(true);
  output_header_layout->addWidget(outputFormatsLabel, 0, 0);
  output_header_layout->addWidget(selectAllOutputCheck, 0, 1);
  output_header_layout->setColumnStretch(1, 1);
  output_layout->addWidget(outputHeader);
  outputList = new FormatList("outputList", output_part);
  outputList->setMinimumHeight(100);
  output_layout->addWidget(outputList);
  // The upper part gets 86 + 201 = 287, the fixed header and the list below it, and the lower part
  // gets 628 - 287 = 341.
  formatListsSplitter->setSizes({86 + 201, kDesignHeight - 86 - 201});
  // Only the part with index 1 has a stretch factor, so when the window grows the list of pieces
  // takes the added height. The two splitters further down give added width to their right-hand
  // part in the same way.
  formatListsSplitter->setStretchFactor(1, 1);

  sheetSplitter = new QSplitter(Qt::Horizontal, formatsSplitter);
  sheetSplitter->setObjectName("sheetSplitter");
  sheetSplitter->setChildrenCollapsible(false);

  // mainSchemeColumn: the main-scheme column.
  mainSchemeColumn = new QWidget(sheetSplitter);
  mainSchemeColumn->setObjectName("mainSchemeColumn");
  mainSchemeColumn->setMinimumWidth(100);
  auto* main_scheme_layout = new QVBoxLayout(mainSchemeColumn);
  main_scheme_layout->setContentsMargins(4, 4, 4, 4);
  mainSchemeLabel = NewLabel(mainSchemeColumn, "mainSchemeLabel");
  offcutsLabel = NewLabel(mainSchemeColumn, "offcutsLabel");
  // The column may be narrow: the counts break at a blank rather than widen it.
  offcutsLabel->setWordWrap(true);
  sheetStrip = NewSheetBox(mainSchemeColumn, "sheetStrip");
  main_scheme_layout->addWidget(mainSchemeLabel);
  main_scheme_layout->addWidget(offcutsLabel);
  main_scheme_layout->addSpacing(16);
  main_scheme_layout->addWidget(sheetStrip, 1);

  // sheetColumn: the quantity pane and the sheet view.
  sheetColumn = new QWidget(sheetSplitter);
  sheetColumn->setObjectName("sheetColumn");
  sheetColumn->setMinimumWidth(200);
  auto* sheet_layout = new QGridLayout(sheetColumn);
  sheet_layout->setContentsMargins(4, 4, 4, 4);
  sheetInfoLabel = NewLabel(sheetColumn, "sheetInfoLabel");
  quantityLabel = NewLabel(sheetColumn, "quantityLabel");
  quantityEdit = new QLineEdit(QStringLiteral("0"), sheetColumn);
  quantityEdit->setObjectName("quantityEdit");
  quantityEdit->setMaximumWidth(60);
  quantitySlider = new QSlider(Qt::Horizontal, sheetColumn);
  quantitySlider->setObjectName("quantitySlider");
  quantitySlider->setTickPosition(QSlider::TicksBelow);
  sheetView = NewSheetBox(sheetColumn, "sheetView");
  // NewSheetBox turns the horizontal bar off, which suits the narrow strip; a sheet in the large
  // view may be wider than the view and needs the bar.
  sheetView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sheet_layout->addWidget(sheetInfoLabel, 0, 0, 1, 3);
  sheet_layout->addWidget(quantityLabel, 1, 0);
  sheet_layout->addWidget(quantityEdit, 1, 1);
  sheet_layout->addWidget(quantitySlider, 1, 2);
  sheet_layout->addWidget(sheetView, 2, 0, 1, 3);
  sheet_layout->setColumnStretch(2, 1);
  sheet_layout->setRowStretch(2, 1);

  formatsSplitter->setSizes({290, kDesignWidth - 290});
  // Of the design width of 874, 290 goes to the formats, 182 to the strip and the remaining 402 to
  // the sheet view.
  sheetSplitter->setSizes({182, kDesignWidth - 290 - 182});
  formatsSplitter->setStretchFactor(1, 1);
  sheetSplitter->setStretchFactor(1, 1);

  // The status bar tells what an edit did beyond what it was asked to (pieces taken off a sheet).
  statusBar()->setObjectName("statusBar");
  BuildFormatLists();
}

// The two list boxes know nothing of the document. They call back through these hooks, and the
// window decides what may be dropped, where it goes and which menu opens.
void MainWindow::BuildFormatLists() {
  for (FormatList* box : {inputList, outputList}) {
    box->CanDrop = [this](QObject* source, QObject* target) { return FormatListDragOver(source, target); };
    box->Dropped = [this](QObject* target, QObject* source) { FormatListDragDrop(target, source); };
    box->ContextMenuRequested = [this, box](const QPoint& position) {
      const bool accepted = MoveFocusToSink();
      // The owner must be set before the menu pops up, because onFormatMenuAboutToShow reads it to
      // choose the visible items and the commands read it to find their row. The menu stays closed
      // when MoveFocusToSink answers false.
      PopupOwner = box;
      if (accepted) formatMenu->popup(position);
    };
  }
}

// Creates each menu item without a text, gives it its keys and connects it to its command. The
// members filled in here are used by ApplyLanguage, SetPrinting and the undo keys, so this runs
// once, before any of them.
void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();

  fileMenu = NewMenu(bar, "fileMenu");
  createAction = NewItem(fileMenu, "createAction", QKeySequence(Qt::CTRL | Qt::Key_N));
  openAction = NewItem(fileMenu, "openAction", QKeySequence(Qt::CTRL | Qt::Key_O));
  openExampleAction = NewItem(fileMenu, "openExampleAction");
  saveAction = NewItem(fileMenu, "saveAction", QKeySequence(Qt::CTRL | Qt::Key_S));
  saveAsAction = NewItem(fileMenu, "saveAsAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  fileMenu->addSeparator();
  saveExcessesAction = NewItem(fileMenu, "saveExcessesAction");
  fileMenu->addSeparator();
  importPiecesAction = NewItem(fileMenu, "importPiecesAction");
  importStockAction = NewItem(fileMenu, "importStockAction");
  exportPiecesAction = NewItem(fileMenu, "exportPiecesAction");
  exportStockAction = NewItem(fileMenu, "exportStockAction");
  fileMenu->addSeparator();
  recentFilesMenu = NewMenu(fileMenu, "recentFilesMenu");
  fileMenu->addMenu(recentFilesMenu);
  fileMenu->addSeparator();
  exitAction = NewItem(fileMenu, "exitAction", QKeySequence(Qt::ALT | Qt::Key_X));
  bar->addMenu(fileMenu);

  editMenu = NewMenu(bar, "editMenu");
  undoAction = NewItem(editMenu, "undoAction", QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction = NewItem(editMenu, "redoAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // setShortcuts replaces the key given two lines up, so Ctrl+Shift+Z has to be listed again
  // beside Ctrl+Y.
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  bar->addMenu(editMenu);

  schemeMenu = NewMenu(bar, "schemeMenu");
  showInfoAction = NewItem(schemeMenu, "showInfoAction", QKeySequence(Qt::CTRL | Qt::Key_I));
  schemeMenu->addSeparator();
  optimizeAction = NewItem(schemeMenu, "optimizeAction", QKeySequence(Qt::Key_F9));
  generateAction = NewItem(schemeMenu, "generateAction", QKeySequence(Qt::CTRL | Qt::Key_G));
  schemeMenu->addSeparator();
  clearSchemeAction = NewItem(schemeMenu, "clearSchemeAction", QKeySequence(Qt::CTRL | Qt::Key_E));
  schemeMenu->addSeparator();
  printSchemeAction = NewItem(schemeMenu, "printSchemeAction", QKeySequence(Qt::CTRL | Qt::Key_P));
  printLabelsAction = NewItem(schemeMenu, "printLabelsAction");
  bar->addMenu(schemeMenu);

  optionsMenu = NewMenu(bar, "optionsMenu");
  languageMenu = NewMenu(optionsMenu, "languageMenu");
  optionsMenu->addMenu(languageMenu);
  bar->addMenu(optionsMenu);

  windowsMenu = NewMenu(bar, "windowsMenu");
  generatorWindowAction = NewItem(windowsMenu, "generatorWindowAction");
  libraryWindowAction = NewItem(windowsMenu, "libraryWindowAction");
  infoWindowAction = NewItem(windowsMenu, "infoWindowAction");
  // A click on a checkable item turns its tick before triggered is emitted, so ToggleWindow reads
  // the wanted state from the tick.
  for (QAction* item : {generatorWindowAction, libraryWindowAction, infoWindowAction}) item->setCheckable(true);
  bar->addMenu(windowsMenu);

  helpMenu = NewMenu(bar, "helpMenu");
  manualAction = NewItem(helpMenu, "manualAction", QKeySequence(Qt::Key_F1));
  helpMenu->addSeparator();
  aboutAction = NewItem(helpMenu, "aboutAction");
  bar->addMenu(helpMenu);

  connect(createAction, &QAction::triggered, this, &MainWindow::onCreate);
  connect(openAction, &QAction::triggered, this, &MainWindow::onOpen);
  connect(openExampleAction, &QAction::triggered, this, &MainWindow::onOpenExample);
  connect(saveAction, &QAction::triggered, this, &MainWindow::onSave);
  connect(saveAsAction, &QAction::triggered, this, &MainWindow::onSaveAs);
  connect(saveExcessesAction, &QAction::triggered, this, &MainWindow::onSaveExcesses);
  connect(exitAction, &QAction::triggered, this, &MainWindow::onExit);
  connect(undoAction, &QAction::triggered, this, &MainWindow::onUndo);
  connect(redoAction, &QAction::triggered, this, &MainWindow::onRedo);
  connect(showInfoAction, &QAction::triggered, this, &MainWindow::onShowInfo);
  connect(optimizeAction, &QAction::triggered, this, &MainWindow::onOptimize);
  connect(generateAction, &QAction::triggered, this, &MainWindow::onGenerate);
  connect(clearSchemeAction, &QAction::triggered, this, &MainWindow::onClearScheme);
  connect(printSchemeAction, &QAction::triggered, this, &MainWindow::onPrintScheme);
  connect(printLabelsAction, &QAction::triggered, this, &MainWindow::onPrintLabels);
  // triggered comes from the user's choice and not from setChecked. WindowTickFollower can
  // therefore set these ticks without showing or hiding a window a second time.
  connect(generatorWindowAction, &QAction::triggered, this, &MainWindow::onGeneratorWindow);
  connect(libraryWindowAction, &QAction::triggered, this, &MainWindow::onLibraryWindow);
  connect(infoWindowAction, &QAction::triggered, this, &MainWindow::onInfoWindow);
  connect(manualAction, &QAction::triggered, this, &MainWindow::onManual);
  connect(importPiecesAction, &QAction::triggered, this, &MainWindow::onImportPieces);
  connect(importStockAction, &QAction::triggered, this, &MainWindow::onImportStock);
  connect(exportPiecesAction, &QAction::triggered, this, &MainWindow::onExportPieces);
  connect(exportStockAction, &QAction::triggered, this, &MainWindow::onExportStock);
  connect(aboutAction, &QAction::triggered, this, &MainWindow::onAbout);

  // The format lists' menu.
  formatMenu = NewMenu(this, "formatMenu");
  insertBeforeAction = NewItem(formatMenu, "insertBeforeAction");
  insertAfterAction = NewItem(formatMenu, "insertAfterAction");
  addFormatAction = NewItem(formatMenu, "addFormatAction");
  formatMenu->addSeparator();
  deleteFormatAction = NewItem(formatMenu, "deleteFormatAction");
  formatMenu->addSeparator();
  generateSheetsAction = NewItem(formatMenu, "generateSheetsAction");
  formatMenu->addSeparator();
  addToLibraryAction = NewItem(formatMenu, "addToLibraryAction");
  for (QAction* item : {insertBeforeAction, insertAfterAction, addFormatAction}) {
    // One handler serves all three items; the item is passed along so that onInsertFormat can tell
    // "after" from the others.
    connect(item, &QAction::triggered, this, [this, item] { onInsertFormat(item); });
  }
  connect(deleteFormatAction, &QAction::triggered, this, &MainWindow::onDeleteFormat);
  connect(generateSheetsAction, &QAction::triggered, this, &MainWindow::onGenerateSheets);
  connect(addToLibraryAction, &QAction::triggered, this, &MainWindow::onAddToLibrary);
  connect(formatMenu, &QMenu::aboutToShow, this, &MainWindow::onFormatMenuAboutToShow);

  // The sheet menu; its commands belong to the main-scheme column.
  sheetMenu = NewMenu(this, "sheetMenu");
  deleteSheetAction = NewItem(sheetMenu, "deleteSheetAction");
  sheetMenu->addSeparator()->setObjectName("sheetMenuSeparator1");
  printSheetAction = NewItem(sheetMenu, "printSheetAction");
  sheetMenu->addSeparator()->setObjectName("sheetMenuSeparator2");
  quantityByMinAction = NewItem(sheetMenu, "quantityByMinAction");
  quantityByNormAction = NewItem(sheetMenu, "quantityByNormAction");
  quantityByMaxAction = NewItem(sheetMenu, "quantityByMaxAction");

  // The bar's menus get theirs with their titles, in ApplyLanguage.
  KeepMnemonics(formatMenu);
  KeepMnemonics(sheetMenu);
  // F10 opens the menu bar, as in other desktop programs.
  auto* menu_key = new QShortcut(QKeySequence(Qt::Key_F10), this);
  // Setting the File item active gives the arrow keys a place to start from, in addition to the
  // focus.
  connect(menu_key, &QShortcut::activated, this, [this] {
    menuBar()->setFocus(Qt::ShortcutFocusReason);
    menuBar()->setActiveAction(fileMenu->menuAction());
  });
  BuildFormatListKeys();
}

void MainWindow::BuildLanguageMenu() {
  // Items are appended in the order of the language table, so language_items_[i] stands for
  // LanguageName(i). ApplyLanguage and onLanguageItem index both with the same number; sorting or
  // skipping entries here would tick and apply the wrong language.
  language_group_ = new QActionGroup(this);
  language_group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  for (int index = 0; index < Languages().LanguageCount(); ++index) {
    const QString name = QString::fromStdString(Languages().LanguageName(index));
    QAction* item = languageMenu->addAction(name);
    item->setObjectName(QStringLiteral("LanguageItem%1").arg(index));
    item->setCheckable(true);
    // The name from the table is kept as data because the item's text is translated later and can
    // no longer be compared with it.
    item->setData(name);
    language_group_->addAction(item);
    connect(item, &QAction::triggered, this, [this, index] { onLanguageItem(index); });
    language_items_.push_back(item);
  }
}

void MainWindow::PlaceForFirstStart() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect place = CentredShareOf(screen->availableGeometry(), kFirstStartScreenShare);
  // A share of the screen that is not larger than 874 by 628 in both directions is not used; the
  // window then keeps its design size and the splitter sizes from BuildLayout.
  if (place.width() <= kDesignWidth || place.height() <= kDesignHeight) return;
  setGeometry(place);
  // The splitters share out by the weights of their sizes: the formats and the main-scheme strip
  // keep about their design widths, the sheet view takes the rest of the larger window.
  const int formats = std::max(kFirstFormatsWidth, place.width() / 4);
  // For a place of 1600 by 900 the formats get max(300, 1600 / 4) = 400 and the rest 1200; of that
  // the strip gets 200 and the sheet view 1000. At a width of 1000 a quarter would be 250, so the
  // minimum of 300 applies.
  formatsSplitter->setSizes({formats, place.width() - formats});
  sheetSplitter->setSizes({kFirstStripWidth, place.width() - formats - kFirstStripWidth});
  // The upper list part gets 61 + 201 = 262; at a height of 900 the lower one gets the other 638.
  formatListsSplitter->setSizes({61 + 201, place.height() - 61 - 201});
}

void MainWindow::LoadWindowState() {
  // Restores the window's and the panes' places and sizes, the ticks of the three Windows items
  // and the text of the focus sink, which is the language.
  window_state_ = CreateMainWindowState(*this);
  window_state_->LoadState();
}

void MainWindow::SaveWindowState() {
  // The state object is dropped after saving, so a second close event finds null and does not save
  // again.
  if (window_state_ == nullptr) return;
  window_state_->SaveState();
  window_state_.reset();
}

// ---------------------------------------------------------------------------------------------
// Language

void MainWindow::ApplyLanguage(const QString& name) {
  // The focus sink's text is where the language is kept between runs: SaveWindowState stores it
  // and LoadWindowState brings it back. It has to follow each change of language.
  FocusSinkEdit->setText(name);
  // The table must switch before the first call of Tr below, or the texts would still come out in
  // the former language.
  Languages().SetLanguage(name.toStdString());
  LoadSystemTranslation(name);
  // The item of the language in use is ticked; a name the table does not know (the empty one of a
  // first start) shows the English keys, so English is the language in use.
  const bool known = std::any_of(language_items_.begin(), language_items_.end(), [&](const QAction* item) {
    return item->data().toString() == name;
  });
  for (int index = 0; index < static_cast<int>(language_items_.size()); ++index) {
    const QString item_name = QString::fromStdString(Languages().LanguageName(index));
    language_items_[index]->setText(Tr(item_name));
    // With the name "Russian" in the table, that item is ticked; with an empty name known is false
    // and the English item is ticked. The group is exclusive, so the former tick goes by itself.
    if (item_name == (known ? name : QStringLiteral("English"))) language_items_[index]->setChecked(true);
  }
  UpdateCaption();
  UpdateOffcutsLine();

  fileMenu->setTitle(Tr("File"));
  openAction->setText(Tr("Open"));
  openExampleAction->setText(Tr("Open example"));
  createAction->setText(Tr("Create"));
  saveAction->setText(Tr("Save"));
  saveAsAction->setText(Tr("Save as"));
  exitAction->setText(Tr("Exit"));
  saveExcessesAction->setText(Tr("Save excesses"));
  editMenu->setTitle(Tr("Edit"));
  // The undo and redo items are left to their own method instead of getting a fixed text here.
  UpdateUndoItems();
  schemeMenu->setTitle(Tr("Scheme"));
  showInfoAction->setText(Tr("Show info"));
  optimizeAction->setText(Tr("Optimize"));
  generateAction->setText(Tr("Generate"));
  clearSchemeAction->setText(Tr("Clear"));
  printSchemeAction->setText(Tr("Print"));
  printLabelsAction->setText(Tr("Labels..."));
  optionsMenu->setTitle(Tr("Options"));
  languageMenu->setTitle(Tr("Language"));
  windowsMenu->setTitle(Tr("Windows"));
  generatorWindowAction->setText(Tr("Scheme Generator"));
  libraryWindowAction->setText(Tr("Formats Library"));
  infoWindowAction->setText(Tr("Scheme Info"));
  helpMenu->setTitle(Tr("Help"));
  manualAction->setText(Tr("User manual"));
  importPiecesAction->setText(Tr("Import parts list..."));
  importStockAction->setText(Tr("Import stock list..."));
  exportPiecesAction->setText(Tr("Export parts list..."));
  exportStockAction->setText(Tr("Export stock list..."));
  recentFilesMenu->setTitle(Tr("Recent files"));
  aboutAction->setText(Tr("About"));
  inputFormatsLabel->setText(Tr("Input formats"));
  outputFormatsLabel->setText(Tr("Output formats"));
  mainSchemeLabel->setText(Tr("Main Scheme"));
  quantityLabel->setText(Tr("Quantity"));
  selectAllInputCheck->setText(Tr("Select all"));
  selectAllOutputCheck->setText(selectAllInputCheck->text());
  cutWidthLabel->setText(Tr("Width of cut"));
  for (QWidget* control : {static_cast<QWidget*>(cutWidthLabel), static_cast<QWidget*>(cutWidthBox),
                           static_cast<QWidget*>(cutWidthBox->lineEdit())}) {
    control->setToolTip(Tr("The kerf: what the saw blade takes away with every cut"));
  }
  inputList->SetEmptyHint(Tr("Stock sheets you have — press Insert to add one"));
  outputList->SetEmptyHint(Tr("Pieces you need — press Insert to add one"));
  keepOffcutsLabel->setText(Tr("Keep off-cuts from"));
  const QString offcut_tip = Tr(
      "Leftovers at least this size (either way round) are listed and saved with the excesses; 0 keeps none");
  for (QWidget* control : {static_cast<QWidget*>(keepOffcutsLabel), static_cast<QWidget*>(offcutWidthBox),
                           static_cast<QWidget*>(offcutHeightBox)}) {
    control->setToolTip(offcut_tip);
  }
  insertBeforeAction->setText(Tr("Insert before"));
  insertAfterAction->setText(Tr("Insert after"));
  addFormatAction->setText(Tr("Add"));
  deleteFormatAction->setText(Tr("Delete"));
  generateSheetsAction->setText(Tr("Generate Sheets"));
  addToLibraryAction->setText(Tr("Add to library"));
  deleteSheetAction->setText(Tr("Delete"));
  printSheetAction->setText(Tr("Print"));
  quantityByMinAction->setText(Tr("Set quantity by min"));
  quantityByNormAction->setText(Tr("Set quantity by norm"));
  quantityByMaxAction->setText(Tr("Set quantity by max"));
  // Comes after the titles and texts are set, because setting a text replaces the whole string,
  // including a mnemonic mark put into it earlier.
  SetMenuBarMnemonics(menuBar());
}

void MainWindow::LoadSystemTranslation(const QString& language) {
  // Qt's own texts (the buttons of message boxes, the file dialogs) follow the language too.
  if (system_translator_ != nullptr) {
    // The old translator is taken out of the application before it is deleted, and also when the
    // new language needs none.
    QCoreApplication::removeTranslator(system_translator_.get());
    system_translator_.reset();
  }
  const QString suffix = SystemTranslationSuffix(language);
  // English ends here: Qt's own texts are English when no translator is installed. The same holds
  // when the translation file cannot be loaded below.
  if (suffix.isEmpty()) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + suffix,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  // installTranslator does not take ownership, so the member keeps the translator alive for as
  // long as it is installed.
  system_translator_ = std::move(translator);
}

void MainWindow::onLanguageItem(int index) {
  if (index >= 0 && index < static_cast<int>(language_items_.size()))
    language_items_[index]->setChecked(true);
  ApplyLanguage(QString::fromStdString(Languages().LanguageName(index)));
}

// ---------------------------------------------------------------------------------------------
// The document

void MainWindow::UpdateCaption() {
  // For a changed document saved as job1 the caption is the program's name followed by " - job1
  // *". Only the file name is shown, not its folder; a document without a name shows neither dash
  // nor name.
  QString caption = Tr("Trimora");
  if (!document_name_.isEmpty()) caption += QStringLiteral(" - ") + QFileInfo(document_name_).fileName();
  if (modified_) caption += QStringLiteral(" *");
  setWindowTitle(caption);
}

// The one place through which edits report themselves. Name the step first with NameStep, then
// change the data, then call this.
void MainWindow::SetModified(bool modified) {
  // A step is scheduled for every change, also when the document is already marked as changed;
  // otherwise only the first edit after a save could be undone.
  if (modified) ScheduleStep();
  // The name is compared too: saving an unchanged document under another name leaves the flag as
  // it is, yet the caption must change.
  if (modified != modified_ || document_name_ != caption_name_) {
    modified_ = modified;
    caption_name_ = document_name_;
    UpdateCaption();
  }
  // Runs even when the flag stays the same, since the figures of the scheme or its bound may have
  // moved with the edit.
  RefreshInformationWindow();
}

FormatRectangle MainWindow::KeepOffcutsFrom() const {
  return {offcutWidthBox->value(), offcutHeightBox->value()};
}

void MainWindow::ShowKeepOffcutsFrom(const FormatRectangle& minimum) {
  for (const auto& [box, value] :
       {std::pair{offcutWidthBox, minimum.Width}, std::pair{offcutHeightBox, minimum.Height}}) {
    // Setting the boxes from code is not an edit. With the signals blocked, the handler from
    // BuildLayout does not name a step or mark the document as changed.
    const QSignalBlocker quiet(box);
    box->setValue(value);
  }
}

void MainWindow::ChangeSawRules(const SawRules& rules) {
  // Equal rules end here, so confirming the same settings again leaves no empty undo step. Changes
  // during a restore are not edits either.
  if (rules == saw_rules_ || restoring_ || destroying_) return;
  saw_rules_ = rules;
  NameStep(kStepChangeSawRules);
  ShowSawRuleFlags();
  SetModified(true);
}

// Sets rules that come with a document instead of from the user: no step is named and nothing is
// marked as changed. The generator window is told here, while in ChangeSawRules it is the one that
// sent the rules.
void MainWindow::ShowSawRules(const SawRules& rules) {
  saw_rules_ = rules;
  ShowSawRuleFlags();
  if (generator_window_ != nullptr) generator_window_->ShowSawRules();
}

// The sheets' labels and the off-cuts line are shown anew after the rules change, so saw_rules_
// must hold the new rules before this is called.
void MainWindow::ShowSawRuleFlags() {
  for (const std::unique_ptr<SheetWidget>& sheet : main_scheme_) sheet->UpdateThumbnailLabel();
  UpdateOffcutsLine();
}

void MainWindow::RefreshInformationWindow() {
  // Asked for also while the window is hidden: a printout of the main scheme shows it too.
  const std::optional<LowerBound> bound = MainSchemeBound();
  // The window is filled only while it is visible. When the bound is still being worked out it is
  // empty here, and JobBoundCache::Ready calls this method again later.
  if (information_window_ != nullptr && information_window_->isVisible()) {
    information_window_->ShowScheme("Main Scheme info", DescribeMainScheme(), bound);
  }
}

// Prefers the bound kept from a generator run and falls back on the one worked out from the job
// alone. The job is built anew from the panels at each call, so the key always matches what they
// hold now. An empty scheme answers none before the job is built: no computation starts and a kept
// run bound stays untouched.
std::optional<LowerBound> MainWindow::MainSchemeBound() {
  const ShortSchemeDescription scheme = DescribeMainScheme();
  if (scheme.empty()) return std::nullopt;
  OwnedFormatVector inputs;
  OwnedFormatVector outputs;
  for (const FormatPanel* panel : input_panels_) inputs.Add(panel->CreateFormat(true));
  for (const FormatPanel* panel : output_panels_) outputs.Add(panel->CreateFormat(true));
  const PackingInstance job = WholeJobOf(inputs.Formats(), outputs.Formats(), CutWidth().Value());
  if (run_bound_) {
    // All three must match: the job's key, the saw rules and the layout of the plan. Changing a
    // demand from 2 to 3, for instance, alters the key, and the run's bound is dropped even if the
    // demand is set back to 2 afterwards.
    if (run_bound_->JobKey == JobBoundCache::KeyOf(job) && run_bound_->Rules == saw_rules_ &&
        SameLayout(run_bound_->Scheme, scheme)) {
      return run_bound_->Bound;
    }
    // Once the job or the plan has changed, the run's bound is gone for good.
    run_bound_.reset();
  }
  // May answer none the first time; asking is also what makes the cache start on the job.
  return job_bound_->Current(job);
}

// Remembers the bound of a run together with the state it holds for. It describes the main scheme
// as it is now, so the run's plan must already be in place when this is called.
void MainWindow::KeepRunBound(const LowerBound& bound) {
  // The former bound goes first, so a run that brings no bound does not leave an older one behind.
  run_bound_.reset();
  const ShortSchemeDescription scheme = DescribeMainScheme();
  if (bound.Source == LowerBound::Kind::None || scheme.empty()) return;
  OwnedFormatVector inputs;
  OwnedFormatVector outputs;
  for (const FormatPanel* panel : input_panels_) inputs.Add(panel->CreateFormat(true));
  for (const FormatPanel* panel : output_panels_) outputs.Add(panel->CreateFormat(true));
  // The key is built from the panels in the same way as in MainSchemeBound. If the two ways ever
  // differed, the kept bound would never match and would be dropped at the first look.
  run_bound_ = RunBound{bound,
                        JobBoundCache::KeyOf(WholeJobOf(inputs.Formats(), outputs.Formats(), CutWidth().Value())),
                        saw_rules_, scheme};
}

// Answers false when the user cancels or the save does not go through; the document is then
// untouched and the caller must stop. True means that the scheme and all panels are gone, so the
// caller has to fill the lists again or close the window.
bool MainWindow::CloseDocument() {
  if (modified_) {
    const QString text = Tr("File") + QStringLiteral(" ") + QFileInfo(document_name_).fileName() +
                         Tr(" was changed\nSave changes before closing?");
    switch (AppDialogs().YesNoCancel(this, text, Tr("Warning"))) {
      case Dialogs::Answer::Yes:
        onSave();
        // onSave returns nothing, so the flag tells the outcome: still set means that the document
        // was not saved, and closing it now would lose the changes.
        if (modified_) return false;
        break;
      case Dialogs::Answer::Cancel:
        return false;
      case Dialogs::Answer::No:
        break;
    }
  }
  EmptyDocument();
  return true;
}

void MainWindow::EmptyDocument() {
  // The scheme goes before the panels, because its sheets give back to the panels what they took
  // from them.
  onClearScheme();
  for (FormatPanels* list : {&output_panels_, &input_panels_}) {
    while (!list->empty()) {
      FormatPanel* panel = list->back();
      list->pop_back();
      delete panel;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Format lists

FormatPanel* MainWindow::CreateFormatPanel(FormatKind kind) {
  // Makes a panel and wires it up but does not put it into a list. The caller inserts it at its
  // place and then calls LayoutFormatList, without which it is not stacked, counted by "Select
  // all" or part of the tab order.
  FormatPanel* panel = nullptr;
  if (kind == FormatKind::Input) {
    panel = new StockPanel(inputList->Content(), &PopupOwner);
    panel->AddRelation(input_selection_.get());
  } else {
    panel = new PiecePanel(outputList->Content(), &PopupOwner);
    panel->AddRelation(output_selection_.get());
  }
  // The form relation is attached last and to both kinds, so edits of stock and pieces reach the
  // same undo and caption handling.
  panel->AddRelation(&form_relation_);
  panel->SetPopupMenu(formatMenu);
  panel->show();
  return panel;
}

// Compares addresses, so it must be given one of the two member lists itself. A copy, like the one
// CheckBoxClick makes, would be taken for the output list.
FormatList* MainWindow::BoxOf(const FormatPanels& list) const {
  return &list == &input_panels_ ? inputList : outputList;
}

// To be called after panels were added, removed or moved. It does not mark the document as
// changed, so it also serves onCreate; callers that carry out an edit call SetModified themselves.
void MainWindow::LayoutFormatList(FormatPanels& list) {
  BoxOf(list)->Restack(list);
  (&list == &input_panels_ ? input_selection_ : output_selection_)->Notify(kSelectionChanged);
  // New panels would otherwise come last in the tab order, where Qt puts newly made widgets.
  ChainTabStops();
  // The generator's input box lists the stock panels. A list laid out anew may have changed without
  // a value being committed (a file opened, a panel inserted, an undo): the box shows it at once.
  if (&list == &input_panels_ && generator_window_ != nullptr &&
      generator_window_->Formats() == static_cast<const FormatPanelSource*>(this)) {
    // Done only while the generator works on this window's formats; if it has another source, its
    // input box has nothing to do with these panels.
    generator_window_->RefreshInputCombo();
  }
}

void MainWindow::ChainTabStops() {
  // Lists the stops from top to bottom: the width of cut, the off-cut size, the stock side, the
  // piece side and then the quantity controls.
  std::vector<QWidget*> stops{cutWidthBox, offcutWidthBox, offcutHeightBox, selectAllInputCheck};
  const auto add_panels = [&stops](const FormatPanels& panels) {
    for (const FormatPanel* panel : panels) {
      const std::vector<QWidget*> own = panel->TabStops();
      stops.insert(stops.end(), own.begin(), own.end());
    }
  };
  // A list without panels is a stop of its own (see FormatList).
  stops.push_back(inputList);
  add_panels(input_panels_);
  stops.push_back(selectAllOutputCheck);
  stops.push_back(outputList);
  add_panels(output_panels_);
  stops.push_back(quantityEdit);
  stops.push_back(quantitySlider);
  // setTabOrder links two widgets at a time, so the chain is made of neighbouring pairs: for stops
  // a, b, c the calls are (a, b) and (b, c).
  for (std::size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
}

// Compares pointers and does not look into the object, so any QObject may be asked about. Null is
// not in the list and gives false.
bool MainWindow::IsInputPanel(const QObject* object) const {
  return std::find(input_panels_.begin(), input_panels_.end(), object) != input_panels_.end();
}

bool MainWindow::IsOutputPanel(const QObject* object) const {
  return std::find(output_panels_.begin(), output_panels_.end(), object) != output_panels_.end();
}

// Null means that the object is no panel of this window, for example a list box or an owner that
// has been deleted since. Callers use this to tell a click on a row from one on the empty part of
// a list.
FormatPanels* MainWindow::ListOf(const QObject* object) {
  if (IsInputPanel(object)) return &input_panels_;
  if (IsOutputPanel(object)) return &output_panels_;
  return nullptr;
}

// A null pointer or a foreign panel is in neither list and gives false with nothing changed. The
// panel is taken out before it is deleted, and the layout runs last so that it never sees the
// deleted one.
bool MainWindow::RemovePanel(FormatPanel* panel) {
  FormatPanels* list = ListOf(panel);
  if (list == nullptr) return false;
  list->erase(std::find(list->begin(), list->end(), panel));
  delete panel;
  LayoutFormatList(*list);
  return true;
}

// The owner of the menu decides the place. For a panel it is that panel's own index, so the new
// row comes before it; for a list box it is the end of that list, and the box also decides between
// stock and piece.
void MainWindow::onInsertFormat(QObject* sender) {
  FormatPanels* list = ListOf(PopupOwner.data());
  std::size_t position = 0;
  FormatKind kind = FormatKind::Input;
  if (list != nullptr) {
    kind = list == &input_panels_ ? FormatKind::Input : FormatKind::Output;
    position =
        static_cast<std::size_t>(std::find(list->begin(), list->end(), PopupOwner.data()) - list->begin());
  } else {
    const bool output = PopupOwner.data() == outputList;
    kind = output ? FormatKind::Output : FormatKind::Input;
    list = output ? &output_panels_ : &input_panels_;
    position = list->size();
  }
  // In a list of 3 with the owner at index 1, "before" gives 1 and "after" gives 2; after the last
  // row it gives 3, the end. The limit matters when the position is already the end, where one
  // more would lie outside the list.
  if (sender == insertAfterAction) position = std::min(position + 1, list->size());
  NameStep(kStepAddRow);
  FormatPanel* panel = CreateFormatPanel(kind);
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), panel);
  LayoutFormatList(*list);
  SetModified(true);
}

void MainWindow::onDeleteFormat() {
  NameStep(kStepDeleteRow);
  // The cast gives null when the owner is a list box or is gone; RemovePanel then does nothing.
  RemovePanel(qobject_cast<FormatPanel*>(PopupOwner.data()));
}

void MainWindow::onGenerateSheets() {
  if (generator_window_ == nullptr) return;
  // The formats are handed over before the panel is selected, because the generator's input box
  // can only pick a stock panel that it lists. The click comes last and starts with that choice.
  generator_window_->SetFormats(this);
  generator_window_->show();
  generator_window_->activateWindow();
  generator_window_->SelectInputPanel(qobject_cast<FormatPanel*>(PopupOwner.data()));
  generator_window_->onGenerateClick(generator_window_->generateSheetsButton);
}

void MainWindow::onAddToLibrary() {
  auto* panel = qobject_cast<FormatPanel*>(PopupOwner.data());
  if (panel != nullptr && library_window_ != nullptr) library_window_->AddToLibrary(panel);
}

// On a row the items for rows appear, on the empty part of a list only "Add". "Generate Sheets"
// needs a stock panel, so it stays hidden for a row of the piece list.
void MainWindow::onFormatMenuAboutToShow() {
  QObject* owner = PopupOwner.data();
  const bool on_panel = ListOf(owner) != nullptr;
  const bool on_list = owner == inputList || owner == outputList;
  for (QAction* item : {insertBeforeAction, insertAfterAction, deleteFormatAction, addToLibraryAction}) item->setVisible(on_panel);
  generateSheetsAction->setVisible(IsInputPanel(owner));
  addFormatAction->setVisible(on_list);
}

bool MainWindow::FormatListDragOver(QObject* source, QObject* target) const {
  // A panel dropped onto itself would change nothing, so it is refused while it is still being
  // dragged.
  if (source == nullptr || source == target) return false;
  if (dynamic_cast<LibraryDragSource*>(source) != nullptr) return true;
  return qobject_cast<FormatPanel*>(source) != nullptr;
}

// Takes both a format dragged from the library, which becomes a new row, and a panel that is moved
// within its list. A drop on a row uses that row's place; a drop on the list box itself goes to
// the end.
void MainWindow::FormatListDragDrop(QObject* target, QObject* source) {
  FormatPanels* list = ListOf(target);
  bool at_end = false;
  if (list == nullptr) {
    list = target == outputList ? &output_panels_ : &input_panels_;
    at_end = true;
  }
  const bool output_list = list == &output_panels_;
  std::size_t position =
      at_end ? list->size()
             : static_cast<std::size_t>(std::find(list->begin(), list->end(), target) - list->begin());

  NameStep(dynamic_cast<LibraryDragSource*>(source) != nullptr ? kStepAddFromLibrary : kStepMoveRow);
  if (auto* library = dynamic_cast<LibraryDragSource*>(source)) {
    FormatRectangle rectangle;
    // When the library has no rectangle to give, no panel is made and the list keeps its rows.
    if (library->SelectedRectangle(rectangle)) {
      FormatPanel* panel = CreateFormatPanel(output_list ? FormatKind::Output : FormatKind::Input);
      panel->LoadRectangle(rectangle);
      if (auto* piece = qobject_cast<PiecePanel*>(panel); piece != nullptr && piece->LabelEdit() != nullptr) {
        // The label edit's own rule takes the label into the panel's model.
        piece->LabelEdit()->setText(QString::fromStdString(library->SelectedLabel()));
        piece->ValidateControl(piece->LabelEdit());
      }
      // Only stock has the remnant mark; for a piece panel the cast gives null and the mark is
      // left out.
      if (auto* stock = qobject_cast<StockPanel*>(panel)) stock->SetRemnant(library->SelectedRemnant());
      list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), panel);
    }
  } else if (auto* panel = qobject_cast<FormatPanel*>(source); panel != nullptr && ListOf(panel) == list) {
    auto old_place = std::find(list->begin(), list->end(), panel);
    // The position was found before the panel is taken out. In A, B, C, dragging A onto C gives 2,
    // and after the removal the insertion at 2 yields B, C, A; dragging C onto A gives 0 and
    // yields C, A, B. A drop at the end gives 3, which would lie past the end of the shortened
    // list and is lowered to 2.
    if (position >= list->size()) position = list->size() - 1;
    list->erase(old_place);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), panel);
  }
  LayoutFormatList(*list);
  SetModified(true);
}

// ---------------------------------------------------------------------------------------------
// Commands

void MainWindow::onCreate() {
  // Nothing is reset until the old document has been closed; a cancelled question leaves name,
  // settings and lists as they were.
  if (!CloseDocument()) return;
  document_name_.clear();
  ShowKeepOffcutsFrom({});
  ShowSawRules({});
  input_panels_.insert(input_panels_.begin(), CreateFormatPanel(FormatKind::Input));
  LayoutFormatList(input_panels_);
  output_panels_.insert(output_panels_.begin(), CreateFormatPanel(FormatKind::Output));
  LayoutFormatList(output_panels_);
  // Filling in the blank rows may have marked the document as changed, so the flag is cleared
  // after it. The history is reset last, so undo cannot go back past the blank document.
  SetModified(false);
  ResetHistory();
}

void MainWindow::onOpen() {
  const QString file_name = AppDialogs().OpenFileName(this, SchemeFileFilter());
  if (!file_name.isEmpty()) ReadSchemeFile(file_name);
}

void MainWindow::onExit() {
  // Goes through closeEvent, so the question about unsaved changes is asked here as well.
  close();
}

void MainWindow::onShowInfo() {
  if (information_window_ == nullptr || !information_window_->isVisible()) {
    // Setting the tick does not emit triggered, so onInfoWindow is called directly and shows the
    // window according to the tick just turned. A window that is already visible is left alone:
    // this command only opens.
    infoWindowAction->setChecked(!infoWindowAction->isChecked());
    onInfoWindow();
  }
}

void MainWindow::onGenerate() {
  StartInGenerator(generator_window_ != nullptr ? generator_window_->generateSchemesButton : nullptr);
}

void MainWindow::onOptimize() {
  StartInGenerator(generator_window_ != nullptr ? generator_window_->optimizeButton : nullptr);
}

// Shared by "Optimize" and "Generate". The callers pass a null button only when there is no
// generator window, and that case ends at once. The window is shown before its button is worked,
// so the user sees the run.
void MainWindow::StartInGenerator(QPushButton* button) {
  if (generator_window_ == nullptr) return;
  generator_window_->SetFormats(this);
  generator_window_->show();
  generator_window_->activateWindow();
  generator_window_->onGenerateClick(button);
}

void MainWindow::onClearScheme() {
  ClearMainScheme();
}

// Null takes printing away again and disables both items. They are disabled from the start and
// come alive only through this call.
void MainWindow::SetPrinting(SchemePrinter* printer) {
  printer_ = printer;
  printSchemeAction->setEnabled(printer_ != nullptr);
  printSheetAction->setEnabled(printer_ != nullptr);
}

void MainWindow::onPrintScheme() {
  if (printer_ == nullptr) return;
  const ShortSchemeDescription scheme = DescribeMainScheme();
  // The question about sheets that do not fit comes first, so a refusal never starts a print job.
  // EndPrinting is reached only when BeginPrinting answered true.
  if (!ConfirmUnfitSheets(scheme, "Print anyway?") || !printer_->BeginPrinting()) return;
  printer_->PrintScheme(scheme);
  printer_->EndPrinting();
}

void MainWindow::AttachWindow(QAction* item, QWidget* window) {
  if (window == nullptr) return;
  // The tick as restored from the window state stays; from now on it follows the window.
  window->installEventFilter(new WindowTickFollower(item, window));
}

// Does not turn the tick itself: by the time this runs, the menu or onShowInfo has already done
// so.
void MainWindow::ToggleWindow(QAction* item, QWidget* window) {
  if (window == nullptr) return;
  window->setVisible(item->isChecked());
}

void MainWindow::SetGeneratorWindow(GeneratorWindow* window) {
  // The former window's signals are cut first; otherwise it could still change the main scheme,
  // and setting the same window twice would connect each signal twice.
  if (generator_window_ != nullptr) disconnect(generator_window_, nullptr, this, nullptr);
  generator_window_ = window;
  AttachWindow(generatorWindowAction, window);
  if (window == nullptr) return;
  connect(window, &GeneratorWindow::SetAsMainSchemeRequested, this, &MainWindow::SetAsMainScheme);
  connect(window, &GeneratorWindow::AddToMainSchemeRequested, this, &MainWindow::AddToMainScheme);
  // When the generator lets go of the information window, the main scheme's description is put
  // back into it.
  connect(window, &GeneratorWindow::InformationWindowReleased, this, &MainWindow::RefreshInformationWindow);
  connect(window, &GeneratorWindow::SawRulesEdited, this, &MainWindow::ChangeSawRules);
}

void MainWindow::SetLibraryWindow(LibraryWindow* window) {
  library_window_ = window;
  AttachWindow(libraryWindowAction, window);
}

void MainWindow::SetInformationWindow(SchemeInfoWindow* window) {
  information_window_ = window;
  AttachWindow(infoWindowAction, window);
}

void MainWindow::onGeneratorWindow() {
  // The generator gets this window's formats before it is shown, so its input box is filled when
  // it appears.
  if (generator_window_ != nullptr) generator_window_->SetFormats(this);
  ToggleWindow(generatorWindowAction, generator_window_);
}

void MainWindow::onLibraryWindow() {
  ToggleWindow(libraryWindowAction, library_window_);
}

void MainWindow::onInfoWindow() {
  ToggleWindow(infoWindowAction, information_window_);
  // Comes after the window is shown, because RefreshInformationWindow skips a hidden one.
  RefreshInformationWindow();
}

void MainWindow::onManual() {
  // Made at the first request and then kept; later requests bring the same window to the front.
  if (manual_window_ == nullptr) manual_window_ = new ManualWindow(this);
  manual_window_->show();
  manual_window_->raise();
  manual_window_->activateWindow();
}

void MainWindow::SetAboutBox(AboutBox* box) {
  about_box_ = box;
  if (box == nullptr) return;
  // The box is modal: it closes before the manual opens, so the manual can be read and used.
  connect(box, &AboutBox::ManualRequested, this, [this, box] {
    box->accept();
    onManual();
  });
}

void MainWindow::onAbout() {
  // The box centres itself over this window and runs modally.
  if (about_box_ != nullptr) about_box_->Execute(*this);
}

// ---------------------------------------------------------------------------------------------
// Window events

void MainWindow::closeEvent(QCloseEvent* event) {
  // A cancelled question or a save that did not go through keeps the window open, and nothing
  // below has been done by then.
  if (!CloseDocument()) {
    event->ignore();
    return;
  }
  if (generator_window_ != nullptr) {
    // The panels were deleted by CloseDocument, so the generator must let go of them before it
    // clears its results.
    generator_window_->SetFormats(nullptr);
    generator_window_->ClearResults();
  }
  // The places and sizes are saved only once it is certain that the window closes.
  SaveWindowState();
  event->accept();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Brings the information window back to the main scheme when the user returns here from another
  // window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshInformationWindow();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first of several dropped files is read. An address that is not a local file is left
  // unaccepted, although dragEnterEvent lets any list of addresses in.
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // ReadSchemeFile is the common way in for files that are dropped, opened from the menu or named
  // on the command line.
  ReadSchemeFile(urls.first().toLocalFile());
}
