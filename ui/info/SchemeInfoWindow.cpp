#include "ui/info/SchemeInfoWindow.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/OwnedFormatVector.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "engine/PieceLabel.h"
#include "report/CutList.h"
#include "report/CutTable.h"
#include "report/FormatStatistics.h"
#include "report/StatisticsTables.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/QtControlSave.h"
#include "ui/common/SchemePrinter.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/formats/FormatPanelSource.h"
#include "ui/common/TranslatedText.h"

namespace {

// Sizes in pixels of the window as first laid out.
constexpr int kFormWidth = 300;
constexpr int kFormHeight = 250;
constexpr int kInputTableWidth = 145;
constexpr int kButtonsPanelHeight = 30;
// The least width of a grid column; wider where the header needs it.
constexpr int kMinimumColumnWidth = 64;
// Room beside a header's text for the section's margins and a sort mark.
constexpr int kHeaderPadding = 24;

constexpr const char* kInputHeaders[kStatisticsColumns] = {"Input format", "Quantity", "Used quantity",
                                                           "Used format", "Off-cuts"};
constexpr const char* kOutputHeaders[kStatisticsColumns] = {"Output format", "Rotate", "Quantity",
                                                            "Cut quantity", "Off-cuts"};

// Texts as wide as the widest a column usually shows: a size, a figure such as an area total, an
// off-cuts range.
constexpr const char* kSizeSample = "8888 X 8888";
constexpr const char* kFigureSample = "88.88e+6";
constexpr const char* kRangeSample = "88.88 - 88.88%";
constexpr const char* kInputSamples[kStatisticsColumns] = {kSizeSample, kFigureSample, kFigureSample, kSizeSample,
                                                           kRangeSample};
// The columns of the cut list: a sheet's line uses the first for its text.
constexpr const char* kCutHeaders[] = {"No.", "Direction", "Position", "Length"};
constexpr int kCutColumns = 4;

constexpr const char* kOutputSamples[kStatisticsColumns] = {kSizeSample, "", kFigureSample, kFigureSample,
                                                            kRangeSample};

QTableWidget* NewGrid(QWidget* parent, const char* name, const char* const (&headers)[kStatisticsColumns],
                      const char* const (&samples)[kStatisticsColumns]) {
  auto* grid = new QTableWidget(1, static_cast<int>(kStatisticsColumns), parent);
  grid->setObjectName(name);
  grid->verticalHeader()->hide();
  grid->setShowGrid(true);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid->horizontalHeader()->setStretchLastSection(false);
  // Rows one line high; columns wide enough for their header (in the language at the start) and
  // for their usual contents. The user may change the widths; the state file keeps them.
  const QFontMetrics cell_metrics(grid->font());
  grid->verticalHeader()->setDefaultSectionSize(cell_metrics.height() + 6);
  const QFontMetrics header_metrics(grid->horizontalHeader()->font());
  for (int column = 0; column < static_cast<int>(kStatisticsColumns); ++column) {
    grid->setColumnWidth(column, std::max({kMinimumColumnWidth,
                                           cell_metrics.horizontalAdvance(QString(samples[column])) + 12,
                                           header_metrics.horizontalAdvance(Tr(headers[column])) + kHeaderPadding}));
  }
  return grid;
}

// Widens every column of grid whose header text does not fit; wider columns (the user's) stay.
void WidenToHeaders(QTableWidget& grid) {
  const QFontMetrics header_metrics(grid.horizontalHeader()->font());
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QTableWidgetItem* header = grid.horizontalHeaderItem(column);
    if (header == nullptr) continue;
    const int needed = header_metrics.horizontalAdvance(header->text()) + kHeaderPadding;
    if (grid.columnWidth(column) < needed) grid.setColumnWidth(column, needed);
  }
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
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      formats_(formats),
      formats_object_(const_cast<QObject*>(dynamic_cast<const QObject*>(formats))),
      formats_guarded_(dynamic_cast<const QObject*>(formats) != nullptr) {
  setObjectName("SchemeInfoWindow");
  setMinimumSize(kFormWidth, kFormHeight);
  resize(kFormWidth, kFormHeight);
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
  Languages().AddListener(&language_);
  printButton->setEnabled(false);  // no printing object yet
}

SchemeInfoWindow::~SchemeInfoWindow() {
  Languages().RemoveListener(&language_);
  window_state_->SaveState();
}

void SchemeInfoWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  summaryPanel = new QWidget(this);
  summaryPanel->setObjectName("summaryPanel");
  summaryPanel->setMinimumHeight(45);
  auto* figures = new QGridLayout(summaryPanel);
  figures->setContentsMargins(5, 4, 5, 4);
  figures->setHorizontalSpacing(8);
  figures->setVerticalSpacing(2);
  sheetCountCaption = new QLabel(summaryPanel);
  sheetCountCaption->setObjectName("sheetCountCaption");
  sheetCountLabel = new QLabel(summaryPanel);
  sheetCountLabel->setObjectName("sheetCountLabel");
  offcutsCaption = new QLabel(summaryPanel);
  offcutsCaption->setObjectName("offcutsCaption");
  offcutsLabel = new QLabel(summaryPanel);
  offcutsLabel->setObjectName("offcutsLabel");
  cutTotalsLabel = new QLabel(summaryPanel);
  cutTotalsLabel->setObjectName("cutTotalsLabel");
  for (QLabel* label : {sheetCountCaption, sheetCountLabel, offcutsCaption, offcutsLabel, cutTotalsLabel}) {
    label->setMinimumHeight(19);
  }
  figures->addWidget(sheetCountCaption, 0, 0);
  figures->addWidget(sheetCountLabel, 0, 1);
  figures->addWidget(offcutsCaption, 1, 0);
  figures->addWidget(offcutsLabel, 1, 1);
  figures->addWidget(cutTotalsLabel, 2, 0, 1, 2);
  figures->setColumnMinimumWidth(0, 95);
  figures->setColumnStretch(1, 1);
  layout->addWidget(summaryPanel);

  tablesPanel = new QWidget(this);
  tablesPanel->setObjectName("tablesPanel");
  auto* grids = new QHBoxLayout(tablesPanel);
  grids->setContentsMargins(0, 0, 0, 0);
  tablesSplitter = new QSplitter(Qt::Horizontal, tablesPanel);
  tablesSplitter->setObjectName("tablesSplitter");
  tablesSplitter->setChildrenCollapsible(false);
  inputTable = NewGrid(tablesSplitter, "inputTable", kInputHeaders, kInputSamples);
  outputTable = NewGrid(tablesSplitter, "outputTable", kOutputHeaders, kOutputSamples);
  tablesSplitter->setSizes({kInputTableWidth, kFormWidth - kInputTableWidth});
  tablesSplitter->setStretchFactor(1, 1);
  grids->addWidget(tablesSplitter);
  layout->addWidget(tablesPanel, 1);

  cutListTree = new QTreeWidget(this);
  cutListTree->setObjectName("cutListTree");
  cutListTree->setColumnCount(kCutColumns);
  cutListTree->setRootIsDecorated(true);
  cutListTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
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

void SchemeInfoWindow::FormLanguage::LanguageChanged() {
  SchemeInfoWindow& form = form_;
  form.setWindowTitle(Tr(form.caption_key_));
  form.sheetCountCaption->setText(Tr("Quantity of Sheets"));
  form.offcutsCaption->setText(Tr("Off-cuts"));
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
  QStringList cut_headers;
  for (const char* header : kCutHeaders) cut_headers << Tr(header);
  form.cutListTree->setHeaderLabels(cut_headers);
  WidenToHeaders(*form.inputTable);
  WidenToHeaders(*form.outputTable);
  // The cells hold translated texts too ("Area", the turn marks): they follow at once.
  if (form.show_count_ > 0) form.FillFromShownScheme();
}

void SchemeInfoWindow::SetPrinting(SchemePrinter* printing) {
  printing_ = printing;
  printButton->setEnabled(printing != nullptr);
}

void SchemeInfoWindow::ShowScheme(const char* caption_key, const ShortSchemeDescription& scheme) {
  ++show_count_;
  caption_key_ = caption_key;
  shown_scheme_ = scheme;
  FillFromShownScheme();
}

void SchemeInfoWindow::FillFromShownScheme() {
  setWindowTitle(Tr(caption_key_));
  const ShortSchemeDescription& scheme = shown_scheme_;

  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  {
    Scheme rebuilt;
    rebuilt.Rebuild(scheme);
    sheetCountLabel->setText(QString::number(scheme.size()));
    offcutsLabel->setText(QString::fromStdString(OffcutsPercentText(rebuilt.FillRatio())) + QStringLiteral("%"));
    CollectStatistics(rebuilt, input_statistics, output_statistics);
    ShowCutList(rebuilt);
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
}

void SchemeInfoWindow::ShowCutList(const Scheme& scheme) {
  cutTotalsLabel->setText(QString::fromStdString(CutTotalsText(SchemeCutTotals(scheme))));
  cutListTree->clear();
  for (std::size_t index = 0; index < scheme.Papers.size(); ++index) {
    const Paper& paper = *scheme.Papers[index];
    if (paper.Format == nullptr) continue;
    const std::vector<SheetCut> cuts = SheetCuts(paper);
    auto* sheet_item = new QTreeWidgetItem(cutListTree);
    sheet_item->setText(0, QStringLiteral("%1. %2: %3")
                               .arg(index + 1)
                               .arg(QString::fromStdString(paper.Text()))
                               .arg(QString::fromStdString(CutTotalsText(TotalsOf(cuts)))));
    sheet_item->setFirstColumnSpanned(true);
    // The rows of the printed cut table, so that the window and the page read alike.
    const StringTable table = CutTable(cuts);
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

void SchemeInfoWindow::onPrint() {
  if (printing_ == nullptr || !printing_->BeginPrinting()) return;
  printing_->PrintSchemeSummary(shown_scheme_);
  printing_->EndPrinting();
}

void SchemeInfoWindow::onClose() { close(); }

void SchemeInfoWindow::showEvent(QShowEvent* event) {
  // Its place beside the main window, or a stored one, may reach past the screen's edge.
  if (!event->spontaneous()) KeepOnScreen(*this);
  QWidget::showEvent(event);
}
