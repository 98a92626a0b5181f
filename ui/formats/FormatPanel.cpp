/*
 * Builds the controls of the stock and piece panels, moves what the user types into the panel's
 * model and tells the registered relations about it. Typing only marks an edit as pending; Enter
 * or a focus loss reaches eventFilter, then CommitEdit, then the virtual ValidateControl, which
 * writes the model before code 1 goes out. In the other direction ConsumeQuantity and LoadFormat
 * change the model first and then rewrite the edits, which marks nothing as pending.
 * ArrangeControls places everything by arithmetic from the label width and the panel width, and
 * the derived panels build on the edit width the base step leaves behind. Destruction has a fixed
 * order: language listener off, then code 2, then the relations are cleared.
 */
#include "ui/formats/FormatPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "document/FormatEntry.h"
#include "engine/FieldMessages.h"
#include "engine/ValueRules.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/ObjectDragData.h"
#include "ui/common/TranslatedText.h"
#include "ui/common/WholeNumberText.h"

// The glyphs live in this library's resources; a static library must register them itself.
static void RegisterGlyphResources() {
  // Q_INIT_RESOURCE does not work inside a namespace, so this function stands outside the unnamed
  // one below.
  Q_INIT_RESOURCE(glyphs);
}

namespace {

QLineEdit* NewEdit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QLabel* NewLabel(QWidget* parent, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QStringLiteral("Label") + text);
  return label;
}

// The glyphs of the toggle button, compiled into the program.
QIcon Glyph(const char* path) {
  // The static's initialiser runs the registration once, on the first glyph asked for; the comma
  // expression only supplies a value to store.
  static const bool registered = (RegisterGlyphResources(), true);
  (void)registered;
  return QIcon(QString::fromLatin1(path));
}
QIcon CollapsedGlyph() {
  return Glyph(":/glyphs/button1.png");
}
QIcon ExpandedGlyph() {
  return Glyph(":/glyphs/button2.png");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// FormatPanel

FormatPanel::FormatPanel(QWidget* owner, PopupOwnerSlot* popup_owner, std::unique_ptr<FormatModel> model)
    : QFrame(owner), popup_owner_(popup_owner), model_(std::move(model)) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  // A click on the background focuses the panel, so the list's Delete key can name it.
  setFocusPolicy(Qt::ClickFocus);
  // The height comes from the rows shown and stays fixed in the size policy; 200 is a starting
  // width for a panel without an owner.
  resize(owner != nullptr ? owner->width() : 200, kCollapsedHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  width_edit_ = NewEdit(this, "WidthEdit", QString());
  height_edit_ = NewEdit(this, "HeightEdit", QString());
  quantity_edit_ = NewEdit(this, "QuantityEdit", QString::number(model_->RemainingQuantity));
  for (QLineEdit* edit : {width_edit_, height_edit_, quantity_edit_}) {
    WatchEditControl(edit);
    // textChanged also fires on setText, so the minimum width follows figures the program writes
    // as well as typed ones. The pending flag hangs on textEdited instead, which only the user's
    // typing triggers.
    connect(edit, &QLineEdit::textChanged, this, &FormatPanel::KeepNumbersWhole);
  }
  labels_ = {NewLabel(this, "W"), NewLabel(this, "H"), NewLabel(this, "N")};

  select_box_ = new QCheckBox(this);
  select_box_->setObjectName("SelectBox");
  // The box takes the model's state before the connection is made, so construction sends no code
  // 3.
  select_box_->setChecked(model_->Selected);
  connect(select_box_, &QCheckBox::toggled, this, [this](bool ticked) {
    model_->Selected = ticked;
    relations_.NotifyRelations(kSelectionChanged);
  });

  Languages().AddListener(&language_change_);
  listening_ = true;
}

FormatPanel::~FormatPanel() {
  // Each concrete panel starts its destruction itself, while it is still whole; this is the
  // safety net for a panel class that did not.
  if (!destruction_begun_) BeginDestruction();
}

// Raises the flag first so that the base destructor does not run this a second time. The listener
// goes before the relations are told, so no language change can reach a panel that is being taken
// apart. Called from a concrete destructor, virtual calls made by those who hear code 2 still
// reach the concrete class; from the base destructor they would not.
void FormatPanel::BeginDestruction() {
  destruction_begun_ = true;
  if (listening_) Languages().RemoveListener(&language_change_);
  listening_ = false;
  relations_.NotifyRelations(kSourceDestroyed);
  relations_.Clear();
}

void FormatPanel::LanguageChange::LanguageChanged() {
  panel_->select_box_->setText(Tr("Select"));
  panel_->select_box_->setToolTip(Tr("Takes part in the search"));
  // A new caption changes the select box's size hint, so the controls are placed again. The call
  // is virtual: a stock or piece panel arranges its own controls too.
  panel_->ArrangeControls();
}

// Edit, key and label with the same index belong together, so hovering over a figure's label shows
// the same text as hovering over its edit.
void FormatPanel::SetFigureToolTips(const char* width_key, const char* height_key, const char* quantity_key) {
  const std::array<QWidget*, 3> edits{width_edit_, height_edit_, quantity_edit_};
  const std::array<const char*, 3> keys{width_key, height_key, quantity_key};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    edits[i]->setToolTip(Tr(keys[i]));
    labels_[i]->setToolTip(Tr(keys[i]));
  }
}

// Neither textEdited nor textActivated fires when the program sets a text, so loading a format
// leaves no edit pending. A combo box must already be editable when it comes here, since its
// lineEdit() is null otherwise. The filter sits on the combo box itself, whose parent is the
// panel, as eventFilter requires.
void FormatPanel::WatchEditControl(QWidget* control) {
  control->installEventFilter(this);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    connect(edit, &QLineEdit::textEdited, this, [this] { edit_pending_ = true; });
  } else if (auto* box = qobject_cast<QComboBox*>(control)) {
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { edit_pending_ = true; });
    connect(box, &QComboBox::textActivated, this, [this] { edit_pending_ = true; });
  }
}

bool FormatPanel::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (control != nullptr && control->parentWidget() == this) {
    if (event->type() == QEvent::FocusOut) {
      // Leaving the window or opening a popup is no end of the edit; only a move of the focus
      // inside the window is.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) CommitEdit(control);
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) CommitEdit(control);
    }
  }
  // The event is not swallowed: the control still handles its own focus loss or key after the
  // commit.
  return QFrame::eventFilter(watched, event);
}

// One pending flag serves the whole panel, and control is the one that lost the focus or got
// Enter. The flag is cleared last, so relations hearing code 1 still see EditPending as true.
// Without a pending edit, merely tabbing through the panel validates and notifies nothing.
void FormatPanel::CommitEdit(QWidget* control) {
  if (!edit_pending_) return;
  if (ValidateControl(control)) {
    relations_.NotifyRelations(kValueCommitted);
  } else {
    AppDialogs().MessageBox(window(), refusal_, Tr("Error"));
    control->setFocus(Qt::OtherFocusReason);
  }
  edit_pending_ = false;
}

int FormatPanel::LabelWidth() const {
  return labels_[0]->fontMetrics().horizontalAdvance(labels_[0]->text());
}

std::vector<QLineEdit*> FormatPanel::NumberEdits() const {
  return {width_edit_, height_edit_, quantity_edit_};
}

// The inverse of the width formula in ArrangeControls. With a label 8 pixels wide and four digits
// taking 28, it gives 3 * 8 + 20 + 3 * (28 + 12) = 164, and at 164 ArrangeControls gets back w =
// (164 - 24 - 20) / 3 = 40, the text plus its margins. NumberEdits is virtual, so in a piece panel
// the minimum and maximum count as well, even while hidden.
int FormatPanel::NeededWidth() const {
  // A line edit's frame and text margins on both sides of the text.
  constexpr int kEditMargins = 12;
  const QFontMetrics metrics = width_edit_->fontMetrics();
  // Room for four digits at least, the usual size in millimetres, so typing starts visibly.
  int text_width = metrics.horizontalAdvance(QStringLiteral("0000"));
  for (const QLineEdit* edit : NumberEdits())
    text_width = std::max(text_width, metrics.horizontalAdvance(edit->text()));
  // The layout of ArrangeControls: three labels and boxes with their gaps.
  return 3 * LabelWidth() + 20 + 3 * (text_width + kEditMargins);
}

void FormatPanel::KeepNumbersWhole() {
  const int needed = NeededWidth();
  // Raising the minimum can resize the panel, and the resize runs ArrangeControls, which comes
  // back here. The comparison ends that round, as the second pass finds the minimum already set.
  if (needed != minimumWidth()) setMinimumWidth(needed);
}

void FormatPanel::ArrangeControls() {
  KeepNumbersWhole();
  const int label_width = LabelWidth();
  // The 20 pixels are the gaps used below. With a panel width of 164 and a label width of 8, w is
  // 40: the edits start at 13, 65 and 118, the labels at 4, 57 and 110, and 6 pixels stay free at
  // the right. Changing a gap here means changing the 20 in NeededWidth too.
  const int w = (width() - 3 * label_width - 20) / 3;
  // Kept for the derived panels, which call this step first and then line their own controls up
  // under these columns through EditWidth.
  edit_width_ = w;
  width_edit_->setGeometry(label_width + 5, 3, w, 18);
  height_edit_->setGeometry(w + 2 * label_width + 9, 3, w, 18);
  quantity_edit_->setGeometry(2 * w + 3 * label_width + 14, 3, w, 18);
  for (int i = 0; i < 3; ++i) {
    labels_[i]->move(i * (w + label_width + 5) + 4, 6);
  }
  // 65 pixels as designed, or what the caption needs in the current language and font.
  select_box_->setGeometry(4, 26, std::max(65, select_box_->sizeHint().width()), 18);
}

std::vector<QWidget*> FormatPanel::TabStops() const {
  return {width_edit_, height_edit_, quantity_edit_, select_box_};
}

std::int32_t FormatPanel::ConsumeQuantity(std::int32_t n) {
  const std::int32_t taken = model_->ConsumeQuantity(n);
  ShowRemainingQuantity();
  return taken;
}

// Not virtual and straight to the model, so the cap that StockPanel puts on ConsumeQuantity does
// not apply here.
std::int32_t FormatPanel::ConsumeWholeQuantity(std::int32_t n) {
  const std::int32_t taken = model_->ConsumeWhole(n);
  ShowRemainingQuantity();
  return taken;
}

// The new figure replaces whatever stood in the quantity edit, so a typed text there has nothing
// left to commit and the flag is dropped.
void FormatPanel::ShowRemainingQuantity() {
  quantity_edit_->setText(QString::number(model_->RemainingQuantity));
  edit_pending_ = false;
}

// field is a language-table key, translated here for the message. The refusal is stored only on
// failure, so Refusal keeps the last refused text's reason even after a later value was accepted.
// lowest is 64 bits wide, while the upper bound is fixed at INT32_MAX so the result fits the
// model's fields.
std::optional<std::int32_t> FormatPanel::ReadWholeNumber(const char* field, const QString& text,
                                                         std::int64_t lowest) {
  const WholeNumberEntry entry =
      ReadWholeNumberEntry(Translate(field), text.toStdString(), lowest, INT32_MAX);
  if (!entry.Value) refusal_ = QString::fromStdString(entry.Refusal);
  return entry.Value;
}

bool FormatPanel::Refuse(const std::string& refusal) {
  refusal_ = QString::fromStdString(refusal);
  return false;
}

// The model is written only after the text was read as a number, so a refused text leaves the old
// value in place. A control this class does not know answers false without a new refusal; derived
// panels must therefore handle their own controls before passing the rest on.
bool FormatPanel::ValidateControl(QWidget* control) {
  if (control == width_edit_ || control == height_edit_) {
    const bool width = control == width_edit_;
    const ValueField field = width ? ValueField::Width : ValueField::Height;
    const std::optional<std::int32_t> value = ReadWholeNumber(
        width ? "Width" : "Height", static_cast<QLineEdit*>(control)->text(), LowestAllowedValue(field));
    if (!value) return false;
    (width ? model_->Rect.Width : model_->Rect.Height) = *value;
    return true;
  }
  if (control == quantity_edit_) {
    // Any whole number: a panel may show a negative remainder.
    const std::optional<std::int32_t> value = ReadWholeNumber("Quantity", quantity_edit_->text(), INT32_MIN);
    if (!value) return false;
    // The edit shows only what remains, while the model holds a total beside it, so the value goes
    // through EnterQuantity instead of being assigned to one field.
    EnterQuantity(*model_, *value);
    return true;
  }
  return false;
}

std::unique_ptr<GeneralFormat> FormatPanel::CreateFormat(bool use_totals) const {
  return model_->CreateFormat(use_totals);
}

// The model loads first and the edits are filled from it. No code 1 is sent; code 3 goes out only
// if the select box really changes, and its handler then writes back the value the model already
// has.
void FormatPanel::LoadFormat(const GeneralFormat& format) {
  model_->LoadFormat(format);
  width_edit_->setText(QString::number(model_->Rect.Width));
  height_edit_->setText(QString::number(model_->Rect.Height));
  quantity_edit_->setText(QString::number(model_->RemainingQuantity));
  select_box_->setChecked(model_->Selected);
}

// Quantity, selection and any further figures stay as they are, and no relation is notified.
void FormatPanel::LoadRectangle(const FormatRectangle& rectangle) {
  model_->Rect = rectangle;
  width_edit_->setText(QString::number(rectangle.Width));
  height_edit_->setText(QString::number(rectangle.Height));
}

bool FormatPanel::Selected() const {
  return select_box_->isChecked();
}

// Setting the state the box already has emits no toggled signal, so the relations hear code 3 for
// real changes only.
void FormatPanel::SetSelected(bool selected) {
  select_box_->setChecked(selected);
}

void FormatPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  ArrangeControls();
}

// Moving the focus makes the edit that had it lose it, which runs CommitEdit through the event
// filter; a refused value takes the focus back, and the move then answers false. The panel becomes
// the popup owner in either case.
bool FormatPanel::PrepareContextMenu() {
  const bool accepted = MoveFocusToSink();
  if (popup_owner_ != nullptr) *popup_owner_ = this;
  return accepted;
}

void FormatPanel::contextMenuEvent(QContextMenuEvent* event) {
  if (PrepareContextMenu() && popup_menu_ != nullptr) popup_menu_->popup(event->globalPos());
  // Accepted even when no menu is shown, so the click does not travel on to the list, which has
  // its own menu for its empty part.
  event->accept();
}

void FormatPanel::BeginDrag() {
  // Written anew at each drag, so DragRefused speaks of the latest one only.
  drag_refused_ = !MoveFocusToSink();
}

void FormatPanel::mousePressEvent(QMouseEvent* event) {
  drag_start_.Press(*event);
  QFrame::mousePressEvent(event);
}

void FormatPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_start_.Begins(*event)) {
    QFrame::mouseMoveEvent(event);
    return;
  }
  // The pending edit is committed before the picture is taken and the drag starts, so both the
  // picture and whoever receives the drop see the accepted figures.
  BeginDrag();
  auto* drag = new QDrag(this);
  drag->setMimeData(new ObjectDragData(this));
  // Wide panels are scaled down in proportion and narrow ones keep their size: a panel of 320 by
  // 49 pixels gives a picture 160 wide and about 24 high.
  drag->setPixmap(grab().scaledToWidth(qMin(width(), 160)));
  // exec returns only when the drag has ended; nothing of the panel is touched after it.
  drag->exec(Qt::MoveAction);
}

// ---------------------------------------------------------------------------------------------
// StockPanel

StockPanel::StockPanel(QWidget* owner, PopupOwnerSlot* popup_owner)
    : FormatPanel(owner, popup_owner, std::make_unique<InFormatModel>()) {
  setObjectName("StockPanel");
  edge_trim_box_ = new QComboBox(this);
  edge_trim_box_->setObjectName("EdgeTrimBox");
  // Must come before WatchEditControl, which connects to the box's line edit.
  edge_trim_box_->setEditable(true);
  // A typed value stays in the edit and is not added to the list. The entries 0 to 10 are a choice
  // for convenience; the limits are checked in ValidateControl.
  edge_trim_box_->setInsertPolicy(QComboBox::NoInsert);
  for (int trim = 0; trim <= 10; ++trim) edge_trim_box_->addItem(QString::number(trim));
  edge_trim_box_->setCurrentText(QStringLiteral("0"));
  WatchEditControl(edge_trim_box_);
  extra_labels_ = {NewLabel(this, "B")};
  remnant_tag_ = new QLabel(this);
  remnant_tag_->setObjectName("RemnantTag");
  remnant_tag_->setAlignment(Qt::AlignCenter);
  remnant_tag_->setFrameShape(QFrame::Box);
  remnant_tag_->hide();
  // A second listener beside the one of the base class, which has its own private member of the
  // same name. Each must be removed by the class that added it.
  Languages().AddListener(&language_change_);
  ArrangeControls();
}

StockPanel::~StockPanel() {
  Languages().RemoveListener(&language_change_);
  // Run here and not left to the base destructor, so relations hearing code 2 still find a
  // complete stock panel with its edge trim.
  BeginDestruction();
}

void StockPanel::LanguageChange::LanguageChanged() {
  panel_->SetFigureToolTips("Width of the stock sheet", "Height of the stock sheet",
                            "How many of these sheets you have (less those the main scheme uses)");
  const QString trim_tip = Tr("Edge trim: a strip cut off the right and bottom edges before any piece");
  // The box's own line edit too: it covers the box, and a test of every box finds it.
  for (QWidget* trim : {static_cast<QWidget*>(panel_->edge_trim_box_),
                        static_cast<QWidget*>(panel_->edge_trim_box_->lineEdit())})
    trim->setToolTip(trim_tip);
  panel_->extra_labels_[0]->setToolTip(trim_tip);
}

void StockPanel::ArrangeControls() {
  // The base step must come first: it sets the edit width read below. The edge trim then stands in
  // the column of the quantity edit and its label under "N".
  FormatPanel::ArrangeControls();
  const int label_width = LabelWidth();
  const int w = EditWidth();
  edge_trim_box_->setGeometry(2 * w + 3 * label_width + 14, 26, w, 18);
  extra_labels_[0]->move(2 * (w + label_width + 5) + 4, 29);
  // Under the height edit, between the select box and the edge trim. Arranging follows every
  // language change, so the texts are set here.
  remnant_tag_->setGeometry(w + 2 * label_width + 9, 26, w, 18);
  remnant_tag_->setText(Tr("Remnant"));
  remnant_tag_->setToolTip(Tr("An off-cut of an earlier job, put back on the rack"));
}

std::vector<QWidget*> StockPanel::TabStops() const {
  std::vector<QWidget*> stops = FormatPanel::TabStops();
  stops.push_back(edge_trim_box_);
  return stops;
}

std::int32_t StockPanel::ConsumeQuantity(std::int32_t n) {
  // The cap is applied before the model is asked: with 3 sheets remaining, a request for 5 takes
  // no more than 3, and the answer tells the caller how many it got.
  return FormatPanel::ConsumeQuantity(SheetsToTake(n, RemainingQuantity()));
}

bool StockPanel::ValidateControl(QWidget* control) {
  if (control != edge_trim_box_) return FormatPanel::ValidateControl(control);
  const std::optional<std::int32_t> value =
      ReadWholeNumber("Edge trim", edge_trim_box_->currentText(), LowestAllowedValue(ValueField::EdgeTrim));
  if (!value) return false;
  // The base's Model() is named explicitly because the one of this class is const. The cast holds
  // because the constructor always creates an InFormatModel.
  static_cast<InFormatModel&>(FormatPanel::Model()).EdgeTrim = *value;
  return true;
}

void StockPanel::LoadFormat(const GeneralFormat& format) {
  const auto* input = dynamic_cast<const InFormat*>(&format);
  // Checked before anything is written, so a format of the other kind leaves both model and
  // controls untouched.
  if (input == nullptr) return;
  FormatPanel::LoadFormat(*input);
  edge_trim_box_->setCurrentText(QString::number(input->EdgeTrim));
  remnant_tag_->setVisible(input->Remnant);
}

// Only the model and the tag change; the relations are not notified.
void StockPanel::SetRemnant(bool remnant) {
  static_cast<InFormatModel&>(FormatPanel::Model()).Remnant = remnant;
  remnant_tag_->setVisible(remnant);
}

// ---------------------------------------------------------------------------------------------
// PiecePanel

PiecePanel::PiecePanel(QWidget* owner, PopupOwnerSlot* popup_owner)
    : FormatPanel(owner, popup_owner, std::make_unique<OutFormatModel>()) {
  setObjectName("PiecePanel");
  toggle_button_ = new QToolButton(this);
  toggle_button_->setObjectName("ToggleButton");
  toggle_button_->setAutoRaise(true);
  toggle_button_->setIcon(CollapsedGlyph());
  toggle_button_->resize(19, 19);
  connect(toggle_button_, &QToolButton::clicked, this, &PiecePanel::ToggleExpanded);

  minimum_edit_ = NewEdit(this, "MinimumEdit", QString::number(Model().RemainingMinQuantity));
  maximum_edit_ = NewEdit(this, "MaximumEdit", QString::number(Model().RemainingMaxQuantity));
  label_edit_ = NewEdit(this, "LabelEdit", QString());
  label_edit_->setPlaceholderText(Tr("Label"));
  WatchEditControl(minimum_edit_);
  WatchEditControl(maximum_edit_);
  for (QLineEdit* edit : {minimum_edit_, maximum_edit_})
    connect(edit, &QLineEdit::textChanged, this, &PiecePanel::KeepNumbersWhole);
  WatchEditControl(label_edit_);
  rotate_box_ = new QCheckBox(this);
  rotate_box_->setObjectName("RotateBox");
  // Set before the connection, so construction sends no code 4.
  rotate_box_->setChecked(Model().Rotatable);
  connect(rotate_box_, &QCheckBox::toggled, this, &PiecePanel::RotateBoxChanged);
  second_row_labels_ = {NewLabel(this, "MinN"), NewLabel(this, "MaxN")};
  // These controls start at y = 47 and would show their top edge in a collapsed panel 49 pixels
  // high; hidden, they are also passed by on Tab. The labels MinN and MaxN stand at y = 50, below
  // the collapsed edge, and need no hiding.
  for (QWidget* hidden : {static_cast<QWidget*>(minimum_edit_), static_cast<QWidget*>(maximum_edit_),
                          static_cast<QWidget*>(rotate_box_)}) {
    hidden->hide();
  }

  // The figure labels stand right-aligned in the width of the widest label, "MaxN".
  const int label_width = LabelWidth();
  for (QLabel* label : labels_) {
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setFixedWidth(label_width);
  }
  for (QLabel* label : second_row_labels_) {
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setFixedWidth(label_width);
  }
  Languages().AddListener(&language_change_);
  ArrangeControls();
}

PiecePanel::~PiecePanel() {
  Languages().RemoveListener(&language_change_);
  // The second row goes first, and with it the panel stops answering real formats: whoever
  // rebuilds from this panel during code 2 drops its pieces.
  for (QLineEdit** edit : {&minimum_edit_, &maximum_edit_, &label_edit_}) {
    QLineEdit* released = *edit;
    *edit = nullptr;
    // Deleting an edit that has the focus makes it lose it; without the filter that cannot start a
    // commit. The member is already null by then, so the null checks in NumberEdits, TabStops and
    // ShowFigures hold from here on.
    released->removeEventFilter(this);
    delete released;
  }
  // Must precede BeginDestruction, which sends code 2: a listener that calls CreateFormat in
  // answer gets the default format without a source.
  Figures().SetGoingAway();
  BeginDestruction();
}

void PiecePanel::LanguageChange::LanguageChanged() {
  panel_->rotate_box_->setText(Tr("Rotate"));
  panel_->SetFigureToolTips("Width of the piece", "Height of the piece",
                            "How many of these pieces you need (less those the main scheme cuts)");
  const std::array<std::pair<std::array<QWidget*, 2>, const char*>, 2> second_row{{
      {{panel_->minimum_edit_, panel_->second_row_labels_[0]},
       "The least number of these pieces the search must cut"},
      {{panel_->maximum_edit_, panel_->second_row_labels_[1]},
       "The most of these pieces the search may cut to fill a sheet better"},
  }};
  for (const auto& [controls, key] : second_row) {
    for (QWidget* control : controls) {
      if (control != nullptr) control->setToolTip(Tr(key));
    }
  }
  panel_->toggle_button_->setToolTip(Tr("Shows or hides the minimal and maximal quantities and Rotate"));
  if (panel_->label_edit_ != nullptr) {
    panel_->label_edit_->setPlaceholderText(Tr("Label"));
    panel_->label_edit_->setToolTip(
        Tr("The piece's name, shown on the drawings, the printout and the stickers"));
  }
  // The rotate box's tooltip is not set above because ArrangeControls picks it, depending on
  // whether the new caption fits.
  panel_->ArrangeControls();
}

// All rows use the width of "MaxN", so the columns of both rows line up. The label is null until
// the constructor has made it, and the base width serves until then.
int PiecePanel::LabelWidth() const {
  const QLabel* widest = second_row_labels_[1];
  if (widest == nullptr) return FormatPanel::LabelWidth();
  return widest->fontMetrics().horizontalAdvance(widest->text());
}

void PiecePanel::ArrangeControls() {
  FormatPanel::ArrangeControls();
  if (minimum_edit_ == nullptr || toggle_button_ == nullptr) return;
  const int label_width = LabelWidth();
  const int w = EditWidth();
  minimum_edit_->setGeometry(label_width + 5, 47, w, 18);
  maximum_edit_->setGeometry(w + 2 * label_width + 9, 47, w, 18);
  for (int i = 0; i < 2; ++i) second_row_labels_[i]->move(i * (w + label_width + 5) + 4, 50);
  toggle_button_->move(width() - 26, expanded_ ? 47 : 26);
  // right() is the last pixel inside, hence the 1; the 5 is the gap. With a label width of 30 and
  // a panel width of 230, w is 40, the maximum edit starts at 109 and ends at 148, the rotate box
  // starts at 154 and has 50 pixels up to the toggle button at 204.
  const int rotate_left = maximum_edit_->geometry().right() + 1 + 5;
  rotate_box_->setGeometry(rotate_left, 47, toggle_button_->x() - rotate_left, 18);
  // In a narrow list a long caption is cut off; the whole of it shows on hovering, above what the
  // box is for.
  const QString rotate_tip = Tr("The piece may be turned by 90 degrees; untick it when the grain matters");
  rotate_box_->setToolTip(rotate_box_->width() < rotate_box_->sizeHint().width()
                              ? rotate_box_->text() + QStringLiteral("\n") + rotate_tip
                              : rotate_tip);
  // The label fills the row of the select box up to the toggle button (or the panel's edge while
  // the button stands in the second row).
  if (label_edit_ == nullptr) return;
  const int label_left = SelectBox()->geometry().right() + 1 + 5;
  const int label_right = expanded_ ? width() - 5 : toggle_button_->x() - 3;
  // With the same width of 230 and a select box of 65 pixels, the label starts at 74 and is 127
  // wide when collapsed, 151 when expanded. The lower bound of 0 keeps the width from going
  // negative when the caption leaves no room.
  label_edit_->setGeometry(label_left, 26, std::max(0, label_right - label_left), 18);
}

std::vector<QLineEdit*> PiecePanel::NumberEdits() const {
  std::vector<QLineEdit*> edits = FormatPanel::NumberEdits();
  // While the panel is going away its second row is gone.
  for (QLineEdit* edit : {minimum_edit_, maximum_edit_})
    if (edit != nullptr) edits.push_back(edit);
  return edits;
}

std::vector<QWidget*> PiecePanel::TabStops() const {
  // While the panel is going away its second row and label are gone.
  if (label_edit_ == nullptr || minimum_edit_ == nullptr || maximum_edit_ == nullptr)
    return FormatPanel::TabStops();
  return {WidthEdit(),   HeightEdit(),  QuantityEdit(), label_edit_,   SelectBox(),
          minimum_edit_, maximum_edit_, rotate_box_,    toggle_button_};
}

void PiecePanel::ShowFigures() {
  QuantityEdit()->setText(QString::number(Model().RemainingQuantity));
  if (minimum_edit_ != nullptr) minimum_edit_->setText(QString::number(Model().RemainingMinQuantity));
  if (maximum_edit_ != nullptr) maximum_edit_->setText(QString::number(Model().RemainingMaxQuantity));
}

std::int32_t PiecePanel::ConsumeQuantity(std::int32_t n) {
  // The model takes n from all three figures; the base step shows the quantity.
  const std::int32_t taken = FormatPanel::ConsumeQuantity(n);
  ShowFigures();
  return taken;
}

bool PiecePanel::ValidateControl(QWidget* control) {
  // The null test matters because label_edit_ itself becomes null during destruction, and a null
  // control would then match it.
  if (control != nullptr && control == label_edit_) {
    // The whole text is checked here, not cut by a length limit of the box: a pasted text that is
    // too long is refused with its length, and the user decides what to cut.
    const std::string text = label_edit_->text().toStdString();
    if (const std::string refusal = LabelRefusal(Translate("Label"), text); !refusal.empty()) {
      return Refuse(refusal);
    }
    Figures().Label = text;
    return true;
  }
  OutFormatField field = OutFormatField::Other;
  if (control == minimum_edit_ || control == maximum_edit_) {
    const bool minimum = control == minimum_edit_;
    const char* name = minimum ? "Minimal quantity" : "Maximal quantity";
    // Only the check counts here; the number itself is read again below together with the other
    // two figures.
    if (!ReadWholeNumber(name, static_cast<QLineEdit*>(control)->text(), INT32_MIN)) {
      return false;
    }
    field = minimum ? OutFormatField::Minimum : OutFormatField::Maximum;
  } else {
    // Width, height and quantity are stored by the base step. Width and height leave field at
    // Other and still pass through the ordering below.
    if (!FormatPanel::ValidateControl(control)) return false;
    if (control == QuantityEdit()) field = OutFormatField::Quantity;
  }
  // Read the three figures once; a figure whose edit does not hold a number counts as its last
  // accepted value.
  OutFormatFigures shown{Model().RemainingMinQuantity, Model().RemainingQuantity,
                         Model().RemainingMaxQuantity};
  ParseWholeNumber(minimum_edit_->text(), shown.Minimum);
  ParseWholeNumber(QuantityEdit()->text(), shown.Quantity);
  ParseWholeNumber(maximum_edit_->text(), shown.Maximum);
  // field tells the rule which figure was just entered. If a collapsed panel holds 10 in all three
  // and the user types 12 as the quantity, shown is 10, 12, 10; collapsed panels need three equal
  // figures, so the result differs from shown and the edits concerned are rewritten.
  const OutFormatFigures ordered = OrderOutFormatFigures(shown, field, expanded_);
  EnterOutFormatFigures(Figures(), ordered);
  // Only a figure the ordering changed is written back; the other edits keep their text and
  // cursor.
  if (ordered.Minimum != shown.Minimum) minimum_edit_->setText(QString::number(ordered.Minimum));
  if (ordered.Quantity != shown.Quantity) QuantityEdit()->setText(QString::number(ordered.Quantity));
  if (ordered.Maximum != shown.Maximum) maximum_edit_->setText(QString::number(ordered.Maximum));
  return true;
}

void PiecePanel::LoadFormat(const GeneralFormat& format) {
  const auto* output = dynamic_cast<const OutFormat*>(&format);
  if (output == nullptr) return;
  FormatPanel::LoadFormat(*output);
  // The base step filled width, height and quantity; this adds the minimum and maximum from the
  // model.
  ShowFigures();
  rotate_box_->setChecked(output->Rotatable);
  if (label_edit_ != nullptr) label_edit_->setText(QString::fromStdString(output->Label));
  if (!(output->MinQuantity == output->MaxQuantity && output->Rotatable)) ToggleExpanded();
}

// Runs for clicks and for setChecked alike, whenever the state changes. The model is written
// first, so whoever hears code 4 reads the new value.
void PiecePanel::RotateBoxChanged(bool ticked) {
  Figures().Rotatable = ticked;
  NotifyRelations(kRotationChanged);
}

void PiecePanel::ToggleExpanded() {
  // Flipped before anything else because RowsHeight and ArrangeControls, which the resize can
  // trigger, both read it.
  expanded_ = !expanded_;
  if (expanded_) {
    toggle_button_->move(width() - 26, 47);
    resize(width(), kExpandedHeight);
    minimum_edit_->show();
    maximum_edit_->show();
    rotate_box_->show();
    toggle_button_->setIcon(ExpandedGlyph());
    return;
  }
  toggle_button_->move(width() - 26, 26);
  resize(width(), kCollapsedHeight);
  minimum_edit_->hide();
  maximum_edit_->hide();
  rotate_box_->hide();
  toggle_button_->setIcon(CollapsedGlyph());
  // Runs RotateBoxChanged if the box was unticked, so code 4 goes out before a possible code 1.
  rotate_box_->setChecked(true);  // code 4 when this changes it
  // A false answer means the figures were already fixed: the edits need no update and code 1 is
  // not sent.
  if (!FixOutFormatQuantity(Figures())) return;
  ShowFigures();
  NotifyRelations(kValueCommitted);
}
