// The quantity pane (quantityEdit, quantitySlider, sheetInfoLabel): it shows the active sheet's count, takes a typed
// or slid count within what the input panel allows, refuses anything else with its fixed-caption
// message, and shows the maximal quantities and the off-cuts.
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <memory>

#include "ui/SheetBench.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ScriptedDialogs.h"

class SheetQuantityPaneTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void ShowsNothingWithoutASheet();
  void RefusesACountAboveTheAvailable();
  void TakesATypedOrSlidCount();
  void LabelShowsMaximalQuantitiesAndOffcuts();

 private:
  // Types text into quantityEdit and moves the focus on, as a user leaving the box does.
  void TypeCount(const QString& text);

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<SheetBench> bench_;
};

void SheetQuantityPaneTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  bench_ = std::make_unique<SheetBench>();
  bench_->window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&bench_->window));
}

void SheetQuantityPaneTest::cleanup() {
  if (bench_ != nullptr) QCOMPARE(bench_->InvariantBreach(), QString());
  bench_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

void SheetQuantityPaneTest::TypeCount(const QString& text) {
  bench_->edit->setFocus();
  bench_->edit->selectAll();
  QTest::keyClick(bench_->edit, Qt::Key_Backspace);
  QTest::keyClicks(bench_->edit, text);
  bench_->sink->setFocus();
}

void SheetQuantityPaneTest::ShowsNothingWithoutASheet() {
  QVERIFY(!bench_->edit->isEnabled());
  QVERIFY(!bench_->track_bar->isEnabled());
  QCOMPARE(bench_->track_bar->maximum(), 0);
  SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(100, 50, 5), 2);
  bench_->Select(sheet);
  QVERIFY(bench_->edit->isEnabled());
  QCOMPARE(bench_->edit->text(), QString("2"));
  QCOMPARE(bench_->track_bar->maximum(), 5);
  bench_->Select(nullptr);
  QVERIFY(!bench_->edit->isEnabled());
  QCOMPARE(bench_->edit->text(), QString());
  QCOMPARE(bench_->label->text(), QString());
  QCOMPARE(bench_->track_bar->maximum(), 0);
  QCOMPARE(sheet->Count(), 2);
}

void SheetQuantityPaneTest::RefusesACountAboveTheAvailable() {
  // 5 sheets left on the panel and 2 on this sheet: 7 are available.
  StockPanel* input = bench_->AddInput(100, 50, 7);
  SheetWidget* sheet = bench_->AddSheet(input, 2);
  bench_->Select(sheet);
  QCOMPARE(input->RemainingQuantity(), 5);
  QCOMPARE(sheet->AvailableCount(), 7);
  QCOMPARE(bench_->track_bar->maximum(), 7);

  for (const char* text : {"8", "-1", "-2147483648", "x"}) {
    dialogs_.shown.clear();
    TypeCount(text);
    QCOMPARE(dialogs_.Messages(), QStringList{"You must type non-negative number no more than 7"});
    QCOMPARE(dialogs_.shown.front().caption, QString("Error"));
    QCOMPARE(sheet->Count(), 2);
    QCOMPARE(input->RemainingQuantity(), 5);
    QTRY_VERIFY(bench_->edit->hasFocus());
  }

  // The message and its caption are in the user's language.
  Languages().SetLanguage("Russian");
  dialogs_.shown.clear();
  TypeCount("9");
  QCOMPARE(dialogs_.Messages(),
           QStringList{QString::fromStdString(Translate("You must type non-negative number no more than")) +
                       " 7"});
  QCOMPARE(dialogs_.shown.front().caption, QString::fromUtf8("Ошибка"));
}

void SheetQuantityPaneTest::TakesATypedOrSlidCount() {
  StockPanel* input = bench_->AddInput(100, 50, 7);
  PiecePanel* output = bench_->AddOutput(40, 20, 20);
  SheetWidget* sheet = bench_->AddSheet(input, 2);
  sheet->RootRest()->DropObject(output);
  bench_->Select(sheet);
  bench_->modified = false;

  TypeCount("7");
  QVERIFY(dialogs_.shown.empty());
  QCOMPARE(sheet->Count(), 7);
  // The count is part of the document.
  QVERIFY(bench_->modified);
  QCOMPARE(bench_->track_bar->value(), 7);
  QCOMPARE(input->RemainingQuantity(), 0);
  QCOMPARE(output->RemainingQuantity(), 13);

  const int offcuts_updates = bench_->offcuts_updates;
  bench_->track_bar->setValue(3);
  QCOMPARE(sheet->Count(), 3);
  QCOMPARE(bench_->edit->text(), QString("3"));
  QCOMPARE(output->RemainingQuantity(), 17);
  QVERIFY(bench_->offcuts_updates > offcuts_updates);
  QVERIFY(Plain(sheet->ThumbnailLabel()->text()).contains("Quantity: 3"));
  // Showing the sheet again, its count unchanged, is no edit.
  bench_->modified = false;
  bench_->Select(nullptr);
  bench_->Select(sheet);
  QVERIFY(!bench_->modified);
}

void SheetQuantityPaneTest::LabelShowsMaximalQuantitiesAndOffcuts() {
  // Three pieces of A (minimum 4, quantity 10, maximum 12) on a 100 x 50 sheet of a panel with
  // 100 sheets; the pieces cover 600 of 5000.
  StockPanel* input = bench_->AddInput(100, 50, 100);
  PiecePanel* a = bench_->AddOutput(20, 10, 4, 10, 12, true);
  SheetWidget* sheet = bench_->AddSheet(input, 1);
  RestWidget* root = sheet->RootRest();
  root->DropObject(a);
  root->SideRest()->DropObject(a);
  root->LowerRest()->DropObject(a);
  bench_->Select(sheet);
  QCOMPARE(bench_->label->text(), QString("Maximal quantities: 1-3-4\nOff-cuts: 88%"));

  // A collapsed panel fixes minimum = quantity = maximum: a single figure.
  a->ToggleExpanded();
  QCOMPARE(a->Model().TotalMinQuantity, 10);
  bench_->params->Refresh();
  QCOMPARE(bench_->label->text(), QString("Maximal quantity: 3\nOff-cuts: 88%"));

  Languages().SetLanguage("Russian");
  QCOMPARE(bench_->label->text(), QString::fromStdString(Translate("Maximal quantity")) + ": 3\n" +
                                      QString::fromStdString(Translate("Off-cuts")) + ": 88%");
}

QTEST_MAIN(SheetQuantityPaneTest)
#include "SheetQuantityPaneTest.moc"
