// The main window's main-scheme column: the strip of sheet thumbnails (sheetStrip) with the
// off-cuts line (offcutsLabel), the sheet view (sheetView) with the quantity pane, the sheet menu
// (sheetMenu) and the drops that add sheets.
#include <QAction>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "document/FileReferences.h"
#include "document/UndoSteps.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "engine/SchemeFigures.h"
#include "report/SawRuleSheets.h"
#include "ui/common/Dialogs.h"
#include "ui/common/ObjectDragData.h"
#include "ui/common/PanelStack.h"
#include "ui/common/SchemeDragSource.h"
#include "ui/sheet/SheetQuantityPane.h"
#include "ui/common/SchemePrinter.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/main/MainWindow.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// The distance between two thumbnails, above the first and below the last (their distance from
// the strip's left edge is SheetWidget::kThumbnailLeft; their width follows the strip).
constexpr int kThumbnailGap = 15;

// Hands the events of a few controls of the column to the window.
class ColumnEvents : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  ColumnEvents(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

 private:
  Handler handler_;
};

// The generator window's sheet picture (FoundSheetPanel) of a dragged object: the object itself, or
// the picture an image lies on.
const SheetDragSource* SheetPictureOf(QObject* source) {
  if (source == nullptr) return nullptr;
  if (const auto* picture = dynamic_cast<const SheetDragSource*>(source)) return picture;
  return dynamic_cast<const SheetDragSource*>(source->parent());
}

// The generator window's whole scheme (FoundSchemePanel) of a dragged object.
const SchemeDragSource* WholeSchemeOf(QObject* source) {
  return dynamic_cast<const SchemeDragSource*>(source);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void MainWindow::BuildMainSchemeColumn() {
  auto* strip = new PanelStack(sheetStrip, "sheetStripContent",
                               QMargins(SheetWidget::kThumbnailLeft, kThumbnailGap, 0, kThumbnailGap), kThumbnailGap);
  strip->setAcceptDrops(true);
  strip->setAutoFillBackground(false);
  mainSchemeColumn->setAcceptDrops(true);

  auto* events = new ColumnEvents(this, [this, strip](QObject* watched, QEvent* event) {
    if (watched == strip) {
      switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
          auto* drag = static_cast<QDropEvent*>(event);
          ObjectDragData::AnswerAsMove(drag, SheetStripDragOver(ObjectDragData::SourceOf(drag->mimeData())));
          return true;
        }
        case QEvent::Drop: {
          auto* drop = static_cast<QDropEvent*>(event);
          QObject* source = ObjectDragData::SourceOf(drop->mimeData());
          if (!ObjectDragData::AnswerAsMove(drop, SheetStripDragOver(source))) return true;
          const int y = strip->mapTo(sheetStrip, drop->position().toPoint()).y();
          // New sheets take pieces and quantities; that runs once the drag is over.
          const QPointer<QObject> dropped(source);
          QTimer::singleShot(0, this, [this, dropped, y] {
            if (dropped != nullptr) SheetStripDragDrop(dropped, y);
          });
          return true;
        }
        case QEvent::MouseButtonPress:
          onSheetStripClick(sheetStrip);
          return true;
        default:
          return false;
      }
    }
    if (watched == mainSchemeColumn) {
      switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
          auto* drag = static_cast<QDropEvent*>(event);
          ObjectDragData::AnswerAsMove(drag, MainSchemeColumnDragOver(ObjectDragData::SourceOf(drag->mimeData())));
          return true;
        }
        case QEvent::Drop: {
          auto* drop = static_cast<QDropEvent*>(event);
          QObject* source = ObjectDragData::SourceOf(drop->mimeData());
          if (!ObjectDragData::AnswerAsMove(drop, MainSchemeColumnDragOver(source))) return true;
          const QPointer<QObject> dropped(source);
          QTimer::singleShot(0, this, [this, dropped] {
            if (dropped != nullptr) MainSchemeColumnDragDrop(dropped);
          });
          return true;
        }
        default:
          return false;
      }
    }
    // A scroll area hears of its own resize before it lays out its viewport, whose size the sheet
    // view fits to and the strip scrolls in: the thumbnails take the strip's new width and the
    // selected one is scrolled into view once the event is over, and the sheet view refits on its
    // viewport's resize. (The strip's own viewport is not watched: laying out the thumbnails can
    // show or hide its scroll bar, which resizes that viewport again.)
    if (event->type() == QEvent::Resize) {
      if (watched == sheetStrip) RequestStripLayout();
      if (watched == sheetView->viewport() && selected_sheet_ != nullptr) selected_sheet_->FitToView();
    }
    return false;
  });
  // ~MainWindow removes it first (TearDownMainSchemeColumn).
  events->setObjectName(QStringLiteral("ColumnEvents"));
  strip->installEventFilter(events);
  mainSchemeColumn->installEventFilter(events);
  sheetStrip->installEventFilter(events);
  sheetView->viewport()->installEventFilter(events);
  column_events_ = events;

  quantity_pane_ = std::make_unique<SheetQuantityPane>(this, quantityEdit, quantitySlider, sheetInfoLabel);
  connect(deleteSheetAction, &QAction::triggered, this, &MainWindow::onDeleteSheet);
  connect(printSheetAction, &QAction::triggered, this, &MainWindow::onPrintSheet);
  connect(quantityByMinAction, &QAction::triggered, this, &MainWindow::onQuantityByMin);
  connect(quantityByNormAction, &QAction::triggered, this, &MainWindow::onQuantityByNorm);
  connect(quantityByMaxAction, &QAction::triggered, this, &MainWindow::onQuantityByMax);
}

void MainWindow::TearDownMainSchemeColumn() {
  // The controls outlive this window's own part while Qt deletes them; their events must no
  // longer reach it.
  delete column_events_;
  column_events_ = nullptr;
}

void MainWindow::SetAsMainScheme(QObject* source) {
  if (column_events_ == nullptr) return;
  // Read first: the drop may drop the generator's results.
  const SchemeDragSource* scheme = WholeSchemeOf(source);
  const std::optional<LowerBound> bound = scheme != nullptr ? scheme->JobBound() : std::nullopt;
  const ShortSchemeDescription plan = scheme != nullptr ? scheme->SchemeDescription() : ShortSchemeDescription();
  MainSchemeColumnDragDrop(source);
  // The plan of an optimizer run, set as it was found, keeps the bound of the run's job.
  if (bound && SameLayout(DescribeMainScheme(), plan)) {
    KeepRunBound(*bound);
    RefreshInformationWindow();
  }
}

void MainWindow::AddToMainScheme(QObject* source) {
  if (column_events_ != nullptr) SheetStripDragDrop(source, sheetStrip->height());
}

std::unique_ptr<SheetWidget> MainWindow::CreateSheetWidget() {
  return std::make_unique<SheetWidget>(
      split_width_.get(), sheetStrip, sheetView, sheetMenu, &PopupOwner,
      [this](QObject* sender) { onSheetStripClick(sender); }, quantity_pane_.get(), this);
}

FormatPanel* MainWindow::PanelOf(ObjectReference reference) const {
  for (const FormatPanels* list : {&input_panels_, &output_panels_}) {
    for (FormatPanel* panel : *list) {
      if (SourceReference(&panel->Model()) == reference) return panel;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout and selection

void MainWindow::RequestStripLayout() {
  if (strip_layout_pending_) return;
  strip_layout_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    strip_layout_pending_ = false;
    LayoutMainScheme();
  });
}

void MainWindow::LayoutMainScheme() {
  std::vector<QWidget*> thumbnails;
  // The thumbnails are numbered in list order, as the printed sheet pages are.
  int number = 0;
  for (const std::unique_ptr<SheetWidget>& sheet : main_scheme_) {
    sheet->SetNumber(++number);
    sheet->LayoutThumbnail(0);
    sheet->Thumbnail()->show();
    thumbnails.push_back(sheet->Thumbnail());
  }
  // The strip's content scrolls as a whole; it is as tall as the thumbnails need.
  static_cast<PanelStack*>(sheetStrip->widget())->SetPanels(thumbnails);
  ScrollToSelected();
  UpdateOffcutsLine();
}

void MainWindow::ScrollToSelected() {
  if (selected_sheet_ != nullptr) sheetStrip->ensureWidgetVisible(selected_sheet_->Thumbnail(), 0, 0);
}

void MainWindow::SelectSheet(SheetWidget* sheet) {
  if (selected_sheet_ != nullptr) selected_sheet_->Activate(false);
  selected_sheet_ = sheet;
  if (sheet == nullptr) return;
  sheet->Activate(true);
  ScrollToSelected();
}

void MainWindow::onSheetStripClick(QObject* sender) {
  // The strip's empty part uses the same handler and selects nothing.
  if (auto* sheet = qobject_cast<SheetWidget*>(sender)) SelectSheet(sheet);
}

// ---------------------------------------------------------------------------------------------
// The list

void MainWindow::RemoveSheet(SheetWidget* sheet) {
  const auto found =
      std::find_if(main_scheme_.begin(), main_scheme_.end(),
                   [sheet](const std::unique_ptr<SheetWidget>& held) { return held.get() == sheet; });
  if (found == main_scheme_.end()) return;
  NameStep(kStepRemoveSheet);
  if (sheet == selected_sheet_) selected_sheet_ = nullptr;
  std::unique_ptr<SheetWidget> removed = std::move(*found);
  main_scheme_.erase(found);
  removed.reset();
  LayoutMainScheme();
  SetModified(true);
}

void MainWindow::ClearMainScheme() {
  if (main_scheme_.empty()) return;
  NameStep(kStepClearMainScheme);
  SelectSheet(nullptr);
  SheetWidgets removed = std::move(main_scheme_);
  main_scheme_.clear();
  removed.clear();
  LayoutMainScheme();
  SetModified(true);
}

void MainWindow::LoadMainScheme(const ShortSchemeDescription& scheme, bool clear_first, StoredCount stored_count) {
  if (clear_first) ClearMainScheme();
  for (const ShortPaperDescription& description : scheme) {
    std::unique_ptr<SheetWidget> sheet = CreateSheetWidget();
    sheet->LoadSheet(description, stored_count);
    main_scheme_.push_back(std::move(sheet));
  }
  LayoutMainScheme();
}

ShortSchemeDescription MainWindow::DescribeMainScheme() const {
  ShortSchemeDescription scheme;
  for (const std::unique_ptr<SheetWidget>& sheet : main_scheme_) scheme.push_back(sheet->StoreSheet());
  return scheme;
}

void MainWindow::UpdateOffcutsLine() {
  // A piece on a sheet cut to at least one board is area used: there is a sticker to print.
  printLabelsAction->setEnabled(std::any_of(main_scheme_.begin(), main_scheme_.end(), [](const auto& sheet) {
    return sheet->MaximalQuantities().UsedArea > 0;
  }));
  if (main_scheme_.empty()) {
    offcutsLabel->clear();
    return;
  }
  long double used = 0;
  long double whole = 0;
  SchemeFigures figures;
  figures.Patterns = main_scheme_.size();
  std::vector<SawRuleSheet> rule_breaking;
  std::int32_t number = 0;
  for (const std::unique_ptr<SheetWidget>& sheet : main_scheme_) {
    ++number;
    const SheetWidget::Maximals maximals = sheet->MaximalQuantities();
    used += maximals.UsedArea;
    whole += maximals.SheetArea;
    figures.Boards += std::max(0, sheet->Count());
    figures.UnfitPieces += sheet->UnfitPieceCount();
    const SawRuleBreaches breaches = sheet->RuleBreaches();
    if (breaches.Any()) rule_breaking.push_back({number, breaches});
  }
  figures.FillRatio = whole != 0 ? used / whole : 0;
  std::string text = SchemeFiguresText(figures);
  // The sheets the job's saw cannot cut as set up, counted and named under the figures.
  if (!rule_breaking.empty()) text += "\n" + SawRuleSheetsText(rule_breaking);
  offcutsLabel->setText(QString::fromStdString(text));
}

// ---------------------------------------------------------------------------------------------
// Drops

bool MainWindow::SheetStripDragOver(QObject* source) const {
  if (source == nullptr) return false;
  if (auto* panel = qobject_cast<StockPanel*>(source)) return IsInputPanel(panel);
  return SheetPictureOf(source) != nullptr || WholeSchemeOf(source) != nullptr;
}

void MainWindow::SheetStripDragDrop(QObject* source, int y) {
  NameStep(kStepAddToMainScheme);
  // Before the first sheet whose thumbnail reaches down to y; the end when none does.
  std::size_t position = main_scheme_.size();
  for (std::size_t i = 0; i < main_scheme_.size(); ++i) {
    const QFrame* thumbnail = main_scheme_[i]->Thumbnail();
    const int bottom = thumbnail->mapTo(sheetStrip, QPoint(0, thumbnail->height())).y();
    if (bottom >= y) {
      position = i;
      break;
    }
  }
  std::unique_ptr<SheetWidget> sheet;
  if (auto* panel = qobject_cast<StockPanel*>(source)) {
    // A panel whose drag started while one of its edits refused its value makes no sheet.
    if (!panel->DragRefused() && IsInputPanel(panel)) {
      sheet = CreateSheetWidget();
      sheet->SetInputPanel(panel);
      sheet->SetCount(1);
    }
  } else if (const SheetDragSource* picture = SheetPictureOf(source)) {
    sheet = CreateSheetWidget();
    sheet->LoadSheet(picture->SheetDescription());
    if (sheet->Count() == 0) sheet->SetCount(1);
  } else if (const SchemeDragSource* scheme = WholeSchemeOf(source)) {
    LoadMainScheme(scheme->SchemeDescription(), false);
  }
  if (sheet != nullptr) {
    SheetWidget* added = sheet.get();
    main_scheme_.insert(main_scheme_.begin() + static_cast<std::ptrdiff_t>(position), std::move(sheet));
    SelectSheet(added);
    SetModified(true);
  }
  LayoutMainScheme();
}

bool MainWindow::MainSchemeColumnDragOver(QObject* source) const {
  return WholeSchemeOf(source) != nullptr;
}

void MainWindow::MainSchemeColumnDragDrop(QObject* source) {
  const SchemeDragSource* scheme = WholeSchemeOf(source);
  if (scheme == nullptr) return;
  if (!main_scheme_.empty() &&
      AppDialogs().YesNo(this, Tr("Are you sure you want to replace current main Scheme?"), Tr("Warning")) !=
          Dialogs::Answer::Yes) {
    return;
  }
  const ShortSchemeDescription description = scheme->SchemeDescription();
  if (!ConfirmUnfitSheets(description, "Set as main Scheme anyway?")) return;
  NameStep(kStepSetMainScheme);
  LoadMainScheme(description, true);
}

// ---------------------------------------------------------------------------------------------
// The sheet menu

void MainWindow::onDeleteSheet() {
  RemoveSheet(qobject_cast<SheetWidget*>(PopupOwner.data()));
}

void MainWindow::onPrintSheet() {
  auto* sheet = qobject_cast<SheetWidget*>(PopupOwner.data());
  if (printer_ == nullptr || sheet == nullptr) return;
  ShortSchemeDescription one_sheet;
  one_sheet.push_back(sheet->StoreSheet());
  if (!ConfirmUnfitSheets(one_sheet, "Print anyway?") || !printer_->BeginPrinting()) return;
  // Its place in the main scheme names it on the pages of a long cut list.
  const auto place = std::find_if(main_scheme_.begin(), main_scheme_.end(),
                                  [sheet](const std::unique_ptr<SheetWidget>& kept) { return kept.get() == sheet; });
  printer_->PrintSheetPage(one_sheet.front(), static_cast<std::int32_t>(place - main_scheme_.begin()) + 1, false);
  printer_->EndPrinting();
}

void MainWindow::SetQuantityBy(int which) {
  if (selected_sheet_ == nullptr) return;
  const SheetWidget::Maximals maximals = selected_sheet_->MaximalQuantities();
  const std::int32_t before = selected_sheet_->Count();
  NameStep(kStepChangeSheetCount);
  selected_sheet_->SetCount(which < 0 ? maximals.ByMin : which == 0 ? maximals.ByNorm : maximals.ByMax);
  if (selected_sheet_->Count() != before) SetModified(true);
  selected_sheet_->RefreshInfo();
}

void MainWindow::onQuantityByMin() {
  SetQuantityBy(-1);
}

void MainWindow::onQuantityByNorm() {
  SetQuantityBy(0);
}

void MainWindow::onQuantityByMax() {
  SetQuantityBy(1);
}
