// The format panels of the main window's two lists: FormatPanel is the common part, StockPanel
// edits a stock sheet (input format), PiecePanel a wanted piece (output format).
//
// A panel shows a format model (document/FormatModel.h) and is the live source of the document's
// formats: whoever needs a format asks the panel with CreateFormat. The quantity edit shows what
// remains after the main scheme; the total the user entered is kept beside it and is what gets
// saved. A panel is an observable source: the main window and the sheets of the main scheme
// register relations with it and hear
//   1 a value was committed, 2 the panel is being destroyed,
//   3 the select box changed, 4 the rotate box changed.
//
// Edits are committed when they lose the focus or get Enter. An invalid value shows a message that
// names the box, the value and the rule ("Width: \"28o0\" is not a whole number",
// engine/FieldMessages.h) and takes the focus back, so moving the focus to the focus sink
// (ui/FocusSinkLineEdit.h) tells whether every pending edit was accepted.
#pragma once

#include <QFrame>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/FormatModel.h"
#include "document/Relations.h"
#include "engine/FormatSource.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/DragStart.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// The host window's popup-owner variable: the object whose context menu was opened last.
using PopupOwnerSlot = QPointer<QObject>;

class FormatPanel : public QFrame, public FormatSource {
  Q_OBJECT

 public:
  // The panel's height while it shows one row of figures (all input panels, collapsed output
  // panels).
  static constexpr int kCollapsedHeight = 49;

  ~FormatPanel() override;

  // The height of the rows shown (one, or two for an opened output panel): the list's layout keeps
  // it and gives the width.
  QSize sizeHint() const override { return QSize(width(), RowsHeight()); }
  virtual int RowsHeight() const { return kCollapsedHeight; }

  // Lays the child controls out for the current width.
  virtual void ArrangeControls();
  // The narrowest the panel may be: every number box as wide as its number (four digits at least)
  // beside its label; a narrower list scrolls sideways rather than cut a figure.
  int NeededWidth() const;
  // Takes n sheets or pieces from what remains (a negative n gives them back); answers how many
  // were taken. The quantity edit shows the new remaining quantity and no edit is pending after.
  virtual std::int32_t ConsumeQuantity(std::int32_t n);
  // Takes all of n from the model, even beyond what remains (StoredCount::Whole), and answers n;
  // the quantity edit shows the new remaining quantity. Meant for a stock panel, whose
  // ConsumeQuantity takes no more than remains.
  std::int32_t ConsumeWholeQuantity(std::int32_t n);
  // Checks the text of one of the panel's controls and records it in the model; false when the
  // text is refused (nothing changes then, and Refusal says why).
  virtual bool ValidateControl(QWidget* control);
  // Why the last refused text was refused, in the current language.
  const QString& Refusal() const { return refusal_; }
  // A new format owned by the caller, built from the model: with the totals when use_totals, else
  // with the remaining quantities. Its Source is the panel's model, the identity that stored
  // descriptions refer to. While the panel is going away an output panel answers a default format
  // without a source.
  std::unique_ptr<GeneralFormat> CreateFormat(bool use_totals) const override;
  // Shows format; a format of the other kind is ignored.
  virtual void LoadFormat(const GeneralFormat& format);
  // Shows only a width and a height (an entry of the formats library).
  void LoadRectangle(const FormatRectangle& rectangle);

  // Runs on Enter and on focus loss of control: when an edit is pending, validates it, notifies
  // code 1 when accepted, or shows the Refusal and gives the focus back.
  void CommitEdit(QWidget* control);

  void AddRelation(ObjectRelation* relation) { relations_.AddRelation(relation); }
  bool RemoveRelation(ObjectRelation* relation) { return relations_.RemoveRelation(relation); }
  void NotifyRelations(int code) { relations_.NotifyRelations(code); }

  // The select box; setting it to another state runs the same handling as a click (code 3).
  bool Selected() const;
  void SetSelected(bool selected);

  // The model shown; the identity of the formats the panel builds.
  const FormatModel& Model() const { return *model_; }
  FormatModel& Model() { return *model_; }
  std::int32_t TotalQuantity() const { return model_->TotalQuantity; }
  std::int32_t RemainingQuantity() const { return model_->RemainingQuantity; }

  // Set when the last drag of the panel started while one of its edits refused its value.
  bool DragRefused() const { return drag_refused_; }
  bool EditPending() const { return edit_pending_; }
  // The context menu shown on a right-click (the main window's formatMenu; not owned).
  void SetPopupMenu(QMenu* menu) { popup_menu_ = menu; }

  // What the start of a drag of the panel does: the focus goes to the sink, and the drag is marked
  // refused when it does not arrive there. The drag goes on either way; the strip of the main
  // scheme refuses to make a sheet of a refused input panel.
  void BeginDrag();
  // What a right-click does before the menu: the focus goes to the sink, the panel becomes the
  // popup owner; answers whether the menu may be shown.
  bool PrepareContextMenu();

  // The panel's controls in the order Tab visits them: its reading order, the boxes one types in
  // before the boxes one ticks. The list's window chains the panels' stops one after another;
  // hidden controls are in the chain but Tab passes them by.
  virtual std::vector<QWidget*> TabStops() const;

  QLineEdit* WidthEdit() const { return width_edit_; }
  QLineEdit* HeightEdit() const { return height_edit_; }
  QLineEdit* QuantityEdit() const { return quantity_edit_; }
  QCheckBox* SelectBox() const { return select_box_; }

 protected:
  // Takes ownership of model. popup_owner is the host's popup-owner variable; it must outlive the
  // panel.
  FormatPanel(QWidget* owner, PopupOwnerSlot* popup_owner, std::unique_ptr<FormatModel> model);

  // The first steps of destruction, run by each concrete panel's destructor while the panel is
  // still whole: the language listener goes, then the relations hear code 2.
  void BeginDestruction();

  // The whole number text holds within [lowest, INT32_MAX]; none when refused, with the refusal
  // naming field (a key of the language table) kept for Refusal.
  std::optional<std::int32_t> ReadWholeNumber(const char* field, const QString& text, std::int64_t lowest);
  // Keeps refusal for Refusal and answers false.
  bool Refuse(const std::string& refusal);

  // The tooltips of the width, height and quantity edits and of their figure labels: language-table
  // keys, shown in the current language.
  void SetFigureToolTips(const char* width_key, const char* height_key, const char* quantity_key);
  // Wires an edit or combo box of the panel: changes set edit pending, Enter and focus loss commit.
  void WatchEditControl(QWidget* control);
  void SetEditPending(bool pending) { edit_pending_ = pending; }
  // The width L of the first figure label, which the label takes from its text and font.
  virtual int LabelWidth() const;
  // The edit width w of the last ArrangeControls.
  int EditWidth() const { return edit_width_; }
  // The boxes that hold numbers, all as wide as the widest's needs.
  virtual std::vector<QLineEdit*> NumberEdits() const;
  // Keeps the panel's minimum width at NeededWidth; a box's new text may need more (or less).
  void KeepNumbersWhole();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

  std::array<QLabel*, 3> labels_{};

 private:
  // The quantity edit shows the model's remaining quantity; no edit is pending after.
  void ShowRemainingQuantity();

  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(FormatPanel* panel) : panel_(panel) {}
    void LanguageChanged() override;

   private:
    FormatPanel* panel_;
  };

  PopupOwnerSlot* popup_owner_;
  bool edit_pending_ = false;
  QString refusal_;
  LanguageChange language_change_{this};
  bool listening_ = false;
  QLineEdit* width_edit_;
  QLineEdit* height_edit_;
  QLineEdit* quantity_edit_;
  QCheckBox* select_box_;
  int edit_width_ = 0;
  Relations relations_;
  std::unique_ptr<FormatModel> model_;
  bool drag_refused_ = false;
  QMenu* popup_menu_ = nullptr;
  DragStart drag_start_;
  bool destruction_begun_ = false;
};

class StockPanel : public FormatPanel {
  Q_OBJECT

 public:
  StockPanel(QWidget* owner, PopupOwnerSlot* popup_owner);
  ~StockPanel() override;

  void ArrangeControls() override;
  // W, H, N, then the select box and B on the row below.
  std::vector<QWidget*> TabStops() const override;
  // Takes no more than remains: answers SheetsToTake(n, remaining).
  std::int32_t ConsumeQuantity(std::int32_t n) override;
  bool ValidateControl(QWidget* control) override;
  void LoadFormat(const GeneralFormat& format) override;

  const InFormatModel& Model() const { return static_cast<const InFormatModel&>(FormatPanel::Model()); }
  QComboBox* EdgeTrimBox() const { return edge_trim_box_; }
  // "Remnant", shown on the second row only while the model is a remnant (InFormat::Remnant).
  QLabel* RemnantTag() const { return remnant_tag_; }
  // Marks the model as a remnant or a full sheet and shows the tag accordingly.
  void SetRemnant(bool remnant);

 private:
  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(StockPanel* panel) : panel_(panel) {}
    void LanguageChanged() override;

   private:
    StockPanel* panel_;
  };

  QComboBox* edge_trim_box_;
  QLabel* remnant_tag_;
  std::array<QLabel*, 1> extra_labels_{};
  LanguageChange language_change_{this};
};

class PiecePanel : public FormatPanel {
  Q_OBJECT

 public:
  // The height with the second row (minimum, maximum, rotate box) shown.
  static constexpr int kExpandedHeight = 71;

  PiecePanel(QWidget* owner, PopupOwnerSlot* popup_owner);
  ~PiecePanel() override;

  void ArrangeControls() override;
  // W, H, N, then MinN and MaxN.
  std::vector<QLineEdit*> NumberEdits() const override;
  // W, H, N, the label, the select box, then the second row (MinN, MaxN, the rotate box) and
  // last the toggle button, which stands at the end of the row shown last.
  std::vector<QWidget*> TabStops() const override;
  // Takes all of n from the minimum, quantity and maximum; they may go below zero.
  std::int32_t ConsumeQuantity(std::int32_t n) override;
  // After any accepted value the ordering rule keeps minimum <= quantity <= maximum (a collapsed
  // panel fixes minimum = quantity = maximum) and the totals follow the shown figures.
  bool ValidateControl(QWidget* control) override;
  // Opens the second row unless the quantity is fixed and the piece may be turned.
  void LoadFormat(const GeneralFormat& format) override;

  // Shows or hides the second row. Collapsing ticks the rotate box (code 4 when that changes it)
  // and fixes the quantity (code 1 when that changes the totals).
  void ToggleExpanded();
  bool Expanded() const { return expanded_; }
  int RowsHeight() const override { return expanded_ ? kExpandedHeight : kCollapsedHeight; }

  const OutFormatModel& Model() const { return static_cast<const OutFormatModel&>(FormatPanel::Model()); }
  // Null once the panel is going away.
  QLineEdit* MinimumEdit() const { return minimum_edit_; }
  QLineEdit* MaximumEdit() const { return maximum_edit_; }
  QCheckBox* RotateBox() const { return rotate_box_; }
  QToolButton* ToggleButton() const { return toggle_button_; }
  // The piece's label, beside the select box; a text that breaks the rules of engine/PieceLabel.h
  // is refused like a bad number, naming the rule. The box has no length limit of its own, so a
  // paste is never cut short without a word: a label that is too long is refused with its
  // length when it is committed. Null once the panel is going away.
  QLineEdit* LabelEdit() const { return label_edit_; }

 protected:
  int LabelWidth() const override;

 private:
  class LanguageChange : public LanguageChangeEvent {
   public:
    explicit LanguageChange(PiecePanel* panel) : panel_(panel) {}
    void LanguageChanged() override;

   private:
    PiecePanel* panel_;
  };

  OutFormatModel& Figures() { return static_cast<OutFormatModel&>(FormatPanel::Model()); }
  void ShowFigures();
  void RotateBoxChanged(bool ticked);

  QToolButton* toggle_button_;
  QLineEdit* minimum_edit_;
  QLineEdit* maximum_edit_;
  QCheckBox* rotate_box_;
  QLineEdit* label_edit_ = nullptr;
  std::array<QLabel*, 2> second_row_labels_{};
  bool expanded_ = false;
  LanguageChange language_change_{this};
};

// The panels of one list, in list order; the panels are owned by the list's widget.
using FormatPanels = std::vector<FormatPanel*>;
