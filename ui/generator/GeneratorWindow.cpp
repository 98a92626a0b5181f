#include "ui/generator/GeneratorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/FieldMessages.h"
#include "engine/GeneralFormat.h"
#include "engine/NumberTexts.h"
#include "engine/PieceLabel.h"
#include "engine/SchemeGenerationParams.h"
#include "search/BestSoFar.h"
#include "search/SchemeOptimizer.h"
#include "search/SchemeSearch.h"
#include "search/SearchReadiness.h"
#include "search/SearchStatus.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/Mnemonics.h"
#include "ui/common/QtControlSave.h"
#include "ui/common/RealNumberText.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/ToolWindowPlacement.h"
#include "ui/common/TranslatedText.h"
#include "ui/common/WholeNumberText.h"
#include "ui/formats/FormatPanel.h"
#include "ui/formats/FormatPanelSource.h"
#include "ui/generator/ResultList.h"
#include "ui/info/SchemeInfoWindow.h"

namespace {

// The formats the question about unselected ones names before it ends the list with "…".
constexpr std::size_t kListedUnselectedFormats = 10;

// Sizes in pixels of the window as first laid out.
constexpr int kFormWidth = 608;
constexpr int kFormHeight = 600;
constexpr int kFormMinimumSize = 500;
constexpr int kSchemeResultsWidth = 210;
constexpr int kSplitterMinimumSize = 150;
constexpr std::array<int, 4> kStatusPanelWidths = {140, 100, 150, 100};
// The polling interval of a running search, in milliseconds.
constexpr int kPollInterval = 200;
// The optimizer's time limit until the user sets another, in seconds.
constexpr const char* kDefaultTimeLimit = "10";

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// The scheme or sheet panel that widget is or lies on; null when none.
QWidget* ResultPanelOf(QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (qobject_cast<FoundSchemePanel*>(widget) != nullptr || qobject_cast<FoundSheetPanel*>(widget) != nullptr) {
      return widget;
    }
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and destruction

GeneratorWindow::GeneratorWindow(QWidget* parent)
    : QWidget(parent, kToolWindowFlags) {
  setObjectName("GeneratorWindow");
  setMinimumSize(kFormMinimumSize, kFormMinimumSize);
  resize(kFormWidth, kFormHeight);
  fitted_width_ = kFormWidth;
  // Without a stored place the window opens over the right-hand part of the main window, below
  // its menu bar, so on its monitor.
  if (parent != nullptr) {
    const QRect main_frame = parent->window()->frameGeometry();
    move(std::max(main_frame.left(), main_frame.right() - kFormWidth - 40), main_frame.top() + 96);
  }
  BuildControls();
  // schemeResultsList gets its design width of the window's design size; the splitter learns its own
  // size only from the layout.
  layout()->activate();
  resultsPanel->layout()->activate();
  resultsSplitter->setSizes({kSchemeResultsWidth, resultsSplitter->width() - resultsSplitter->handleWidth() - kSchemeResultsWidth});

  window_state_ = std::make_unique<QtControlSave>("gsf.kvq");
  for (QObject* control : std::initializer_list<QObject*>{this, schemeResultsList, resultCountEdit, maxOffcutsEdit, useFullQuantityCheck, stopIfFoundCheck,
                                                          useUnselectedInputCheck, postProcessCheck, useUnselectedOutputCheck}) {
    window_state_->RegisterControl(control);
  }
  window_state_->LoadState();
  optimizer_state_ = std::make_unique<QtControlSave>("gof.kvq");
  optimizer_state_->RegisterControl(timeLimitEdit);
  optimizer_state_->LoadState();
  Languages().AddListener(&language_);
  printResultAction->setEnabled(false);  // no printing object yet
  FormResize();
}

GeneratorWindow::~GeneratorWindow() {
  // The search reads the run's formats until its loop ends.
  if (search_ != nullptr) {
    search_->TerminateAndWait();
    search_.reset();
  }
  if (optimizer_ != nullptr) {
    optimizer_->TerminateAndWait();
    optimizer_.reset();
  }
  progressTimer->stop();
  DropResultPanels();
  DeleteRunFormats();
  Languages().RemoveListener(&language_);
  // The list's width is kept whatever mode the last run had.
  ShowSchemeList(true);
  window_state_->SaveState();
  optimizer_state_->SaveState();
}

void GeneratorWindow::ShowSchemeList(bool visible) {
  if (visible == !schemeResultsList->isHidden()) return;
  if (!visible) {
    list_width_ = schemeResultsPane->width();
    schemeResultsList->hide();
    schemeResultsPane->hide();
    return;
  }
  // A pane that comes back would otherwise get whatever width the splitter finds for it.
  const QList<int> sizes = resultsSplitter->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  schemeResultsList->show();
  schemeResultsPane->show();
  resultsSplitter->setSizes({list_width_, std::max(0, total - list_width_)});
}

void GeneratorWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 0);
  layout->setSpacing(2);

  generalOptionsGroup = Named(new QGroupBox(this), "generalOptionsGroup");
  auto* options = new QHBoxLayout(generalOptionsGroup);
  options->setContentsMargins(2, 2, 2, 2);
  options->setSpacing(0);
  resultCountRow = Named(new QWidget(generalOptionsGroup), "resultCountRow");
  auto* result_count_layout = new QGridLayout(resultCountRow);
  result_count_layout->setContentsMargins(4, 0, 4, 0);
  resultCountLabel = Named(new QLabel(resultCountRow), "resultCountLabel");
  resultCountEdit = Named(new QLineEdit(QStringLiteral("1"), resultCountRow), "resultCountEdit");
  resultCountEdit->setMaximumWidth(60);
  stopIfFoundCheck = Named(new QCheckBox(resultCountRow), "stopIfFoundCheck");
  stopIfFoundCheck->setChecked(true);
  result_count_layout->addWidget(resultCountLabel, 0, 0);
  result_count_layout->addWidget(resultCountEdit, 0, 1);
  result_count_layout->addWidget(stopIfFoundCheck, 1, 0, 1, 2);
  result_count_layout->setColumnStretch(0, 1);
  maxOffcutsRow = Named(new QWidget(generalOptionsGroup), "maxOffcutsRow");
  auto* max_offcuts_layout = new QGridLayout(maxOffcutsRow);
  max_offcuts_layout->setContentsMargins(4, 0, 4, 0);
  maxOffcutsLabel = Named(new QLabel(maxOffcutsRow), "maxOffcutsLabel");
  maxOffcutsEdit = Named(new QLineEdit(QStringLiteral("10"), maxOffcutsRow), "maxOffcutsEdit");
  maxOffcutsEdit->setMaximumWidth(60);
  useFullQuantityCheck = Named(new QCheckBox(maxOffcutsRow), "useFullQuantityCheck");
  useFullQuantityCheck->setChecked(true);
  max_offcuts_layout->addWidget(maxOffcutsLabel, 0, 0);
  max_offcuts_layout->addWidget(maxOffcutsEdit, 0, 1);
  max_offcuts_layout->addWidget(useFullQuantityCheck, 1, 0, 1, 2);
  max_offcuts_layout->setColumnStretch(0, 1);
  options->addWidget(resultCountRow);
  options->addWidget(maxOffcutsRow, 1);
  layout->addWidget(generalOptionsGroup);

  auto* modes = new QHBoxLayout;
  modes->setSpacing(0);
  schemeOptionsGroup = Named(new QGroupBox(this), "schemeOptionsGroup");
  auto* scheme_options = new QVBoxLayout(schemeOptionsGroup);
  scheme_options->setContentsMargins(6, 2, 6, 4);
  scheme_options->setSpacing(2);
  postProcessCheck = Named(new QCheckBox(schemeOptionsGroup), "postProcessCheck");
  useUnselectedInputCheck = Named(new QCheckBox(schemeOptionsGroup), "useUnselectedInputCheck");
  BuildSawOptions();
  generateSchemesButton = Named(new QPushButton(schemeOptionsGroup), "generateSchemesButton");
  timeLimitRow = Named(new QWidget(schemeOptionsGroup), "timeLimitRow");
  auto* time_limit_layout = new QHBoxLayout(timeLimitRow);
  time_limit_layout->setContentsMargins(0, 0, 0, 0);
  timeLimitLabel = Named(new QLabel(timeLimitRow), "timeLimitLabel");
  timeLimitEdit = Named(new QLineEdit(QString::fromLatin1(kDefaultTimeLimit), timeLimitRow), "timeLimitEdit");
  timeLimitEdit->setMaximumWidth(60);
  time_limit_layout->addWidget(timeLimitLabel, 1);
  time_limit_layout->addWidget(timeLimitEdit);
  optimizeButton = Named(new QPushButton(schemeOptionsGroup), "optimizeButton");
  // The optimizer is the road to a good plan: its button comes first and is the default one.
  optimizeButton->setDefault(true);
  auto* scheme_buttons = new QHBoxLayout;
  scheme_buttons->setSpacing(4);
  scheme_buttons->addWidget(optimizeButton, 1);
  scheme_buttons->addWidget(generateSchemesButton, 1);
  scheme_options->addWidget(postProcessCheck);
  scheme_options->addWidget(useUnselectedInputCheck);
  scheme_options->addWidget(sawGroup);
  scheme_options->addStretch(1);
  scheme_options->addWidget(timeLimitRow);
  scheme_options->addLayout(scheme_buttons);
  sheetOptionsGroup = Named(new QGroupBox(this), "sheetOptionsGroup");
  auto* sheet_options = new QGridLayout(sheetOptionsGroup);
  sheet_options->setContentsMargins(6, 2, 6, 4);
  sheet_options->setVerticalSpacing(2);
  inputFormatLabel = Named(new QLabel(sheetOptionsGroup), "inputFormatLabel");
  inputFormatBox = Named(new QComboBox(sheetOptionsGroup), "inputFormatBox");
  inputFormatBox->setEditable(false);
  inputFormatBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  inputFormatBox->setMinimumContentsLength(10);
  useUnselectedOutputCheck = Named(new QCheckBox(sheetOptionsGroup), "useUnselectedOutputCheck");
  generateSheetsButton = Named(new QPushButton(sheetOptionsGroup), "generateSheetsButton");
  sheet_options->addWidget(inputFormatLabel, 0, 0);
  sheet_options->addWidget(inputFormatBox, 0, 1);
  sheet_options->addWidget(useUnselectedOutputCheck, 1, 0, 1, 2);
  sheet_options->addWidget(generateSheetsButton, 2, 0, 1, 2);
  sheet_options->setColumnStretch(1, 1);
  modes->addWidget(schemeOptionsGroup);
  modes->addWidget(sheetOptionsGroup, 1);
  layout->addLayout(modes);

  resultsPanel = Named(new QWidget(this), "resultsPanel");
  auto* results = new QHBoxLayout(resultsPanel);
  results->setContentsMargins(0, 0, 0, 0);
  resultsSplitter = Named(new QSplitter(Qt::Horizontal, resultsPanel), "resultsSplitter");
  resultsSplitter->setOpaqueResize(true);
  resultsSplitter->setChildrenCollapsible(false);
  schemeResultsPane = Named(new QWidget(resultsSplitter), "schemeResultsPane");
  auto* scheme_pane = new QVBoxLayout(schemeResultsPane);
  scheme_pane->setContentsMargins(0, 0, 0, 0);
  scheme_pane->setSpacing(2);
  schemeResultsList = new ResultList("schemeResultsList", schemeResultsPane);
  schemeResultsList->setMinimumWidth(kSplitterMinimumSize);
  schemeResultsList->setFocusPolicy(Qt::StrongFocus);
  schemeResultsList->installEventFilter(this);
  setAsMainSchemeButton = Named(new QPushButton(schemeResultsPane), "setAsMainSchemeButton");
  setAsMainSchemeButton->setEnabled(false);
  scheme_pane->addWidget(schemeResultsList, 1);
  scheme_pane->addWidget(setAsMainSchemeButton);
  sheetResultsList = new ResultList("sheetResultsList", resultsSplitter);
  sheetResultsList->setMinimumWidth(kSplitterMinimumSize);
  resultsSplitter->setStretchFactor(0, 0);
  resultsSplitter->setStretchFactor(1, 1);
  results->addWidget(resultsSplitter);
  layout->addWidget(resultsPanel, 1);
  connect(resultsSplitter, &QSplitter::splitterMoved, this, [this] { onResultsSplitterMoved(); });
  schemeResultsList->Resized = [this] { FormResize(); };
  sheetResultsList->Resized = [this] {
    if (selected_scheme_ != nullptr) selected_scheme_->ArrangeSheets();
  };

  statusBar = Named(new QStatusBar(this), "statusBar");
  statusBar->setSizeGripEnabled(false);
  for (std::size_t index = 0; index < status_panels_.size(); ++index) {
    auto* panel = new QLabel(statusBar);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
    panel->setMinimumWidth(kStatusPanelWidths[index]);
    statusBar->addWidget(panel, index + 1 == status_panels_.size() ? 1 : 0);
    status_panels_[index] = panel;
  }
  layout->addWidget(statusBar);

  progressTimer = Named(new QTimer(this), "progressTimer");
  progressTimer->setInterval(kPollInterval);
  connect(progressTimer, &QTimer::timeout, this, &GeneratorWindow::onProgressTimer);

  resultMenu = Named(new QMenu(this), "resultMenu");
  setAsMainSchemeAction = Named(resultMenu->addAction(QString()), "setAsMainSchemeAction");
  addToMainSchemeAction = Named(resultMenu->addAction(QString()), "addToMainSchemeAction");
  resultMenuSeparator = Named(resultMenu->addSeparator(), "resultMenuSeparator");
  printResultAction = Named(resultMenu->addAction(QString()), "printResultAction");
  connect(resultMenu, &QMenu::aboutToShow, this, &GeneratorWindow::onResultMenuAboutToShow);
  KeepMnemonics(resultMenu);
  connect(setAsMainSchemeAction, &QAction::triggered, this, &GeneratorWindow::onSetAsMainScheme);
  connect(setAsMainSchemeButton, &QPushButton::clicked, this, &GeneratorWindow::onSetAsMainScheme);
  connect(addToMainSchemeAction, &QAction::triggered, this, &GeneratorWindow::onAddToMainScheme);
  connect(printResultAction, &QAction::triggered, this, &GeneratorWindow::onPrintResult);

  connect(generateSchemesButton, &QPushButton::clicked, this, [this] { onGenerateClick(generateSchemesButton); });
  connect(generateSheetsButton, &QPushButton::clicked, this, [this] { onGenerateClick(generateSheetsButton); });
  connect(optimizeButton, &QPushButton::clicked, this, [this] { onGenerateClick(optimizeButton); });
  resultCountEdit->installEventFilter(this);
  maxOffcutsEdit->installEventFilter(this);
  timeLimitEdit->installEventFilter(this);
}

void GeneratorWindow::BuildSawOptions() {
  sawGroup = Named(new QGroupBox(schemeOptionsGroup), "sawGroup");
  auto* saw = new QGridLayout(sawGroup);
  saw->setContentsMargins(4, 2, 4, 2);
  saw->setVerticalSpacing(2);
  cutStagesLabel = Named(new QLabel(sawGroup), "cutStagesLabel");
  cutStagesBox = Named(new QComboBox(sawGroup), "cutStagesBox");
  // The item's data is the stage limit the rules hold.
  for (const std::int32_t stages : {2, 3, 4}) cutStagesBox->addItem(QString::number(stages), stages);
  cutStagesBox->addItem(QString(), SawRules::kUnlimitedStages);
  trimCutCheck = Named(new QCheckBox(sawGroup), "trimCutCheck");
  firstCutLabel = Named(new QLabel(sawGroup), "firstCutLabel");
  firstCutBox = Named(new QComboBox(sawGroup), "firstCutBox");
  for (const FirstCutSide side : {FirstCutSide::Length, FirstCutSide::Width, FirstCutSide::Any}) {
    firstCutBox->addItem(QString(), static_cast<int>(side));
  }
  // Their item texts change with the language: the boxes follow them, never cutting a text.
  for (QComboBox* box : {cutStagesBox, firstCutBox}) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  minWasteLabel = Named(new QLabel(sawGroup), "minWasteLabel");
  minWasteEdit = Named(new QLineEdit(QStringLiteral("0"), sawGroup), "minWasteEdit");
  minWasteEdit->setMaximumWidth(60);
  saw->addWidget(cutStagesLabel, 0, 0);
  saw->addWidget(cutStagesBox, 0, 1);
  saw->addWidget(trimCutCheck, 1, 0, 1, 2);
  saw->addWidget(firstCutLabel, 2, 0);
  saw->addWidget(firstCutBox, 2, 1);
  saw->addWidget(minWasteLabel, 3, 0);
  saw->addWidget(minWasteEdit, 3, 1);
  saw->setColumnStretch(0, 1);
  ShowSawRules();
  // Only the user's changes are edits of the job: ShowSawRules blocks these signals.
  connect(cutStagesBox, &QComboBox::currentIndexChanged, this, [this] { EmitSawRules(); });
  connect(trimCutCheck, &QCheckBox::toggled, this, [this] { EmitSawRules(); });
  connect(firstCutBox, &QComboBox::currentIndexChanged, this, [this] { EmitSawRules(); });
  minWasteEdit->installEventFilter(this);
}

void GeneratorWindow::ShowSawItemTexts() {
  cutStagesBox->setItemText(cutStagesBox->findData(SawRules::kUnlimitedStages), Tr("unlimited"));
  const std::pair<FirstCutSide, const char*> sides[] = {{FirstCutSide::Length, "along the length"},
                                                        {FirstCutSide::Width, "along the width"},
                                                        {FirstCutSide::Any, "either"}};
  for (const auto& [side, key] : sides)
    firstCutBox->setItemText(firstCutBox->findData(static_cast<int>(side)), Tr(key));
  // A layout would squeeze a box below its longest item in a narrow window.
  for (QComboBox* box : {cutStagesBox, firstCutBox}) box->setMinimumWidth(box->sizeHint().width());
}

void GeneratorWindow::ShowSawRules() {
  const SawRules rules = Formats() != nullptr ? Formats()->JobSawRules() : SawRules{};
  const QSignalBlocker stages_quiet(cutStagesBox);
  const QSignalBlocker trim_quiet(trimCutCheck);
  const QSignalBlocker side_quiet(firstCutBox);
  cutStagesBox->setCurrentIndex(std::max(0, cutStagesBox->findData(rules.Stages)));
  trimCutCheck->setChecked(rules.TrimCutAllowed);
  firstCutBox->setCurrentIndex(std::max(0, firstCutBox->findData(static_cast<int>(rules.FirstCut))));
  minWasteEdit->setText(QString::number(rules.MinWasteStrip));
  ShowSawRuleFlags();
}

void GeneratorWindow::ShowSawRuleFlags() {
  const SawRules rules = ShownSawRules();
  for (FoundSchemePanel* panel : results_) panel->SetSawRules(rules);
}

SawRules GeneratorWindow::ShownSawRules() const {
  SawRules rules;
  rules.Stages = cutStagesBox->currentData().toInt();
  rules.TrimCutAllowed = trimCutCheck->isChecked();
  rules.FirstCut = static_cast<FirstCutSide>(firstCutBox->currentData().toInt());
  const WholeNumberEntry waste = ReadWholeNumberEntry(std::string(), minWasteEdit->text().toStdString(), 0,
                                                      std::numeric_limits<std::int32_t>::max());
  rules.MinWasteStrip = waste.Value.value_or(0);
  return rules;
}

void GeneratorWindow::EmitSawRules() {
  ShowSawRuleFlags();
  emit SawRulesEdited(ShownSawRules());
}

void GeneratorWindow::FormLanguage::LanguageChanged() {
  GeneratorWindow& form = form_;
  form.setWindowTitle(Tr("Scheme Generator"));
  form.generalOptionsGroup->setTitle(Tr("General options"));
  form.resultCountLabel->setText(Tr("Number of schemes"));
  form.stopIfFoundCheck->setText(Tr("Stop if found"));
  form.maxOffcutsLabel->setText(Tr("Maximal off-cuts(%)"));
  form.useFullQuantityCheck->setText(Tr("Use full quantity"));
  form.schemeOptionsGroup->setTitle(Tr("Scheme options"));
  form.postProcessCheck->setText(Tr("Additional post-processing"));
  form.useUnselectedInputCheck->setText(Tr("Use nonselected input formats"));
  // During a run too: the start button keeps its stop function under its normal caption, and the
  // finish puts back the caption it had at the start.
  form.generateSchemesButton->setText(Tr("Generate Schemes"));
  form.timeLimitLabel->setText(Tr("Time limit (s)"));
  form.sawGroup->setTitle(Tr("Saw"));
  form.cutStagesLabel->setText(Tr("Cut stages"));
  form.trimCutCheck->setText(Tr("Trim cut allowed"));
  form.firstCutLabel->setText(Tr("First cuts"));
  form.minWasteLabel->setText(Tr("Minimal waste strip"));
  form.ShowSawItemTexts();
  form.optimizeButton->setText(Tr("Optimize"));
  form.sheetOptionsGroup->setTitle(Tr("Sheet options"));
  form.inputFormatLabel->setText(Tr("Input format"));
  form.useUnselectedOutputCheck->setText(Tr("Use nonselected output formats"));
  form.generateSheetsButton->setText(Tr("Generate Sheets"));
  form.setAsMainSchemeAction->setText(Tr("Set as main Scheme"));
  form.setAsMainSchemeButton->setText(Tr("Set as main Scheme"));
  form.addToMainSchemeAction->setText(Tr("Add to main Scheme"));
  form.printResultAction->setText(Tr("Print"));
  form.ShowToolTips();
  form.KeepOptionsReadable();
}

void GeneratorWindow::ShowToolTips() {
  // An option's caption and its box say the same.
  const std::pair<std::vector<QWidget*>, const char*> tips[] = {
      {{resultCountLabel, resultCountEdit}, "How many of the best results to keep (1 to 15)"},
      {{stopIfFoundCheck}, "Stop as soon as that many results have been found"},
      {{maxOffcutsLabel, maxOffcutsEdit}, "Results with more off-cuts than this are not kept"},
      {{useFullQuantityCheck}, "Plan the whole job, ignoring what the main scheme already cuts"},
      {{postProcessCheck},
       "Repeat good sheets up to the maximal quantities and drop poor ones down to the minimal quantities"},
      {{useUnselectedInputCheck},
       "Use stock sizes without the Select tick once the selected ones are used up"},
      {{timeLimitLabel, timeLimitEdit}, "How long Optimize runs, in seconds (1 to 3600)"},
      {{cutStagesLabel, cutStagesBox}, "How many stages of cuts the saw can make; Optimize keeps to it"},
      {{trimCutCheck},
       "After the last stage the saw may cut a piece off the waste around it without counting a stage"},
      {{firstCutLabel, firstCutBox}, "Along which side of the sheet the cuts of the first stage run"},
      {{minWasteLabel, minWasteEdit}, "No cut leaves a strip of waste narrower than this (0: no limit)"},
      {{inputFormatLabel, inputFormatBox}, "The stock size that Generate Sheets lays out"},
      {{useUnselectedOutputCheck}, "Fill the space left on a sheet also with pieces without the Select tick"},
      {{schemeResultsList}, "The schemes found; click one to see its sheets, drag it onto the main scheme"},
      {{sheetResultsList}, "The sheets of the selected scheme; drag a sheet onto the main scheme"},
  };
  for (const auto& [controls, key] : tips) {
    for (QWidget* control : controls) control->setToolTip(Tr(key));
  }
}

void GeneratorWindow::KeepOptionsReadable() {
  // The two option boxes share the width half and half; where a language's texts need more than
  // half of the least width, the window may not get narrower than both need. Boxes whose texts
  // have just changed are measured afresh, the saw's boxes inside their own group first.
  for (QWidget* group : {static_cast<QWidget*>(sawGroup), static_cast<QWidget*>(schemeOptionsGroup),
                         static_cast<QWidget*>(sheetOptionsGroup)})
    group->updateGeometry();
  const int needed = 2 * std::max(schemeOptionsGroup->minimumSizeHint().width(), sheetOptionsGroup->minimumSizeHint().width()) +
                     layout()->contentsMargins().left() + layout()->contentsMargins().right();
  const int least = std::max(kFormMinimumSize, needed);
  const int fitting = std::max(kFormWidth, least);
  const bool fitted = width() == fitted_width_ || width() < least;
  setMinimumWidth(least);
  if (fitted && width() != fitting) resize(fitting, height());
  fitted_width_ = fitting;
}

// ---------------------------------------------------------------------------------------------
// Used by the main window

void GeneratorWindow::SetFormats(const FormatPanelSource* formats) {
  formats_ = formats;
  const auto* object = dynamic_cast<const QObject*>(formats);
  formats_object_ = const_cast<QObject*>(object);
  formats_guarded_ = object != nullptr;
  // The box lists the source's stock at once, not only once the window has been active: panels
  // made or loaded before (a new document, a file opened) told it nothing.
  if (formats != nullptr) RefreshInputCombo();
  ShowSawRules();
}

const FormatPanelSource* GeneratorWindow::Formats() const {
  // A source that is a QObject and has been destroyed is no source any more.
  return formats_guarded_ && formats_object_ == nullptr ? nullptr : formats_;
}

void GeneratorWindow::SetPrinting(SchemePrinter* printing) {
  printing_ = printing;
  printResultAction->setEnabled(printing != nullptr);
}

void GeneratorWindow::DropResultPanels() {
  selected_scheme_ = nullptr;
  // Each panel frees its sheets, also those shown in sheetResultsList.
  for (FoundSchemePanel* panel : results_) delete panel;
  results_.clear();
  UpdateSetAsMainButton();
}

void GeneratorWindow::ClearResults() {
  // The main window's formats changed: what the running search finds is cut from formats that are
  // no longer the document's (sizes may differ), so none of it will be shown.
  if (run_state_ != kIdle) run_outdated_ = true;
  DropResultPanels();
  if (Formats() != nullptr) RefreshInputCombo();
}

FormatPanel* GeneratorWindow::ChosenInputPanel() const {
  const int index = inputFormatBox->currentIndex();
  if (index < 0 || index >= static_cast<int>(input_panels_.size())) return nullptr;
  return input_panels_[static_cast<std::size_t>(index)].data();
}

bool GeneratorWindow::SelectInputPanel(FormatPanel* panel) {
  if (ChooseItemOf(panel)) return true;
  // A panel the box has not heard of yet (a list changed by a source that does not lay it out
  // through the main window) is found after renewing it; without this the run would fill sheets of
  // another format.
  if (panel == nullptr || Formats() == nullptr) return false;
  RefreshInputCombo();
  return ChooseItemOf(panel);
}

bool GeneratorWindow::ChooseItemOf(FormatPanel* panel) {
  for (std::size_t index = 0; index < input_panels_.size(); ++index) {
    if (panel != nullptr && input_panels_[index] == panel) {
      inputFormatBox->setCurrentIndex(static_cast<int>(index));
      return true;
    }
  }
  inputFormatBox->setCurrentIndex(inputFormatBox->count() > 0 ? 0 : -1);
  return false;
}

void GeneratorWindow::RefreshInputCombo() {
  FormatPanel* chosen = ChosenInputPanel();
  inputFormatBox->clear();
  input_panels_.clear();
  if (Formats() != nullptr) {
    for (FormatPanel* panel : Formats()->InputPanels()) {
      inputFormatBox->addItem(QString::fromStdString(panel->CreateFormat(false)->Rect.Text()));
      input_panels_.emplace_back(panel);
    }
  }
  ChooseItemOf(chosen);
}

// ---------------------------------------------------------------------------------------------
// A run

void GeneratorWindow::EnableOtherButtons(bool enabled) {
  for (QPushButton* button : {generateSchemesButton, generateSheetsButton, optimizeButton}) {
    if (button != start_button_) button->setEnabled(enabled);
  }
}

bool GeneratorWindow::RunLoopEnded() const { return optimizer_ != nullptr ? optimizer_->Finished() : search_->Finished(); }

void GeneratorWindow::TerminateRun() {
  if (optimizer_ != nullptr) {
    optimizer_->Terminate();
  } else {
    search_->Terminate();
  }
}

void GeneratorWindow::onGenerateClick(QObject* sender) {
  switch (run_state_) {
    case kIdle: {
      auto* button = qobject_cast<QPushButton*>(sender);
      if (button != generateSchemesButton && button != generateSheetsButton && button != optimizeButton) return;
      const bool scheme_mode = button != generateSheetsButton;
      const bool optimize = button == optimizeButton;
      std::optional<RunSettings> settings = ReadRunSettings(scheme_mode, optimize);
      if (!settings) return;
      OfferToSelectFilledFormats(scheme_mode);
      switch (ExplainReadiness(scheme_mode, optimize, *settings)) {
        case StartAnswer::Cancel:
          return;
        case StartAnswer::Run:
          Start(button, scheme_mode, *settings);
          return;
        case StartAnswer::Optimize:
          // The job was found fit to run but for the limit, which the optimizer does not have.
          settings = ReadRunSettings(true, true);
          if (settings) Start(optimizeButton, true, *settings);
          return;
      }
      return;
    }
    case kRunning:
      if (!RunLoopEnded()) {
        TerminateRun();
        generateSchemesButton->setEnabled(false);
        generateSheetsButton->setEnabled(false);
        optimizeButton->setEnabled(false);
        run_state_ = kStopping;
        return;
      }
      Finish();
      return;
    case kStopping:
      // Only the search's completion finishes a stopping run; a main-window command that arrives
      // before it must not read the results while the search may still add to them.
      if (RunLoopEnded()) Finish();
      return;
  }
}

std::optional<GeneratorWindow::RunSettings> GeneratorWindow::ReadRunSettings(bool scheme_mode, bool optimize) {
  // Everything is checked before anything changes, so a bad setting never leaves the window
  // half-started. The edits' own checks may not have run: a main-window command can start a run
  // while an edit still holds the focus.
  if (!onResultCountExit() || !onMaxOffcutsExit()) return std::nullopt;
  if (optimize && (!onTimeLimitExit() || !onMinWasteExit())) return std::nullopt;
  if (!scheme_mode && ChosenInputPanel() == nullptr) {
    // Sheet mode fills sheets of the chosen input format; without one there is nothing to fill.
    AppDialogs().MessageBox(this, QString::fromStdString(NothingChosenMessage(Translate("Input format"))),
                            Tr("Error"));
    inputFormatBox->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  // A panel edit that refuses its value keeps the focus and has shown its message.
  if (!MoveFocusToSink()) return std::nullopt;

  RunSettings settings;
  std::int32_t quantity = 1;
  ParseWholeNumber(resultCountEdit->text(), quantity);
  double offcuts = 0;
  ParseRealNumber(maxOffcutsEdit->text(), offcuts);
  settings.Quantity = quantity;
  settings.StopIfFound = stopIfFoundCheck->isChecked();
  settings.MinFillRatio = 1.0L - static_cast<long double>(offcuts) * 0.01L;
  if (optimize) ParseWholeNumber(timeLimitEdit->text(), settings.TimeLimitSeconds);
  return settings;
}

void GeneratorWindow::Start(QPushButton* button, bool scheme_mode, const RunSettings& settings) {
  start_button_ = button;
  scheme_mode_ = scheme_mode;
  EnableOtherButtons(false);
  saved_caption_ = button->text();
  button->setText(Tr("Stop"));
  PrepareRun();
  ShowSchemeList(scheme_mode);
  // Only the optimizer writes the last panel; what an earlier run left there goes.
  status_panels_[3]->clear();
  const std::uint64_t run = ++last_run_;
  active_run_ = run;
  run_outdated_ = false;
  if (button == optimizeButton) {
    StartOptimizer(settings, run);
    progressTimer->start();
    run_state_ = kRunning;
    return;
  }
  search_ = std::make_unique<SchemeSearch>();

  // The chosen input format is taken in both modes; scheme mode does not use it and does without.
  const InFormat sheet_format = ChosenSheetFormat();
  search_->Setup(CompletionOfRun(run), &in_formats_, &out_formats_, RunParams(settings), settings.Quantity,
                 settings.StopIfFound, scheme_mode, sheet_format, seed_);
  if (finish_delay_) search_->SetFinishDelay(*finish_delay_);
  search_->Resume();
  progressTimer->start();
  run_state_ = kRunning;
}

SchemeGenerationParams GeneratorWindow::RunParams(const RunSettings& settings) const {
  SchemeGenerationParams params;
  params.MinFillRatio = settings.MinFillRatio;
  params.UseNonselectedInputs = useUnselectedInputCheck->isChecked();
  params.PostProcessing = postProcessCheck->isChecked();
  params.Sheet.MinFillRatio = settings.MinFillRatio;
  params.Sheet.UseNonselectedOutputs = useUnselectedOutputCheck->isChecked();
  return params;
}

std::function<void()> GeneratorWindow::CompletionOfRun(std::uint64_t run) {
  // Runs on the search thread: it only posts the completion to this window's thread. The window
  // outlives the call, because destroying the window waits for the search first.
  return [this, run] { QMetaObject::invokeMethod(this, [this, run] { SearchCompleted(run); }, Qt::QueuedConnection); };
}

void GeneratorWindow::StartOptimizer(const RunSettings& settings, std::uint64_t run) {
  optimizer_ = std::make_unique<SchemeOptimizer>();
  // Setup reads the cut width here, on this thread; the panels' edits are committed by now.
  optimizer_->Setup(CompletionOfRun(run), &in_formats_, &out_formats_, RunParams(settings), settings.Quantity, seed_);
  optimizer_->SetTimeLimit(std::chrono::seconds(settings.TimeLimitSeconds));
  optimizer_->SetThreadCount(optimizer_threads_);
  optimizer_->SetIterationLimit(optimizer_iterations_);
  // The job's saw rules as the "Saw" options show them (the document's, edited there).
  optimizer_->SetSawRules(ShownSawRules());
  if (finish_delay_) optimizer_->SetFinishDelay(*finish_delay_);
  optimizer_->SetLowerBoundTimeCap(kLowerBoundTimeCap);
  optimizer_limit_seconds_ = settings.TimeLimitSeconds;
  optimizer_start_ = std::chrono::steady_clock::now();
  optimizer_->Resume();
}

std::vector<FormatPanel*> GeneratorWindow::FilledUnselectedPanels(bool scheme_mode) const {
  std::vector<FormatPanel*> panels;
  if (Formats() == nullptr) return panels;
  const bool use_totals = useFullQuantityCheck->isChecked();
  // A kind of format the run takes unselected anyway is no question; sheet mode cuts only the
  // chosen stock.
  std::vector<const FormatPanels*> lists;
  if (scheme_mode && !useUnselectedInputCheck->isChecked()) lists.push_back(&Formats()->InputPanels());
  if (!useUnselectedOutputCheck->isChecked()) lists.push_back(&Formats()->OutputPanels());
  for (const FormatPanels* list : lists) {
    for (FormatPanel* panel : *list) {
      if (panel->Selected()) continue;
      // Filled in: a size and something left to cut or to cut from, as the run would count it.
      const std::unique_ptr<GeneralFormat> format = panel->CreateFormat(use_totals);
      const auto* piece = dynamic_cast<const OutFormat*>(format.get());
      const bool some_left = format->Quantity > 0 || (piece != nullptr && piece->MaxQuantity > 0);
      if (format->Rect.Width > 0 && format->Rect.Height > 0 && some_left) panels.push_back(panel);
    }
  }
  return panels;
}

void GeneratorWindow::OfferToSelectFilledFormats(bool scheme_mode) {
  const std::vector<FormatPanel*> panels = FilledUnselectedPanels(scheme_mode);
  if (panels.empty()) return;
  QStringList lines{Tr("These formats are filled in but not selected, so the search leaves them out:")};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // A long list would push the buttons off the screen.
    if (i == kListedUnselectedFormats) {
      lines << QStringLiteral("…");
      break;
    }
    const std::unique_ptr<GeneralFormat> format = panels[i]->CreateFormat(true);
    const auto* piece = dynamic_cast<const OutFormat*>(format.get());
    lines << Tr(piece != nullptr ? "Output format" : "Input format") + ' ' +
                 QString::fromStdString(format->Rect.Text() +
                                        LabelSuffix(piece != nullptr ? piece->Label : ""));
  }
  lines << QString() << Tr("Select them for the search?");
  if (AppDialogs().YesNo(this, lines.join('\n'), Tr("Warning")) != Dialogs::Answer::Yes) return;
  for (FormatPanel* panel : panels) panel->SetSelected(true);
}

GeneratorWindow::StartAnswer GeneratorWindow::ExplainReadiness(bool scheme_mode, bool optimize,
                                                               RunSettings& settings) {
  FormatVector inputs;
  FormatVector outputs;
  BuildRunFormats(inputs, outputs);
  SearchRunOptions options;
  options.SchemeMode = scheme_mode;
  options.SheetFormat = ChosenSheetFormat();
  options.UseNonselectedInputs = useUnselectedInputCheck->isChecked();
  options.UseNonselectedOutputs = useUnselectedOutputCheck->isChecked();
  options.PostProcessing = postProcessCheck->isChecked();
  // The optimizer keeps its best plans whatever their off-cuts, so no limit can keep it from
  // finding one; only the job itself is checked for it.
  options.MinFillRatio = optimize ? 0 : settings.MinFillRatio;
  const SearchReadiness readiness = CheckSearchReadiness(inputs, outputs, options);
  // The messages name the pieces that fit nowhere through the formats built here: read them first.
  QStringList lines;
  for (const std::string& line : readiness.Messages()) lines << QString::fromStdString(line);
  inputs.DeleteAll();
  outputs.DeleteAll();
  SearchReadiness but_the_limit = readiness;
  but_the_limit.LimitUnreachable = false;
  if (readiness.LimitUnreachable && but_the_limit.CanRun()) {
    // Rounded up to the hundredth, so that the raised limit admits the best possible result.
    const long double least = std::ceil((1 - readiness.FillRatioBound) * 10000) / 100;
    const QString least_text = QString::fromStdString(RealText(least, DecimalSeparator()));
    lines << QString()
          << Tr(scheme_mode ? "Generate with the limit raised to this value, or optimize instead?"
                            : "Generate with the limit raised to this value?");
    QStringList choices{Tr("Raise the limit to") + ' ' + least_text + '%'};
    if (scheme_mode) choices << Tr("Optimize");
    choices << Tr("Cancel");
    const int choice = AppDialogs().Choose(this, lines.join('\n'), Tr("Warning"), choices);
    if (choice == choices.size() - 1) return StartAnswer::Cancel;
    if (choice == 1) return StartAnswer::Optimize;
    maxOffcutsEdit->setText(least_text);
    // The best possible plan must pass however the percentage rounds.
    settings.MinFillRatio = std::min(1 - least / 100, readiness.FillRatioBound);
    return StartAnswer::Run;
  }
  const bool can_run = readiness.CanRun();
  if (!lines.isEmpty()) AppDialogs().MessageBox(this, lines.join('\n'), Tr(can_run ? "Warning" : "Error"));
  return can_run ? StartAnswer::Run : StartAnswer::Cancel;
}

InFormat GeneratorWindow::ChosenSheetFormat() const {
  InFormat sheet_format;
  if (FormatPanel* panel = ChosenInputPanel()) {
    std::unique_ptr<GeneralFormat> format = panel->CreateFormat(false);
    if (auto* input = dynamic_cast<InFormat*>(format.get())) sheet_format = *input;
  }
  return sheet_format;
}

void GeneratorWindow::BuildRunFormats(FormatVector& inputs, FormatVector& outputs) const {
  if (Formats() != nullptr) {
    const bool use_totals = useFullQuantityCheck->isChecked();
    for (FormatPanel* panel : Formats()->InputPanels()) inputs.push_back(panel->CreateFormat(use_totals).release());
    for (FormatPanel* panel : Formats()->OutputPanels()) outputs.push_back(panel->CreateFormat(use_totals).release());
  }
  if (useUnselectedOutputCheck->isChecked()) {
    // Pieces that only fill gaps need not reach their minimum.
    for (GeneralFormat* format : outputs) {
      if (!format->Selected) static_cast<OutFormat*>(format)->MinQuantity = 0;
    }
  }
}

void GeneratorWindow::PrepareRun() {
  ClearResults();
  user_chose_ = false;
  shown_revision_ = 0;
  next_live_refresh_ = std::chrono::steady_clock::now();
  DeleteRunFormats();
  BuildRunFormats(in_formats_, out_formats_);
}

void GeneratorWindow::DeleteRunFormats() {
  in_formats_.DeleteAll();
  in_formats_.clear();
  out_formats_.DeleteAll();
  out_formats_.clear();
}

void GeneratorWindow::SearchCompleted(std::uint64_t run) {
  // The user's click may have finished this run in the pause before its completion arrived.
  if (run != active_run_ || run_state_ == kIdle) return;
  start_button_->setEnabled(true);
  onGenerateClick(start_button_);
}

bool GeneratorWindow::NamesLivePanels(const ShortPaperDescription& description) const {
  if (Formats() == nullptr) return false;
  std::set<ObjectReference> inputs;
  std::set<ObjectReference> outputs;
  for (const FormatPanel* panel : Formats()->InputPanels()) {
    inputs.insert(ReferenceTo(static_cast<const FormatSource*>(&panel->Model())));
  }
  for (const FormatPanel* panel : Formats()->OutputPanels()) {
    outputs.insert(ReferenceTo(static_cast<const FormatSource*>(&panel->Model())));
  }
  if (description.Format != 0 && inputs.count(description.Format) == 0) return false;
  for (const OneCutDescription& cut : description.Cuts()) {
    if (cut.Source != 0 && outputs.count(cut.Source) == 0) return false;
  }
  return true;
}

void GeneratorWindow::Finish() {
  progressTimer->stop();
  onProgressTimer();
  if (optimizer_ != nullptr) {
    optimizer_->ResetReading();
  } else {
    search_->ResetReading();
  }
  // The counts stay in the status bar; the results of an outdated run are not shown.
  const std::int32_t found =
      run_outdated_ ? 0 : (optimizer_ != nullptr ? optimizer_->FoundCount() : search_->FoundCount());
  if (scheme_mode_) {
    std::vector<ShortSchemeDescription> schemes;
    for (std::int32_t index = 0; index < found; ++index) {
      schemes.push_back(optimizer_ != nullptr ? optimizer_->NextScheme() : search_->NextScheme());
    }
    ShowSchemes(schemes);
    if (optimizer_ != nullptr && !run_outdated_) ShowLowerBound(*optimizer_);
  } else if (!run_outdated_) {
    std::vector<ShortPaperDescription> sheets;
    for (std::int32_t index = 0; index < found; ++index) sheets.push_back(search_->NextSheet());
    ShowSheets(sheets);
  }
  FormResize();

  // Found results the user will not see are explained where the off-cuts stood.
  const std::int32_t dropped = optimizer_ != nullptr ? optimizer_->FoundCount() : search_->FoundCount();
  if (run_outdated_ && dropped > 0)
    status_panels_[2]->setText(Tr("The results were dropped because the formats changed"));
  search_.reset();
  optimizer_.reset();
  active_run_ = 0;
  EnableOtherButtons(true);
  start_button_->setEnabled(true);
  start_button_->setText(saved_caption_);
  run_state_ = kIdle;
  emit RunFinished();
  if (close_requested_) close();
}

void GeneratorWindow::onProgressTimer() {
  ShowLiveResults();
  if (optimizer_ != nullptr) {
    ShowOptimizerProgress();
    return;
  }
  if (search_ == nullptr) return;
  const SchemeSearch& search = *search_;
  status_panels_[0]->setText(QString::fromStdString(AnalyzedText(search.AnalyzedCount())));
  status_panels_[1]->setText(QString::fromStdString(FoundText(search.FoundCount())));
  const std::int32_t found = search.FoundCount();
  const std::string offcuts = found != 0 ? OffcutsRangeText(found, search.BestValue(), search.WorstValue(),
                                                            search.ShortfallMark())
                                         : BestSeenText(found, search.BestRatioSeen());
  status_panels_[2]->setText(QString::fromStdString(offcuts));
}

void GeneratorWindow::ShowOptimizerProgress() {
  const SchemeOptimizer& optimizer = *optimizer_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - optimizer_start_);
  status_panels_[0]->setText(QString::fromStdString(ElapsedText(elapsed.count(), optimizer_limit_seconds_)));
  status_panels_[1]->setText(QString::fromStdString(FoundText(optimizer.FoundCount())));
  status_panels_[2]->setText(QString::fromStdString(
      BestOffcutsText(optimizer.FoundCount(), optimizer.BestValue(), optimizer.ShortfallMark())));
  status_panels_[3]->setText(QString::fromStdString(SheetCountText(optimizer.FoundCount(), optimizer.BestSheetCount())));
}

bool GeneratorWindow::CheckWholeNumberEdit(QLineEdit* edit, const char* field, std::int32_t highest,
                                           std::int32_t lowest) {
  const WholeNumberEntry entry =
      ReadWholeNumberEntry(Translate(field), edit->text().toStdString(), lowest, highest);
  if (entry.Value) return true;
  RefuseEdit(edit, QString::fromStdString(entry.Refusal));
  return false;
}

bool GeneratorWindow::onResultCountExit() {
  return CheckWholeNumberEdit(resultCountEdit, "Number of schemes", kMaxResultQuantity);
}

bool GeneratorWindow::onMaxOffcutsExit() {
  const std::string field = Translate("Maximal off-cuts(%)");
  const QString text = maxOffcutsEdit->text();
  double offcuts = 0;
  if (!ParseRealNumber(text, offcuts)) {
    RefuseEdit(maxOffcutsEdit, QString::fromStdString(NotNumberMessage(field, text.toStdString())));
    return false;
  }
  if (offcuts >= 0 && offcuts <= 100) return true;
  // A number by the rule, so its text is digits, a sign and the separator: shown as typed.
  RefuseEdit(maxOffcutsEdit,
             QString::fromStdString(OutOfRangeMessage(field, text.toStdString(), "0", "100")));
  return false;
}

bool GeneratorWindow::onTimeLimitExit() {
  return CheckWholeNumberEdit(timeLimitEdit, "Time limit (s)", kMaxTimeLimit);
}

bool GeneratorWindow::onMinWasteExit() {
  if (!CheckWholeNumberEdit(minWasteEdit, "Minimal waste strip", std::numeric_limits<std::int32_t>::max(), 0))
    return false;
  EmitSawRules();
  return true;
}

void GeneratorWindow::RefuseEdit(QLineEdit* edit, const QString& message) {
  // The focus going back to edit takes it from another control, which must not start a check of
  // its own: two bad edits would hand the focus to and fro for ever.
  refusing_edit_ = true;
  AppDialogs().MessageBox(this, message, Tr("Error"));
  edit->setFocus(Qt::OtherFocusReason);
  refusing_edit_ = false;
}

bool GeneratorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == refused_press_target_ && event->type() == QEvent::MouseButtonPress) return true;
  if (watched == schemeResultsList && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        onSetAsMainScheme();
        return true;
      case Qt::Key_Up:
        StepSelection(-1);
        return true;
      case Qt::Key_Down:
        StepSelection(1);
        return true;
      default:
        break;
    }
  }
  if ((watched == resultCountEdit || watched == maxOffcutsEdit || watched == timeLimitEdit ||
       watched == minWasteEdit) &&
      event->type() == QEvent::FocusOut && !refusing_edit_) {
    // Only the focus moving to another control of the program counts as leaving the edit; the
    // window losing its activation, or a menu or message opening, does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // By now the focus is with the control that takes it.
      QWidget* taker = QApplication::focusWidget();
      const bool accepted = watched == resultCountEdit  ? onResultCountExit()
                            : watched == maxOffcutsEdit ? onMaxOffcutsExit()
                            : watched == timeLimitEdit  ? onTimeLimitExit()
                                                        : onMinWasteExit();
      if (!accepted && reason == Qt::MouseFocusReason && taker != nullptr) SwallowPressOn(taker);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void GeneratorWindow::SwallowPressOn(QWidget* target) {
  // The press that moved the focus is delivered to target right after its focus change, within
  // the same event; the queued call comes after it.
  refused_press_target_ = target;
  target->installEventFilter(this);
  QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(target)] {
    if (target != nullptr) target->removeEventFilter(this);
    refused_press_target_ = nullptr;
  });
}

// ---------------------------------------------------------------------------------------------
// Results

FoundSchemePanel* GeneratorWindow::NewSchemePanel(const ShortSchemeDescription& scheme) {
  auto* panel = new FoundSchemePanel(schemeResultsList->Content(), scheme, sheetResultsList);
  panel->SetClickHandler([this](FoundSchemePanel* clicked) {
    user_chose_ = true;
    SelectScheme(clicked);
    schemeResultsList->setFocus(Qt::MouseFocusReason);
  });
  panel->SetDoubleClickHandler([this](FoundSchemePanel* clicked) {
    // After the panel's own event: replacing the main scheme may drop the results, this panel too.
    user_chose_ = true;
    SelectScheme(clicked);
    QTimer::singleShot(0, this, [this] { onSetAsMainScheme(); });
  });
  panel->SetPopup(resultMenu, [this](QWidget* clicked) { PopupContext(clicked); });
  panel->SetSawRules(ShownSawRules());
  panel->show();
  return panel;
}

void GeneratorWindow::ShowSchemes(const std::vector<ShortSchemeDescription>& schemes) {
  FoundSchemePanels panels;
  FoundSchemePanels old = results_;
  for (const ShortSchemeDescription& scheme : schemes) {
    // A result that names a panel deleted during the run cannot be rebuilt: it is left out.
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [this](const ShortPaperDescription& sheet) { return NamesLivePanels(sheet); })) {
      continue;
    }
    const auto kept = std::find_if(old.begin(), old.end(), [&scheme](const FoundSchemePanel* panel) {
      return panel != nullptr && SameLayout(panel->Found(), scheme);
    });
    if (kept != old.end()) {
      panels.push_back(*kept);
      *kept = nullptr;
    } else {
      panels.push_back(NewSchemePanel(scheme));
    }
  }
  for (FoundSchemePanel* gone : old) {
    if (gone == nullptr) continue;
    if (gone == selected_scheme_) selected_scheme_ = nullptr;
    delete gone;
  }
  results_ = panels;
  const int position = schemeResultsList->Position();
  schemeResultsList->SetPanels(results_);
  schemeResultsList->ScrollTo(position);
  if (!results_.empty() && (selected_scheme_ == nullptr || !user_chose_)) {
    Highlight(results_.front());
    ShowSelectedInfo();
  }
  UpdateSetAsMainButton();
}

void GeneratorWindow::ShowSheets(const std::vector<ShortPaperDescription>& sheets) {
  ShortSchemeDescription shown;
  for (const ShortPaperDescription& sheet : sheets) {
    if (NamesLivePanels(sheet)) shown.push_back(sheet);
  }
  if (results_.size() == 1 && SameLayout(results_.front()->Found(), shown)) return;
  DropResultPanels();
  auto* panel = new FoundSchemePanel(schemeResultsList->Content(), shown, sheetResultsList);
  panel->SetPopup(resultMenu, [this](QWidget* clicked) { PopupContext(clicked); });
  panel->SetSawRules(ShownSawRules());
  panel->show();
  results_.push_back(panel);
  schemeResultsList->SetPanels(results_);
  if (!shown.empty()) Highlight(panel);
}

void GeneratorWindow::ShowLowerBound(const SchemeOptimizer& optimizer) {
  if (!optimizer.Bound()) return;
  for (const SchemeOptimizer::OptimizedItem& item : optimizer.Items()) {
    const auto panel = std::find_if(results_.begin(), results_.end(), [&item](const FoundSchemePanel* shown) {
      return SameLayout(shown->Found(), item.SchemeDescription);
    });
    if (panel != results_.end()) (*panel)->SetLowerBound(*optimizer.Bound(), item.Result.NormShortfall <= 0);
  }
}

void GeneratorWindow::ShowLiveResults() {
  if (run_state_ == kIdle || run_outdated_) return;
  const BestSoFar* live = optimizer_ != nullptr ? &optimizer_->LiveResults()
                          : search_ != nullptr  ? &search_->LiveResults()
                                                : nullptr;
  if (live == nullptr || live->Revision() == shown_revision_) return;
  // The first results are shown at once; later ones at most every kLiveInterval.
  const auto now = std::chrono::steady_clock::now();
  if (!results_.empty() && now < next_live_refresh_) return;
  next_live_refresh_ = now + kLiveInterval;
  const BestSoFar::Results results = live->Read();
  shown_revision_ = results.Revision;
  if (scheme_mode_) {
    ShowSchemes(results.Schemes);
  } else {
    ShowSheets(results.Sheets);
  }
}

void GeneratorWindow::Highlight(FoundSchemePanel* panel) {
  if (panel == selected_scheme_) return;
  if (selected_scheme_ != nullptr) selected_scheme_->SetSelected(false);
  selected_scheme_ = panel;
  if (panel != nullptr) panel->SetSelected(true);
  UpdateSetAsMainButton();
}

void GeneratorWindow::UpdateSetAsMainButton() {
  setAsMainSchemeButton->setEnabled(selected_scheme_ != nullptr && scheme_mode_);
}

void GeneratorWindow::StepSelection(int step) {
  if (results_.empty()) return;
  const auto place = std::find(results_.begin(), results_.end(), selected_scheme_);
  const long index = place == results_.end() ? 0 : (place - results_.begin()) + step;
  user_chose_ = true;
  SelectScheme(
      results_[static_cast<std::size_t>(std::clamp<long>(index, 0, static_cast<long>(results_.size()) - 1))]);
}

void GeneratorWindow::SelectScheme(FoundSchemePanel* panel) {
  // Picking the selected panel again keeps its sheets where they are.
  Highlight(panel);
  ScrollToSelected();
  ShowSelectedInfo();
}

void GeneratorWindow::ScrollToSelected() {
  if (selected_scheme_ == nullptr) return;
  schemeResultsList->ensureWidgetVisible(selected_scheme_, 0, 0);
}

void GeneratorWindow::ShowSelectedInfo() {
  if (information_window_ == nullptr || !information_window_->isVisible()) return;
  if (selected_scheme_ != nullptr && !schemeResultsList->isHidden()) {
    information_window_->ShowScheme("Generated Scheme info", selected_scheme_->Describe());
  } else {
    emit InformationWindowReleased();
  }
}

void GeneratorWindow::FormResize() {
  schemeOptionsGroup->setFixedWidth(width() / 2);
  resultCountRow->setFixedWidth(schemeOptionsGroup->width() - 4);
  const double relative = schemeResultsList->RelativePosition();
  schemeResultsList->SetPanels(results_);
  schemeResultsList->ScrollTo(static_cast<int>(relative * schemeResultsList->Range()));
  ScrollToSelected();
}

// ---------------------------------------------------------------------------------------------
// Context menu

void GeneratorWindow::PopupContext(QWidget* clicked) {
  QWidget* panel = ResultPanelOf(clicked);
  popup_object_ = panel;
  if (auto* scheme = qobject_cast<FoundSchemePanel*>(panel)) {
    user_chose_ = true;
    SelectScheme(scheme);
  }
}

void GeneratorWindow::onResultMenuAboutToShow() { setAsMainSchemeAction->setVisible(qobject_cast<FoundSchemePanel*>(popup_object_.data()) != nullptr); }

void GeneratorWindow::onSetAsMainScheme() {
  if (selected_scheme_ == nullptr || Formats() == nullptr) return;
  emit SetAsMainSchemeRequested(selected_scheme_);
}

void GeneratorWindow::onAddToMainScheme() {
  if (popup_object_ == nullptr || Formats() == nullptr) return;
  emit AddToMainSchemeRequested(popup_object_);
}

void GeneratorWindow::onPrintResult() {
  if (printing_ == nullptr || popup_object_ == nullptr) return;
  auto* scheme = qobject_cast<FoundSchemePanel*>(popup_object_.data());
  auto* sheet = qobject_cast<FoundSheetPanel*>(popup_object_.data());
  if (scheme == nullptr && sheet == nullptr) return;
  if (!printing_->BeginPrinting()) return;
  if (scheme != nullptr) {
    printing_->PrintScheme(scheme->Describe());
  } else {
    // The sheet's place in its scheme names it on the pages of a long cut list. Sheets found in
    // sheet mode have no count of their own.
    std::int32_t number = 1;
    if (selected_scheme_ != nullptr) {
      const FoundSheetPanels& sheets = selected_scheme_->Sheets();
      const auto place = std::find(sheets.begin(), sheets.end(), sheet);
      if (place != sheets.end()) number = static_cast<std::int32_t>(place - sheets.begin()) + 1;
    }
    printing_->PrintSheetPage(sheet->Describe(), number, schemeResultsList->isHidden());
  }
  printing_->EndPrinting();
}

// ---------------------------------------------------------------------------------------------
// Window events

void GeneratorWindow::showEvent(QShowEvent* event) {
  FormShow();
  // Its place beside the main window, or a stored one, may reach past the screen's edge or over
  // the main window's menu bar.
  if (!event->spontaneous()) PlaceToolWindow(*this);
  QWidget::showEvent(event);
}

void GeneratorWindow::FormShow() {
  close_requested_ = false;
  for (QLabel* panel : status_panels_) panel->clear();
  // Shown without being activated (a tool window), it still shows the stock of the moment.
  if (Formats() != nullptr) RefreshInputCombo();
}

void GeneratorWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void GeneratorWindow::FormActivate() {
  RefreshInputCombo();
  ShowSelectedInfo();
}

void GeneratorWindow::closeEvent(QCloseEvent* event) {
  if (search_ == nullptr && optimizer_ == nullptr) {
    QWidget::closeEvent(event);
    return;
  }
  // The window stays until the run has stopped and its results are shown; the finish closes it.
  event->ignore();
  if (close_requested_) return;
  close_requested_ = true;
  if (run_state_ == kRunning && !RunLoopEnded()) onGenerateClick(start_button_);
}

void GeneratorWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}
