// PieceWidget: a piece on a sheet of the main scheme, standing for one output-format panel.
// It lies in the top-left corner of its rest (its parent widget), can be turned, dragged onto a
// free rest (a move) or onto another piece (a swap), and follows its panel: a committed value
// re-splits its rest, a changed rotate box recolours it, the panel's destruction removes it.
//
// Quantities: while the piece exists it holds as many pieces of its panel as the sheet's count;
// whoever creates a piece takes them (ConsumeQuantity), and deleting the piece gives them back.
#pragma once

#include <QPointer>

#include "document/Relations.h"
#include "engine/GeneralFormat.h"
#include "ui/common/DragStart.h"
#include "ui/sheet/SheetPartWidget.h"

class PiecePanel;
class QToolButton;
class RestWidget;

class PieceWidget : public SheetPartWidget {
  Q_OBJECT

 public:
  // A piece of panel in rest. Registers with the panel and reads its format; it takes nothing yet
  // (the rest takes the sheet's count after creating it). Colour pale green until the first
  // rebuild. REQUIRES: panel is not going away.
  PieceWidget(RestWidget* rest, CutSheet* sheet, QMenu* piece_menu, PiecePanel* panel);
  // Gives the sheet's count of pieces back to the panel and leaves it.
  ~PieceWidget() override;

  void SetScale(long double scale) override;
  // The piece's label ("Output format" when it has none), a line break, the placed rectangle.
  void UpdateLabel() override;
  // Passes n to the panel's ConsumeQuantity.
  void ConsumeQuantity(std::int32_t n) override;
  // Reads the panel's format (remaining quantities) and places it, turned when the piece is
  // turned. When the panel is going away (its format has no source) the rest removes this piece,
  // which is then destroyed, and the answer is false: the caller must not touch the piece again.
  virtual bool RefreshFromPanel();

  // Turns the piece by 90 degrees, re-splits its rest, recolours and marks the document modified.
  // The piece may be gone afterwards (its panel went away during the rebuild).
  void ToggleRotation();
  // The colour by the piece's fit and orientation, after the sheet's own colour: pink stays pink,
  // else yellow when turned while its format may not be turned, else light green.
  void RecolourForRotation();

  // Whether other (a piece being dragged) may be dropped on this piece: another piece of the same
  // sheet. Dropping swaps the two pieces' places.
  bool CanAccept(QObject* other) const override;
  void DropObject(QObject* other) override;

  bool Rotated() const { return rotated_; }
  // The copy of the panel's format read last.
  const OutFormat& Format() const { return format_; }
  PiecePanel* Panel() const { return panel_; }
  // The rest the piece lies in (its parent widget).
  RestWidget* Rest() const;
  // The identity that descriptions use for the piece's format: the reference of the panel's model.
  ObjectReference SourceReference() const;

  QToolButton* RotateButton() const { return rotate_button_; }
  QToolButton* RotateCutButton() const { return rotate_cut_button_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  class Relation : public ObjectRelation {
   public:
    explicit Relation(PieceWidget* piece) : piece_(piece) {}
    // 1: the rest re-splits; 2: the rest removes the piece; 4: refresh and recolour.
    void Notify(int code) override;

   private:
    PieceWidget* piece_;
  };

  OutFormat format_;
  QToolButton* rotate_button_;
  QToolButton* rotate_cut_button_;
  bool rotated_ = false;
  Relation relation_{this};
  QPointer<PiecePanel> panel_;
  DragStart drag_start_;
};
