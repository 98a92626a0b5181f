// The main window from the keyboard: Tab visits the controls in reading order, every stop a control
// that shows its focus, new panels included; Ctrl+Z and its kin undo and redo the document from any
// text box that holds no typing of its own, and leave a box with typing its own undo.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "ui/WindowTestSupport.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/FormatList.h"
#include "ui/formats/FormatPanel.h"
#include "ui/main/MainWindow.h"

namespace {

// The focused control as "stock2/HeightEdit" (a panel's control: list, place from 1, name) or by
// its own name ("cutWidthBox"); the inner line edit of a combo or spin box counts as the box.
QString FocusName(const MainWindow& form) {
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* control = focus; control != nullptr; control = control->parentWidget()) {
    auto* panel = qobject_cast<FormatPanel*>(control->parentWidget());
    if (panel != nullptr) {
      for (const auto& [list, kind] :
           {std::pair{&form.InputPanels(), "stock"}, std::pair{&form.OutputPanels(), "piece"}}) {
        const auto place = std::find(list->begin(), list->end(), panel);
        if (place != list->end()) {
          return QString("%1%2/%3").arg(kind).arg(place - list->begin() + 1).arg(control->objectName());
        }
      }
    }
    if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_"))
      return control->objectName();
  }
  return "<none>";
}

// A piece whose minimum and maximum differ, so its panel shows the second row.
OutFormat RangePiece() {
  return OutFormat(GeneralFormat({40, 20}, 5, true, nullptr), 2, 8, true);
}

void PressUndo() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void TabVisitsEveryPanelInReadingOrder();
  void AnEmptyListIsAStopWhereInsertAddsAPanel();
  void UndoKeysReachTheDocumentFromEveryUnchangedBox_data();
  void UndoKeysReachTheDocumentFromEveryUnchangedBox();
  void TypingPendingInABoxKeepsCtrlZForTheBox();

 private:
  FormatPanel* Stock() const { return form_->InputPanels()[0]; }
  // Lets the step of the action just done be recorded.
  void FinishStep() { QCoreApplication::processEvents(); }

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> form_;
};

void KeyboardTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  form_ = std::make_unique<MainWindow>();
  QVERIFY(ShowActive(*form_));
  // The start-up document's blank rows go; the job is one stock sheet and one piece.
  while (!form_->InputPanels().empty()) {
    delete form_->InputPanels().back();
    form_->InputPanels().pop_back();
  }
  while (!form_->OutputPanels().empty()) {
    delete form_->OutputPanels().back();
    form_->OutputPanels().pop_back();
  }
  AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(100, 50, 3));
  AddPanel(*form_, MainWindow::FormatKind::Output, RangePiece());
  FinishStep();
}

void KeyboardTest::cleanup() {
  form_.reset();
  scoped_dialogs_.reset();
}

void KeyboardTest::TabVisitsEveryPanelInReadingOrder() {
  // A stock panel made after the window's controls, as Insert makes one: Qt would put it at the
  // end of the chain, after which Tab went back to the width of cut.
  AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(80, 40, 1));
  const QStringList stock_stops{"WidthEdit", "HeightEdit", "QuantityEdit", "SelectBox", "EdgeTrimBox"};
  QStringList chain{"cutWidthBox", "offcutWidthBox", "offcutHeightBox", "selectAllInputCheck"};
  for (const QString& stop : stock_stops) chain << "stock1/" + stop;
  for (const QString& stop : stock_stops) chain << "stock2/" + stop;
  chain << "selectAllOutputCheck";
  // The label is typed before the select box is ticked; the toggle button ends the row shown last.
  for (const char* stop : {"WidthEdit", "HeightEdit", "QuantityEdit", "LabelEdit", "SelectBox", "MinimumEdit",
                           "MaximumEdit", "RotateBox", "ToggleButton"}) {
    chain << QString("piece1/") + stop;
  }
  // Without a sheet the quantity pane is disabled: the chain comes round to the width of cut.
  chain << "cutWidthBox";

  form_->cutWidthBox->setFocus(Qt::TabFocusReason);
  QStringList forward{FocusName(*form_)};
  QStringList backward;
  for (int stop = 1; stop < chain.size(); ++stop) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr && focus->isVisible());
    QTest::keyClick(focus, Qt::Key_Tab);
    forward << FocusName(*form_);
  }
  QCOMPARE(forward, chain);
  for (int stop = 1; stop < chain.size(); ++stop) {
    backward.prepend(FocusName(*form_));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  }
  backward.prepend(FocusName(*form_));
  QCOMPARE(backward, chain);
}

void KeyboardTest::AnEmptyListIsAStopWhereInsertAddsAPanel() {
  delete form_->OutputPanels().back();
  form_->OutputPanels().pop_back();
  form_->LayoutFormatList(form_->OutputPanels());
  form_->selectAllOutputCheck->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form_->selectAllOutputCheck, Qt::Key_Tab);
  QCOMPARE(FocusName(*form_), QString("outputList"));
  QVERIFY(form_->outputList->EmptyHint()->isVisible());
  QTest::keyClick(form_->outputList, Qt::Key_Insert);
  QCOMPARE(form_->OutputPanels().size(), std::size_t{1});
  QCOMPARE(FocusName(*form_), QString("piece1/WidthEdit"));
  // The new row is blank: the hint stays, below it, until the row holds a size.
  QVERIFY(form_->outputList->EmptyHint()->isVisible());
  QVERIFY(form_->outputList->EmptyHint()->geometry().top() >
          form_->OutputPanels().front()->geometry().bottom());
  TypeInto(form_->OutputPanels().front()->WidthEdit(), "320");
  QVERIFY(!form_->outputList->EmptyHint()->isVisible());
  form_->OutputPanels().front()->WidthEdit()->setFocus(Qt::OtherFocusReason);
  // With a panel the list is no stop of its own: Tab goes from "Select all" into the panel.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(FocusName(*form_), QString("selectAllOutputCheck"));
}

// Where the focus rests when the key is pressed, by FocusName; the focus comes back there after
// the undo, in the panel that took the old one's place.
void KeyboardTest::UndoKeysReachTheDocumentFromEveryUnchangedBox_data() {
  QTest::addColumn<QString>("holder");
  QTest::newRow("another box of the panel") << "stock1/HeightEdit";
  QTest::newRow("the box of the edit undone") << "stock1/WidthEdit";
  QTest::newRow("an editable combo box in a panel") << "stock1/EdgeTrimBox";
  QTest::newRow("a piece's label") << "piece1/LabelEdit";
  QTest::newRow("the width of cut") << "cutWidthBox";
  QTest::newRow("a spin box") << "offcutWidthBox";
}

void KeyboardTest::UndoKeysReachTheDocumentFromEveryUnchangedBox() {
  QFETCH(QString, holder);
  const auto focus_holder = [&] {
    if (holder == "cutWidthBox") return static_cast<QWidget*>(form_->cutWidthBox);
    if (holder == "offcutWidthBox") return static_cast<QWidget*>(form_->offcutWidthBox);
    const QStringList parts = holder.split('/');
    FormatPanel* panel = parts[0] == "stock1" ? Stock() : form_->OutputPanels()[0];
    return panel->findChild<QWidget*>(parts[1], Qt::FindDirectChildrenOnly);
  };
  TypeInto(Stock()->WidthEdit(), "120");
  FinishStep();
  QCOMPARE(Stock()->WidthEdit()->text(), QString("120"));
  focus_holder()->setFocus(Qt::TabFocusReason);
  PressUndo();
  QCOMPARE(Stock()->WidthEdit()->text(), QString("100"));
  QVERIFY(form_->History().CanRedo());  // the document's step, not the box's own typing
  QCOMPARE(FocusName(*form_), holder);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(Stock()->WidthEdit()->text(), QString("120"));
  PressUndo();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(Stock()->WidthEdit()->text(), QString("120"));
  QCOMPARE(FocusName(*form_), holder);
}

void KeyboardTest::TypingPendingInABoxKeepsCtrlZForTheBox() {
  TypeInto(Stock()->WidthEdit(), "120");
  FinishStep();
  // Typed, not yet ended: Ctrl+Z takes back the typing, not the document's step.
  Stock()->HeightEdit()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Stock()->HeightEdit(), Qt::Key_End);
  QTest::keyClicks(Stock()->HeightEdit(), "7");
  QCOMPARE(Stock()->HeightEdit()->text(), QString("507"));
  PressUndo();
  QCOMPARE(Stock()->HeightEdit()->text(), QString("50"));
  QCOMPARE(Stock()->WidthEdit()->text(), QString("120"));
  // The box's redo is the box's too, once its own undo was used.
  QTest::keyClick(Stock()->HeightEdit(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(Stock()->HeightEdit()->text(), QString("507"));
  QCOMPARE(Stock()->WidthEdit()->text(), QString("120"));
  PressUndo();
  // Nothing typed is left: the next Ctrl+Z is the document's.
  PressUndo();
  QCOMPARE(Stock()->WidthEdit()->text(), QString("100"));
  QCOMPARE(Stock()->HeightEdit()->text(), QString("50"));

  // Enter ends the edit: the typed value is a step of the document, and Ctrl+Z undoes it.
  TypeInto(Stock()->HeightEdit(), "60");
  FinishStep();
  PressUndo();
  QCOMPARE(Stock()->HeightEdit()->text(), QString("50"));
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
