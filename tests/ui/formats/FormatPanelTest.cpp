// The format panels and the width-of-cut box, driven as a user drives them: text typed into
// their edits, Enter and focus changes, with a scripted dialog layer that records every message.
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "engine/MultiLanguageSupport.h"
#include "engine/WholeNumberCases.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/formats/FormatPanel.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/CutWidthBox.h"

namespace {

// Logs the codes a source sends; runs an optional reaction on each. Leaves the panel it watches
// when it goes out of scope.
class CodeLog : public ObjectRelation {
 public:
  CodeLog() = default;
  explicit CodeLog(FormatPanel* panel) : panel_(panel) { panel->AddRelation(this); }
  ~CodeLog() {
    if (panel_ != nullptr) panel_->RemoveRelation(this);
  }
  void Notify(int code) override {
    codes.push_back(code);
    if (on_notify) on_notify(code);
  }
  std::vector<int> codes;
  std::function<void(int)> on_notify;

 private:
  QPointer<FormatPanel> panel_;
};

OutFormat MakeOutFormat(std::int32_t minimum, std::int32_t quantity, std::int32_t maximum, bool rotatable) {
  return OutFormat(GeneralFormat(FormatRectangle(300, 200), quantity, true, nullptr), minimum, maximum,
                   rotatable);
}

}  // namespace

class FormatPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void WidthAndHeightMustBePositive();
  void AnyWholeQuantityIsAcceptedAndMovesTheTotal();
  void ConsumingTakesWhatRemainsOnlyOnInputPanels();
  void OrderingRuleThroughTheEdits();
  void CollapsingFixesTheQuantityAndAllowsTurning();
  void LoadingChoosesTheRowsAndIgnoresTheOtherKind();
  void EnterTwiceShowsAtMostOneMessage();
  void EdgeTrimAcceptsAnyNonNegativeWholeNumber();
  void FocusSinkTellsWhetherAnEditWasRefused();
  void DestructionNotifiesWhileQuantitiesAreReadable();
  void SelectAndRotateBoxesNotify();
  void CaptionsFollowTheLanguage();
  void EveryBoxExplainsItselfInTheUsersLanguage();
  void CutWidthAppliesParsedTextAtOnce();
  void CutWidthReportsABadValueOnlyWhenTheFocusMovesOn();
  void LabelIsTypedBesideSelectAndKeptWithinItsRules();
  void ImpossibleValuesAreRefusedAtEveryBox();
  void WholeNumbersReadAsAtEveryOtherDoor();
  void RefusalsNameTheBoxTheValueAndTheRule();
  void PastedLabelOverTheLimitIsRefusedWhole();

 private:
  // Types text into edit as a user does, replacing what it shows.
  void Type(QLineEdit* edit, const QString& text);
  // Type, then Enter.
  void TypeAndEnter(QLineEdit* edit, const QString& text);
  template <typename Panel>
  Panel* AddPanel();

  std::unique_ptr<QWidget> host_;
  FocusSinkLineEdit* sink_ = nullptr;
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  PopupOwnerSlot popup_owner_;
};

void FormatPanelTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  host_ = std::make_unique<QWidget>();
  host_->resize(320, 300);
  new QVBoxLayout(host_.get());
  sink_ = new FocusSinkLineEdit(host_.get());
  host_->show();
  host_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(host_.get()));
}

void FormatPanelTest::cleanup() {
  host_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

template <typename Panel>
Panel* FormatPanelTest::AddPanel() {
  auto* panel = new Panel(host_.get(), &popup_owner_);
  host_->layout()->addWidget(panel);
  panel->show();
  return panel;
}

void FormatPanelTest::Type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

void FormatPanelTest::TypeAndEnter(QLineEdit* edit, const QString& text) {
  Type(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// The label edit beside "Select": an accepted label reaches the formats the panel builds (and so
// the sheets and files); one longer than the rules allow is refused like a bad number.
void FormatPanelTest::LabelIsTypedBesideSelectAndKeptWithinItsRules() {
  auto* panel = AddPanel<PiecePanel>();
  CodeLog log(panel);
  QVERIFY(panel->LabelEdit()->isVisible());
  QVERIFY(!panel->LabelEdit()->geometry().intersects(panel->SelectBox()->geometry()));
  QVERIFY(!panel->LabelEdit()->geometry().intersects(panel->ToggleButton()->geometry()));
  TypeAndEnter(panel->LabelEdit(), "Left door");
  QCOMPARE(log.codes, (std::vector<int>{1}));
  QCOMPARE(static_cast<const OutFormat&>(*panel->CreateFormat(true)).Label, std::string("Left door"));
  TypeAndEnter(panel->LabelEdit(), QString(101, 'x'));
  QCOMPARE(dialogs_.Messages(), QStringList{"Label: at most 100 characters (101 typed)"});
  QVERIFY(panel->LabelEdit()->hasFocus());
  QCOMPARE(static_cast<const OutFormat&>(*panel->CreateFormat(true)).Label, std::string("Left door"));
  TypeAndEnter(panel->LabelEdit(), "");
  QCOMPARE(static_cast<const OutFormat&>(*panel->CreateFormat(true)).Label, std::string());
  // Loading a format shows its label.
  OutFormat shelf(GeneralFormat({600, 400}, 2, true, nullptr), 2, 2, true);
  shelf.Label = "Shelf 2";
  panel->LoadFormat(shelf);
  QCOMPARE(panel->LabelEdit()->text(), QString("Shelf 2"));
}

void FormatPanelTest::WidthAndHeightMustBePositive() {
  auto* panel = AddPanel<StockPanel>();
  CodeLog log(panel);
  TypeAndEnter(panel->WidthEdit(), "1200");
  TypeAndEnter(panel->HeightEdit(), "800");
  QCOMPARE(log.codes, (std::vector<int>{1, 1}));
  // What is refused, and the rule the message names after the box's name.
  const std::pair<QString, QString> refusals[] = {
      {"0", ": 0 is not between 1 and 2147483647"},
      {"-5", ": -5 is not between 1 and 2147483647"},
      {"12a", ": \"12a\" is not a whole number"},
      {"", ": \"\" is not a whole number"},
  };
  for (const auto& [refused, rule] : refusals) {
    for (QLineEdit* edit : {panel->WidthEdit(), panel->HeightEdit()}) {
      dialogs_.shown.clear();
      TypeAndEnter(edit, refused);
      QCOMPARE(dialogs_.Messages(), QStringList{(edit == panel->WidthEdit() ? "Width" : "Height") + rule});
      QCOMPARE(dialogs_.shown.front().caption, QString("Error"));
      QVERIFY(edit->hasFocus());
    }
  }
  QCOMPARE(log.codes.size(), std::size_t{2});
  const auto format = panel->CreateFormat(true);
  QCOMPARE(format->Rect.Width, 1200);
  QCOMPARE(format->Rect.Height, 800);
}

void FormatPanelTest::AnyWholeQuantityIsAcceptedAndMovesTheTotal() {
  auto* panel = AddPanel<StockPanel>();
  TypeAndEnter(panel->QuantityEdit(), "-3");
  QVERIFY(dialogs_.shown.empty());
  QCOMPARE(panel->RemainingQuantity(), -3);

  panel->LoadFormat(InFormat(GeneralFormat(FormatRectangle(10, 10), 10, true, nullptr), 0));
  QCOMPARE(panel->ConsumeQuantity(4), 4);  // the main scheme uses 4 of 10
  QCOMPARE(panel->QuantityEdit()->text(), QString("6"));
  TypeAndEnter(panel->QuantityEdit(), "8");
  QCOMPARE(panel->TotalQuantity(), 12);
  QCOMPARE(panel->RemainingQuantity(), 8);
  QCOMPARE(panel->CreateFormat(true)->Quantity, 12);
  QCOMPARE(panel->CreateFormat(false)->Quantity, 8);
}

void FormatPanelTest::ConsumingTakesWhatRemainsOnlyOnInputPanels() {
  auto* input = AddPanel<StockPanel>();
  auto* output = AddPanel<PiecePanel>();
  TypeAndEnter(input->QuantityEdit(), "3");
  output->LoadFormat(MakeOutFormat(3, 3, 3, true));

  QCOMPARE(input->ConsumeQuantity(5), 3);
  QCOMPARE(input->RemainingQuantity(), 0);
  QCOMPARE(input->QuantityEdit()->text(), QString("0"));
  QCOMPARE(output->ConsumeQuantity(5), 5);
  QCOMPARE(output->RemainingQuantity(), -2);
  QCOMPARE(output->MinimumEdit()->text(), QString("-2"));
  QCOMPARE(output->MaximumEdit()->text(), QString("-2"));

  // Giving back restores everything.
  QCOMPARE(input->ConsumeQuantity(-3), -3);
  QCOMPARE(output->ConsumeQuantity(-5), -5);
  QCOMPARE(input->RemainingQuantity(), 3);
  const auto format = output->CreateFormat(false);
  const auto& out = static_cast<const OutFormat&>(*format);
  QCOMPARE(out.MinQuantity, 3);
  QCOMPARE(out.Quantity, 3);
  QCOMPARE(out.MaxQuantity, 3);
  QCOMPARE(input->TotalQuantity(), 3);
}

void FormatPanelTest::OrderingRuleThroughTheEdits() {
  struct Case {
    const char* name;
    bool minimum_edit;  // else the maximum edit
    const char* typed;
    int minimum, quantity, maximum;
  };
  const Case cases[] = {
      {"minimum above all", true, "10", 10, 10, 10},
      {"maximum below all", false, "1", 1, 1, 1},
      {"maximum between", false, "6", 2, 5, 6},
  };
  for (const Case& c : cases) {
    auto* panel = AddPanel<PiecePanel>();
    panel->LoadFormat(MakeOutFormat(2, 5, 8, true));
    QVERIFY2(panel->Expanded(), c.name);
    CodeLog log(panel);
    TypeAndEnter(c.minimum_edit ? panel->MinimumEdit() : panel->MaximumEdit(), c.typed);
    QVERIFY2(dialogs_.shown.empty(), c.name);
    QCOMPARE(log.codes, std::vector<int>{1});
    QCOMPARE(panel->MinimumEdit()->text(), QString::number(c.minimum));
    QCOMPARE(panel->QuantityEdit()->text(), QString::number(c.quantity));
    QCOMPARE(panel->MaximumEdit()->text(), QString::number(c.maximum));
    const auto format = panel->CreateFormat(true);
    const auto& out = static_cast<const OutFormat&>(*format);
    QCOMPARE(out.MinQuantity, c.minimum);
    QCOMPARE(out.Quantity, c.quantity);
    QCOMPARE(out.MaxQuantity, c.maximum);
    delete panel;
  }
}

void FormatPanelTest::CollapsingFixesTheQuantityAndAllowsTurning() {
  for (const bool rotatable : {false, true}) {
    auto* panel = AddPanel<PiecePanel>();
    panel->LoadFormat(MakeOutFormat(2, 5, 8, rotatable));
    QVERIFY(panel->Expanded());
    QCOMPARE(panel->height(), PiecePanel::kExpandedHeight);
    CodeLog log(panel);
    QTest::mouseClick(panel->ToggleButton(), Qt::LeftButton);
    QVERIFY(!panel->Expanded());
    QCOMPARE(panel->height(), FormatPanel::kCollapsedHeight);
    QVERIFY(panel->MinimumEdit()->isHidden());
    QVERIFY(panel->RotateBox()->isChecked());
    QCOMPARE(log.codes, rotatable ? std::vector<int>{1} : (std::vector<int>{4, 1}));
    const auto format = panel->CreateFormat(true);
    const auto& out = static_cast<const OutFormat&>(*format);
    QCOMPARE(out.MinQuantity, 5);
    QCOMPARE(out.MaxQuantity, 5);
    QVERIFY(out.Rotatable);

    // Collapsing a panel whose quantity is already fixed sends nothing more.
    panel->ToggleExpanded();
    log.codes.clear();
    panel->ToggleExpanded();
    QVERIFY(log.codes.empty());
  }
}

void FormatPanelTest::LoadingChoosesTheRowsAndIgnoresTheOtherKind() {
  auto* fixed = AddPanel<PiecePanel>();
  fixed->LoadFormat(MakeOutFormat(4, 4, 4, true));
  QVERIFY(!fixed->Expanded());
  auto* unturnable = AddPanel<PiecePanel>();
  unturnable->LoadFormat(MakeOutFormat(4, 4, 4, false));
  QVERIFY(unturnable->Expanded());
  QVERIFY(!unturnable->RotateBox()->isChecked());

  auto* input = AddPanel<StockPanel>();
  CodeLog log(input);
  const auto before = input->CreateFormat(true);
  input->LoadFormat(MakeOutFormat(2, 5, 8, true));
  const auto after = input->CreateFormat(true);
  QVERIFY(log.codes.empty());
  QCOMPARE(after->Rect.Width, before->Rect.Width);
  QCOMPARE(after->Quantity, before->Quantity);
  QCOMPARE(input->WidthEdit()->text(), QString());
  QCOMPARE(input->QuantityEdit()->text(), QString("1"));

  auto* output = AddPanel<PiecePanel>();
  output->LoadFormat(InFormat(GeneralFormat(FormatRectangle(7, 7), 9, true, nullptr), 3));
  QCOMPARE(output->QuantityEdit()->text(), QString("1"));
  QVERIFY(!output->Expanded());
}

void FormatPanelTest::EnterTwiceShowsAtMostOneMessage() {
  auto* panel = AddPanel<PiecePanel>();
  TypeAndEnter(panel->WidthEdit(), "x");
  QTest::keyClick(panel->WidthEdit(), Qt::Key_Return);
  QCOMPARE(dialogs_.Messages().size(), 1);
  QVERIFY(!panel->EditPending());
  // A valid value typed later is taken normally.
  TypeAndEnter(panel->WidthEdit(), "40");
  QCOMPARE(dialogs_.Messages().size(), 1);
  QCOMPARE(panel->CreateFormat(true)->Rect.Width, 40);
}

void FormatPanelTest::EdgeTrimAcceptsAnyNonNegativeWholeNumber() {
  auto* panel = AddPanel<StockPanel>();
  QComboBox* box = panel->EdgeTrimBox();
  QCOMPARE(box->count(), 11);
  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box, "25");
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(dialogs_.shown.empty());
  QCOMPARE(static_cast<const InFormat&>(*panel->CreateFormat(true)).EdgeTrim, 25);
  box->lineEdit()->selectAll();
  QTest::keyClicks(box, "-1");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(dialogs_.Messages(), QStringList{"Edge trim: -1 is not between 0 and 2147483647"});
  QCOMPARE(static_cast<const InFormat&>(*panel->CreateFormat(true)).EdgeTrim, 25);
  QCOMPARE(box->count(), 11);  // Enter never adds an item to the list
}

void FormatPanelTest::FocusSinkTellsWhetherAnEditWasRefused() {
  auto* panel = AddPanel<StockPanel>();
  // A valid pending value is committed by moving the focus away.
  Type(panel->WidthEdit(), "500");
  QVERIFY(MoveFocusToSink());
  QCOMPARE(panel->CreateFormat(true)->Rect.Width, 500);

  // An invalid one refuses: the message shows, the focus stays in the edit, no menu, yet the
  // panel becomes the popup owner; a drag starting then is marked refused.
  Type(panel->HeightEdit(), "-1");
  popup_owner_ = nullptr;
  QVERIFY(!panel->PrepareContextMenu());
  QCOMPARE(popup_owner_.data(), panel);
  QCOMPARE(dialogs_.Messages().size(), 1);
  QVERIFY(panel->HeightEdit()->hasFocus());
  QTest::keyClicks(panel->HeightEdit(), "1");
  panel->BeginDrag();
  QVERIFY(panel->DragRefused());
  TypeAndEnter(panel->HeightEdit(), "300");
  panel->BeginDrag();
  QVERIFY(!panel->DragRefused());
  QVERIFY(sink_->HoldsFocus());

  // The same while the window is not the active one: the edit is told directly.
  Type(panel->WidthEdit(), "0");
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QVERIFY(!MoveFocusToSink());
  QCOMPARE(dialogs_.Messages().size(), 3);
}

void FormatPanelTest::DestructionNotifiesWhileQuantitiesAreReadable() {
  auto* input = AddPanel<StockPanel>();
  auto* output = AddPanel<PiecePanel>();
  input->LoadFormat(InFormat(GeneralFormat(FormatRectangle(100, 50), 4, true, nullptr), 2));
  output->LoadFormat(MakeOutFormat(2, 5, 8, true));
  input->ConsumeQuantity(1);
  output->ConsumeQuantity(2);

  // An observer that gives its sheets and pieces back on code 2 and then leaves, as the sheets of
  // the main scheme do.
  struct GivingBack {
    CodeLog relation;
    std::unique_ptr<GeneralFormat> seen;
    std::int32_t remaining_after_give_back = 0;
  };
  GivingBack on_input, on_output;
  for (auto [panel, observer, taken] : {std::tuple{static_cast<FormatPanel*>(input), &on_input, 1},
                                        std::tuple{static_cast<FormatPanel*>(output), &on_output, 2}}) {
    observer->relation.on_notify = [panel, observer, taken](int code) {
      if (code != kSourceDestroyed) return;
      observer->seen = panel->CreateFormat(false);
      panel->ConsumeQuantity(-taken);
      observer->remaining_after_give_back = panel->RemainingQuantity();
      panel->RemoveRelation(&observer->relation);
    };
    panel->AddRelation(&observer->relation);
  }
  delete input;
  delete output;
  QCOMPARE(on_input.relation.codes, std::vector<int>{2});
  QCOMPARE(on_output.relation.codes, std::vector<int>{2});
  // An input panel still answers its format; an output panel answers a default one without a
  // source, so whatever rebuilds from it drops its pieces.
  QVERIFY(on_input.seen->Source != nullptr);
  QCOMPARE(on_input.seen->Quantity, 3);
  QCOMPARE(static_cast<const InFormat&>(*on_input.seen).EdgeTrim, 2);
  QVERIFY(on_output.seen->Source == nullptr);
  QCOMPARE(on_input.remaining_after_give_back, 4);
  QCOMPARE(on_output.remaining_after_give_back, 5);
}

void FormatPanelTest::SelectAndRotateBoxesNotify() {
  auto* panel = AddPanel<PiecePanel>();
  panel->ToggleExpanded();
  CodeLog log(panel);
  QTest::mouseClick(panel->SelectBox(), Qt::LeftButton);
  QVERIFY(panel->Selected());
  panel->SetSelected(false);
  panel->SetSelected(false);  // no change, no code
  QTest::mouseClick(panel->RotateBox(), Qt::LeftButton);
  QCOMPARE(log.codes, (std::vector<int>{3, 3, 4}));
  QVERIFY(!static_cast<const OutFormat&>(*panel->CreateFormat(true)).Rotatable);
  QVERIFY(!panel->CreateFormat(true)->Selected);
}

void FormatPanelTest::CaptionsFollowTheLanguage() {
  auto* panel = AddPanel<PiecePanel>();
  QCOMPARE(panel->SelectBox()->text(), QString("Select"));
  Languages().SetLanguage("Ukrainian");
  QCOMPARE(panel->SelectBox()->text(), QString("Вибрати"));
  QCOMPARE(panel->RotateBox()->text(), QString("Поворот"));
  // A panel made while the language is set shows it from the start.
  auto* later = AddPanel<StockPanel>();
  QCOMPARE(later->SelectBox()->text(), QString("Вибрати"));
  TypeAndEnter(later->WidthEdit(), "0");
  QCOMPARE(dialogs_.Messages(), QStringList{"Ширина: 0 не в межах від 1 до 2147483647"});
  QCOMPARE(dialogs_.shown.front().caption, QString("Помилка"));
}

void FormatPanelTest::EveryBoxExplainsItselfInTheUsersLanguage() {
  auto* stock = AddPanel<StockPanel>();
  auto* piece = AddPanel<PiecePanel>();
  piece->ToggleExpanded();
  QCOMPARE(stock->QuantityEdit()->toolTip(),
           QString("How many of these sheets you have (less those the main scheme uses)"));
  Languages().SetLanguage("Ukrainian");
  QCOMPARE(piece->QuantityEdit()->toolTip(),
           QString("Скільки таких деталей вам потрібно (без тих, що вирізає головна схема)"));
  QCOMPARE(stock->QuantityEdit()->toolTip(),
           QString("Скільки таких листів у вас є (без тих, що використовує головна схема)"));
  QCOMPARE(stock->SelectBox()->toolTip(), QString("Бере участь у пошуку"));
  // Every box a user can type in or tick, on both rows of both kinds of panel.
  for (FormatPanel* panel : {static_cast<FormatPanel*>(stock), static_cast<FormatPanel*>(piece)}) {
    QList<QWidget*> boxes;
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) boxes << edit;
    for (QCheckBox* box : panel->findChildren<QCheckBox*>()) boxes << box;
    QVERIFY(boxes.size() >= 4);
    for (QWidget* box : boxes) {
      if (!box->isVisible()) continue;
      QVERIFY2(!box->toolTip().isEmpty(), qPrintable(panel->objectName() + "/" + box->objectName()));
    }
  }
  QCOMPARE(piece->MinimumEdit()->toolTip(),
           QString("Найменша кількість таких деталей, яку пошук мусить вирізати"));
}

void FormatPanelTest::CutWidthAppliesParsedTextAtOnce() {
  auto* box = new QComboBox(host_.get());
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems({"0", "1", "2", "3", "4", "5"});
  host_->layout()->addWidget(box);
  CutWidthBox width(box);
  QCOMPARE(box->currentText(), QString("0"));
  CodeLog log;
  width.AddRelation(&log);

  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box, "12");  // "1" then "12": each parsed text is applied
  QCOMPARE(width.Value(), 12);
  QCOMPARE(log.codes, (std::vector<int>{1, 1}));
  QTest::keyClicks(box, "x");  // "12x" does not parse: the value stays, an edit is pending
  QCOMPARE(width.Value(), 12);
  QVERIFY(width.EditPending());
  Languages().SetLanguage("Russian");  // the refusal is in the user's language
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(dialogs_.Messages(), QStringList{QString::fromUtf8("Ширина реза: \"12x\" — не целое число")});
  QCOMPARE(dialogs_.shown.front().caption, QString::fromUtf8("Ошибка"));
  QVERIFY(!width.EditPending());

  // The record is the value; reading it applies it like a choice of the user.
  width.SetValue(3);
  const std::vector<std::uint8_t> bytes = SerializeToBytes(width);
  QCOMPARE(bytes, (std::vector<std::uint8_t>{3, 0, 0, 0}));
  width.SetValue(0);
  log.codes.clear();
  DeserializeFromBytes(width, bytes);
  QCOMPARE(width.Value(), 3);
  QCOMPARE(box->currentText(), QString("3"));
  QCOMPARE(log.codes, std::vector<int>{1});
  width.RemoveRelation(&log);
}

void FormatPanelTest::CutWidthReportsABadValueOnlyWhenTheFocusMovesOn() {
  // Leaving the box for another control of the window ends the edit; the window losing its
  // activation or a menu opening does not, and the bad text then waits for the user.
  struct Case {
    const char* name;
    Qt::FocusReason reason;
    bool reported;
  };
  const Case cases[] = {
      {"window deactivated", Qt::ActiveWindowFocusReason, false},
      {"popup or menu opened", Qt::PopupFocusReason, false},
      {"menu bar entered", Qt::MenuBarFocusReason, false},
      {"Tab", Qt::TabFocusReason, true},
      {"Shift+Tab", Qt::BacktabFocusReason, true},
      {"click on another control", Qt::MouseFocusReason, true},
      {"focus moved by the program", Qt::OtherFocusReason, true},
  };
  auto* box = new QComboBox(host_.get());
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  host_->layout()->addWidget(box);
  CutWidthBox width(box);
  for (const Case& test : cases) {
    dialogs_.shown.clear();
    width.SetValue(2);
    box->setCurrentText("2x");
    QVERIFY2(width.EditPending(), test.name);
    QFocusEvent focus_out(QEvent::FocusOut, test.reason);
    QApplication::sendEvent(box, &focus_out);
    QVERIFY2(dialogs_.Messages().size() == (test.reported ? 1 : 0), test.name);
    QVERIFY2(width.EditPending() != test.reported, test.name);
    QVERIFY2(width.Value() == 2, test.name);
  }
}

void FormatPanelTest::ImpossibleValuesAreRefusedAtEveryBox() {
  // The value rule at the window's doors: a width of cut below 0, a size of 0 or below and an
  // edge trim below 0 are refused with the box's usual message, and the value before stays.
  enum class Door { CutWidth, Width, Height, EdgeTrim };
  struct Case {
    Door door;
    const char* typed;
  };
  const Case cases[] = {
      {Door::CutWidth, "-1"},       {Door::CutWidth, "-5"},       {Door::CutWidth, "-1000"},
      {Door::CutWidth, "-2147483648"}, {Door::Width, "0"},        {Door::Width, "-1"},
      {Door::Width, "-2147483648"}, {Door::Height, "0"},          {Door::Height, "-3"},
      {Door::Height, "-2147483648"}, {Door::EdgeTrim, "-1"},      {Door::EdgeTrim, "-2147483648"},
  };
  auto* box = new QComboBox(host_.get());
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  host_->layout()->addWidget(box);
  CutWidthBox cut_width(box);
  auto* panel = AddPanel<StockPanel>();
  TypeAndEnter(panel->WidthEdit(), "2800");
  TypeAndEnter(panel->HeightEdit(), "2070");
  for (const Case& test : cases) {
    const QString trace = QString("%1 typed into door %2").arg(test.typed).arg(static_cast<int>(test.door));
    const QByteArray trace_text = trace.toUtf8();
    dialogs_.shown.clear();
    cut_width.SetValue(4);
    // Each box names itself and its own lower limit.
    QString expected = QString(" %1 is not between %2 and 2147483647").arg(test.typed);
    QString caption = "Error";
    switch (test.door) {
      case Door::CutWidth:
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, test.typed);
        QTest::keyClick(box, Qt::Key_Return);
        expected = "Width of cut:" + expected.arg(0);
        break;
      case Door::Width:
        TypeAndEnter(panel->WidthEdit(), test.typed);
        expected = "Width:" + expected.arg(1);
        break;
      case Door::Height:
        TypeAndEnter(panel->HeightEdit(), test.typed);
        expected = "Height:" + expected.arg(1);
        break;
      case Door::EdgeTrim:
        panel->EdgeTrimBox()->setFocus();
        panel->EdgeTrimBox()->lineEdit()->selectAll();
        QTest::keyClicks(panel->EdgeTrimBox(), test.typed);
        QTest::keyClick(panel->EdgeTrimBox(), Qt::Key_Return);
        expected = "Edge trim:" + expected.arg(0);
        break;
    }
    QVERIFY2(dialogs_.Messages() == QStringList{expected}, trace_text.constData());
    QVERIFY2(dialogs_.shown.front().caption == caption, trace_text.constData());
    QVERIFY2(cut_width.Value() == 4, trace_text.constData());
    const auto format = panel->CreateFormat(true);
    QVERIFY2(format->Rect == FormatRectangle(2800, 2070), trace_text.constData());
    QVERIFY2(static_cast<const InFormat&>(*format).EdgeTrim == 0, trace_text.constData());
    // The pending refused text is replaced by an allowed one before the next case.
    panel->LoadFormat(InFormat(GeneralFormat(FormatRectangle(2800, 2070), 0, true, nullptr), 0));
    cut_width.SetValue(4);
    sink_->setFocus();
  }
}

// The table the command line and CSV import run too: a plus sign is taken, two signs or anything
// but digits are refused, by the quantity box as by every door.
void FormatPanelTest::WholeNumbersReadAsAtEveryOtherDoor() {
  auto* panel = AddPanel<StockPanel>();
  const InFormat one(GeneralFormat(FormatRectangle(10, 10), 1, true, nullptr), 0);
  panel->LoadFormat(one);
  for (const WholeNumberCase& test : kWholeNumberCases) {
    const QByteArray trace = QByteArray("typed ") + test.text;
    dialogs_.shown.clear();
    TypeAndEnter(panel->QuantityEdit(), QString::fromLatin1(test.text));
    if (test.value) {
      QVERIFY2(dialogs_.shown.empty(), trace.constData());
      QVERIFY2(panel->TotalQuantity() == *test.value, trace.constData());
    } else {
      // Sign and digits beyond 32 bits are a number out of range; anything else is no number.
      const QString typed = QString::fromLatin1(test.text);
      const QString expected = typed == "2147483648"
                                   ? "Quantity: 2147483648 is not between -2147483648 and 2147483647"
                                   : "Quantity: \"" + typed + "\" is not a whole number";
      QVERIFY2(dialogs_.Messages() == QStringList{expected}, trace.constData());
      QVERIFY2(panel->TotalQuantity() == 1, trace.constData());
    }
    // The pending refused text is replaced before the next case.
    panel->LoadFormat(one);
    sink_->setFocus();
  }
}

// Every box of a panel names itself, quotes what was typed and says the rule it breaks, in the
// window's language; the caption stays "Error".
void FormatPanelTest::RefusalsNameTheBoxTheValueAndTheRule() {
  auto* stock = AddPanel<StockPanel>();
  auto* piece = AddPanel<PiecePanel>();
  piece->ToggleExpanded();
  struct Case {
    const char* language;
    QLineEdit* edit;
    QString typed;
    QString message;
  };
  const Case cases[] = {
      {"", stock->WidthEdit(), "28o0", "Width: \"28o0\" is not a whole number"},
      {"", piece->HeightEdit(), "12,5", "Height: \"12,5\" is not a whole number"},
      {"", stock->QuantityEdit(), "three", "Quantity: \"three\" is not a whole number"},
      {"", stock->EdgeTrimBox()->lineEdit(), "5 mm", "Edge trim: \"5 mm\" is not a whole number"},
      {"", piece->MinimumEdit(), "x", "Minimal quantity: \"x\" is not a whole number"},
      {"", piece->MaximumEdit(), "99999999999",
       "Maximal quantity: 99999999999 is not between -2147483648 and 2147483647"},
      // A direction mark is refused with its own rule, shown as an escape.
      {"", piece->LabelEdit(), QString::fromUtf8("txt\u202Eexe"),
       "Label: \"txt\\u202eexe\" contains a text direction mark"},
      {"Ukrainian", stock->WidthEdit(), "28o0", QString::fromUtf8("Ширина: \"28o0\" — не ціле число")},
      {"Russian", stock->HeightEdit(), "0", QString::fromUtf8("Высота: 0 вне пределов от 1 до 2147483647")},
  };
  for (const Case& c : cases) {
    const QByteArray trace = (QString(c.language) + " " + c.message).toUtf8();
    Languages().SetLanguage(c.language);
    dialogs_.shown.clear();
    if (c.edit == stock->EdgeTrimBox()->lineEdit()) {
      stock->EdgeTrimBox()->setFocus();
      stock->EdgeTrimBox()->lineEdit()->selectAll();
      QTest::keyClicks(stock->EdgeTrimBox(), c.typed);
      QTest::keyClick(stock->EdgeTrimBox(), Qt::Key_Return);
    } else if (c.edit == piece->LabelEdit()) {
      // A direction mark has no key of its own: it arrives by paste.
      QApplication::clipboard()->setText(c.typed);
      c.edit->setFocus();
      c.edit->selectAll();
      QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(c.edit, Qt::Key_Return);
    } else {
      TypeAndEnter(c.edit, c.typed);
    }
    QVERIFY2(dialogs_.Messages() == QStringList{c.message}, trace.constData());
    QVERIFY2(dialogs_.shown.front().caption == QString::fromStdString(Translate("Error")), trace.constData());
    QVERIFY2(c.edit->hasFocus(), trace.constData());
    // Put an accepted value back before the next case.
    stock->LoadFormat(InFormat(GeneralFormat(FormatRectangle(2800, 2070), 1, true, nullptr), 0));
    // A fixed, turnable piece: loading it leaves the second row open.
    piece->LoadFormat(MakeOutFormat(2, 2, 2, true));
    sink_->setFocus();
  }
}

// The label box has no length limit of its own: a paste over the limit is taken whole, and then
// refused with its length, so nothing is cut off without the user knowing; the label before stays.
void FormatPanelTest::PastedLabelOverTheLimitIsRefusedWhole() {
  auto* panel = AddPanel<PiecePanel>();
  TypeAndEnter(panel->LabelEdit(), "Door");
  const QString pasted(122, QChar(0x0436));  // "ж", two bytes each: characters are counted
  QApplication::clipboard()->setText(pasted);
  panel->LabelEdit()->setFocus();
  panel->LabelEdit()->selectAll();
  QTest::keyClick(panel->LabelEdit(), Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(panel->LabelEdit()->text(), pasted);
  QTest::keyClick(panel->LabelEdit(), Qt::Key_Return);
  QCOMPARE(dialogs_.Messages(), QStringList{"Label: at most 100 characters (122 typed)"});
  QVERIFY(panel->LabelEdit()->hasFocus());
  QCOMPARE(static_cast<const OutFormat&>(*panel->CreateFormat(true)).Label, std::string("Door"));
  // Cut to the limit by the user, it is taken.
  QTest::keyClick(panel->LabelEdit(), Qt::Key_End);
  for (int i = 0; i < 22; ++i) QTest::keyClick(panel->LabelEdit(), Qt::Key_Backspace);
  QTest::keyClick(panel->LabelEdit(), Qt::Key_Return);
  QCOMPARE(dialogs_.Messages().size(), 1);
  QCOMPARE(static_cast<const OutFormat&>(*panel->CreateFormat(true)).Label, pasted.left(100).toStdString());
}

QTEST_MAIN(FormatPanelTest)
#include "FormatPanelTest.moc"
