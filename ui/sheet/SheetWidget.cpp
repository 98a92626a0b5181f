/*
 * Ties a stock panel, a tree of cuts, a thumbnail in the strip and a drawing in the sheet view
 * together as one sheet. The tree has two forms, nested RestWidgets that can be edited or a
 * HeldCutTree that is only drawn, and the methods branch on which of root_rest_ and held_tree_ is
 * set. A change of count_ must move the same number through the stock panel and the pieces of the
 * tree, so LoadSheet fills a tree while the count is 0 and SetInputPanel returns to 0 before
 * deleting one. Changes of the stock panel or the cut width arrive in InputChanged, which renews
 * tree, thumbnail and view in that order.
 */
#include "ui/sheet/SheetWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "document/FileReferences.h"
#include "document/UndoSteps.h"
#include "engine/Int32Arithmetic.h"
#include "engine/NumberTexts.h"
#include "engine/SchemeFigures.h"
#include "engine/UnfitPieces.h"
#include "report/SawRuleSheets.h"
#include "report/printing/QPainterCanvas.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/Mnemonics.h"
#include "ui/sheet/MainSchemeHost.h"
#include "ui/sheet/SheetQuantityPane.h"
#include "ui/sheet/SheetColours.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/HeldCutTree.h"
#include "ui/sheet/SheetPartWidget.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/RestWidget.h"

namespace {

// What the strip's width leaves out of the thumbnail's width.
constexpr int kThumbnailMargin = 50;
// What the sheet view keeps free around the sheet, both ways together.
constexpr int kViewMargin = 30;
// The room between the thumbnail's edge and its texts and miniature, and between the texts and the
// miniature, in pixels.
constexpr int kThumbnailPadding = 4;

void Paint(QWidget* widget, const QColor& colour) {
  // Its own colour, not the role it would take from the strip or the sheet view.
  widget->setBackgroundRole(QPalette::Window);
  QPalette shade = widget->palette();
  shade.setColor(QPalette::Window, colour);
  widget->setPalette(shade);
  // Without this a child widget lets its parent show through and the colour would not be seen.
  widget->setAutoFillBackground(true);
}

// Each channel stops at 255. Light green (175, 223, 175) becomes (207, 255, 207): its green
// reaches the limit exactly, and a lighter colour would be cut off there.
QColor Brighter(const QColor& colour) {
  return QColor(std::min(255, colour.red() + kActiveBrightening),
                std::min(255, colour.green() + kActiveBrightening),
                std::min(255, colour.blue() + kActiveBrightening));
}

// The thumbnail of a sheet in the strip: a panel in the sheet's colour with its texts at the top
// and below them a miniature of the sheet (its outline and its pieces); clicks and right-clicks go
// to the sheet.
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
    const QRect area = sheet_->MiniatureArea();
    if (area.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(QPen(kDarkGreen, 1));
    // A one-pixel pen draws the right and lower lines one pixel beyond the rectangle's size, hence
    // the -1. The pieces are then drawn one pixel further in, inside this outline.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    sheet_->DrawMiniature(painter, area.adjusted(1, 1, -1, -1));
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
  // The sheet deletes the thumbnail in its own destructor, so this pointer is valid for the
  // thumbnail's whole life.
  SheetWidget* sheet_;
};

// Draws the pieces under root, whose top-left corner is the usable area's corner, at scale pixels
// per unit from origin. The rests still to draw wait on a stack of their own.
void DrawRests(const RestWidget* root, std::int32_t cut_width, long double scale, const QPoint& origin,
               QPainter& painter, Canvas& canvas) {
  // Positions are 64 bits wide because they add up 32-bit lengths and cut widths along the whole
  // depth of the tree.
  struct Pending {
    const RestWidget* rest;
    std::int64_t left;
    std::int64_t top;
  };
  // A stack of its own instead of recursion keeps the call depth the same however deeply the rests
  // nest.
  std::vector<Pending> pending{{root, 0, 0}};
  const auto pixel = [scale](long double units) { return static_cast<std::int32_t>(units * scale); };
  while (!pending.empty()) {
    const auto [rest, left, top] = pending.back();
    pending.pop_back();
    const PieceWidget* piece = rest->Piece();
    // A rest without a piece is free: nothing is drawn for it, and no rests are looked for below
    // it.
    if (piece == nullptr) continue;
    const FormatRectangle& placed = piece->Rectangle();
    // Both edges are scaled from the origin, not the width by itself, so that rounding does not
    // add up from piece to piece. At 0.25 pixels per unit a piece from 10 to 20 covers pixels 2 to
    // 4, since 2.5 becomes 2 and the edge at 5 is left out.
    const QRect area(
        QPoint(origin.x() + pixel(left), origin.y() + pixel(top)),
        QPoint(origin.x() + pixel(left + placed.Width) - 1, origin.y() + pixel(top + placed.Height) - 1));
    painter.fillRect(area, QColor(255, 255, 255, 120));
    canvas.Rectangle(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    // The next rests begin one cut width past the piece: a 400 by 300 piece at the corner with a
    // cut width of 4 puts the lower rest at top 304 and the side rest at left 404.
    if (rest->LowerRest() != nullptr) pending.push_back({rest->LowerRest(), left, top + placed.Height + cut_width});
    if (rest->SideRest() != nullptr) pending.push_back({rest->SideRest(), left + placed.Width + cut_width, top});
  }
}

// The sheet view's picture of a held tree: the sheet drawn as the printout draws it, under a note
// that says why its pieces cannot be moved.
class HeldSheetView : public QWidget {
 public:
  HeldSheetView(QWidget* parent, const HeldCutTree* tree) : QWidget(parent), tree_(tree) {
    setObjectName("HeldSheetView");
    note_ = new QLabel(this);
    note_->setObjectName("HeldSheetNote");
    note_->setWordWrap(true);
    note_->setAutoFillBackground(true);
    UpdateNote();
  }
  void UpdateNote() {
    note_->setText(Tr("This sheet's cut tree nests too deeply to be edited piece by piece; it is "
                      "shown as a drawing, and every piece of it is kept, saved and printed."));
    // The height depends on the width, so the note is measured again after a change of text or
    // size. A view not sized yet counts as 1 pixel wide.
    note_->setGeometry(0, 0, std::max(1, width()), note_->heightForWidth(std::max(1, width())));
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    UpdateNote();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(kDarkGreen, 1));
    tree_->DrawSheet(painter, rect().adjusted(0, 0, -1, -1));
  }

 private:
  // Owned by the sheet, which must delete this view before it frees the tree, as DropHeldTree
  // does.
  const HeldCutTree* tree_;
  QLabel* note_ = nullptr;
};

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
    // From here on only locals are used, because this relation is a member of the sheet and dies
    // with it. alive becomes null if the command deleted the sheet.
    const QPointer<SheetWidget> alive(sheet);
    *sheet->popup_owner_ = sheet;
    // The command is expected as the first entry of the sheet menu. value(0) gives null for an
    // empty menu, where indexing would be out of range.
    QAction* remove = sheet->sheet_menu_ != nullptr ? sheet->sheet_menu_->actions().value(0) : nullptr;
    if (remove != nullptr) remove->trigger();
    // A host without that command: the sheet at least lets go of the panel and gives it all back.
    if (alive != nullptr) sheet->SetInputPanel(nullptr);
  }
}

void SheetWidget::HeldPieceRelation::Notify(int code) {
  // The last thing done here: a panel going away drops the held tree with this relation.
  sheet_->HeldPieceChanged(code);
}

void SheetWidget::LanguageChange::LanguageChanged() {
  // Items are found by their position in the menu the constructor builds. Position 2 is the
  // separator, so a change of order there must be repeated here.
  const QList<QAction*> items = sheet_->piece_menu_->actions();
  items[0]->setText(Tr("Rotate format"));
  items[1]->setText(Tr("Rotate cut"));
  items[3]->setText(Tr("Delete"));
  // held_view_ is null while the tree is made of widgets; the cast then gives null too and the
  // note is skipped.
  if (auto* view = dynamic_cast<HeldSheetView*>(sheet_->held_view_)) view->UpdateNote();
  sheet_->SetNumber(sheet_->number_);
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
  thumbnail_number_label_ = new QLabel(thumbnail_);
  thumbnail_number_label_->setObjectName("ThumbnailNumberLabel");
  QFont bold = thumbnail_number_label_->font();
  bold.setBold(true);
  thumbnail_number_label_->setFont(bold);
  thumbnail_number_label_->hide();
  thumbnail_label_ = new QLabel(thumbnail_);
  thumbnail_label_->setObjectName("ThumbnailLabel");
  thumbnail_label_->setWordWrap(true);
  // Clicks on the texts pass through to the thumbnail, which hands them to the sheet.
  for (QLabel* label : {thumbnail_number_label_, thumbnail_label_}) {
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->move(kThumbnailPadding, kThumbnailPadding);
  }
  Recolour(kLightGreen);

  // Without a parent until the sheet is shown; the sheet deletes it.
  drawing_panel_ = new QWidget();
  drawing_panel_->setObjectName("DrawingPanel");
  Paint(drawing_panel_, kLightGreen);

  // The menu is freed with the thumbnail, its parent. Its items start without text;
  // LanguageChanged fills them in.
  piece_menu_ = new QMenu(thumbnail_);
  piece_menu_->setObjectName("PieceMenu");
  QAction* rotate = piece_menu_->addAction(QString());
  rotate->setObjectName("RotateFormatItem");
  QAction* rotate_cut = piece_menu_->addAction(QString());
  rotate_cut->setObjectName("RotateCutItem");
  piece_menu_->addSeparator();
  QAction* remove = piece_menu_->addAction(QString());
  remove->setObjectName("DeletePieceItem");
  KeepMnemonics(piece_menu_);
  connect(rotate, &QAction::triggered, this, &SheetWidget::RotateFormatClick);
  connect(rotate_cut, &QAction::triggered, this, &SheetWidget::RotateCutClick);
  connect(remove, &QAction::triggered, this, &SheetWidget::DeletePieceClick);

  cut_width_source_->AddRelation(&relation_);
  // Remembered so that InputChanged can tell a new cut width from a notification that changes
  // nothing.
  cut_width_ = cut_width_source_->Value();
  Languages().AddListener(&language_change_);
}

SheetWidget::~SheetWidget() {
  Languages().RemoveListener(&language_change_);
  // The pane lets go first, while the sheet is still whole, so that it cannot read a sheet that is
  // being taken apart.
  if (controller_ != nullptr && controller_->Sheet() == this) controller_->ShowSheet(nullptr);
  if (input_panel_ != nullptr) {
    // Consuming a negative number gives back: a count of 5 returns 5 sheets to the stock panel.
    input_panel_->ConsumeQuantity(-count_);
    input_panel_->RemoveRelation(&relation_);
  }
  cut_width_source_->RemoveRelation(&relation_);
  delete thumbnail_label_;
  delete thumbnail_number_label_;
  delete thumbnail_;
  // Every piece gives back the count's worth of pieces; the count is still in place for that.
  ConsumeHeldPieces(-count_);
  // The panels must forget these relations before held_pieces_ frees them, or a later notification
  // would reach a dead object.
  for (HeldPieces& held : held_pieces_) held.relation->Panel()->RemoveRelation(held.relation.get());
  // Deleted before the drawing panel, its Qt parent, which would otherwise delete the tree itself
  // and leave root_rest_ dangling.
  delete root_rest_;
  delete drawing_panel_.data();
}

// ---------------------------------------------------------------------------------------------
// The input panel and the tree

void SheetWidget::SetInputPanel(StockPanel* panel) {
  if (input_panel_ != nullptr) {
    // Taken off first, so that nothing the old panel reports while it gets its sheets back reaches
    // this sheet.
    input_panel_->RemoveRelation(&relation_);
    // Must run while input_panel_ and the tree are still set: TakeCount gives nothing back to the
    // panel or the pieces without a panel.
    SetCount(0);
    delete root_rest_;
    root_rest_ = nullptr;
    // Cleared before DropHeldTree, which builds a new root rest whenever a panel is still set.
    input_panel_ = nullptr;
    DropHeldTree();
  }
  if (panel != nullptr) {
    input_panel_ = panel;
    panel->AddRelation(&relation_);
    // A zero-sized copy, so that the change check below always re-sizes the new tree.
    input_copy_ = InFormat();
    root_rest_ = new RestWidget(drawing_panel_, this, piece_menu_);
    root_rest_->show();
  }
  // Sends the new panel through the ordinary path of a change, which sizes the tree, the thumbnail
  // and the view. Without a panel only RefreshInfo has an effect.
  relation_.Notify(kValueCommitted);
}

void SheetWidget::InputChanged() {
  if (input_panel_ != nullptr) {
    const std::unique_ptr<GeneralFormat> format = input_panel_->CreateFormat(false);
    const auto* current = dynamic_cast<const InFormat*>(format.get());
    // The stock panel and the cut width both report here, and a report that changes neither the
    // format nor the width must not rebuild the tree.
    if (current != nullptr && (!(*current == input_copy_) || cut_width_source_->Value() != cut_width_)) {
      // Both copies are renewed before the rebuild, because it works from them: the held tree
      // takes cut_width_, the root rest the usable area of input_copy_.
      cut_width_ = cut_width_source_->Value();
      input_copy_ = *current;
      if (held_tree_ != nullptr) {
        held_tree_->Rebuild(cut_width_);
        Recolour(kLightGreen);
        if (held_view_ != nullptr) held_view_->update();
      } else {
        root_rest_->SetRectangle(input_copy_.UsableRect());
      }
      // A top of 0 leaves the thumbnail where it is; the layout requested from the host below can
      // then place it by its new height.
      LayoutThumbnail(0);
      Recolour(kLightGreen);
      FitToView();
      host_->RequestStripLayout();
    }
  }
  // Runs for unchanged formats too, since the figures on show also depend on what the panel has
  // left.
  RefreshInfo();
}

void SheetWidget::LoadSheet(const ShortPaperDescription& description, StoredCount stored_count) {
  // If the format has no stock panel, the cast gives null and the sheet stays without a tree. The
  // count below is stored all the same.
  SetInputPanel(qobject_cast<StockPanel*>(host_->PanelOf(description.Format)));
  if (root_rest_ != nullptr) {
    // The count is still 0: placing the pieces takes nothing; the count takes it all below.
    if (HeldCutTree::RecordDepth(description.Cuts()) > HeldCutTree::kMaxWidgetDepth) {
      HoldTree(description);
    } else {
      std::size_t cursor = 0;
      root_rest_->ReadCutRecords(description.Cuts(), cursor);
    }
  }
  // TakeCount expects a difference, not a total. A negative stored count is read as 0, and
  // stored_count decides whether the stock may limit the number.
  TakeCount(std::max(description.Count, 0) - count_, stored_count);
  UpdateThumbnailLabel();
}

// Replaces the empty root rest that SetInputPanel has just made by a tree that is only drawn. It
// needs a panel and a count of 0, because it takes no pieces from the piece panels itself;
// LoadSheet does that afterwards through TakeCount.
void SheetWidget::HoldTree(const ShortPaperDescription& description) {
  ShortPaperDescription tree = description;
  tree.Format = SourceReference(&static_cast<const FormatPanel*>(input_panel_)->Model());
  tree.Count = 0;
  held_tree_ = std::make_unique<HeldCutTree>(tree, cut_width_, [this](ObjectReference source) {
    return qobject_cast<PiecePanel*>(host_->PanelOf(source)) != nullptr;
  });
  // With a panel set, exactly one of root_rest_ and held_tree_ may remain: DropHeldTree assigns a
  // new root rest without deleting an old one.
  delete root_rest_;
  root_rest_ = nullptr;
  for (const auto& [source, pieces] : held_tree_->CountPieces()) {
    auto* panel = qobject_cast<PiecePanel*>(host_->PanelOf(source));
    if (panel == nullptr) continue;
    // One relation for each source, kept with the number of its pieces on one sheet. It lives on
    // the heap because the panel stores its address, which must not change when held_pieces_
    // grows.
    HeldPieces held{std::make_unique<HeldPieceRelation>(this, panel), pieces};
    panel->AddRelation(held.relation.get());
    held_pieces_.push_back(std::move(held));
  }
  held_view_ = new HeldSheetView(drawing_panel_, held_tree_.get());
  held_view_->setGeometry(drawing_panel_->rect());
  held_view_->show();
  Recolour(kLightGreen);
  RefreshInfo();
}

void SheetWidget::DropHeldTree() {
  if (held_tree_ == nullptr) return;
  // The order matters: the pieces are given back while the list still names their panels, then the
  // relations are taken off, and only then does clearing the list free them.
  ConsumeHeldPieces(-count_);
  for (HeldPieces& held : held_pieces_) held.relation->Panel()->RemoveRelation(held.relation.get());
  held_pieces_.clear();
  // The view draws from the tree by a plain pointer, so it goes before the tree does.
  delete held_view_;
  held_view_ = nullptr;
  held_tree_.reset();
  // While a panel is still there the sheet goes on as an empty one that can be edited, with its
  // count unchanged. SetInputPanel clears the panel beforehand and so skips this.
  if (input_panel_ != nullptr) {
    root_rest_ = new RestWidget(drawing_panel_, this, piece_menu_);
    root_rest_->show();
    root_rest_->SetRectangle(input_copy_.UsableRect());
    FitToView();
  }
}

void SheetWidget::HeldPieceChanged(int code) {
  if (code == kSourceDestroyed) {
    // The panel is still readable: it gets its pieces back with all the others.
    DropHeldTree();
    // The sheet has lost its pieces, which changes what StoreSheet returns.
    MarkModified();
  } else if (held_tree_ != nullptr) {
    held_tree_->Rebuild(cut_width_);
    if (held_view_ != nullptr) held_view_->update();
  }
  Recolour(kLightGreen);
  RefreshInfo();
}

// n is a number of sheets, not of pieces: 3 more sheets with 4 pieces of a source take 12 from its
// panel, and -3 gives the 12 back.
void SheetWidget::ConsumeHeldPieces(std::int32_t n) {
  if (n == 0) return;
  for (HeldPieces& held : held_pieces_) held.relation->Panel()->ConsumeQuantity(WrappingMultiply(n, held.pieces));
}

// Gives both forms of the tree one common description. UnfitPieceCount and RuleBreaches work from
// it too, so neither has to know which form is in place.
ShortPaperDescription SheetWidget::StoreSheet() const {
  ShortPaperDescription description;
  if (held_tree_ != nullptr && input_panel_ != nullptr) {
    description.Cuts() = held_tree_->Cuts();
    description.Format = SourceReference(&static_cast<const FormatPanel*>(input_panel_)->Model());
  } else if (root_rest_ != nullptr && input_panel_ != nullptr) {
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
  TakeCount(d, StoredCount::UpToStock);
}

// Changes the count by d, which may be negative. The stock panel answers with the number it really
// moved, and only that goes on to the pieces and count_, which keeps the three in step. Asked for
// 5 with 3 left, UpToStock adds 3 sheets and takes pieces for 3. Without a panel d is added as it
// is.
void SheetWidget::TakeCount(std::int32_t d, StoredCount rule) {
  if (input_panel_ != nullptr) {
    // By UpToStock never more than the panel has; a panel showing a negative quantity has nothing
    // to give.
    d = rule == StoredCount::Whole ? input_panel_->ConsumeWholeQuantity(d) : input_panel_->ConsumeQuantity(d);
    if (root_rest_ != nullptr) root_rest_->ConsumeQuantity(d);
    ConsumeHeldPieces(d);
  }
  count_ = WrappingAdd(count_, d);
}

// A negative n counts as 0. The stock may allow less than n, so a caller that needs the result
// must read Count() afterwards.
void SheetWidget::SetCount(std::int32_t n) {
  ChangeCount(std::max(n, 0) - count_);
  UpdateThumbnailLabel();
}

// The sheets already taken here are missing from the panel's remaining quantity and are added
// again: 3 remaining and a count of 2 make 5 available.
std::int32_t SheetWidget::AvailableCount() const {
  if (input_panel_ == nullptr) return count_;
  return WrappingAdd(input_panel_->RemainingQuantity(), count_);
}

SheetWidget::Maximals SheetWidget::MaximalQuantities() const {
  Maximals maximals;
  if (input_panel_ == nullptr || (root_rest_ == nullptr && held_tree_ == nullptr)) return maximals;
  const std::unique_ptr<GeneralFormat> sheet = input_panel_->CreateFormat(false);
  // What this sheet takes is counted as still there.
  const std::int32_t sheets = WrappingAdd(sheet->Quantity, count_);
  maximals.ByMin = maximals.ByNorm = maximals.ByMax = sheets;
  ObjectsCountMap counts;
  if (root_rest_ != nullptr) root_rest_->CountPieces(counts);
  for (const HeldPieces& held : held_pieces_) counts[ReferenceTo(held.relation->Panel())] += held.pieces;
  long double used = 0;
  for (const auto& [key, pieces] : counts) {
    const auto* panel = reinterpret_cast<const PiecePanel*>(key);
    // Skipping numbers of 0 and below also protects the divisions that follow.
    if (panel == nullptr || pieces <= 0) continue;
    const std::unique_ptr<GeneralFormat> format = panel->CreateFormat(false);
    const auto* output = dynamic_cast<const OutFormat*>(format.get());
    if (output == nullptr) continue;
    const std::int32_t taken = WrappingMultiply(count_, pieces);
    // What this sheet takes is added back before dividing by the pieces on one sheet. With a count
    // of 2, 4 pieces a sheet and 5 still wanted, (5 + 8) / 4 gives 3 whole sheets. The scarcest
    // piece, or the stock itself, sets each maximum.
    maximals.ByMin = std::min(maximals.ByMin, WrappingAdd(output->MinQuantity, taken) / pieces);
    maximals.ByNorm = std::min(maximals.ByNorm, WrappingAdd(output->Quantity, taken) / pieces);
    maximals.ByMax = std::min(maximals.ByMax, WrappingAdd(output->MaxQuantity, taken) / pieces);
    used += pieces * output->Rect.Area();
  }
  // Quantities that are already overdrawn can make these negative; they are shown as 0.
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
  // Taking the focus away ends an edit in the quantity box before the code below gives the pane
  // another sheet or none.
  MoveFocusToSink();
  if (on && !active_) {
    // Set before the colour is applied, because ApplyThumbnailColour brightens by this flag.
    active_ = true;
    ApplyThumbnailColour();
    drawing_panel_->setParent(sheet_view_->viewport());
    // Needed each time: Qt hides a widget when its parent changes.
    drawing_panel_->show();
    FitToView();
    if (controller_ != nullptr) controller_->ShowSheet(this);
  } else if (!on && active_) {
    if (controller_ != nullptr) controller_->ShowSheet(nullptr);
    drawing_panel_->hide();
    // Without a parent again, the panel of an inactive sheet cannot be deleted along with the
    // viewport.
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
    // The smaller ratio lets the whole sheet fit. A view of 830 by 630 leaves 800 by 600; a sheet
    // of 1600 by 800 gets scale 0.5, a panel of 800 by 400 and the position 15, 115. A view
    // smaller than the margin gives 0, not a negative scale.
    scale = std::max(0.0L, std::min(width / sheet.Width, height / sheet.Height));
  }
  scale_ = scale;
  const int panel_width = static_cast<int>(std::min<long double>(sheet.Width * scale, QWIDGETSIZE_MAX));
  const int panel_height = static_cast<int>(std::min<long double>(sheet.Height * scale, QWIDGETSIZE_MAX));
  drawing_panel_->setGeometry((client.width() - panel_width) / 2, (client.height() - panel_height) / 2,
                              panel_width, panel_height);
  // Must follow the new geometry: a nested panel is never made larger than its parent allows, so
  // against the old size the root rest could be cut short.
  if (root_rest_ != nullptr) root_rest_->SetScale(scale);
  if (held_view_ != nullptr) held_view_->setGeometry(drawing_panel_->rect());
}

int SheetWidget::LayoutThumbnail(int top) {
  const int width = std::max(0, strip_->width() - kThumbnailMargin);
  // Fixed, so that the strip's layout keeps the size.
  thumbnail_->setFixedWidth(width);
  // Keeps UpdateThumbnailLabel from asking the host for another strip layout while this one is
  // already taking the new height.
  laying_out_ = true;
  UpdateThumbnailLabel();
  laying_out_ = false;
  if (top > 0) thumbnail_->move(kThumbnailLeft, top);
  // The texts, then the miniature below them.
  const std::int64_t height = std::clamp<std::int64_t>(
      static_cast<std::int64_t>(TextsBottom()) + 2 * kThumbnailPadding + MiniatureHeight(width), 0,
      QWIDGETSIZE_MAX);
  thumbnail_->setFixedSize(width, static_cast<int>(height));
  PlaceThumbnailLabel();
  // From now on a text of another height asks the host for a new strip layout.
  laid_out_ = true;
  return static_cast<int>(height);
}

int SheetWidget::MiniatureHeight(int width) const {
  const int inner = std::max(0, width - 2 * kThumbnailPadding);
  if (input_panel_ == nullptr) return inner;
  const FormatRectangle sheet = input_panel_->Model().Rect;
  if (sheet.Width <= 0) return inner;
  // Multiplied in 64 bits before dividing, so that neither overflow nor early rounding spoils the
  // ratio. A thumbnail 200 wide leaves 192, and a sheet of 1600 by 800 then gets a height of 96.
  // Without a usable width the miniature is square.
  return static_cast<int>(
      std::clamp<std::int64_t>(static_cast<std::int64_t>(inner) * sheet.Height / sheet.Width, 0, QWIDGETSIZE_MAX));
}

int SheetWidget::TextsBottom() const {
  if (!thumbnail_label_->text().isEmpty()) return thumbnail_label_->geometry().bottom() + 1;
  // Asks whether the label itself was hidden, not whether it can be seen, so the measure is right
  // even while the whole thumbnail is hidden.
  if (!thumbnail_number_label_->isHidden()) return thumbnail_number_label_->geometry().bottom() + 1;
  return kThumbnailPadding;
}

QRect SheetWidget::MiniatureArea() const {
  const int width = thumbnail_->width();
  // Must agree with LayoutThumbnail, whose height counts one padding above the miniature and one
  // below it.
  return QRect(kThumbnailPadding, TextsBottom() + kThumbnailPadding, std::max(0, width - 2 * kThumbnailPadding),
               MiniatureHeight(width));
}

void SheetWidget::SetNumber(int number) {
  number_ = number;
  thumbnail_number_label_->setText(number > 0 ? Tr("Sheet") + " " + QString::number(number) : QString());
  thumbnail_number_label_->setHidden(number <= 0);
  // The number line coming or going moves the texts beneath it.
  PlaceThumbnailLabel();
}

void SheetWidget::UpdateThumbnailLabel() {
  if (input_panel_ == nullptr) return;
  // A sheet that cannot be cut as drawn says so on its thumbnail, not only by its colour, and its
  // off-cuts are no figure: they would count pieces that cannot be cut.
  const std::int32_t unfit = UnfitPieceCount();
  const QString offcuts =
      unfit > 0 ? QString::fromUtf8(kNoFigureText) : QString::fromStdString(OffcutsPercentText(UsedRatio())) + "%";
  QString text = Tr("Input format") + ": " + UnbrokenSizeText(input_copy_.Rect) + "\n" + Tr("Quantity") + ": " +
                 QString::number(count_) + "\n" + Tr("Off-cuts") + ": " + offcuts;
  if (unfit > 0) text += "\n" + Tr("Pieces do not fit") + ": " + QString::number(unfit);
  // A sheet the job's saw cannot cut as set up says which of its rules it breaks.
  const std::string breaches = SawRuleBreachText(RuleBreaches(), host_->JobSawRules(), "\n");
  if (!breaches.empty()) text += "\n" + QString::fromStdString(breaches);
  // Measured before the new text is set, for the comparison at the end.
  const int texts_bottom = TextsBottom();
  thumbnail_label_->setText(text);
  PlaceThumbnailLabel();
  // Texts of another height move the miniature: the thumbnail takes a new height in the strip.
  if (laid_out_ && !laying_out_ && TextsBottom() != texts_bottom) host_->RequestStripLayout();
}

std::int32_t SheetWidget::UnfitPieceCount() const {
  return input_panel_ != nullptr ? CountUnfitPieces(StoreSheet(), cut_width_) : 0;
}

SawRuleBreaches SheetWidget::RuleBreaches() const {
  // Most jobs ask nothing of the saw: their sheets are not stored and rebuilt on every label update.
  const SawRules rules = host_->JobSawRules();
  if (input_panel_ == nullptr || rules.IsDefault()) return {};
  return FindSawRuleBreaches(StoreSheet(), rules, cut_width_);
}

void SheetWidget::PlaceThumbnailLabel() {
  // The texts keep to the thumbnail's width: a long line breaks at a blank.
  const int width = std::max(1, thumbnail_->width() - 2 * kThumbnailPadding);
  int top = kThumbnailPadding;
  for (QLabel* label : {thumbnail_number_label_, thumbnail_label_}) {
    if (label->isHidden() || label->text().isEmpty()) continue;
    // At least one line of the font high, whatever heightForWidth answers.
    label->setGeometry(kThumbnailPadding, top, width,
                       std::max(label->heightForWidth(width), label->fontMetrics().height()));
    top = label->geometry().bottom() + 1;
  }
}

// Only pink is taken as given. Any other colour just asks for a fresh look at the tree, so a call
// with light green can still end in yellow or pink.
void SheetWidget::Recolour(const QColor& colour) {
  if (colour == kPink) {
    thumbnail_colour_ = kPink;
  } else {
    const int status = root_rest_ != nullptr   ? root_rest_->LayoutStatus()
                       : held_tree_ != nullptr ? held_tree_->LayoutStatus()
                                               : 0;
    switch (status) {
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
  // thumbnail_colour_ keeps the plain shade, so repeated activation does not brighten it further
  // and deactivation restores it exactly.
  const QColor colour = active_ ? Brighter(thumbnail_colour_) : thumbnail_colour_;
  Paint(thumbnail_, colour);
}

void SheetWidget::RefreshInfo() {
  // The thumbnail's text and miniature follow the tree too.
  UpdateThumbnailLabel();
  thumbnail_->update();
  if (active_ && controller_ != nullptr) {
    // Refresh ends by updating the host's off-cuts line as well, which is why only the other
    // branch does it directly.
    controller_->Refresh();
  } else {
    host_->UpdateOffcutsLine();
  }
}

void SheetWidget::DrawMiniature(QPainter& painter, const QRect& area) const {
  if (input_panel_ == nullptr) return;
  if (held_tree_ != nullptr) {
    painter.setPen(QPen(kDarkGreen, 1));
    held_tree_->DrawOutlines(painter, area);
    return;
  }
  if (root_rest_ == nullptr) return;
  const FormatRectangle sheet = input_copy_.Rect;
  if (sheet.Width <= 0 || sheet.Height <= 0 || area.isEmpty()) return;
  const long double scale = std::min(static_cast<long double>(area.width()) / sheet.Width,
                                     static_cast<long double>(area.height()) / sheet.Height);
  painter.setPen(QPen(kDarkGreen, 1));
  QPainterCanvas canvas(painter);
  DrawRests(root_rest_, cut_width_, scale, area.topLeft(), painter, canvas);
}

// ---------------------------------------------------------------------------------------------
// Commands

void SheetWidget::ThumbnailClick() {
  if (click_handler_) click_handler_(this);
}

void SheetWidget::ThumbnailContextMenu(const QPoint& global_position) {
  // The click handler belongs to the owner of the sheet and could delete it, so no member is
  // touched until this pointer has been checked.
  const QPointer<SheetWidget> self(this);
  ThumbnailClick();
  if (self == nullptr) return;
  *popup_owner_ = this;
  if (sheet_menu_ != nullptr) sheet_menu_->popup(global_position);
}

void SheetWidget::SetClickedPiece(SheetPartWidget* piece) {
  // Remembered for the piece menu's commands, which run later. The piece may be gone by then, or
  // the click may have hit a rest; the commands' casts then give null and they do nothing.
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
  auto* piece = qobject_cast<PieceWidget*>(clicked_piece_.data());
  if (piece == nullptr) return;
  // Named before the change is made, in the same order as the quantity pane, which names its step
  // before reporting the change.
  host_->NameStep(kStepDeletePiece);
  piece->Rest()->RemovePiece();
}

void SheetWidget::MarkModified() {
  host_->SetModified(true);
}
