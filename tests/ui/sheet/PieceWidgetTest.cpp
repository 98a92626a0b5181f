// The pieces of a sheet's cut tree: turning them and switching the cut order with their glyph
// buttons and the piece menu, and how they follow their output panel (a committed value re-splits,
// a changed rotate box recolours, the panel's destruction removes them and gives everything back).
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "ui/SheetBench.h"
#include "ui/sheet/SheetColours.h"

class PieceWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void GlyphButtonsTurnThePieceAndSwitchTheCuts();
  void PieceMenuActsOnTheClickedPiece();
  void CommittedPanelValueResplitsTheRest();
  void RotateBoxRecoloursWithoutResplitting();
  void DestroyedPanelTakesItsPiecesOffEverySheet();
  void SmallPiecesShortenTheirTextByWholeWords();

 private:
  // Types text into one of panel's edits and commits it, as a user does.
  static void Commit(FormatPanel* panel, QLineEdit* edit, const QString& text);

  std::unique_ptr<SheetBench> bench_;
};

void PieceWidgetTest::init() {
  bench_ = std::make_unique<SheetBench>();
  QVERIFY(QTest::qWaitForWindowExposed(&bench_->window));
  bench_->cut_width->SetValue(3);
}

void PieceWidgetTest::cleanup() {
  if (bench_ != nullptr) QCOMPARE(bench_->InvariantBreach(), QString());
  bench_.reset();
}

void PieceWidgetTest::Commit(FormatPanel* panel, QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  panel->CommitEdit(edit);
}

void PieceWidgetTest::GlyphButtonsTurnThePieceAndSwitchTheCuts() {
  SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(100, 50, 5), 2);
  bench_->Select(sheet);
  PiecePanel* panel = bench_->AddOutput(40, 20, 6, false);
  RestWidget* root = sheet->RootRest();
  root->DropObject(panel);
  PieceWidget* piece = root->Piece();
  QCOMPARE(piece->Colour(), kLightGreen);

  bench_->modified = false;
  QTest::mouseClick(piece->RotateButton(), Qt::LeftButton);
  QVERIFY(piece->Rotated());
  QVERIFY(piece->Rectangle() == FormatRectangle(20, 40));
  QVERIFY(HasSize(root->SideRest(), 77, 40));
  // The format may not be turned: the piece and the thumbnail turn yellow (drawn brighter, as the
  // sheet is active).
  QCOMPARE(piece->Colour(), kYellow);
  QCOMPARE(sheet->ThumbnailColour(), kYellow);
  QVERIFY(bench_->modified);

  QTest::mouseClick(piece->RotateCutButton(), Qt::LeftButton);
  QVERIFY(root->VerticalFirst());
  QVERIFY(HasSize(root->SideRest(), 77, 50));
  QVERIFY(HasSize(root->LowerRest(), 20, 7));

  QTest::mouseClick(piece->RotateButton(), Qt::LeftButton);
  QVERIFY(!piece->Rotated());
  QCOMPARE(piece->Colour(), kLightGreen);
  QCOMPARE(sheet->ThumbnailColour(), kLightGreen);
  // Turning moves no quantities.
  QCOMPARE(panel->RemainingQuantity(), 4);
}

void PieceWidgetTest::PieceMenuActsOnTheClickedPiece() {
  SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(100, 50, 5), 1);
  bench_->Select(sheet);
  RestWidget* root = sheet->RootRest();
  root->DropObject(bench_->AddOutput(40, 20, 6));
  root->SideRest()->DropObject(bench_->AddOutput(10, 10, 6));
  PieceWidget* side_piece = root->SideRest()->Piece();

  // A right-click on a piece records it and opens the piece menu; on a rest it only records it.
  root->LowerRest()->RequestContextMenu(QPoint(10, 10));
  QCOMPARE(sheet->ClickedPiece(), root->LowerRest());
  QVERIFY(!sheet->PieceMenu()->isVisible());
  side_piece->RequestContextMenu(QPoint(10, 10));
  QCOMPARE(sheet->ClickedPiece(), side_piece);
  QTRY_VERIFY(sheet->PieceMenu()->isVisible());
  sheet->PieceMenu()->hide();
  QCOMPARE(sheet->PieceMenu()->actions().size(), 4);
  QVERIFY(sheet->PieceMenu()->actions()[2]->isSeparator());
  QCOMPARE(sheet->PieceMenu()->actions()[0]->text(), QString("&Rotate format"));

  sheet->PieceMenu()->actions()[0]->trigger();
  QVERIFY(side_piece->Rotated());
  sheet->PieceMenu()->actions()[1]->trigger();
  QVERIFY(root->SideRest()->VerticalFirst());
  QVERIFY(!root->VerticalFirst());
  sheet->PieceMenu()->actions()[3]->trigger();
  QVERIFY(root->SideRest()->Piece() == nullptr);
  QCOMPARE(bench_->outputs.back()->RemainingQuantity(), 6);
}

void PieceWidgetTest::CommittedPanelValueResplitsTheRest() {
  SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(100, 50, 5), 1);
  PiecePanel* panel = bench_->AddOutput(40, 20, 6);
  RestWidget* root = sheet->RootRest();
  root->DropObject(panel);
  Commit(panel, panel->WidthEdit(), "60");
  QVERIFY(root->Piece()->Rectangle() == FormatRectangle(60, 20));
  QVERIFY(HasSize(root->SideRest(), 37, 20));
  QCOMPARE(Plain(root->Piece()->Label()->text()), QString("Output format\n60 X 20"));
  // Too wide for the sheet: placed all the same, pink, without a side rest.
  Commit(panel, panel->WidthEdit(), "101");
  QCOMPARE(root->Piece()->Colour(), kPink);
  QVERIFY(root->SideRest() == nullptr);
  QCOMPARE(sheet->ThumbnailColour(), kPink);
}

void PieceWidgetTest::RotateBoxRecoloursWithoutResplitting() {
  SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(100, 50, 5), 1);
  PiecePanel* panel = bench_->AddOutput(40, 20, 2, 4, 6, true);  // opens with its rotate box shown
  RestWidget* root = sheet->RootRest();
  root->DropObject(panel);
  root->Piece()->ToggleRotation();
  QCOMPARE(root->Piece()->Colour(), kLightGreen);
  RestWidget* side = root->SideRest();
  panel->RotateBox()->click();  // may no longer be turned
  QCOMPARE(root->Piece()->Colour(), kYellow);
  QCOMPARE(sheet->ThumbnailColour(), kYellow);
  QCOMPARE(root->SideRest(), side);
  panel->RotateBox()->click();
  QCOMPARE(root->Piece()->Colour(), kLightGreen);
  QCOMPARE(sheet->ThumbnailColour(), kLightGreen);
}

void PieceWidgetTest::DestroyedPanelTakesItsPiecesOffEverySheet() {
  // Two sheets, three pieces of panel A (two on the first sheet), one piece of B under an A.
  StockPanel* input = bench_->AddInput(100, 50, 10);
  SheetWidget* first = bench_->AddSheet(input, 2);
  SheetWidget* second = bench_->AddSheet(input, 3);
  PiecePanel* a = bench_->AddOutput(40, 20, 20);
  PiecePanel* b = bench_->AddOutput(30, 10, 20);
  first->RootRest()->DropObject(a);
  first->RootRest()->SideRest()->DropObject(a);
  first->RootRest()->LowerRest()->DropObject(b);
  second->RootRest()->DropObject(a);
  QCOMPARE(a->RemainingQuantity(), 20 - 2 * 2 - 3);

  std::vector<QPointer<PieceWidget>> pieces_of_a{
      first->RootRest()->Piece(), first->RootRest()->SideRest()->Piece(), second->RootRest()->Piece()};
  int destroyed = 0;
  for (PieceWidget* piece : pieces_of_a) {
    QObject::connect(piece, &QObject::destroyed, [&destroyed] { ++destroyed; });
  }
  bench_->DeletePanel(a);
  QCOMPARE(destroyed, 3);
  // B is pulled up into the first sheet's root; the second sheet is bare.
  QCOMPARE(first->RootRest()->Piece()->Panel(), b);
  QVERIFY(second->RootRest()->Piece() == nullptr);
  QCOMPARE(b->RemainingQuantity(), 20 - 2);
  QCOMPARE(input->RemainingQuantity(), 5);
}

void PieceWidgetTest::SmallPiecesShortenTheirTextByWholeWords() {
  // The same labelled piece on ever larger sheets, so that it is drawn ever smaller.
  struct Case {
    std::int32_t sheet_width;
    std::int32_t sheet_height;
    const char* expected;  // null: any whole-word form will do
  };
  const Case cases[] = {{400, 700, "Left side panel\n320 X 564"},
                        {1400, 1000, nullptr},
                        {2800, 2070, nullptr},
                        {5600, 4140, nullptr},
                        {40000, 40000, ""}};
  // Never "320 X 56": the size is whole or gone, the label loses whole words.
  const QStringList allowed{"Left side panel\n320 X 564", "Left side…\n320 X 564", "Left…\n320 X 564",
                            "320 X 564", ""};
  for (const Case& test : cases) {
    SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(test.sheet_width, test.sheet_height, 1), 1);
    bench_->Select(sheet);
    PiecePanel* panel = bench_->AddOutput(320, 564, 1);
    Commit(panel, panel->LabelEdit(), "Left side panel");
    sheet->RootRest()->DropObject(panel);
    const PieceWidget* piece = sheet->RootRest()->Piece();
    const QString text = Plain(piece->Label()->text());
    const QString trace = QString("%1 X %2: %3").arg(test.sheet_width).arg(test.sheet_height).arg(text);
    QVERIFY2(allowed.contains(text), qPrintable(trace));
    if (test.expected != nullptr) QCOMPARE(text, QString(test.expected));
    if (!text.isEmpty()) QVERIFY2(piece->Label()->geometry().right() < piece->width(), qPrintable(trace));
    // What the piece leaves out shows on hovering.
    QCOMPARE(piece->toolTip(), text == allowed.front() ? QString() : allowed.front());
  }
}

QTEST_MAIN(PieceWidgetTest)
#include "PieceWidgetTest.moc"
