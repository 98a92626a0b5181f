// The main window's main-scheme column: the strip of sheet thumbnails (ScrollBox3) with the
// off-cuts line (Label6), the sheet view (ScrollBox4) with the quantity pane, the sheet menu
// (PopupMenu2) and the drops that add sheets.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "document/FileReferences.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/NumberTexts.h"
#include "ui/Dialogs.h"
#include "ui/ObjectDragData.h"
#include "ui/SchemeDragSource.h"
#include "ui/SchemeParams.h"
#include "ui/SchemePrinter.h"
#include "ui/SplitWidth.h"
#include "ui/TForm1.h"
#include "ui/TranslatedText.h"
#include "ui/VisualScheme.h"

namespace {

// The distance between two thumbnails, and above the first.
constexpr int kThumbnailGap = 15;

// Hands the events of a few controls of the column to the window.
class ColumnEvents : public QObject {
 public:
  using Handler = std::function<bool(QObject* watched, QEvent* event)>;
  // The parent owns this filter, but TearDownMainSchemeColumn deletes it earlier than the parent
  // would.
  ColumnEvents(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

 protected:
  // The handler's answer is the filter's answer: true ends the event here, so the watched control
  // never handles it; false lets the control handle it as usual.
  bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

 private:
  Handler handler_;
};

// The generator window's sheet picture (VisualPaper) of a dragged object: the object itself, or
// the picture an image lies on.
const SheetDragSource* SheetPictureOf(QObject* source) {
  // The null check must come first, because the last line asks source for its parent. A source
  // without a parent is fine: dynamic_cast of null gives null.
  if (source == nullptr) return nullptr;
  if (const auto* picture = dynamic_cast<const SheetDragSource*>(source)) return picture;
  return dynamic_cast<const SheetDragSource*>(source->parent());
}

// The generator window's whole scheme (SimpleVisualScheme) of a dragged object.
const SchemeDragSource* WholeSchemeOf(QObject* source) {
  // A null source gives null, so callers may pass on whatever ObjectDragData::SourceOf returned.
  return dynamic_cast<const SchemeDragSource*>(source);
}

// Accepts or ignores a drag that is entering or moving.
bool AnswerDrag(QEvent* event, bool accepted) {
  // The cast fits both kinds of event, since QDragEnterEvent derives from QDragMoveEvent.
  auto* drag = static_cast<QDragMoveEvent*>(event);
  if (accepted) {
    drag->setDropAction(Qt::MoveAction);
    drag->accept();
  } else {
    drag->ignore();
  }
  // True even for a refused drag: the answer is already in the event, and the control's own
  // handler must not run and change it.
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Wiring

void TForm1::BuildMainSchemeColumn() {
  // Must run before the first CreateSheetWidget, which hands the quantity pane made here to each
  // new sheet, and before the first LayoutMainScheme, which resizes the strip set here as
  // ScrollBox3's widget.
  auto* strip = new QWidget;
  strip->setObjectName("ScrollBox3Content");
  strip->setAcceptDrops(true);
  strip->setAutoFillBackground(false);
  ScrollBox3->setWidget(strip);
  strip->resize(ScrollBox3->viewport()->width(), 0);
  Panel2->setAcceptDrops(true);

  // One handler serves four watched controls. The strip and Panel2 branches return in every case,
  // so only events of the two scroll areas get as far as the resize test at the end.
  auto* events = new ColumnEvents(this, [this, strip](QObject* watched, QEvent* event) {
    if (watched == strip) {
      switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
          return AnswerDrag(
              event,
              ScrollBox3DragOver(ObjectDragData::SourceOf(static_cast<QDropEvent*>(event)->mimeData())));
        case QEvent::Drop: {
          auto* drop = static_cast<QDropEvent*>(event);
          QObject* source = ObjectDragData::SourceOf(drop->mimeData());
          // The source is tested again at the drop itself, so ScrollBox3DragDrop is queued only
          // for a source that the strip takes.
          if (!ScrollBox3DragOver(source)) {
            drop->ignore();
            return true;
          }
          drop->setDropAction(Qt::MoveAction);
          drop->accept();
          // The event's position is in the strip's own coordinates, which run on below the visible
          // part. Mapped to ScrollBox3 it becomes a height in the visible area: with the strip
          // scrolled by 200, a drop at 250 gives about 50. ScrollBox3DragDrop maps the thumbnails
          // the same way, so the two can be compared.
          const int y = strip->mapTo(ScrollBox3, drop->position().toPoint()).y();
          // New sheets take pieces and quantities; that runs once the drag is over.
          const QPointer<QObject> dropped(source);
          // The QPointer turns null if the source is destroyed before the timer fires, and passing
          // this as the context drops the call if the window goes first.
          QTimer::singleShot(0, this, [this, dropped, y] {
            if (dropped != nullptr) ScrollBox3DragDrop(dropped, y);
          });
          return true;
        }
        case QEvent::MouseButtonPress:
          ScrollBox3Click(ScrollBox3);
          return true;
        default:
          return false;
      }
    }
    if (watched == Panel2) {
      switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
          return AnswerDrag(
              event, Panel2DragOver(ObjectDragData::SourceOf(static_cast<QDropEvent*>(event)->mimeData())));
        case QEvent::Drop: {
          auto* drop = static_cast<QDropEvent*>(event);
          QObject* source = ObjectDragData::SourceOf(drop->mimeData());
          if (!Panel2DragOver(source)) {
            drop->ignore();
            return true;
          }
          drop->setDropAction(Qt::MoveAction);
          drop->accept();
          const QPointer<QObject> dropped(source);
          // Deferred as for the strip, which also keeps the question that Panel2DragDrop may ask
          // out of the drop event.
          QTimer::singleShot(0, this, [this, dropped] {
            if (dropped != nullptr) Panel2DragDrop(dropped);
          });
          return true;
        }
        default:
          return false;
      }
    }
    // Falls through to false afterwards, so the scroll areas still do their own resizing.
    if (event->type() == QEvent::Resize) {
      if (watched == ScrollBox3) LayoutMainScheme();
      if (watched == ScrollBox4 && selected_sheet_ != nullptr) selected_sheet_->FitToView();
    }
    return false;
  });
  // ~TForm1 removes it first (TearDownMainSchemeColumn).
  events->setObjectName(QStringLiteral("ColumnEvents"));
  strip->installEventFilter(events);
  Panel2->installEventFilter(events);
  ScrollBox3->installEventFilter(events);
  ScrollBox4->installEventFilter(events);
  column_events_ = events;

  quantity_pane_ = std::make_unique<SchemeParams>(this, Edit1, TrackBar1, Label5);
  // The generator window's "Set as main Scheme" and "Add to main Scheme" come here.
  Panel2Drop = [this](QObject* source) { Panel2DragDrop(source); };
  ScrollBox3Drop = [this](QObject* source, int y) { ScrollBox3DragDrop(source, y); };
  connect(N12, &QAction::triggered, this, &TForm1::N12Click);
  connect(N25, &QAction::triggered, this, &TForm1::N25Click);
  connect(N35, &QAction::triggered, this, &TForm1::N35Click);
  connect(N36, &QAction::triggered, this, &TForm1::N36Click);
  connect(N37, &QAction::triggered, this, &TForm1::N37Click);
}

// Deleting the filter object also takes it off the controls it watches, so its handler, which
// captured this window, cannot run again. Emptying the two functions makes the generator window's
// commands do nothing from here on. Calling this twice does no harm, since deleting null has no
// effect.
void TForm1::TearDownMainSchemeColumn() {
  // The controls outlive this window's own part while Qt deletes them; their events must no
  // longer reach it.
  delete column_events_;
  column_events_ = nullptr;
  Panel2Drop = nullptr;
  ScrollBox3Drop = nullptr;
}

// The caller owns the sheet and has to put it into main_scheme_ itself. The sheet receives plain
// pointers to the width of cut and the quantity pane, so both must exist already.
std::unique_ptr<VisualScheme> TForm1::CreateSheetWidget() {
  return std::make_unique<VisualScheme>(
      split_width_.get(), ScrollBox3, ScrollBox4, PopupMenu2, &PopupOwner,
      [this](QObject* sender) { ScrollBox3Click(sender); }, quantity_pane_.get(), this);
}

// Compares the reference with the one SourceReference makes for each panel's model, input panels
// first. Null means that no panel in either list has that model.
FormatEdit* TForm1::PanelOf(ObjectReference reference) const {
  for (const FormatEditVector* list : {&input_panels_, &output_panels_}) {
    for (FormatEdit* panel : *list) {
      if (SourceReference(&panel->Model()) == reference) return panel;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout and selection

void TForm1::RequestStripLayout() {
  // Requests made before the timer fires share one layout: ten changes in a row lead to a single
  // LayoutMainScheme.
  if (strip_layout_pending_) return;
  strip_layout_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the layout, so that a request made while it runs queues another pass instead
    // of being lost.
    strip_layout_pending_ = false;
    LayoutMainScheme();
  });
}

// Each thumbnail starts one gap below the previous one, and LayoutThumbnail's result moves y on.
// With results of 100 and 80, the thumbnails start at 15 and 130, y ends at 210 and the content
// needs 225. The content is never made lower than the viewport, so that the empty area below the
// last thumbnail still belongs to the strip and takes drops and clicks.
void TForm1::LayoutMainScheme() {
  int y = 0;
  for (const std::unique_ptr<VisualScheme>& sheet : main_scheme_) {
    y += kThumbnailGap;
    y += sheet->LayoutThumbnail(y);
  }
  // The strip's content scrolls as a whole; it is as tall as the thumbnails need.
  ScrollBox3->widget()->resize(ScrollBox3->viewport()->width(),
                               std::max(y + kThumbnailGap, ScrollBox3->viewport()->height()));
  for (const std::unique_ptr<VisualScheme>& sheet : main_scheme_) sheet->Thumbnail()->show();
  ScrollToSelected();
  UpdateOffcutsLine();
}

// The bottom edge is handled first and the top edge last, so the top wins when a thumbnail is
// higher than the view. With 300 visible and a thumbnail at 15 of height 400, the bottom at 415
// moves the bar from 0 to 115; the top is then at -100, which moves it back to 15.
void TForm1::ScrollToSelected() {
  if (selected_sheet_ == nullptr) return;
  QScrollBar* bar = ScrollBox3->verticalScrollBar();
  const QFrame* thumbnail = selected_sheet_->Thumbnail();
  const int visible = ScrollBox3->viewport()->height();
  const int bottom = thumbnail->y() + thumbnail->height() - bar->value();
  if (bottom > visible) bar->setValue(bar->value() + bottom - visible);
  const int top = thumbnail->y() - bar->value();
  if (top < 0) bar->setValue(bar->value() + top);
}

// The sheet selected before is deactivated through its pointer, so it must still be alive here;
// code that destroys sheets clears the selection first. Null leaves no sheet selected.
void TForm1::SelectSheet(VisualScheme* sheet) {
  if (selected_sheet_ != nullptr) selected_sheet_->Activate(false);
  selected_sheet_ = sheet;
  if (sheet == nullptr) return;
  sheet->Activate(true);
  ScrollToSelected();
}

void TForm1::ScrollBox3Click(QObject* sender) {
  // The strip's empty part uses the same handler and selects nothing.
  if (auto* sheet = qobject_cast<VisualScheme*>(sender)) SelectSheet(sheet);
}

// ---------------------------------------------------------------------------------------------
// The list

void TForm1::RemoveSheet(VisualScheme* sheet) {
  const auto found =
      std::find_if(main_scheme_.begin(), main_scheme_.end(),
                   [sheet](const std::unique_ptr<VisualScheme>& held) { return held.get() == sheet; });
  // Also the way out for a null sheet, which N12Click passes when the popup owner is not a sheet.
  if (found == main_scheme_.end()) return;
  // Cleared before the sheet is destroyed, or the next SelectSheet or ScrollToSelected would use a
  // dangling pointer.
  if (sheet == selected_sheet_) selected_sheet_ = nullptr;
  // The sheet leaves the list before it is destroyed, so whatever its destruction sets off, such
  // as UpdateOffcutsLine, walks a list without it.
  std::unique_ptr<VisualScheme> removed = std::move(*found);
  main_scheme_.erase(found);
  removed.reset();
  LayoutMainScheme();
  SetModified(true);
}

void TForm1::ClearMainScheme() {
  if (main_scheme_.empty()) return;
  // Needs the selected sheet alive, so it comes before the sheets are destroyed.
  SelectSheet(nullptr);
  // As in RemoveSheet, the list is emptied before the sheets go. The clear that follows is there
  // because a moved-from vector is not guaranteed to be empty.
  VisualSchemeVector removed = std::move(main_scheme_);
  main_scheme_.clear();
  removed.clear();
  LayoutMainScheme();
  SetModified(true);
}

// The sheets are loaded one after another in the scheme's order, so earlier ones take from the
// panels first. Nothing is selected here: after clearing, no sheet is selected until SelectSheet
// is called.
void TForm1::LoadMainScheme(const ShortSchemeDescription& scheme, bool clear_first) {
  if (clear_first) ClearMainScheme();
  for (const ShortPaperDescription& description : scheme) {
    std::unique_ptr<VisualScheme> sheet = CreateSheetWidget();
    sheet->LoadSheet(description);
    main_scheme_.push_back(std::move(sheet));
  }
  LayoutMainScheme();
}

ShortSchemeDescription TForm1::DescribeMainScheme() const {
  ShortSchemeDescription scheme;
  for (const std::unique_ptr<VisualScheme>& sheet : main_scheme_) scheme.push_back(sheet->StoreSheet());
  return scheme;
}

void TForm1::UpdateOffcutsLine() {
  if (main_scheme_.empty()) {
    Label6->clear();
    return;
  }
  // The areas are summed before dividing, so large sheets weigh more than small ones. Used areas
  // of 1 out of 2 and 8 out of 8 give 9 / 10 = 0.9, not the average of 0.5 and 1.
  long double used = 0;
  long double whole = 0;
  for (const std::unique_ptr<VisualScheme>& sheet : main_scheme_) {
    const VisualScheme::Maximals figures = sheet->MaximalQuantities();
    used += figures.UsedArea;
    whole += figures.SheetArea;
  }
  // A total area of zero would make the division meaningless, so the ratio is then 0. It is the
  // used share that goes to OffcutsPercentText.
  const long double ratio = whole != 0 ? used / whole : 0;
  Label6->setText(Tr("Off-cuts") + ": " + QString::fromStdString(OffcutsPercentText(ratio)) + "%");
}

// ---------------------------------------------------------------------------------------------
// Drops

bool TForm1::ScrollBox3DragOver(QObject* source) const {
  if (source == nullptr) return false;
  // An input panel is decided here alone: one that is not in this window's input list is refused
  // without trying the other kinds.
  if (auto* panel = qobject_cast<InFormatEdit*>(source)) return IsInputPanel(panel);
  return SheetPictureOf(source) != nullptr || WholeSchemeOf(source) != nullptr;
}

void TForm1::ScrollBox3DragDrop(QObject* source, int y) {
  // Before the first sheet whose thumbnail reaches down to y; the end when none does.
  std::size_t position = main_scheme_.size();
  // Thumbnails whose bottoms are at 115 and 210 put a drop at 120 at position 1, before the second
  // sheet, and a drop at 300 at position 2, the end.
  for (std::size_t i = 0; i < main_scheme_.size(); ++i) {
    const QFrame* thumbnail = main_scheme_[i]->Thumbnail();
    const int bottom = thumbnail->mapTo(ScrollBox3, QPoint(0, thumbnail->height())).y();
    if (bottom >= y) {
      position = i;
      break;
    }
  }
  std::unique_ptr<VisualScheme> sheet;
  if (auto* panel = qobject_cast<InFormatEdit*>(source)) {
    // A panel whose drag started while one of its edits refused its value makes no sheet.
    if (!panel->DragRefused() && IsInputPanel(panel)) {
      sheet = CreateSheetWidget();
      sheet->SetInputPanel(panel);
      sheet->SetCount(1);
    }
  } else if (const SheetDragSource* picture = SheetPictureOf(source)) {
    sheet = CreateSheetWidget();
    sheet->LoadSheet(picture->SheetDescription());
    // A picture whose sheet loads with a count of 0 is still meant to be added, so one is asked
    // for.
    if (sheet->Count() == 0) sheet->SetCount(1);
  } else if (const SchemeDragSource* scheme = WholeSchemeOf(source)) {
    // Leaves sheet null, so the position found above is not used: the scheme's sheets go to the
    // end and the selection stays as it was.
    LoadMainScheme(scheme->SchemeDescription(), false);
  }
  if (sheet != nullptr) {
    // Taken before the move, which leaves sheet null.
    VisualScheme* added = sheet.get();
    main_scheme_.insert(main_scheme_.begin() + static_cast<std::ptrdiff_t>(position), std::move(sheet));
    SelectSheet(added);
    SetModified(true);
  }
  // SelectSheet scrolled before the new thumbnail had its place in the strip; this pass places it
  // and scrolls to it again.
  LayoutMainScheme();
}

bool TForm1::Panel2DragOver(QObject* source) const {
  return WholeSchemeOf(source) != nullptr;
}

// The question comes before anything is changed, so any answer but Yes leaves the main scheme as
// it is. Also called directly through Panel2Drop, without Panel2DragOver before it, hence the null
// test.
void TForm1::Panel2DragDrop(QObject* source) {
  const SchemeDragSource* scheme = WholeSchemeOf(source);
  if (scheme == nullptr) return;
  if (!main_scheme_.empty() &&
      AppDialogs().YesNo(this, Tr("Are you sure you want to replace current main Scheme?"), Tr("Warning")) !=
          Dialogs::Answer::Yes) {
    return;
  }
  LoadMainScheme(scheme->SchemeDescription(), true);
}

// ---------------------------------------------------------------------------------------------
// The sheet menu

void TForm1::N12Click() {
  // Acts on the sheet whose menu was opened, whereas the quantity commands act on the selected
  // sheet.
  RemoveSheet(qobject_cast<VisualScheme*>(PopupOwner.data()));
}

void TForm1::N25Click() {
  auto* sheet = qobject_cast<VisualScheme*>(PopupOwner.data());
  // BeginPrinting is tested last, so no printing is started without a sheet to print, and
  // EndPrinting runs only after a BeginPrinting that answered true.
  if (printer_ == nullptr || sheet == nullptr || !printer_->BeginPrinting()) return;
  printer_->PrintSheetPage(sheet->StoreSheet(), false);
  printer_->EndPrinting();
}

// A negative which takes the minimum, 0 the norm and a positive one the maximum.
void TForm1::SetQuantityBy(int which) {
  if (selected_sheet_ == nullptr) return;
  const VisualScheme::Maximals maximals = selected_sheet_->MaximalQuantities();
  const std::int32_t before = selected_sheet_->Count();
  selected_sheet_->SetCount(which < 0 ? maximals.ByMin : which == 0 ? maximals.ByNorm : maximals.ByMax);
  // Compares the count the sheet really holds after SetCount with the earlier one, so choosing the
  // quantity it already has does not mark the document modified.
  if (selected_sheet_->Count() != before) SetModified(true);
  selected_sheet_->RefreshInfo();
}

void TForm1::N35Click() {
  SetQuantityBy(-1);
}

void TForm1::N36Click() {
  SetQuantityBy(0);
}

void TForm1::N37Click() {
  SetQuantityBy(1);
}
