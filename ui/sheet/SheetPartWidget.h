// SheetPartWidget: the common part of the nested panels that show one sheet of the main scheme at
// scale in the sheet view. A free rectangle of the sheet is a rest (RestWidget), a piece
// placed in a rest's top-left corner is a PieceWidget; both know their size in the user's units
// and draw themselves at the sheet's scale.
//
// The panels live in the sheet's drawing panel (Qt frees them with it), but a rest deletes its
// piece and its children itself, so that every piece gives its quantities back in a known order.
#pragma once

#include <QColor>
#include <QFrame>
#include <cstdint>

#include "engine/FormatRectangle.h"
#include "engine/MultiLanguageSupport.h"

class QLabel;
class QMenu;
class CutSheet;

// "1200 X 800" with no-break spaces, so that a label too narrow for its text breaks its lines
// before the size, never inside it.
QString UnbrokenSizeText(const FormatRectangle& rectangle);

class SheetPartWidget : public QFrame {
  Q_OBJECT

 public:
  // parent is the drawing panel or the rest this one lies in; sheet owns the tree and must outlive
  // it; piece_menu is the sheet's menu for pieces (owned by the sheet). Colour light green, size
  // 0 by 0, scale 0.
  SheetPartWidget(QWidget* parent, CutSheet* sheet, QMenu* piece_menu);
  ~SheetPartWidget() override;

  // rectangle := r; the label and the pixel size follow. Always true.
  virtual bool SetRectangle(const FormatRectangle& rectangle);
  // scale := s (pixels per unit). The panel becomes trunc(width x s) by trunc(height x s) pixels,
  // but never reaches past its parent's right or lower edge.
  virtual void SetScale(long double scale);
  // Shows the kind of the panel and its size in the label.
  virtual void UpdateLabel();
  // Takes n pieces from the output panels this panel stands for (a negative n gives back).
  virtual void ConsumeQuantity(std::int32_t n) = 0;
  // Whether source (what is being dragged) may be dropped on this panel, and the drop itself,
  // which does nothing when CanAccept refuses.
  virtual bool CanAccept(QObject* source) const = 0;
  virtual void DropObject(QObject* source) = 0;

  const FormatRectangle& Rectangle() const { return rectangle_; }
  long double Scale() const { return scale_; }
  QColor Colour() const { return colour_; }
  void SetColour(const QColor& colour);
  CutSheet* Sheet() const { return sheet_; }
  QLabel* Label() const { return label_; }

  // What a right-click does: this panel becomes the sheet's clicked piece, and a piece shows the
  // piece menu at global_position.
  void RequestContextMenu(const QPoint& global_position);

 protected:
  QMenu* PieceMenu() const { return piece_menu_; }
  // Pieces show the piece menu on a right-click; rests only record the click.
  void SetShowsPieceMenu(bool shows) { shows_piece_menu_ = shows; }
  // The label's text: name (broken between words onto as many lines as it needs) over the size. The
  // label keeps within the panel's width less reserve pixels (a piece keeps room for its glyph
  // buttons) and within its height: where the whole text does not fit, name loses words from its
  // end and then goes, and the size is shown whole or not at all (report/TextFitting.h); the
  // panel's tooltip then holds the whole text. A panel not sized yet shows the whole text.
  void SetLabelText(const QString& name, const FormatRectangle& size);
  void SetLabelReserve(int reserve) { label_reserve_ = reserve; }
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Drags that CanAccept welcomes are moves; the drop itself runs once the drag is over.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  FormatRectangle rectangle_;
  long double scale_ = 0;

 private:
  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(SheetPartWidget* owner) : owner_(owner) {}
    void LanguageChanged() override { owner_->UpdateLabel(); }

   private:
    SheetPartWidget* owner_;
  };

  QMenu* piece_menu_;
  CutSheet* sheet_;
  LanguageChange language_change_{this};
  QLabel* label_;
  QString label_name_;
  QString label_size_;
  void FitLabel();
  // The form of the name and the size that fits the panel (see SetLabelText); empty when none does.
  QString FittedLabelText() const;
  // Accepts the drag as a move when CanAccept welcomes what it carries.
  void AcceptIfWelcome(QDragMoveEvent* event);

  QColor colour_;
  bool shows_piece_menu_ = false;
  int label_reserve_ = 4;
};
