#include "ui/info/SchemeInfoWindow.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/OwnedFormatVector.h"
#include "engine/CutWidth.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "engine/SchemeFigures.h"
#include "engine/PieceLabel.h"
#include "engine/UsableOffcuts.h"
#include "report/CutList.h"
#include "report/CutTable.h"
#include "report/FormatStatistics.h"
#include "report/LowerBoundText.h"
#include "report/OffcutTable.h"
#include "report/SawRuleSheets.h"
#include "report/StatisticsTables.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/FittedColumns.h"
#include "ui/common/QtControlSave.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/ToolWindowPlacement.h"
#include "ui/formats/FormatPanelSource.h"
#include "ui/common/TranslatedText.h"

namespace {

// The window's least size in pixels; it opens larger when its content needs it.
constexpr int kFormWidth = 300;
constexpr int kFormHeight = 250;
constexpr int kButtonsPanelHeight = 30;
// The figures' caption and value pairs side by side in one row of the summary, and the room
// between two pairs.
constexpr int kFiguresPerRow = 2;
constexpr int kFigureGap = 24;
// The cut list's rows the content size counts at least, so that an empty list still has room.
constexpr int kLeastCutRows = 4;
// Room beside a sheet's line in the cut list for the margins of its cell.
constexpr int kSheetLineMargins = 12;

constexpr const char* kInputHeaders[kStatisticsColumns] = {"Input format", "Quantity", "Used quantity",
                                                           "Used format", "Off-cuts"};
constexpr const char* kOutputHeaders[kStatisticsColumns] = {"Output format", "Rotate", "Quantity",
                                                            "Cut quantity", "Off-cuts"};
// The tooltips of the headings whose figures need a word; null where the heading says it all.
constexpr const char* kInputHeaderTips[kStatisticsColumns] = {
    nullptr, nullptr, "How many sheets of this size the scheme cuts, every copy of a sheet counted",
    "The largest width and height the pieces take on these sheets",
    "The off-cuts of the best and the worst of these sheets"};
constexpr const char* kOutputHeaderTips[kStatisticsColumns] = {
    nullptr, "Whether the piece may be turned", nullptr,
    "How many pieces the scheme cuts, every copy of a sheet counted",
    "The off-cuts of the best and the worst of these sheets"};
// The columns of the cut list: a sheet's line uses the first for its text.
constexpr const char* kCutHeaders[] = {"No.", "Direction", "Position", "Length"};
constexpr int kCutColumns = 4;

// The height grid takes to show its header and every row.
int AllRowsHeight(const QTableWidget& grid) {
  return grid.horizontalHeader()->sizeHint().height() + grid.verticalHeader()->length() + 2 * grid.frameWidth();
}

// A statistics grid that asks for the height of its header and every row, and of its horizontal
// scroll bar while that shows, so that the cut list below takes what the window has beyond that.
class StatisticsGrid : public QTableWidget {
 public:
  StatisticsGrid(QWidget* parent, const char* name, std::size_t columns = kStatisticsColumns)
      : QTableWidget(1, static_cast<int>(columns), parent) {
    setObjectName(name);
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows one line high.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalScrollBar()->installEventFilter(this);
  }

  QSize sizeHint() const override {
    const QScrollBar* bar = horizontalScrollBar();
    return QSize(QTableWidget::sizeHint().width(),
                 AllRowsHeight(*this) + (bar->isVisible() ? bar->sizeHint().height() : 0));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The scroll bar came or went: the height asked for changes with it.
    if (watched == horizontalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
      updateGeometry();
    }
    return QTableWidget::eventFilter(watched, event);
  }
};

// The cut list's line for the sheet numbered number: the items of the sheet's text ("Quantity: 2", "Input
// format: 2800 X 2070", "Off-cuts: 23.96%", ...) and its cut totals ("Cuts: 20, cut length:
// 22300"), one after the other, separated by "; ", then the saw rules the sheet breaks ("Cut
// stages: 4 (the saw cuts 3)").
QString SheetLine(std::size_t number, const Paper& paper, const CutTotals& totals, const std::string& breaches) {
  QStringList items;
  for (const QString& item : QString::fromStdString(paper.Text()).split(QLatin1Char(';'))) {
    if (!item.trimmed().isEmpty()) items << item.trimmed();
  }
  items << QString::fromStdString(CutTotalsText(totals));
  if (!breaches.empty()) items << QString::fromStdString(breaches);
  return QStringLiteral("%1. %2").arg(number).arg(items.join(QStringLiteral("; ")));
}

// Fills grid's rows below its header from table (whose first row is the header) and puts filler
// into the use cells of unused formats: the count cell gets "0", the other use cells "---".
// first_use_column: where the use cells start (2 in the input table, 3 in the output table).
void FillGrid(QTableWidget& grid, const TextTable& table, int first_use_column) {
  grid.clearContents();
  const int format_rows = static_cast<int>(table.size()) - 2;
  // Without formats the grid keeps one empty row; the area row is not shown then.
  grid.setRowCount(format_rows > 0 ? format_rows + 1 : 1);
  if (format_rows <= 0) return;
  for (int row = 1; row < static_cast<int>(table.size()); ++row) {
    const std::vector<std::string>& cells = table[static_cast<std::size_t>(row)];
    const bool unused = row <= format_rows && cells[static_cast<std::size_t>(first_use_column)].empty();
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      QString text = QString::fromStdString(cells[static_cast<std::size_t>(column)]);
      if (unused && column >= first_use_column) {
        text = column == first_use_column ? QStringLiteral("0") : QString::fromLatin1(SchemeInfoWindow::kUnusedCell);
      }
      grid.setItem(row - 1, column, new QTableWidgetItem(text));
    }
  }
}

}  // namespace

SchemeInfoWindow::SchemeInfoWindow(QWidget* owner, const FormatPanelSource* formats)
    : QWidget(owner, kToolWindowFlags),
      formats_(formats),
      formats_object_(const_cast<QObject*>(dynamic_cast<const QObject*>(formats))),
      formats_guarded_(dynamic_cast<const QObject*>(formats) != nullptr) {
  setObjectName("SchemeInfoWindow");
  setMinimumSize(kFormWidth, kFormHeight);
  resize(kFormWidth, kFormHeight);
  fitted_size_ = size();
  // Without a stored place the window opens over the main window, so on its monitor.
  if (owner != nullptr) {
    const QRect main_frame = owner->frameGeometry();
    move(main_frame.left() + main_frame.width() / 2, main_frame.top() + 120);
  }
  BuildControls();

  window_state_ = std::make_unique<QtControlSave>("sif.kvq");
  window_state_->RegisterControl(this);
  window_state_->RegisterControl(inputTable);
  window_state_->RegisterControl(outputTable);
  window_state_->LoadState();
  // The language listener sets the texts and measures the columns.
  Languages().AddListener(&language_);
  printButton->setEnabled(false);  // no printing object yet
}

SchemeInfoWindow::~SchemeInfoWindow() {
  Languages().RemoveListener(&language_);
  // The state file keeps the columns' own widths; a restored window shares its spare anew.
  input_columns_->ShowOwnWidths();
  output_columns_->ShowOwnWidths();
  window_state_->SaveState();
}

void SchemeInfoWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  summaryPanel = new QWidget(this);
  summaryPanel->setObjectName("summaryPanel");
  auto* figures = new QGridLayout(summaryPanel);
  figures->setContentsMargins(5, 4, 5, 4);
  figures->setHorizontalSpacing(6);
  figures->setVerticalSpacing(2);
  const Figure& sheets = AddFigure("Quantity of Sheets", "sheetCount");
  sheetCountCaption = sheets.caption;
  sheetCountLabel = sheets.value;
  const Figure& boards = AddFigure("Boards to cut", "boardCount");
  boardCountCaption = boards.caption;
  boardCountLabel = boards.value;
  const Figure& offcuts = AddFigure("Off-cuts", "offcuts");
  offcutsCaption = offcuts.caption;
  offcutsLabel = offcuts.value;
  const Figure& cuts = AddFigure("Cuts", "cutCount");
  cutCountCaption = cuts.caption;
  cutCountLabel = cuts.value;
  const Figure& cut_length = AddFigure("Cut length", "cutLength");
  cutLengthCaption = cut_length.caption;
  cutLengthLabel = cut_length.value;
  const Figure& rule_breaking = AddFigure("Sheets that break the saw rules", "ruleBreaking");
  ruleBreakingCaption = rule_breaking.caption;
  ruleBreakingLabel = rule_breaking.value;
  ruleBreakingCaption->hide();
  ruleBreakingLabel->hide();
  // The pairs keep to the left; the room on the right stays empty.
  figures->setColumnStretch(3 * kFiguresPerRow, 1);
  boundLabel = new QLabel(summaryPanel);
  boundLabel->setObjectName("boundLabel");
  boundLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  boundLabel->hide();
  figures->addWidget(boundLabel, figures->rowCount(), 0, 1, -1);
  layout->addWidget(summaryPanel);

  tablesPanel = new QWidget(this);
  tablesPanel->setObjectName("tablesPanel");
  auto* grids = new QHBoxLayout(tablesPanel);
  grids->setContentsMargins(0, 0, 0, 0);
  tablesSplitter = new QSplitter(Qt::Horizontal, tablesPanel);
  tablesSplitter->setObjectName("tablesSplitter");
  tablesSplitter->setChildrenCollapsible(false);
  inputTable = new StatisticsGrid(tablesSplitter, "inputTable");
  outputTable = new StatisticsGrid(tablesSplitter, "outputTable");
  input_columns_ = new FittedColumns(*inputTable);
  output_columns_ = new FittedColumns(*outputTable);
  // Both grids share a wider window's width.
  tablesSplitter->setStretchFactor(0, 1);
  tablesSplitter->setStretchFactor(1, 1);
  grids->addWidget(tablesSplitter);
  layout->addWidget(tablesPanel);

  offcutPanel = new QWidget(this);
  offcutPanel->setObjectName("offcutPanel");
  auto* offcut_layout = new QVBoxLayout(offcutPanel);
  offcut_layout->setContentsMargins(5, 4, 5, 2);
  offcut_layout->setSpacing(2);
  offcutCaption = new QLabel(offcutPanel);
  offcutCaption->setObjectName("offcutCaption");
  offcutCaption->setTextInteractionFlags(Qt::TextSelectableByMouse);
  offcutTable = new StatisticsGrid(offcutPanel, "offcutTable", kOffcutColumns);
  offcut_columns_ = new FittedColumns(*offcutTable);
  offcut_layout->addWidget(offcutCaption);
  offcut_layout->addWidget(offcutTable);
  offcutPanel->hide();
  layout->addWidget(offcutPanel);

  cutListTree = new QTreeWidget(this);
  cutListTree->setObjectName("cutListTree");
  cutListTree->setColumnCount(kCutColumns);
  cutListTree->setRootIsDecorated(true);
  cutListTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  cut_columns_ = new FittedColumns(*cutListTree);
  layout->addWidget(cutListTree, 1);

  buttonsPanel = new QWidget(this);
  buttonsPanel->setObjectName("buttonsPanel");
  buttonsPanel->setMinimumHeight(kButtonsPanelHeight);
  auto* buttons = new QHBoxLayout(buttonsPanel);
  buttons->setContentsMargins(4, 2, 4, 2);
  printButton = new QPushButton(buttonsPanel);
  printButton->setObjectName("printButton");
  closeButton = new QPushButton(buttonsPanel);
  closeButton->setObjectName("closeButton");
  buttons->addWidget(printButton);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  layout->addWidget(buttonsPanel);
  connect(printButton, &QPushButton::clicked, this, &SchemeInfoWindow::onPrint);
  connect(closeButton, &QPushButton::clicked, this, &SchemeInfoWindow::onClose);
}

const SchemeInfoWindow::Figure& SchemeInfoWindow::AddFigure(const char* caption_key, const QString& name) {
  auto* caption = new QLabel(summaryPanel);
  caption->setObjectName(name + "Caption");
  auto* value = new QLabel(summaryPanel);
  value->setObjectName(name + "Label");
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = static_cast<QGridLayout*>(summaryPanel->layout());
  const int index = static_cast<int>(figures_.size());
  const int row = index / kFiguresPerRow;
  const int column = 3 * (index % kFiguresPerRow);
  layout->addWidget(caption, row, column);
  layout->addWidget(value, row, column + 1);
  // The room between two pairs.
  layout->setColumnMinimumWidth(column + 2, kFigureGap);
  figures_.push_back({caption_key, caption, value});
  return figures_.back();
}

QStringList SchemeInfoWindow::FigureTexts() const {
  QStringList texts;
  for (const Figure& figure : figures_) {
    if (!figure.caption->isHidden()) texts << figure.caption->text() + " " + figure.value->text();
  }
  return texts;
}

void SchemeInfoWindow::RefitColumns() {
  input_columns_->Refit();
  output_columns_->Refit();
  cut_columns_->Refit();
  offcut_columns_->Refit();
}

QSize SchemeInfoWindow::ContentSize() const {
  const int grids_width =
      input_columns_->NeededWidth() + tablesSplitter->handleWidth() + output_columns_->NeededWidth();
  const int grids_height = std::max(AllRowsHeight(*inputTable), AllRowsHeight(*outputTable));

  const int row_height = cut_rows_ > 0 ? cutListTree->sizeHintForRow(0) : cutListTree->fontMetrics().height() + 4;
  const int shown_rows = std::clamp(cut_rows_, kLeastCutRows, kMostCutRows);
  const bool scrolls = cut_rows_ > shown_rows;
  // The columns, or a sheet's line where it is wider (one indentation in, with the margins of a
  // cell).
  const int cut_list_width =
      std::max(cut_columns_->NeededWidth(),
               sheet_lines_width_ + cutListTree->indentation() + kSheetLineMargins + 2 * cutListTree->frameWidth()) +
      (scrolls ? cutListTree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
  // Never lower than the list asks to be, so that the layout gives the grids all they ask.
  const int cut_list_height = std::max(cutListTree->sizeHint().height(),
                                       cutListTree->header()->sizeHint().height() + shown_rows * row_height +
                                           2 * cutListTree->frameWidth());

  const bool offcuts = !offcutPanel->isHidden();
  const QMargins margins = offcutPanel->layout()->contentsMargins();
  const int offcut_width = offcuts
                               ? std::max(offcut_columns_->NeededWidth(), offcutCaption->sizeHint().width()) +
                                     margins.left() + margins.right()
                               : 0;
  const int offcut_height = offcuts ? margins.top() + margins.bottom() + offcutCaption->sizeHint().height() +
                                          offcutPanel->layout()->spacing() + AllRowsHeight(*offcutTable)
                                    : 0;
  const int width = std::max({summaryPanel->sizeHint().width(), grids_width, cut_list_width, offcut_width,
                              buttonsPanel->sizeHint().width()});
  const int height = summaryPanel->sizeHint().height() + grids_height + offcut_height + cut_list_height +
                     buttonsPanel->sizeHint().height();
  return QSize(width, height).expandedTo(minimumSize());
}

void SchemeInfoWindow::FitToContent(bool narrower_too) {
  const QSize content = ContentSize();
  QSize target = size().expandedTo(content);
  if (narrower_too) target.setWidth(content.width());
  target = target.boundedTo(LargestClientSize(*this));
  if (target != size()) resize(target);
  fitted_size_ = size();
  // A pane narrower than its grid's columns (a stored place of the splitter, or the first layout)
  // gets its width where the splitter has it: each pane in proportion to what its grid needs.
  const QList<int> panes = tablesSplitter->sizes();
  const int input_width = input_columns_->NeededWidth();
  const int output_width = output_columns_->NeededWidth();
  if (panes.size() == 2 && (panes[0] < input_width || panes[1] < output_width)) {
    tablesSplitter->setSizes({input_width, output_width});
  }
  KeepOnScreen(*this);
}

void SchemeInfoWindow::FormLanguage::LanguageChanged() {
  SchemeInfoWindow& form = form_;
  form.setWindowTitle(Tr(form.caption_key_));
  form.printButton->setText(Tr("Print"));
  form.closeButton->setText(Tr("Close window"));
  QStringList input_headers;
  QStringList output_headers;
  for (std::size_t column = 0; column < kStatisticsColumns; ++column) {
    input_headers << Tr(kInputHeaders[column]);
    output_headers << Tr(kOutputHeaders[column]);
  }
  form.inputTable->setHorizontalHeaderLabels(input_headers);
  form.outputTable->setHorizontalHeaderLabels(output_headers);
  for (std::size_t column = 0; column < kStatisticsColumns; ++column) {
    const int at = static_cast<int>(column);
    if (kInputHeaderTips[column] != nullptr)
      form.inputTable->horizontalHeaderItem(at)->setToolTip(Tr(kInputHeaderTips[column]));
    if (kOutputHeaderTips[column] != nullptr)
      form.outputTable->horizontalHeaderItem(at)->setToolTip(Tr(kOutputHeaderTips[column]));
  }
  QStringList cut_headers;
  for (const char* header : kCutHeaders) cut_headers << Tr(header);
  form.cutListTree->setHeaderLabels(cut_headers);
  for (const Figure& figure : form.figures_) figure.caption->setText(Tr(figure.caption_key) + ":");
  // The cells hold translated texts too ("Area", the turn marks): they follow at once.
  if (form.show_count_ > 0) {
    form.FillFromShownScheme();
  } else if (form.input_columns_ != nullptr) {
    form.RefitColumns();
  }
  // A window at the size its content gave it takes the width of the new texts, narrower too; one
  // the user resized keeps its size.
  if (form.input_columns_ == nullptr || form.size() != form.fitted_size_) return;
  if (form.isVisible()) {
    form.FitToContent(true);
  } else {
    form.refit_on_show_ = true;
  }
}

void SchemeInfoWindow::SetPrinting(SchemePrinter* printing) {
  printing_ = printing;
  printButton->setEnabled(printing != nullptr);
}

void SchemeInfoWindow::ShowScheme(const char* caption_key, const ShortSchemeDescription& scheme,
                                  const std::optional<LowerBound>& bound) {
  ++show_count_;
  caption_key_ = caption_key;
  shown_scheme_ = scheme;
  shown_bound_ = bound;
  FillFromShownScheme();
}

void SchemeInfoWindow::FillFromShownScheme() {
  setWindowTitle(Tr(caption_key_));
  const ShortSchemeDescription& scheme = shown_scheme_;

  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  // Kept for the lower bound's line below.
  Scheme rebuilt;
  rebuilt.Rebuild(scheme);
  {
    const SchemeFigures figures = FiguresOf(rebuilt);
    sheetCountLabel->setText(QString::number(figures.Patterns));
    boardCountLabel->setText(QString::number(figures.Boards));
    offcutsLabel->setText(QString::fromStdString(OffcutsFigureText(figures.FillRatio, figures.UnfitPieces)));
    CollectStatistics(rebuilt, input_statistics, output_statistics);
    ShowSawRuleSheets(rebuilt);
    ShowCutList(rebuilt);
    ShowOffcuts(rebuilt);
  }

  OwnedFormatVector inputs;
  OwnedFormatVector outputs;
  // A source that is a QObject and has been destroyed gives no rows.
  if (formats_ != nullptr && !(formats_guarded_ && formats_object_ == nullptr)) {
    for (const FormatPanel* panel : formats_->InputPanels()) inputs.Add(panel->CreateFormat(true));
    for (const FormatPanel* panel : formats_->OutputPanels()) outputs.Add(panel->CreateFormat(true));
  }
  FillGrid(*inputTable, InputStatisticsTable(inputs.Formats(), input_statistics), 2);
  FillGrid(*outputTable, OutputStatisticsTable(outputs.Formats(), output_statistics), 3);
  // A labelled piece's row reads "600 X 400 Door"; the rows follow the panels' order.
  for (std::size_t row = 0; row < outputs.Formats().size(); ++row) {
    const auto* piece = dynamic_cast<const OutFormat*>(outputs.Formats()[row]);
    QTableWidgetItem* size_cell = outputTable->item(static_cast<int>(row), 0);
    if (piece == nullptr || piece->Label.empty() || size_cell == nullptr) continue;
    size_cell->setText(size_cell->text() + QString::fromStdString(LabelSuffix(piece->Label)));
  }
  const std::string bound =
      shown_bound_ && !rebuilt.Papers.empty()
          ? LowerBoundSummary(*shown_bound_, rebuilt, CutsEveryRequiredPiece(outputs.Formats(), output_statistics))
          : "";
  boundLabel->setText(QString::fromStdString(bound));
  boundLabel->setVisible(!bound.empty());
  RefitColumns();
  // The grids ask for the height of their new rows.
  inputTable->updateGeometry();
  outputTable->updateGeometry();
  offcutTable->updateGeometry();
  // A window the user has not resized since it was fitted grows with what it shows.
  if (isVisible() && size() == fitted_size_) FitToContent();
}

void SchemeInfoWindow::ShowSawRuleSheets(const Scheme& scheme) {
  saw_rules_ = formats_ != nullptr && !(formats_guarded_ && formats_object_ == nullptr) ? formats_->JobSawRules()
                                                                                         : SawRules{};
  // The trees were rebuilt with the current width of cut.
  rule_sheets_ = FindSawRuleSheets(scheme, saw_rules_, CurrentCutWidth());
  ruleBreakingLabel->setText(QString::fromStdString(SawRuleSheetsFigure(rule_sheets_)));
  ruleBreakingCaption->setHidden(rule_sheets_.empty());
  ruleBreakingLabel->setHidden(rule_sheets_.empty());
}

void SchemeInfoWindow::ShowCutList(const Scheme& scheme) {
  const CutTotals totals = SchemeCutTotals(scheme);
  cutCountLabel->setText(QString::number(totals.Cuts));
  cutLengthLabel->setText(QString::number(totals.Length));
  cutListTree->clear();
  cut_rows_ = 0;
  sheet_lines_width_ = 0;
  const QFontMetrics line_metrics(cutListTree->font());
  for (std::size_t index = 0; index < scheme.Papers.size(); ++index) {
    const Paper& paper = *scheme.Papers[index];
    if (paper.Format == nullptr) continue;
    const std::vector<SheetCut> cuts = SheetCuts(paper);
    auto* sheet_item = new QTreeWidgetItem(cutListTree);
    const auto breaking = std::find_if(rule_sheets_.begin(), rule_sheets_.end(), [index](const SawRuleSheet& sheet) {
      return sheet.Number == static_cast<std::int32_t>(index + 1);
    });
    const std::string breaches =
        breaking != rule_sheets_.end() ? SawRuleBreachText(breaking->Breaches, saw_rules_, "; ") : std::string();
    const QString line = SheetLine(index + 1, paper, TotalsOf(cuts), breaches);
    sheet_item->setText(0, line);
    sheet_item->setFirstColumnSpanned(true);
    sheet_lines_width_ = std::max(sheet_lines_width_, line_metrics.horizontalAdvance(line));
    ++cut_rows_;
    // The rows of the printed cut table, so that the window and the page read alike.
    const StringTable table = CutTable(cuts);
    cut_rows_ += std::max(0, table.RowCount - 1);
    for (std::int32_t row = 1; row < table.RowCount; ++row) {
      auto* cut_item = new QTreeWidgetItem(sheet_item);
      for (int column = 0; column < kCutColumns; ++column) {
        const auto found = table.CellMap.find({row, column});
        if (found != table.CellMap.end()) cut_item->setText(column, QString::fromStdString(found->second.Text));
        if (column != 1) cut_item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
      }
    }
  }
  cutListTree->expandAll();
}

void SchemeInfoWindow::ShowOffcuts(const Scheme& scheme) {
  FormatRectangle minimum;
  if (formats_ != nullptr && !(formats_guarded_ && formats_object_ == nullptr))
    minimum = formats_->KeepOffcutsFrom();
  offcutPanel->setHidden(!KeepsOffcuts(minimum));
  const TextTable table = UsableOffcutsTable(scheme, minimum, CurrentCutWidth());
  offcutCaption->setText(
      Tr("Usable off-cuts") + QStringLiteral(": ") +
      QString::fromStdString(OffcutCountsText(SchemeUsableOffcuts(scheme, minimum, CurrentCutWidth()))));
  QStringList headers;
  for (const std::string& header : table.front()) headers << QString::fromStdString(header);
  offcutTable->setHorizontalHeaderLabels(headers);
  offcutTable->clearContents();
  // Without off-cuts the table keeps one empty row, as the statistics grids do.
  offcutTable->setRowCount(std::max(1, static_cast<int>(table.size()) - 1));
  for (std::size_t row = 1; row < table.size(); ++row) {
    for (std::size_t column = 0; column < table[row].size(); ++column) {
      auto* item = new QTableWidgetItem(QString::fromStdString(table[row][column]));
      if (column != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      offcutTable->setItem(static_cast<int>(row) - 1, static_cast<int>(column), item);
    }
  }
}

void SchemeInfoWindow::onPrint() {
  if (printing_ == nullptr || !printing_->BeginPrinting()) return;
  printing_->PrintSchemeSummary(shown_scheme_);
  printing_->EndPrinting();
}

void SchemeInfoWindow::onClose() { close(); }

void SchemeInfoWindow::showEvent(QShowEvent* event) {
  // It opens at least as large as its content; its place beside the main window, or a stored one,
  // may reach past the screen's edge or over the main window's menu bar.
  if (!event->spontaneous()) {
    FitToContent(refit_on_show_);
    PlaceToolWindow(*this);
  }
  refit_on_show_ = false;
  QWidget::showEvent(event);
}
