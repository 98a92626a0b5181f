// SheetWidget: one sheet of the main scheme: one input-format panel cut to a hand-editable tree
// of rests and pieces (RestWidget, PieceWidget), used a given number of times. The main
// window shows every sheet as a thumbnail in its strip and the active one at scale in its sheet
// view, where the user edits the tree. A thumbnail carries the sheet's number in the main scheme
// ("Sheet 3", as the printed sheet pages count them) and its texts above a miniature of the sheet.
//
// Quantities: while a sheet of count c exists, its input panel has c sheets consumed and every
// output panel c x (its pieces on the sheet) pieces; every change of c or of the pieces moves
// exactly the difference, and deleting the sheet gives everything back.
//
// The sheet follows its input panel and the width of cut (a committed size, edge trim or width of
// cut re-splits the tree; a changed quantity only refreshes the texts) and deletes itself through
// the main window's "Delete" for sheets when its input panel goes away.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "document/Relations.h"
#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/SawRuleBreaches.h"
#include "engine/ShortPaperDescription.h"
#include "ui/formats/FormatPanel.h"
#include "ui/sheet/CutSheet.h"

class MainSchemeHost;
class QFrame;
class QLabel;
class QMenu;
class QPainter;
class QScrollArea;
class SheetQuantityPane;
class CutWidthBox;
class SheetPartWidget;
class RestWidget;
class HeldCutTree;

class SheetWidget : public QObject, public CutSheet {
  Q_OBJECT

 public:
  // The thumbnail's distance from the strip's left edge; the strip's layout keeps the same margin.
  static constexpr int kThumbnailLeft = 15;

  // The main window's handler of clicks on a thumbnail; it receives the sheet.
  using ClickHandler = std::function<void(QObject* sender)>;

  // What MaximalQuantities gives.
  struct Maximals {
    // The largest counts that the minimal, normal and maximal quantities allow, never below 0.
    std::int32_t ByMin = 0;
    std::int32_t ByNorm = 0;
    std::int32_t ByMax = 0;
    // Whole sheet (edge trim included) and placed pieces, both times the count.
    long double SheetArea = 0;
    long double UsedArea = 0;
    // Used area of one sheet / its area; 0 without a sheet area.
    long double UsedRatio = 0;
  };

  // cut_width_source: the document's width of cut. strip: the thumbnail strip, whose content
  // widget becomes the thumbnail's parent. sheet_view: where the active sheet is shown.
  // sheet_menu: the main window's menu for sheets ("Delete" first). popup_owner: the host's
  // popup-owner variable. click_handler: runs when the thumbnail is clicked. controller: the
  // quantity pane. host: the window. All of them must outlive the sheet. Count 0, inactive, no
  // input panel.
  SheetWidget(CutWidthBox* cut_width_source, QScrollArea* strip, QScrollArea* sheet_view, QMenu* sheet_menu,
               PopupOwnerSlot* popup_owner, ClickHandler click_handler, SheetQuantityPane* controller,
               MainSchemeHost* host);
  // Gives everything back (the count of sheets to the input panel, every piece to its panel) and
  // deletes the thumbnail, the tree and the drawing panel.
  ~SheetWidget() override;

  // Ties the sheet to panel (or to none): the old panel gets everything back and the old tree
  // goes; the new panel gets a bare root rest, which is then sized (the count stays 0).
  void SetInputPanel(StockPanel* panel);
  // Rebuilds the sheet from description (its references naming panels' models, see
  // MainSchemeHost::PanelOf): input panel, pieces, then the count, which by UpToStock ends lower
  // when the input panel has fewer sheets left and by Whole is taken as stored (a negative count
  // is taken as 0).
  void LoadSheet(const ShortPaperDescription& description, StoredCount stored_count = StoredCount::UpToStock);
  // The sheet as a description: cut records (one empty record without an input panel), the
  // reference of the input panel's model (0 for none) and the count.
  ShortPaperDescription StoreSheet() const;

  // Takes d more sheets (a negative d gives back): as many as the input panel still has, and d
  // pieces from the panel of every piece. Without an input panel only the count changes.
  void ChangeCount(std::int32_t d);
  // ChangeCount(n - count) for n not below 0, then the thumbnail's text.
  void SetCount(std::int32_t n);
  // The sheets this layout could be cut from: the input panel's remaining quantity plus count.
  std::int32_t AvailableCount() const;
  std::int32_t Count() const override { return count_; }
  // The width of cut as last applied to the tree.
  std::int32_t CutWidth() const override { return cut_width_; }

  // Quantities as if this sheet were not there: each panel's remaining quantity plus what this
  // sheet takes from it. Nothing is taken or given back while computing. All 0 without an input
  // panel.
  Maximals MaximalQuantities() const;
  long double UsedArea() const { return MaximalQuantities().UsedArea; }
  long double SheetArea() const { return MaximalQuantities().SheetArea; }
  long double UsedRatio() const { return MaximalQuantities().UsedRatio; }
  // The pieces that overhang their rest (CountUnfitPieces); 0 without an input panel.
  std::int32_t UnfitPieceCount() const;
  // The host's saw rules that the sheet breaks (FindSawRuleBreaches); none without an input panel.
  SawRuleBreaches RuleBreaches() const;

  // Shows the sheet in the sheet view and the quantity pane, or takes it out of them. The focus
  // goes to the focus sink first, so that pending edits are committed.
  void Activate(bool on);
  bool Active() const { return active_; }
  // Scales the sheet to the sheet view's client area less 30 pixels each way and centres it.
  void FitToView();
  // Gives the thumbnail a fixed size, as wide as the strip less 50 and as high as its texts and,
  // below them, the miniature with the sheet's proportions; answers its height. Places it at top
  // when top > 0 (the main window's strip places it by its layout and passes 0).
  int LayoutThumbnail(int top);
  // "Input format: W X H", "Quantity: count", "Off-cuts: p%" on three lines (with an input panel),
  // and "Pieces do not fit: n" on a fourth when some do not, then a line per saw rule the sheet
  // breaks ("Cut stages: 4 (the saw cuts 3)", see report/SawRuleSheets.h). A thumbnail laid out before whose
  // texts now take another height asks the host to stack the strip again.
  void UpdateThumbnailLabel();
  // The sheet's place in the main scheme, counted from 1 (the main window numbers its sheets each
  // time it stacks them); 0 shows no number.
  void SetNumber(int number);
  int Number() const { return number_; }
  // Where the miniature is drawn in the thumbnail: below every text, inside the thumbnail's
  // padding.
  QRect MiniatureArea() const;
  // The thumbnail's colour: pink when colour is pink, else by the tree's LayoutStatus (light
  // green, yellow, pink); brighter while active.
  void Recolour(const QColor& colour) override;
  // Renews the texts that depend on the tree: the thumbnail's, and the quantity pane's while
  // active or else the main window's off-cuts line.
  void RefreshInfo() override;

  // The thumbnail's click and right-click: the click handler runs; a right-click then makes the
  // sheet the popup owner and opens the sheet menu at global_position.
  void ThumbnailClick();
  void ThumbnailContextMenu(const QPoint& global_position);
  // The piece menu's commands on the clicked piece: turn it, switch its rest's cut order, delete it.
  void RotateFormatClick();
  void RotateCutClick();
  void DeletePieceClick();

  // The visual format right-clicked last on this sheet, or null.
  void SetClickedPiece(SheetPartWidget* piece) override;
  SheetPartWidget* ClickedPiece() const;
  // Marks the document modified (piece edits).
  void MarkModified() override;
  MainSchemeHost* Host() const override { return host_; }

  StockPanel* InputPanel() const { return input_panel_; }
  const InFormat& InputFormatCopy() const { return input_copy_; }
  // The tree's rests as widgets; null while the tree is held as records (HeldTree) or without an
  // input panel.
  RestWidget* RootRest() const { return root_rest_; }
  // The tree when it nests deeper than widgets may (see HeldCutTree), else null. Such a sheet is
  // drawn, counted, stored and printed from its records; its pieces cannot be edited by hand, and
  // when one of its piece panels goes away the sheet gives every piece back and starts bare.
  const HeldCutTree* HeldTree() const { return held_tree_.get(); }
  QWidget* DrawingPanel() const { return drawing_panel_; }
  QFrame* Thumbnail() const { return thumbnail_; }
  QLabel* ThumbnailLabel() const { return thumbnail_label_; }
  // "Sheet n" above the other texts; hidden while the sheet has no number.
  QLabel* ThumbnailNumberLabel() const { return thumbnail_number_label_; }
  QColor ThumbnailColour() const { return thumbnail_colour_; }
  QMenu* PieceMenu() const { return piece_menu_; }
  long double Scale() const { return scale_; }

  // Draws the outlines of the placed pieces into area (the thumbnail's miniature of the sheet).
  void DrawMiniature(QPainter& painter, const QRect& area) const;

 private:
  class Relation : public ObjectRelation {
   public:
    explicit Relation(SheetWidget* sheet) : sheet_(sheet) {}
    // 1: re-check the sizes and the width of cut, re-split when they changed, refresh the texts;
    // 2: the input panel goes away, so the sheet is deleted through the sheet menu's "Delete".
    void Notify(int code) override;

   private:
    SheetWidget* sheet_;
  };

  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(SheetWidget* sheet) : sheet_(sheet) {}
    void LanguageChanged() override;

   private:
    SheetWidget* sheet_;
  };

  // Tells the sheet of a change of a piece panel of a held tree.
  class HeldPieceRelation : public ObjectRelation {
   public:
    HeldPieceRelation(SheetWidget* sheet, PiecePanel* panel) : sheet_(sheet), panel_(panel) {}
    void Notify(int code) override;
    PiecePanel* Panel() const { return panel_; }

   private:
    SheetWidget* sheet_;
    PiecePanel* panel_;
  };
  // A piece panel of the held tree and how many of its pieces the tree holds.
  struct HeldPieces {
    std::unique_ptr<HeldPieceRelation> relation;
    std::int32_t pieces = 0;
  };

  void InputChanged();
  // Takes description's tree as a held tree in place of the widgets (the count is still 0).
  void HoldTree(const ShortPaperDescription& description);
  // ChangeCount, taking the sheets from the input panel by the rule given.
  void TakeCount(std::int32_t d, StoredCount rule);
  // Gives every piece of the held tree back, leaves its panels and puts a bare root rest in its
  // place (when there is an input panel).
  void DropHeldTree();
  // A piece panel of the held tree committed a value, turned its rotate box or goes away.
  void HeldPieceChanged(int code);
  // n more of every piece of the held tree from its panel (a negative n gives back).
  void ConsumeHeldPieces(std::int32_t n);
  void ApplyThumbnailColour();
  // Sizes the number label and the label to the thumbnail's width and puts them one below the
  // other at the thumbnail's top.
  void PlaceThumbnailLabel();
  // The bottom of the lowest text of the thumbnail.
  int TextsBottom() const;
  // The miniature's height in a thumbnail width wide: its width with the sheet's proportions.
  int MiniatureHeight(int width) const;

  SheetQuantityPane* controller_;
  QPointer<QWidget> drawing_panel_;
  QScrollArea* strip_;
  QScrollArea* sheet_view_;
  StockPanel* input_panel_ = nullptr;
  ClickHandler click_handler_;
  PopupOwnerSlot* popup_owner_;
  long double scale_ = 0;
  RestWidget* root_rest_ = nullptr;
  std::unique_ptr<HeldCutTree> held_tree_;
  std::vector<HeldPieces> held_pieces_;
  // Draws the held tree in the drawing panel; a child of it, null without a held tree.
  QWidget* held_view_ = nullptr;
  InFormat input_copy_;
  std::int32_t count_ = 0;
  bool active_ = false;
  CutWidthBox* cut_width_source_;
  std::int32_t cut_width_ = 0;
  QMenu* sheet_menu_;
  QMenu* piece_menu_ = nullptr;
  Relation relation_{this};
  LanguageChange language_change_{this};
  QPointer<SheetPartWidget> clicked_piece_;
  QFrame* thumbnail_ = nullptr;
  QLabel* thumbnail_label_ = nullptr;
  QLabel* thumbnail_number_label_ = nullptr;
  int number_ = 0;
  // Set once the thumbnail has been laid out; while LayoutThumbnail runs, laying_out_ is set too.
  bool laid_out_ = false;
  bool laying_out_ = false;
  QColor thumbnail_colour_;
  MainSchemeHost* host_;
};
