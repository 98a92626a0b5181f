#include "ui/sheet/SheetWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "document/FileReferences.h"
#include "engine/Int32Arithmetic.h"
#include "engine/NumberTexts.h"
#include "report/printing/QPainterCanvas.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/main/MainSchemeHost.h"
#include "ui/main/SheetQuantityPane.h"
#include "ui/sheet/SheetColours.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/SheetPartWidget.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/RestWidget.h"

namespace {

// The thumbnail's distance from the strip's left edge, and what the strip's width leaves out.
constexpr int kThumbnailLeft = 15;
constexpr int kThumbnailMargin = 50;
// What the sheet view keeps free around the sheet, both ways together.
constexpr int kViewMargin = 30;
// How much of the miniature shows through the thumbnail's text (0 none, 255 all hidden).
constexpr int kLabelVeilAlpha = 210;

void Paint(QWidget* widget, const QColor& colour) {
  // Its own colour, not the role it would take from the strip or the sheet view.
  widget->setBackgroundRole(QPalette::Window);
  QPalette shade = widget->palette();
  shade.setColor(QPalette::Window, colour);
  widget->setPalette(shade);
  widget->setAutoFillBackground(true);
}

QColor Brighter(const QColor& colour) {
  return QColor(std::min(255, colour.red() + kActiveBrightening),
                std::min(255, colour.green() + kActiveBrightening),
                std::min(255, colour.blue() + kActiveBrightening));
}

// The thumbnail of a sheet in the strip: a panel in the sheet's colour with a miniature of its
// pieces and a text; clicks and right-clicks go to the sheet.
class SheetThumbnail : public QFrame {
 public:
  SheetThumbnail(SheetWidget* sheet, QWidget* parent) : QFrame(parent), sheet_(sheet) {
    setObjectName("Thumbnail");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    sheet_->DrawMiniature(painter, contentsRect().adjusted(1, 1, -1, -1));
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) sheet_->ThumbnailClick();
    event->accept();
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    sheet_->ThumbnailContextMenu(event->globalPos());
    event->accept();
  }

 private:
  SheetWidget* sheet_;
};

// Draws the pieces under rest, whose top-left corner lies (left, top) units from the usable
// area's corner, at scale pixels per unit from origin.
void DrawRest(const RestWidget* rest, std::int64_t left, std::int64_t top, std::int32_t cut_width,
              long double scale, const QPoint& origin, QPainter& painter, Canvas& canvas) {
  const PieceWidget* piece = rest->Piece();
  if (piece == nullptr) return;
  const FormatRectangle& placed = piece->Rectangle();
  const auto pixel = [scale](long double units) { return static_cast<std::int32_t>(units * scale); };
  const QRect area(
      QPoint(origin.x() + pixel(left), origin.y() + pixel(top)),
      QPoint(origin.x() + pixel(left + placed.Width) - 1, origin.y() + pixel(top + placed.Height) - 1));
  painter.fillRect(area, QColor(255, 255, 255, 120));
  canvas.Rectangle(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
  if (rest->SideRest() != nullptr) {
    DrawRest(rest->SideRest(), left + placed.Width + cut_width, top, cut_width, scale, origin, painter,
             canvas);
  }
  if (rest->LowerRest() != nullptr) {
    DrawRest(rest->LowerRest(), left, top + placed.Height + cut_width, cut_width, scale, origin, painter,
             canvas);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Listeners

void SheetWidget::Relation::Notify(int code) {
  if (code == kValueCommitted) {
    sheet_->InputChanged();
  } else if (code == kSourceDestroyed) {
    // The sheet goes the way every sheet goes: through the main window's "Delete" for sheets,
    // which finds it as the popup owner. After that this object no longer exists.
    SheetWidget* sheet = sheet_;
    const QPointer<SheetWidget> alive(sheet);
    *sheet->popup_owner_ = sheet;
    QAction* remove = sheet->sheet_menu_ != nullptr ? sheet->sheet_menu_->actions().value(0) : nullptr;
    if (remove != nullptr) remove->trigger();
    // A host without that command: the sheet at least lets go of the panel and gives it all back.
    if (alive != nullptr) sheet->SetInputPanel(nullptr);
  }
}

void SheetWidget::LanguageChange::LanguageChanged() {
  const QList<QAction*> items = sheet_->piece_menu_->actions();
  items[0]->setText(Tr("Rotate format"));
  items[1]->setText(Tr("Rotate cut"));
  items[3]->setText(Tr("Delete"));
  sheet_->UpdateThumbnailLabel();
}

// ---------------------------------------------------------------------------------------------
// Life

SheetWidget::SheetWidget(CutWidthBox* cut_width_source, QScrollArea* strip, QScrollArea* sheet_view,
                           QMenu* sheet_menu, PopupOwnerSlot* popup_owner, ClickHandler click_handler,
                           SheetQuantityPane* controller, MainSchemeHost* host)
    : controller_(controller),
      strip_(strip),
      sheet_view_(sheet_view),
      click_handler_(std::move(click_handler)),
      popup_owner_(popup_owner),
      cut_width_source_(cut_width_source),
      sheet_menu_(sheet_menu),
      host_(host) {
  setObjectName("SheetWidget");
  thumbnail_ = new SheetThumbnail(this, strip->widget() != nullptr ? strip->widget() : strip->viewport());
  thumbnail_->move(kThumbnailLeft, 0);
  thumbnail_->hide();
  thumbnail_label_ = new QLabel(thumbnail_);
  thumbnail_label_->setObjectName("ThumbnailLabel");
  thumbnail_label_->setWordWrap(true);
  thumbnail_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  Recolour(kLightGreen);

  // Without a parent until the sheet is shown; the sheet deletes it.
  drawing_panel_ = new QWidget();
  drawing_panel_->setObjectName("DrawingPanel");
  Paint(drawing_panel_, kLightGreen);

  piece_menu_ = new QMenu(thumbnail_);
  piece_menu_->setObjectName("PieceMenu");
  QAction* rotate = piece_menu_->addAction(QString());
  rotate->setObjectName("RotateFormatItem");
  QAction* rotate_cut = piece_menu_->addAction(QString());
  rotate_cut->setObjectName("RotateCutItem");
  piece_menu_->addSeparator();
  QAction* remove = piece_menu_->addAction(QString());
  remove->setObjectName("DeletePieceItem");
  connect(rotate, &QAction::triggered, this, &SheetWidget::RotateFormatClick);
  connect(rotate_cut, &QAction::triggered, this, &SheetWidget::RotateCutClick);
  connect(remove, &QAction::triggered, this, &SheetWidget::DeletePieceClick);

  cut_width_source_->AddRelation(&relation_);
  cut_width_ = cut_width_source_->Value();
  Languages().AddListener(&language_change_);
}

SheetWidget::~SheetWidget() {
  Languages().RemoveListener(&language_change_);
  if (controller_ != nullptr && controller_->Sheet() == this) controller_->ShowSheet(nullptr);
  if (input_panel_ != nullptr) {
    input_panel_->ConsumeQuantity(-count_);
    input_panel_->RemoveRelation(&relation_);
  }
  cut_width_source_->RemoveRelation(&relation_);
  delete thumbnail_label_;
  delete thumbnail_;
  // Every piece gives back the count's worth of pieces; the count is still in place for that.
  delete root_rest_;
  delete drawing_panel_.data();
}

// ---------------------------------------------------------------------------------------------
// The input panel and the tree

void SheetWidget::SetInputPanel(StockPanel* panel) {
  if (input_panel_ != nullptr) {
    input_panel_->RemoveRelation(&relation_);
    SetCount(0);
    delete root_rest_;
    root_rest_ = nullptr;
    input_panel_ = nullptr;
  }
  if (panel != nullptr) {
    input_panel_ = panel;
    panel->AddRelation(&relation_);
    // A zero-sized copy, so that the change check below always re-sizes the new tree.
    input_copy_ = InFormat();
    root_rest_ = new RestWidget(drawing_panel_, this, piece_menu_);
    root_rest_->show();
  }
  relation_.Notify(kValueCommitted);
}

void SheetWidget::InputChanged() {
  if (input_panel_ != nullptr) {
    const std::unique_ptr<GeneralFormat> format = input_panel_->CreateFormat(false);
    const auto* current = dynamic_cast<const InFormat*>(format.get());
    if (current != nullptr && (!(*current == input_copy_) || cut_width_source_->Value() != cut_width_)) {
      cut_width_ = cut_width_source_->Value();
      input_copy_ = *current;
      root_rest_->SetRectangle(input_copy_.UsableRect());
      LayoutThumbnail(0);
      Recolour(kLightGreen);
      FitToView();
      host_->RequestStripLayout();
    }
  }
  RefreshInfo();
}

void SheetWidget::LoadSheet(const ShortPaperDescription& description) {
  SetInputPanel(qobject_cast<StockPanel*>(host_->PanelOf(description.Format)));
  if (root_rest_ != nullptr) {
    // The count is still 0: placing the pieces takes nothing; SetCount takes it all below.
    std::size_t cursor = 0;
    root_rest_->ReadCutRecords(description.Cuts(), cursor);
  }
  SetCount(description.Count);
}

ShortPaperDescription SheetWidget::StoreSheet() const {
  ShortPaperDescription description;
  if (root_rest_ != nullptr && input_panel_ != nullptr) {
    root_rest_->WriteCutRecords(description.Cuts());
    description.Format = SourceReference(&static_cast<const FormatPanel*>(input_panel_)->Model());
  } else {
    description.Cuts().emplace_back();
  }
  description.Count = count_;
  return description;
}

// ---------------------------------------------------------------------------------------------
// Counts

void SheetWidget::ChangeCount(std::int32_t d) {
  if (input_panel_ != nullptr) {
    // Never more than the panel has; a panel showing a negative quantity has nothing to give.
    d = input_panel_->ConsumeQuantity(d);
    if (root_rest_ != nullptr) root_rest_->ConsumeQuantity(d);
  }
  count_ = WrappingAdd(count_, d);
}

void SheetWidget::SetCount(std::int32_t n) {
  ChangeCount(std::max(n, 0) - count_);
  UpdateThumbnailLabel();
}

std::int32_t SheetWidget::AvailableCount() const {
  if (input_panel_ == nullptr) return count_;
  return WrappingAdd(input_panel_->RemainingQuantity(), count_);
}

SheetWidget::Maximals SheetWidget::MaximalQuantities() const {
  Maximals maximals;
  if (input_panel_ == nullptr || root_rest_ == nullptr) return maximals;
  const std::unique_ptr<GeneralFormat> sheet = input_panel_->CreateFormat(false);
  // What this sheet takes is counted as still there.
  const std::int32_t sheets = WrappingAdd(sheet->Quantity, count_);
  maximals.ByMin = maximals.ByNorm = maximals.ByMax = sheets;
  ObjectsCountMap counts;
  root_rest_->CountPieces(counts);
  long double used = 0;
  for (const auto& [key, pieces] : counts) {
    const auto* panel = reinterpret_cast<const PiecePanel*>(key);
    if (panel == nullptr || pieces <= 0) continue;
    const std::unique_ptr<GeneralFormat> format = panel->CreateFormat(false);
    const auto* output = dynamic_cast<const OutFormat*>(format.get());
    if (output == nullptr) continue;
    const std::int32_t taken = WrappingMultiply(count_, pieces);
    maximals.ByMin = std::min(maximals.ByMin, WrappingAdd(output->MinQuantity, taken) / pieces);
    maximals.ByNorm = std::min(maximals.ByNorm, WrappingAdd(output->Quantity, taken) / pieces);
    maximals.ByMax = std::min(maximals.ByMax, WrappingAdd(output->MaxQuantity, taken) / pieces);
    used += pieces * output->Rect.Area();
  }
  maximals.ByMin = std::max(maximals.ByMin, 0);
  maximals.ByNorm = std::max(maximals.ByNorm, 0);
  maximals.ByMax = std::max(maximals.ByMax, 0);
  const long double area = sheet->Rect.Area();
  maximals.UsedRatio = area != 0 ? used / area : 0;
  maximals.SheetArea = area * count_;
  maximals.UsedArea = used * count_;
  return maximals;
}

// ---------------------------------------------------------------------------------------------
// Showing

void SheetWidget::Activate(bool on) {
  MoveFocusToSink();
  if (on && !active_) {
    active_ = true;
    ApplyThumbnailColour();
    drawing_panel_->setParent(sheet_view_->viewport());
    drawing_panel_->show();
    FitToView();
    if (controller_ != nullptr) controller_->ShowSheet(this);
  } else if (!on && active_) {
    if (controller_ != nullptr) controller_->ShowSheet(nullptr);
    drawing_panel_->hide();
    drawing_panel_->setParent(nullptr);
    active_ = false;
    ApplyThumbnailColour();
  }
}

void SheetWidget::FitToView() {
  if (input_panel_ == nullptr) return;
  const FormatRectangle sheet = input_panel_->Model().Rect;
  const QSize client = sheet_view_->viewport()->size();
  const long double width = client.width() - kViewMargin;
  const long double height = client.height() - kViewMargin;
  long double scale = 0;
  if (sheet.Width > 0 && sheet.Height > 0) {
    scale = std::max(0.0L, std::min(width / sheet.Width, height / sheet.Height));
  }
  scale_ = scale;
  const int panel_width = static_cast<int>(std::min<long double>(sheet.Width * scale, QWIDGETSIZE_MAX));
  const int panel_height = static_cast<int>(std::min<long double>(sheet.Height * scale, QWIDGETSIZE_MAX));
  drawing_panel_->setGeometry((client.width() - panel_width) / 2, (client.height() - panel_height) / 2,
                              panel_width, panel_height);
  if (root_rest_ != nullptr) root_rest_->SetScale(scale);
}

int SheetWidget::LayoutThumbnail(int top) {
  const int width = std::max(0, strip_->width() - kThumbnailMargin);
  // Fixed, so that the strip's layout keeps the size.
  thumbnail_->setFixedWidth(width);
  UpdateThumbnailLabel();
  if (top > 0) thumbnail_->move(kThumbnailLeft, top);
  std::int64_t height = width;
  if (input_panel_ != nullptr) {
    const FormatRectangle sheet = input_panel_->Model().Rect;
    const std::int64_t drawn =
        sheet.Width > 0 ? static_cast<std::int64_t>(width) * sheet.Height / sheet.Width : width;
    height = std::max<std::int64_t>(thumbnail_label_->height() + 4, drawn);
  }
  height = std::clamp<std::int64_t>(height, 0, QWIDGETSIZE_MAX);
  thumbnail_->setFixedSize(width, static_cast<int>(height));
  PlaceThumbnailLabel();
  return static_cast<int>(height);
}

void SheetWidget::UpdateThumbnailLabel() {
  if (input_panel_ == nullptr) return;
  const QString text = Tr("Input format") + ": " + UnbrokenSizeText(input_copy_.Rect) + "\n" +
                       Tr("Quantity") + ": " + QString::number(count_) + "\n" + Tr("Off-cuts") + ": " +
                       QString::fromStdString(OffcutsPercentText(UsedRatio())) + "%";
  thumbnail_label_->setText(text);
  // The label keeps to the thumbnail's width: a long line breaks at a blank.
  const QFontMetrics metrics(thumbnail_label_->font());
  const int natural =
      metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft, text).width();
  const int width = std::max(1, std::min(natural + 2, thumbnail_->width() - 4));
  thumbnail_label_->resize(width, std::max(thumbnail_label_->heightForWidth(width), metrics.height()));
  PlaceThumbnailLabel();
}

void SheetWidget::PlaceThumbnailLabel() {
  thumbnail_label_->move((thumbnail_->width() - thumbnail_label_->width()) / 2,
                         (thumbnail_->height() - thumbnail_label_->height()) / 2);
}

void SheetWidget::Recolour(const QColor& colour) {
  if (colour == kPink) {
    thumbnail_colour_ = kPink;
  } else {
    switch (root_rest_ != nullptr ? root_rest_->LayoutStatus() : 0) {
      case 0:
        thumbnail_colour_ = kLightGreen;
        break;
      case 1:
        thumbnail_colour_ = kYellow;
        break;
      default:
        thumbnail_colour_ = kPink;
        break;
    }
  }
  ApplyThumbnailColour();
}

void SheetWidget::ApplyThumbnailColour() {
  const QColor colour = active_ ? Brighter(thumbnail_colour_) : thumbnail_colour_;
  Paint(thumbnail_, colour);
  // The text lies on a veil of the same colour, so that the miniature's lines do not cross it.
  QColor veil = colour;
  veil.setAlpha(kLabelVeilAlpha);
  Paint(thumbnail_label_, veil);
}

void SheetWidget::RefreshInfo() {
  // The thumbnail's text and miniature follow the tree too.
  UpdateThumbnailLabel();
  thumbnail_->update();
  if (active_ && controller_ != nullptr) {
    controller_->Refresh();
  } else {
    host_->UpdateOffcutsLine();
  }
}

void SheetWidget::DrawMiniature(QPainter& painter, const QRect& area) const {
  if (input_panel_ == nullptr || root_rest_ == nullptr) return;
  const FormatRectangle sheet = input_copy_.Rect;
  if (sheet.Width <= 0 || sheet.Height <= 0 || area.isEmpty()) return;
  const long double scale = std::min(static_cast<long double>(area.width()) / sheet.Width,
                                     static_cast<long double>(area.height()) / sheet.Height);
  painter.setPen(QPen(kDarkGreen, 1));
  QPainterCanvas canvas(painter);
  DrawRest(root_rest_, 0, 0, cut_width_, scale, area.topLeft(), painter, canvas);
}

// ---------------------------------------------------------------------------------------------
// Commands

void SheetWidget::ThumbnailClick() {
  if (click_handler_) click_handler_(this);
}

void SheetWidget::ThumbnailContextMenu(const QPoint& global_position) {
  const QPointer<SheetWidget> self(this);
  ThumbnailClick();
  if (self == nullptr) return;
  *popup_owner_ = this;
  if (sheet_menu_ != nullptr) sheet_menu_->popup(global_position);
}

void SheetWidget::SetClickedPiece(SheetPartWidget* piece) {
  clicked_piece_ = piece;
}

SheetPartWidget* SheetWidget::ClickedPiece() const {
  return clicked_piece_.data();
}

void SheetWidget::RotateFormatClick() {
  if (auto* piece = qobject_cast<PieceWidget*>(clicked_piece_.data())) piece->ToggleRotation();
}

void SheetWidget::RotateCutClick() {
  if (auto* piece = qobject_cast<PieceWidget*>(clicked_piece_.data()))
    piece->Rest()->ToggleCutOrientation();
}

void SheetWidget::DeletePieceClick() {
  if (auto* piece = qobject_cast<PieceWidget*>(clicked_piece_.data())) piece->Rest()->RemovePiece();
}

void SheetWidget::MarkModified() {
  host_->SetModified(true);
}
