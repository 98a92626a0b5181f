#include "ui/TForm3.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

#include "engine/GeneralFormat.h"
#include "engine/SchemeGenerationParams.h"
#include "search/SearchStatus.h"
#include "search/TFindSchemeThread.h"
#include "ui/Dialogs.h"
#include "ui/FocusSinkLineEdit.h"
#include "ui/FormatEdit.h"
#include "ui/QtControlSave.h"
#include "ui/RealNumberText.h"
#include "ui/ResultScrollBox.h"
#include "ui/SchemePrinter.h"
#include "ui/TForm1.h"
#include "ui/TForm5.h"
#include "ui/TranslatedText.h"
#include "ui/WholeNumberText.h"

namespace {

// Sizes in pixels of the form design.
constexpr int kFormWidth = 608;
constexpr int kFormHeight = 600;
constexpr int kFormMinimumSize = 500;
constexpr int kScrollBox1Width = 210;
constexpr int kSplitterMinimumSize = 150;
constexpr std::array<int, 4> kStatusPanelWidths = {140, 100, 150, 100};
// The polling interval of a running search, in milliseconds.
constexpr int kPollInterval = 200;
// Room between a result panel and the next.
constexpr int kPanelGap = 15;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// The scheme or sheet panel that widget is or lies on; null when none.
QWidget* ResultPanelOf(QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (qobject_cast<SimpleVisualScheme*>(widget) != nullptr || qobject_cast<VisualPaper*>(widget) != nullptr) {
      return widget;
    }
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and destruction

TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("TForm3");
  setMinimumSize(kFormMinimumSize, kFormMinimumSize);
  resize(kFormWidth, kFormHeight);
  BuildControls();
  // ScrollBox1 gets its design width of the window's design size; the splitter learns its own
  // size only from the layout.
  layout()->activate();
  Panel1->layout()->activate();
  Splitter1->setSizes({kScrollBox1Width, Splitter1->width() - Splitter1->handleWidth() - kScrollBox1Width});

  window_state_ = std::make_unique<QtControlSave>("gsf.kvq");
  for (QObject* control : std::initializer_list<QObject*>{this, ScrollBox1, Edit1, Edit2, CheckBox1, CheckBox2,
                                                          CheckBox3, CheckBox4, CheckBox5}) {
    window_state_->RegisterControl(control);
  }
  window_state_->LoadState();
  Languages().AddListener(&language_);
  N4->setEnabled(false);  // no printing object yet
  FormResize();
}

TForm3::~TForm3() {
  // The search reads the run's formats until its loop ends.
  if (search_ != nullptr) {
    search_->TerminateAndWait();
    search_.reset();
  }
  Timer1->stop();
  DropResultPanels();
  DeleteRunFormats();
  Languages().RemoveListener(&language_);
  // The list's width is kept whatever mode the last run had.
  ShowSchemeList(true);
  window_state_->SaveState();
}

void TForm3::ShowSchemeList(bool visible) {
  if (visible == !ScrollBox1->isHidden()) return;
  if (!visible) {
    list_width_ = ScrollBox1->width();
    ScrollBox1->hide();
    return;
  }
  // A pane that comes back would otherwise get whatever width the splitter finds for it.
  const QList<int> sizes = Splitter1->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  ScrollBox1->show();
  Splitter1->setSizes({list_width_, std::max(0, total - list_width_)});
}

void TForm3::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 0);
  layout->setSpacing(2);

  GroupBox3 = Named(new QGroupBox(this), "GroupBox3");
  auto* options = new QHBoxLayout(GroupBox3);
  options->setContentsMargins(2, 2, 2, 2);
  options->setSpacing(0);
  Panel2 = Named(new QWidget(GroupBox3), "Panel2");
  auto* panel2 = new QGridLayout(Panel2);
  panel2->setContentsMargins(4, 0, 4, 0);
  Label3 = Named(new QLabel(Panel2), "Label3");
  Edit1 = Named(new QLineEdit(QStringLiteral("1"), Panel2), "Edit1");
  Edit1->setMaximumWidth(60);
  CheckBox2 = Named(new QCheckBox(Panel2), "CheckBox2");
  CheckBox2->setChecked(true);
  panel2->addWidget(Label3, 0, 0);
  panel2->addWidget(Edit1, 0, 1);
  panel2->addWidget(CheckBox2, 1, 0, 1, 2);
  panel2->setColumnStretch(0, 1);
  Panel3 = Named(new QWidget(GroupBox3), "Panel3");
  auto* panel3 = new QGridLayout(Panel3);
  panel3->setContentsMargins(4, 0, 4, 0);
  Label4 = Named(new QLabel(Panel3), "Label4");
  Edit2 = Named(new QLineEdit(QStringLiteral("10"), Panel3), "Edit2");
  Edit2->setMaximumWidth(60);
  CheckBox1 = Named(new QCheckBox(Panel3), "CheckBox1");
  CheckBox1->setChecked(true);
  panel3->addWidget(Label4, 0, 0);
  panel3->addWidget(Edit2, 0, 1);
  panel3->addWidget(CheckBox1, 1, 0, 1, 2);
  panel3->setColumnStretch(0, 1);
  options->addWidget(Panel2);
  options->addWidget(Panel3, 1);
  layout->addWidget(GroupBox3);

  auto* modes = new QHBoxLayout;
  modes->setSpacing(0);
  GroupBox1 = Named(new QGroupBox(this), "GroupBox1");
  auto* scheme_options = new QVBoxLayout(GroupBox1);
  scheme_options->setContentsMargins(6, 2, 6, 4);
  scheme_options->setSpacing(2);
  CheckBox4 = Named(new QCheckBox(GroupBox1), "CheckBox4");
  CheckBox3 = Named(new QCheckBox(GroupBox1), "CheckBox3");
  Button1 = Named(new QPushButton(GroupBox1), "Button1");
  scheme_options->addWidget(CheckBox4);
  scheme_options->addWidget(CheckBox3);
  scheme_options->addStretch(1);
  scheme_options->addWidget(Button1);
  GroupBox2 = Named(new QGroupBox(this), "GroupBox2");
  auto* sheet_options = new QGridLayout(GroupBox2);
  sheet_options->setContentsMargins(6, 2, 6, 4);
  sheet_options->setVerticalSpacing(2);
  Label1 = Named(new QLabel(GroupBox2), "Label1");
  ComboBox1 = Named(new QComboBox(GroupBox2), "ComboBox1");
  ComboBox1->setEditable(false);
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ComboBox1->setMinimumContentsLength(10);
  CheckBox5 = Named(new QCheckBox(GroupBox2), "CheckBox5");
  Button2 = Named(new QPushButton(GroupBox2), "Button2");
  sheet_options->addWidget(Label1, 0, 0);
  sheet_options->addWidget(ComboBox1, 0, 1);
  sheet_options->addWidget(CheckBox5, 1, 0, 1, 2);
  sheet_options->addWidget(Button2, 2, 0, 1, 2);
  sheet_options->setColumnStretch(1, 1);
  modes->addWidget(GroupBox1);
  modes->addWidget(GroupBox2, 1);
  layout->addLayout(modes);

  Panel1 = Named(new QWidget(this), "Panel1");
  auto* results = new QHBoxLayout(Panel1);
  results->setContentsMargins(0, 0, 0, 0);
  Splitter1 = Named(new QSplitter(Qt::Horizontal, Panel1), "Splitter1");
  Splitter1->setOpaqueResize(true);
  Splitter1->setChildrenCollapsible(false);
  ScrollBox1 = new ResultScrollBox("ScrollBox1", Splitter1);
  ScrollBox1->setMinimumWidth(kSplitterMinimumSize);
  ScrollBox2 = new ResultScrollBox("ScrollBox2", Splitter1);
  ScrollBox2->setMinimumWidth(kSplitterMinimumSize);
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  results->addWidget(Splitter1);
  layout->addWidget(Panel1, 1);
  connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
  ScrollBox1->Resized = [this] { FormResize(); };
  ScrollBox2->Resized = [this] {
    if (selected_scheme_ != nullptr) selected_scheme_->ArrangeSheets();
  };

  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  for (std::size_t index = 0; index < status_panels_.size(); ++index) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
    panel->setMinimumWidth(kStatusPanelWidths[index]);
    StatusBar1->addWidget(panel, index + 1 == status_panels_.size() ? 1 : 0);
    status_panels_[index] = panel;
  }
  layout->addWidget(StatusBar1);

  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(kPollInterval);
  connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);

  PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
  N1 = Named(PopupMenu1->addAction(QString()), "N1");
  N2 = Named(PopupMenu1->addAction(QString()), "N2");
  N3 = Named(PopupMenu1->addSeparator(), "N3");
  N4 = Named(PopupMenu1->addAction(QString()), "N4");
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm3::PopupMenu1Popup);
  connect(N1, &QAction::triggered, this, &TForm3::N1Click);
  connect(N2, &QAction::triggered, this, &TForm3::N2Click);
  connect(N4, &QAction::triggered, this, &TForm3::N4Click);

  connect(Button1, &QPushButton::clicked, this, [this] { Button2Click(Button1); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
  Edit1->installEventFilter(this);
  Edit2->installEventFilter(this);
}

void TForm3::FormLanguage::LanguageChanged() {
  TForm3& form = form_;
  form.setWindowTitle(Tr("Scheme Generator"));
  form.GroupBox3->setTitle(Tr("General options"));
  form.Label3->setText(Tr("Shemas quantity"));
  form.CheckBox2->setText(Tr("Stop if found"));
  form.Label4->setText(Tr("Maximal off-cuts(%)"));
  form.CheckBox1->setText(Tr("Use full quantity"));
  form.GroupBox1->setTitle(Tr("Scheme options"));
  form.CheckBox4->setText(Tr("Additional post-proceed"));
  form.CheckBox3->setText(Tr("Use nonselected input formats"));
  // During a run too: the start button keeps its stop function under its normal caption, and the
  // finish puts back the caption it had at the start.
  form.Button1->setText(Tr("Generate Schemes"));
  form.GroupBox2->setTitle(Tr("Sheet options"));
  form.Label1->setText(Tr("Input format"));
  form.CheckBox5->setText(Tr("Use nonselected output formats"));
  form.Button2->setText(Tr("Generate Sheets"));
  form.N1->setText(Tr("Set as main Scheme"));
  form.N2->setText(Tr("Add to main Scheme"));
  form.N4->setText(Tr("Print"));
  form.KeepOptionsReadable();
}

void TForm3::KeepOptionsReadable() {
  // The two option boxes share the width half and half; where a language's texts need more than
  // half of the least width, the window may not get narrower than both need.
  const int needed = 2 * std::max(GroupBox1->minimumSizeHint().width(), GroupBox2->minimumSizeHint().width()) +
                     layout()->contentsMargins().left() + layout()->contentsMargins().right();
  setMinimumWidth(std::max(kFormMinimumSize, needed));
}

// ---------------------------------------------------------------------------------------------
// Used by the main window

void TForm3::SetMainWindow(TForm1* main_window) { main_window_ = main_window; }

void TForm3::SetPrinting(SchemePrinter* printing) {
  printing_ = printing;
  N4->setEnabled(printing != nullptr);
}

void TForm3::DropResultPanels() {
  selected_scheme_ = nullptr;
  // Each panel frees its sheets, also those shown in ScrollBox2.
  for (SimpleVisualScheme* panel : results_) delete panel;
  results_.clear();
  ScrollBox1->SetContentHeight(0);
  ScrollBox2->SetContentHeight(0);
}

void TForm3::ClearResults() {
  // The main window's formats changed: what the running search finds is cut from formats that are
  // no longer the document's (sizes may differ), so none of it will be shown.
  if (run_state_ != kIdle) run_outdated_ = true;
  DropResultPanels();
  if (main_window_ != nullptr) RefreshInputCombo();
}

FormatEdit* TForm3::ChosenInputPanel() const {
  const int index = ComboBox1->currentIndex();
  if (index < 0 || index >= static_cast<int>(input_panels_.size())) return nullptr;
  return input_panels_[static_cast<std::size_t>(index)].data();
}

bool TForm3::SelectInputPanel(FormatEdit* panel) {
  if (ChooseItemOf(panel)) return true;
  // A panel inserted since the box was last renewed is not in it yet (only committed values and
  // deleted panels renew it, and activation comes too late for the main window's "Generate
  // Sheets"); without this the run would fill sheets of another format.
  if (panel == nullptr || main_window_ == nullptr) return false;
  RefreshInputCombo();
  return ChooseItemOf(panel);
}

bool TForm3::ChooseItemOf(FormatEdit* panel) {
  for (std::size_t index = 0; index < input_panels_.size(); ++index) {
    if (panel != nullptr && input_panels_[index] == panel) {
      ComboBox1->setCurrentIndex(static_cast<int>(index));
      return true;
    }
  }
  ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
  return false;
}

void TForm3::RefreshInputCombo() {
  FormatEdit* chosen = ChosenInputPanel();
  ComboBox1->clear();
  input_panels_.clear();
  if (main_window_ != nullptr) {
    for (FormatEdit* panel : main_window_->InputPanels()) {
      ComboBox1->addItem(QString::fromStdString(panel->CreateFormat(false)->Rect.Text()));
      input_panels_.emplace_back(panel);
    }
  }
  ChooseItemOf(chosen);
}

// ---------------------------------------------------------------------------------------------
// A run

QPushButton* TForm3::OtherButton() const { return scheme_mode_ ? Button2 : Button1; }

void TForm3::Button2Click(QObject* sender) {
  switch (run_state_) {
    case kIdle: {
      auto* button = qobject_cast<QPushButton*>(sender);
      if (button != Button1 && button != Button2) return;
      const bool scheme_mode = button == Button1;
      const std::optional<RunSettings> settings = ReadRunSettings(scheme_mode);
      if (!settings) return;
      Start(button, scheme_mode, *settings);
      return;
    }
    case kRunning:
      if (!search_->Finished()) {
        search_->Terminate();
        Button1->setEnabled(false);
        Button2->setEnabled(false);
        run_state_ = kStopping;
        return;
      }
      Finish();
      return;
    case kStopping:
      // Only the search's completion finishes a stopping run; a main-window command that arrives
      // before it must not read the results while the search may still add to them.
      if (search_->Finished()) Finish();
      return;
  }
}

std::optional<TForm3::RunSettings> TForm3::ReadRunSettings(bool scheme_mode) {
  // Everything is checked before anything changes, so a bad setting never leaves the window
  // half-started. The edits' own checks may not have run: a main-window command can start a run
  // while an edit still holds the focus.
  if (!Edit1Exit() || !Edit2Exit()) return std::nullopt;
  if (!scheme_mode && ChosenInputPanel() == nullptr) {
    // Sheet mode fills sheets of the chosen input format; without one there is nothing to fill.
    AppDialogs().MessageBox(this, Tr("Incorrect data"), Tr("Error"));
    ComboBox1->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  }
  // A panel edit that refuses its value keeps the focus and has shown its message.
  if (!MoveFocusToSink()) return std::nullopt;

  RunSettings settings;
  std::int32_t quantity = 1;
  ParseWholeNumber(Edit1->text(), quantity);
  double offcuts = 0;
  ParseRealNumber(Edit2->text(), offcuts);
  settings.Quantity = quantity;
  settings.StopIfFound = CheckBox2->isChecked();
  settings.MinFillRatio = 1.0L - static_cast<long double>(offcuts) * 0.01L;
  return settings;
}

void TForm3::Start(QPushButton* button, bool scheme_mode, const RunSettings& settings) {
  start_button_ = button;
  scheme_mode_ = scheme_mode;
  OtherButton()->setEnabled(false);
  saved_caption_ = button->text();
  button->setText(Tr("Stop"));
  search_ = std::make_unique<TFindSchemeThread>();
  PrepareRun();
  ShowSchemeList(scheme_mode);

  // The chosen input format is taken in both modes; scheme mode does not use it and does without.
  InFormat sheet_format;
  if (FormatEdit* panel = ChosenInputPanel()) {
    std::unique_ptr<GeneralFormat> format = panel->CreateFormat(false);
    if (auto* input = dynamic_cast<InFormat*>(format.get())) sheet_format = *input;
  }
  SchemeGenerationParams params;
  params.MinFillRatio = settings.MinFillRatio;
  params.UseNonselectedInputs = CheckBox3->isChecked();
  params.PostProcessing = CheckBox4->isChecked();
  params.Sheet.MinFillRatio = settings.MinFillRatio;
  params.Sheet.UseNonselectedOutputs = CheckBox5->isChecked();

  const std::uint64_t run = ++last_run_;
  active_run_ = run;
  // Runs on the search thread: it only posts the completion to this window's thread. The window
  // outlives the call, because destroying the window waits for the search first.
  auto completed = [this, run] {
    QMetaObject::invokeMethod(this, [this, run] { SearchCompleted(run); }, Qt::QueuedConnection);
  };
  search_->Setup(completed, &in_formats_, &out_formats_, params, settings.Quantity, settings.StopIfFound,
                 scheme_mode, sheet_format, seed_);
  if (finish_delay_) search_->SetFinishDelay(*finish_delay_);
  search_->Resume();
  Timer1->start();
  run_outdated_ = false;
  run_state_ = kRunning;
}

void TForm3::PrepareRun() {
  ClearResults();
  DeleteRunFormats();
  if (main_window_ != nullptr) {
    const bool use_totals = CheckBox1->isChecked();
    for (FormatEdit* panel : main_window_->InputPanels()) in_formats_.push_back(panel->CreateFormat(use_totals).release());
    for (FormatEdit* panel : main_window_->OutputPanels()) out_formats_.push_back(panel->CreateFormat(use_totals).release());
  }
  if (CheckBox5->isChecked()) {
    // Pieces that only fill gaps need not reach their minimum.
    for (GeneralFormat* format : out_formats_) {
      if (!format->Selected) static_cast<OutFormat*>(format)->MinQuantity = 0;
    }
  }
}

void TForm3::DeleteRunFormats() {
  in_formats_.DeleteAll();
  in_formats_.clear();
  out_formats_.DeleteAll();
  out_formats_.clear();
}

void TForm3::SearchCompleted(std::uint64_t run) {
  // The user's click may have finished this run in the pause before its completion arrived.
  if (run != active_run_ || run_state_ == kIdle) return;
  start_button_->setEnabled(true);
  Button2Click(start_button_);
}

bool TForm3::NamesLivePanels(const ShortPaperDescription& description) const {
  if (main_window_ == nullptr) return false;
  std::set<ObjectReference> inputs;
  std::set<ObjectReference> outputs;
  for (const FormatEdit* panel : main_window_->InputPanels()) {
    inputs.insert(ReferenceTo(static_cast<const FormatSource*>(&panel->Model())));
  }
  for (const FormatEdit* panel : main_window_->OutputPanels()) {
    outputs.insert(ReferenceTo(static_cast<const FormatSource*>(&panel->Model())));
  }
  if (description.Format != 0 && inputs.count(description.Format) == 0) return false;
  for (const OneCutDescription& cut : description.Cuts()) {
    if (cut.Source != 0 && outputs.count(cut.Source) == 0) return false;
  }
  return true;
}

void TForm3::Finish() {
  Timer1->stop();
  Timer1Timer();
  search_->ResetReading();
  // The counts stay in the status bar; the results of an outdated run are not shown.
  const std::int32_t found = run_outdated_ ? 0 : search_->FoundCount();
  // A result that names a panel deleted during the run cannot be rebuilt: it is left out.
  auto shown = [this](const auto& sheets) {
    return std::all_of(sheets.begin(), sheets.end(),
                       [this](const ShortPaperDescription& sheet) { return NamesLivePanels(sheet); });
  };
  bool select_first = false;
  if (scheme_mode_) {
    for (std::int32_t index = 0; index < found; ++index) {
      const ShortSchemeDescription scheme = search_->NextScheme();
      if (!shown(scheme)) continue;
      auto* panel = new SimpleVisualScheme(ScrollBox1->Content(), scheme, ScrollBox2);
      panel->SetClickHandler([this](SimpleVisualScheme* clicked) { SelectScheme(clicked); });
      panel->SetPopup(PopupMenu1, [this](QWidget* clicked) { PopupContext(clicked); });
      panel->show();
      results_.push_back(panel);
    }
    select_first = !results_.empty();
  } else if (!run_outdated_) {
    ShortSchemeDescription sheets;
    for (std::int32_t index = 0; index < found; ++index) {
      const ShortPaperDescription sheet = search_->NextSheet();
      if (NamesLivePanels(sheet)) sheets.push_back(sheet);
    }
    auto* panel = new SimpleVisualScheme(ScrollBox1->Content(), sheets, ScrollBox2);
    panel->SetPopup(PopupMenu1, [this](QWidget* clicked) { PopupContext(clicked); });
    panel->show();
    results_.push_back(panel);
    select_first = !sheets.empty();
  }
  FormResize();
  if (select_first) SelectScheme(results_.front());

  search_.reset();
  active_run_ = 0;
  OtherButton()->setEnabled(true);
  start_button_->setEnabled(true);
  start_button_->setText(saved_caption_);
  run_state_ = kIdle;
  emit RunFinished();
  if (close_requested_) close();
}

void TForm3::Timer1Timer() {
  if (search_ == nullptr) return;
  const TFindSchemeThread& search = *search_;
  status_panels_[0]->setText(QString::fromStdString(AnalyzedText(search.AnalyzedCount())));
  status_panels_[1]->setText(QString::fromStdString(FoundText(search.FoundCount())));
  status_panels_[2]->setText(QString::fromStdString(
      OffcutsRangeText(search.FoundCount(), search.BestValue(), search.WorstValue(), search.ShortfallMark())));
}

bool TForm3::Edit1Exit() {
  std::int32_t quantity = 0;
  if (ParseWholeNumber(Edit1->text(), quantity) && quantity >= 1 && quantity <= kMaxResultQuantity) return true;
  RefuseEdit(Edit1, Tr("Incorrect data\n type integer beetween 1 and 15"));
  return false;
}

bool TForm3::Edit2Exit() {
  double offcuts = 0;
  if (ParseRealNumber(Edit2->text(), offcuts) && offcuts >= 0 && offcuts <= 100) return true;
  RefuseEdit(Edit2, Tr("Incorrect data\n type real beetween 0 and 100"));
  return false;
}

void TForm3::RefuseEdit(QLineEdit* edit, const QString& message) {
  // The focus going back to edit takes it from another control, which must not start a check of
  // its own: two bad edits would hand the focus to and fro for ever.
  refusing_edit_ = true;
  AppDialogs().MessageBox(this, message, Tr("Error"));
  edit->setFocus(Qt::OtherFocusReason);
  refusing_edit_ = false;
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == refused_press_target_ && event->type() == QEvent::MouseButtonPress) return true;
  if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::FocusOut && !refusing_edit_) {
    // Only the focus moving to another control of the program counts as leaving the edit; the
    // window losing its activation, or a menu or message opening, does not.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // By now the focus is with the control that takes it.
      QWidget* taker = QApplication::focusWidget();
      const bool accepted = watched == Edit1 ? Edit1Exit() : Edit2Exit();
      if (!accepted && reason == Qt::MouseFocusReason && taker != nullptr) SwallowPressOn(taker);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm3::SwallowPressOn(QWidget* target) {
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

void TForm3::SelectScheme(SimpleVisualScheme* panel) {
  if (selected_scheme_ != nullptr) selected_scheme_->SetSelected(false);
  selected_scheme_ = panel;
  if (panel != nullptr) panel->SetSelected(true);
  ScrollToSelected();
  ShowSelectedInfo();
}

void TForm3::ScrollToSelected() {
  if (selected_scheme_ == nullptr) return;
  const int visible_height = ScrollBox1->viewport()->height();
  const int bottom = selected_scheme_->y() + selected_scheme_->height() - ScrollBox1->Position();
  if (bottom > visible_height) ScrollBox1->ScrollTo(ScrollBox1->Position() + bottom - visible_height);
  const int top = selected_scheme_->y() - ScrollBox1->Position();
  if (top < 0) ScrollBox1->ScrollTo(ScrollBox1->Position() + top);
}

void TForm3::ShowSelectedInfo() {
  if (information_window_ == nullptr || !information_window_->isVisible()) return;
  if (selected_scheme_ != nullptr && !ScrollBox1->isHidden()) {
    information_window_->ShowScheme(Tr("Generated Scheme info"), selected_scheme_->Describe());
  } else if (main_window_ != nullptr) {
    main_window_->RefreshInformationWindow();
  }
}

void TForm3::FormResize() {
  GroupBox1->setFixedWidth(width() / 2);
  Panel2->setFixedWidth(GroupBox1->width() - 4);
  const double relative = ScrollBox1->RelativePosition();
  ScrollBox1->ScrollTo(0);
  int y = kPanelGap;
  for (SimpleVisualScheme* panel : results_) {
    panel->ArrangeScheme();
    panel->move(SimpleVisualScheme::kLeft, y);
    y += panel->height() + kPanelGap;
  }
  ScrollBox1->SetContentHeight(y);
  ScrollBox1->ScrollTo(static_cast<int>(relative * ScrollBox1->Range()));
  ScrollToSelected();
}

// ---------------------------------------------------------------------------------------------
// Context menu

void TForm3::PopupContext(QWidget* clicked) {
  QWidget* panel = ResultPanelOf(clicked);
  popup_object_ = panel;
  if (auto* scheme = qobject_cast<SimpleVisualScheme*>(panel)) SelectScheme(scheme);
}

void TForm3::PopupMenu1Popup() { N1->setVisible(qobject_cast<SimpleVisualScheme*>(popup_object_.data()) != nullptr); }

void TForm3::N1Click() {
  if (selected_scheme_ == nullptr || main_window_ == nullptr || !main_window_->Panel2Drop) return;
  main_window_->Panel2Drop(selected_scheme_);
}

void TForm3::N2Click() {
  if (popup_object_ == nullptr || main_window_ == nullptr || !main_window_->ScrollBox3Drop) return;
  main_window_->ScrollBox3Drop(popup_object_, main_window_->ScrollBox3->height());
}

void TForm3::N4Click() {
  if (printing_ == nullptr || popup_object_ == nullptr) return;
  auto* scheme = qobject_cast<SimpleVisualScheme*>(popup_object_.data());
  auto* sheet = qobject_cast<VisualPaper*>(popup_object_.data());
  if (scheme == nullptr && sheet == nullptr) return;
  if (!printing_->BeginPrinting()) return;
  if (scheme != nullptr) {
    printing_->PrintScheme(scheme->Describe());
  } else {
    // Sheets found in sheet mode have no count of their own.
    printing_->PrintSheetPage(sheet->Describe(), ScrollBox1->isHidden());
  }
  printing_->EndPrinting();
}

// ---------------------------------------------------------------------------------------------
// Window events

void TForm3::showEvent(QShowEvent* event) {
  FormShow();
  QWidget::showEvent(event);
}

void TForm3::FormShow() {
  close_requested_ = false;
  for (QLabel* panel : status_panels_) panel->clear();
}

void TForm3::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm3::FormActivate() {
  RefreshInputCombo();
  ShowSelectedInfo();
}

void TForm3::closeEvent(QCloseEvent* event) {
  if (search_ == nullptr) {
    QWidget::closeEvent(event);
    return;
  }
  // The window stays until the run has stopped and its results are shown; the finish closes it.
  event->ignore();
  if (close_requested_) return;
  close_requested_ = true;
  if (run_state_ == kRunning && !search_->Finished()) Button2Click(start_button_);
}

void TForm3::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}
