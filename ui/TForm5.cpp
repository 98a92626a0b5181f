/*
 * Shows which sheets and pieces a cutting scheme uses, as two figures above a pair of tables.
 * ShowScheme does the work: it rebuilds the full scheme from its short description, collects usage
 * statistics from it, takes the formats to list from the main window's panels and hands both to
 * FillGrid. The constructor builds the controls first, because the state file and the language
 * listener both work on them. The scheme shown last is kept, so that Button1Click can print it
 * through the object given to SetPrinting.
 */
#include "ui/TForm5.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "document/OwnedFormatVector.h"
#include "engine/NumberTexts.h"
#include "engine/Scheme.h"
#include "report/FormatStatistics.h"
#include "report/StatisticsTables.h"
#include "ui/FormatEdit.h"
#include "ui/QtControlSave.h"
#include "ui/SchemePrinter.h"
#include "ui/TForm1.h"
#include "ui/TranslatedText.h"

namespace {

// Sizes in pixels of the form design.
constexpr int kFormWidth = 300;
constexpr int kFormHeight = 250;
constexpr int kStringGrid1Width = 145;
constexpr int kPanel1Height = 30;
// The least width of a grid column; wider where the English header needs it.
constexpr int kMinimumColumnWidth = 64;

// These English texts serve twice: NewGrid measures their translations for the first column
// widths, and LanguageChanged sets them as header labels. Their order must match the cells of the
// statistics tables, which FillGrid copies by column index.
constexpr const char* kInputHeaders[kStatisticsColumns] = {"Input format", "Quantity", "Used quantity",
                                                           "Used format", "Off-cuts"};
constexpr const char* kOutputHeaders[kStatisticsColumns] = {"Output format", "Rotate", "Quantity",
                                                            "Cuted quantity", "Off-cuts"};

// Texts as wide as the widest a column usually shows: a size, a figure such as an area total, an
// off-cuts range.
constexpr const char* kSizeSample = "8888 X 8888";
constexpr const char* kFigureSample = "88.88e+6";
constexpr const char* kRangeSample = "88.88 - 88.88%";
constexpr const char* kInputSamples[kStatisticsColumns] = {kSizeSample, kFigureSample, kFigureSample, kSizeSample,
                                                           kRangeSample};
constexpr const char* kOutputSamples[kStatisticsColumns] = {kSizeSample, "", kFigureSample, kFigureSample,
                                                            kRangeSample};

// Makes an empty read-only grid with one row. The array references fix both lists at
// kStatisticsColumns entries, so a list of another length does not compile.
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
    // The widest of three needs wins. The empty sample of "Rotate" asks for only 0 + 12 pixels, so
    // there the header or the minimum of 64 decides.
    grid->setColumnWidth(column, std::max({kMinimumColumnWidth,
                                           cell_metrics.horizontalAdvance(QString(samples[column])) + 12,
                                           header_metrics.horizontalAdvance(Tr(headers[column])) + 16}));
  }
  return grid;
}

// Fills grid's rows below its header from table (whose first row is the header) and puts filler
// into the use cells of unused formats: the count cell gets "0", the other use cells "---".
// first_use_column: where the use cells start (2 in the input table, 3 in the output table).
void FillGrid(QTableWidget& grid, const TextTable& table, int first_use_column) {
  // Removes the cells but not the header labels, which only LanguageChanged sets. Without it the
  // single row kept for an empty table would still show the previous scheme's first format.
  grid.clearContents();
  // The header and the closing area row are not formats: a table of 5 rows holds 3, and the grid
  // then gets 4 rows. The cast comes before the subtraction, so a table with fewer than 2 rows
  // gives a negative number instead of wrapping around.
  const int format_rows = static_cast<int>(table.size()) - 2;
  // Without formats the grid keeps one empty row; the area row is not shown then.
  grid.setRowCount(format_rows > 0 ? format_rows + 1 : 1);
  if (format_rows <= 0) return;
  for (int row = 1; row < static_cast<int>(table.size()); ++row) {
    const std::vector<std::string>& cells = table[static_cast<std::size_t>(row)];
    // The area row, at index format_rows + 1, is never treated as unused, so its empty cells stay
    // blank.
    const bool unused = row <= format_rows && cells[static_cast<std::size_t>(first_use_column)].empty();
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      QString text = QString::fromStdString(cells[static_cast<std::size_t>(column)]);
      // In an unused output row, where the use cells start at 3, column 3 becomes "0" and column 4
      // the filler; columns 0 to 2 keep the format's own texts.
      if (unused && column >= first_use_column) {
        text = column == first_use_column ? QStringLiteral("0") : QString::fromLatin1(TForm5::kUnusedCell);
      }
      // Table row 1 goes to grid row 0, because the grid keeps its header apart from its rows. The
      // grid owns the new item and deletes it when it is cleared.
      grid.setItem(row - 1, column, new QTableWidgetItem(text));
    }
  }
}

}  // namespace

TForm5::TForm5(TForm1* main_window)
    : QWidget(main_window, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      main_window_(main_window) {
  setObjectName("TForm5");
  setMinimumSize(kFormWidth, kFormHeight);
  resize(kFormWidth, kFormHeight);
  // Without a stored place the window opens over the main window, so on its monitor.
  if (main_window != nullptr) {
    const QRect main_frame = main_window->frameGeometry();
    move(main_frame.left() + main_frame.width() / 2, main_frame.top() + 120);
  }
  BuildControls();

  // Loading comes after the default place, size and column widths are set, so stored values
  // replace them. The grids are registered too, which is why BuildControls has to run first.
  window_state_ = std::make_unique<QtControlSave>("sif.kvq");
  window_state_->RegisterControl(this);
  window_state_->RegisterControl(StringGrid1);
  window_state_->RegisterControl(StringGrid2);
  window_state_->LoadState();
  // LanguageChanged writes to labels, buttons and grids without null checks, so the listener may
  // be added only once they exist.
  Languages().AddListener(&language_);
  Button1->setEnabled(false);  // no printing object yet
}

// The listener is a member of this window and must be off the list before it is destroyed. The
// state is saved here while the grids still exist; as child widgets they go later, in the QWidget
// destructor.
TForm5::~TForm5() {
  Languages().RemoveListener(&language_);
  window_state_->SaveState();
}

void TForm5::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel3 = new QWidget(this);
  Panel3->setObjectName("Panel3");
  Panel3->setMinimumHeight(45);
  auto* figures = new QGridLayout(Panel3);
  figures->setContentsMargins(5, 4, 5, 4);
  figures->setHorizontalSpacing(8);
  figures->setVerticalSpacing(2);
  Label2 = new QLabel(Panel3);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(Panel3);
  Label3->setObjectName("Label3");
  Label1 = new QLabel(Panel3);
  Label1->setObjectName("Label1");
  Label4 = new QLabel(Panel3);
  Label4->setObjectName("Label4");
  for (QLabel* label : {Label2, Label3, Label1, Label4}) label->setMinimumHeight(19);
  figures->addWidget(Label2, 0, 0);
  figures->addWidget(Label3, 0, 1);
  figures->addWidget(Label1, 1, 0);
  figures->addWidget(Label4, 1, 1);
  figures->setColumnMinimumWidth(0, 95);
  figures->setColumnStretch(1, 1);
  layout->addWidget(Panel3);

  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  auto* grids = new QHBoxLayout(Panel2);
  grids->setContentsMargins(0, 0, 0, 0);
  Splitter1 = new QSplitter(Qt::Horizontal, Panel2);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setChildrenCollapsible(false);
  StringGrid1 = NewGrid(Splitter1, "StringGrid1", kInputHeaders, kInputSamples);
  StringGrid2 = NewGrid(Splitter1, "StringGrid2", kOutputHeaders, kOutputSamples);
  // The design width of 300 is split into 145 for the input grid and 155 for the output grid. The
  // stretch factor below gives width gained later to the output grid.
  Splitter1->setSizes({kStringGrid1Width, kFormWidth - kStringGrid1Width});
  Splitter1->setStretchFactor(1, 1);
  grids->addWidget(Splitter1);
  // The stretch of 1 gives extra height to the grids; the figures above and the buttons below have
  // none.
  layout->addWidget(Panel2, 1);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setMinimumHeight(kPanel1Height);
  auto* buttons = new QHBoxLayout(Panel1);
  buttons->setContentsMargins(4, 2, 4, 2);
  Button1 = new QPushButton(Panel1);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton(Panel1);
  Button2->setObjectName("Button2");
  buttons->addWidget(Button1);
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  layout->addWidget(Panel1);
  connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

// Label3 and Label4 are left out because they hold figures, which ShowScheme writes. Column widths
// are not measured again, so widths set by the user survive a change of language.
void TForm5::FormLanguage::LanguageChanged() {
  TForm5& form = form_;
  form.setWindowTitle(Tr("Main Scheme info"));
  form.Label2->setText(Tr("Quantity of Sheets"));
  form.Label1->setText(Tr("Off-cuts"));
  form.Button1->setText(Tr("Print"));
  form.Button2->setText(Tr("Close window"));
  QStringList input_headers;
  QStringList output_headers;
  for (std::size_t column = 0; column < kStatisticsColumns; ++column) {
    input_headers << Tr(kInputHeaders[column]);
    output_headers << Tr(kOutputHeaders[column]);
  }
  form.StringGrid1->setHorizontalHeaderLabels(input_headers);
  form.StringGrid2->setHorizontalHeaderLabels(output_headers);
}

// Passing null withdraws the printing object and turns the Print button off again.
void TForm5::SetPrinting(SchemePrinter* printing) {
  printing_ = printing;
  Button1->setEnabled(printing != nullptr);
}

void TForm5::ShowScheme(const QString& caption, const ShortSchemeDescription& scheme) {
  ++show_count_;
  setWindowTitle(caption);
  shown_scheme_ = scheme;

  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  {
    // Rebuild must run before the fill ratio and the statistics are read. The block ends the
    // rebuilt scheme's life there; only the two maps go on to the tables.
    Scheme rebuilt;
    rebuilt.Rebuild(scheme);
    Label3->setText(QString::number(scheme.size()));
    Label4->setText(QString::fromStdString(OffcutsPercentText(rebuilt.FillRatio())) + QStringLiteral("%"));
    CollectStatistics(rebuilt, input_statistics, output_statistics);
  }

  OwnedFormatVector inputs;
  OwnedFormatVector outputs;
  // The rows follow the panels as they are at this moment, while the usage comes from the scheme.
  // Without a main window both lists stay empty. They live until the function ends, so they
  // outlast the table building below.
  if (main_window_ != nullptr) {
    for (const FormatEdit* panel : main_window_->InputPanels()) inputs.Add(panel->CreateFormat(true));
    for (const FormatEdit* panel : main_window_->OutputPanels()) outputs.Add(panel->CreateFormat(true));
  }
  FillGrid(*StringGrid1, InputStatisticsTable(inputs.Formats(), input_statistics), 2);
  FillGrid(*StringGrid2, OutputStatisticsTable(outputs.Formats(), output_statistics), 3);
}

void TForm5::Button1Click() {
  // When BeginPrinting returns false nothing is printed and EndPrinting is not called; the two
  // calls pair up only after a successful start.
  if (printing_ == nullptr || !printing_->BeginPrinting()) return;
  printing_->PrintSchemeSummary(shown_scheme_);
  printing_->EndPrinting();
}

void TForm5::Button2Click() { close(); }
