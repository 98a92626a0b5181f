// The rests of a sheet's hand-editable cut tree: how a rest splits around its piece, which drops
// it takes, how deleting a piece pulls the pieces below it up, the colours, and the cut records
// the tree is written to and read from. Every case ends with the quantities invariant.
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "ui/SheetBench.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ObjectDragData.h"
#include "ui/sheet/SheetColours.h"

namespace {

// Sends a drag of source to target as the toolkit does: enter, then drop at the middle. Answers
// whether the target accepted the drop.
bool DragAndDrop(QWidget* target, QObject* source) {
  ObjectDragData data(source);
  const QPointF middle(target->width() / 2.0, target->height() / 2.0);
  QDragEnterEvent enter(middle.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(middle, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

}  // namespace

class RestWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void SplitsAroundThePieceByTheCutOrder();
  void PlacesThePiecesAtScale();
  void TakesDropsOnlyWhileFree();
  void MovesAPieceToAFreeRest();
  void DroppingAPieceOnAPieceSwapsThem();
  void DeletingAPiecePullsUpThePiecesBelow();
  void ColoursTellFitAndOrientation();
  void WritesAndReadsCutRecords();
  void ReadingPassesOverTheRecordsOfAMissingChild();
  void LabelsFollowTheLanguage();

 private:
  // A sheet of a 100 x 50 input panel (no edge trim) with count, cut width 3.
  SheetWidget* MakeSheet(std::int32_t count = 1, std::int32_t width = 100, std::int32_t height = 50);

  std::unique_ptr<SheetBench> bench_;
};

void RestWidgetTest::init() {
  bench_ = std::make_unique<SheetBench>();
  QVERIFY(QTest::qWaitForWindowExposed(&bench_->window));
  bench_->cut_width->SetValue(3);
}

void RestWidgetTest::cleanup() {
  if (bench_ != nullptr) QCOMPARE(bench_->InvariantBreach(), QString());
  bench_.reset();
  Languages().SetLanguage("");
}

SheetWidget* RestWidgetTest::MakeSheet(std::int32_t count, std::int32_t width, std::int32_t height) {
  StockPanel* input = bench_->AddInput(width, height, 10);
  SheetWidget* sheet = bench_->AddSheet(input, count);
  bench_->Select(sheet);
  return sheet;
}

void RestWidgetTest::SplitsAroundThePieceByTheCutOrder() {
  // Rest 100 x 50, cut width 3, piece 40 x 20:
  //
  //   otherwise (cleared):             VerticalFirst (set):
  //   +------+-+-----------+           +------+-+-----------+
  //   |40x20 |3|  57 x 20  |           |40x20 |3|           |
  //   +------+-+-----------+           +------+ |  57 x 50  |
  //   |         3          |           |  3   | |           |
  //   +--------------------+           +------+ |           |
  //   |      100 x 27      |           |40x27 | |           |
  //   +--------------------+           +------+-+-----------+
  struct Case {
    const char* name;
    FormatRectangle piece;
    bool vertical_first;
    bool turn;
    FormatRectangle placed;
    FormatRectangle side;   // 0 x 0: no side rest
    FormatRectangle lower;  // 0 x 0: no lower rest
  };
  const Case cases[] = {
      {"first cut horizontal", {40, 20}, false, false, {40, 20}, {57, 20}, {100, 27}},
      {"first cut vertical", {40, 20}, true, false, {40, 20}, {57, 50}, {40, 27}},
      // Width 100 - 98 - 3 = -1 and height 50 - 50 - 3 = -3: no remainder, yet the piece fits.
      {"nothing left beside or below", {98, 50}, false, false, {98, 50}, {}, {}},
      {"turned piece", {40, 20}, false, true, {20, 40}, {77, 40}, {100, 7}},
  };
  for (const Case& test : cases) {
    QTest::qWait(0);
    SheetWidget* sheet = MakeSheet();
    PiecePanel* panel = bench_->AddOutput(test.piece.Width, test.piece.Height, 5);
    RestWidget* root = sheet->RootRest();
    root->DropObject(panel);
    if (test.vertical_first) root->ToggleCutOrientation();
    if (test.turn) root->Piece()->ToggleRotation();
    const QByteArray context = QByteArray(test.name);
    QVERIFY2(root->Piece() != nullptr, context);
    QVERIFY2(root->Piece()->Rectangle() == test.placed, context);
    QVERIFY2(root->PieceFits(), context);
    QCOMPARE(root->VerticalFirst(), test.vertical_first);
    if (test.side.IsEmpty()) {
      QVERIFY2(root->SideRest() == nullptr, context);
    } else {
      QVERIFY2(HasSize(root->SideRest(), test.side.Width, test.side.Height), context);
    }
    if (test.lower.IsEmpty()) {
      QVERIFY2(root->LowerRest() == nullptr, context);
    } else {
      QVERIFY2(HasSize(root->LowerRest(), test.lower.Width, test.lower.Height), context);
    }
    QCOMPARE(bench_->InvariantBreach(), QString());
    bench_->DeleteSheet(sheet);
  }
}

void RestWidgetTest::PlacesThePiecesAtScale() {
  // 100 x 50 in a view of 830 x 430 less 30: 8 pixels per unit.
  SheetWidget* sheet = MakeSheet();
  RestWidget* root = sheet->RootRest();
  root->DropObject(bench_->AddOutput(40, 20, 5));
  QCOMPARE(sheet->Scale(), 8.0L);
  QCOMPARE(root->geometry(), QRect(0, 0, 800, 400));
  QCOMPARE(root->Piece()->geometry(), QRect(0, 0, 320, 160));
  // The side rest starts after the piece and the cut: trunc((3 + 40) x 8) = 344.
  QCOMPARE(root->SideRest()->geometry(), QRect(344, 0, 456, 160));
  QCOMPARE(root->LowerRest()->geometry(), QRect(0, 184, 800, 216));
  // The glyph buttons keep 24 pixels from the right edge, and from the top and lower edges.
  QCOMPARE(root->Piece()->RotateButton()->pos(), QPoint(320 - 24, 2));
  QCOMPARE(root->Piece()->RotateCutButton()->pos(), QPoint(320 - 24, 160 - 24));
  // A piece too large for its rest is drawn no further than its rest reaches.
  root->SideRest()->DropObject(bench_->AddOutput(60, 30, 5));
  QCOMPARE(root->SideRest()->Piece()->size(), QSize(456, 160));
}

void RestWidgetTest::TakesDropsOnlyWhileFree() {
  SheetWidget* sheet = MakeSheet(2);
  PiecePanel* first = bench_->AddOutput(40, 20, 5);
  PiecePanel* second = bench_->AddOutput(30, 10, 5);
  RestWidget* root = sheet->RootRest();
  QVERIFY(root->CanAccept(first));
  QVERIFY(!root->CanAccept(bench_->inputs.front()));  // an input panel is no piece
  bench_->modified = false;
  // A real drop runs once the drag is over.
  QVERIFY(DragAndDrop(root, first));
  QVERIFY(root->Piece() == nullptr);
  QTRY_VERIFY(root->Piece() != nullptr);
  QCOMPARE(root->Piece()->Panel(), first);
  QVERIFY(bench_->modified);
  // The piece takes the sheet's count.
  QCOMPARE(first->RemainingQuantity(), 3);

  // An occupied rest refuses panels and pieces; nothing changes.
  QVERIFY(!root->CanAccept(second));
  QVERIFY(!DragAndDrop(root, second));
  root->DropObject(second);
  root->SideRest()->DropObject(second);
  QVERIFY(!root->CanAccept(root->SideRest()->Piece()));
  QCOMPARE(root->Piece()->Panel(), first);
  QCOMPARE(second->RemainingQuantity(), 3);

  // A piece of another sheet would be taken at another count.
  SheetWidget* other = MakeSheet(1);
  QVERIFY(!other->RootRest()->CanAccept(root->Piece()));
  QVERIFY(!root->LowerRest()->CanAccept(other->RootRest()));
}

void RestWidgetTest::MovesAPieceToAFreeRest() {
  // Root: piece A 40 x 20; its side rest holds B 30 x 10; B moves to the lower rest.
  SheetWidget* sheet = MakeSheet(2);
  PiecePanel* a = bench_->AddOutput(40, 20, 5);
  PiecePanel* b = bench_->AddOutput(30, 10, 5);
  RestWidget* root = sheet->RootRest();
  root->DropObject(a);
  root->SideRest()->DropObject(b);
  PieceWidget* piece_b = root->SideRest()->Piece();
  QVERIFY(DragAndDrop(root->LowerRest(), piece_b));
  QTRY_VERIFY(root->LowerRest()->Piece() == piece_b);
  QVERIFY(root->SideRest()->Piece() == nullptr);
  QCOMPARE(piece_b->parentWidget(), root->LowerRest());
  QVERIFY(HasSize(root->LowerRest()->SideRest(), 67, 10));
  // Moving takes nothing and gives nothing back.
  QCOMPARE(a->RemainingQuantity(), 3);
  QCOMPARE(b->RemainingQuantity(), 3);
}

void RestWidgetTest::DroppingAPieceOnAPieceSwapsThem() {
  SheetWidget* sheet = MakeSheet(1);
  PiecePanel* a = bench_->AddOutput(40, 20, 5);
  PiecePanel* b = bench_->AddOutput(30, 10, 5);
  RestWidget* root = sheet->RootRest();
  root->DropObject(a);
  root->LowerRest()->DropObject(b);
  PieceWidget* piece_a = root->Piece();
  PieceWidget* piece_b = root->LowerRest()->Piece();
  QVERIFY(!piece_a->CanAccept(piece_a));  // not onto itself
  QVERIFY(!piece_a->CanAccept(b));        // a panel is no piece
  QVERIFY(DragAndDrop(piece_a, piece_b));
  QTRY_COMPARE(root->Piece(), piece_b);
  // B 30 x 10 now splits the root: side 67 x 10, lower 100 x 37, which holds A.
  QVERIFY(HasSize(root->SideRest(), 67, 10));
  QVERIFY(HasSize(root->LowerRest(), 100, 37));
  QCOMPARE(root->LowerRest()->Piece(), piece_a);
  QVERIFY(HasSize(root->LowerRest()->LowerRest(), 100, 14));
  QCOMPARE(a->RemainingQuantity(), 4);
  QCOMPARE(b->RemainingQuantity(), 4);

  // A 10 x 10 at the root, a 90 x 48 below it (too high there). Swapped, the large piece leaves no
  // room below itself: the lower rest goes, and with it the small piece, whose panel gets it back.
  SheetWidget* other = MakeSheet(2);
  PiecePanel* small = bench_->AddOutput(10, 10, 5);
  PiecePanel* large = bench_->AddOutput(90, 48, 5);
  RestWidget* top = other->RootRest();
  top->DropObject(small);
  top->LowerRest()->DropObject(large);
  QCOMPARE(small->RemainingQuantity(), 3);
  top->Piece()->DropObject(top->LowerRest()->Piece());
  QCOMPARE(top->Piece()->Panel(), large);
  QVERIFY(top->LowerRest() == nullptr);
  QCOMPARE(small->RemainingQuantity(), 5);
  QCOMPARE(large->RemainingQuantity(), 3);
}

void RestWidgetTest::DeletingAPiecePullsUpThePiecesBelow() {
  // Rest 100 x 50, cut 3: A 40 x 20 at the root, B 50 x 20 in the side rest (57 x 20), C 30 x 10
  // in the lower rest (100 x 27).
  struct Case {
    const char* name;
    bool vertical_first;  // the root's cut order when A is deleted
    bool side_holds_b;    // B is placed at all
    char root_after;      // the piece the root holds afterwards
    FormatRectangle side_after;
    char side_piece_after;  // '-' for none
    FormatRectangle lower_after;
    char lower_piece_after;
  };
  const Case cases[] = {
      // The first child is the side rest: B moves up, the side rest is re-split around nothing.
      {"side rest first", false, true, 'B', {47, 20}, '-', {100, 27}, 'C'},
      // The first child is the lower rest (here 40 x 27 before): C moves up.
      {"lower rest first", true, true, 'C', {67, 50}, 'B', {30, 37}, '-'},
      // The first child has no piece: the root takes over the second child's piece and children.
      {"first child bare", false, false, 'C', {67, 10}, '-', {100, 37}, '-'},
  };
  for (const Case& test : cases) {
    const QByteArray context(test.name);
    SheetWidget* sheet = MakeSheet(2);
    PiecePanel* a = bench_->AddOutput(40, 20, 5);
    PiecePanel* b = bench_->AddOutput(50, 20, 5);
    PiecePanel* c = bench_->AddOutput(30, 10, 5);
    const std::map<char, PiecePanel*> panels{{'A', a}, {'B', b}, {'C', c}};
    const auto panel_of = [&panels](const RestWidget* rest) -> PiecePanel* {
      return rest != nullptr && rest->Piece() != nullptr ? rest->Piece()->Panel() : nullptr;
    };
    RestWidget* root = sheet->RootRest();
    root->DropObject(a);
    if (test.side_holds_b) root->SideRest()->DropObject(b);
    root->LowerRest()->DropObject(c);
    if (test.vertical_first) root->ToggleCutOrientation();
    root->RemovePiece();
    QVERIFY2(panel_of(root) == panels.at(test.root_after), context);
    QVERIFY2(HasSize(root->SideRest(), test.side_after.Width, test.side_after.Height), context);
    QVERIFY2(panel_of(root->SideRest()) ==
                 (test.side_piece_after == '-' ? nullptr : panels.at(test.side_piece_after)),
             context);
    QVERIFY2(HasSize(root->LowerRest(), test.lower_after.Width, test.lower_after.Height), context);
    QVERIFY2(panel_of(root->LowerRest()) ==
                 (test.lower_piece_after == '-' ? nullptr : panels.at(test.lower_piece_after)),
             context);
    // A's pieces are back; the others are still taken.
    QCOMPARE(a->RemainingQuantity(), 5);
    QCOMPARE(c->RemainingQuantity(), 3);
    QCOMPARE(bench_->InvariantBreach(), QString());
    bench_->DeleteSheet(sheet);
  }

  // A piece whose remainders hold nothing leaves a bare rest.
  SheetWidget* sheet = MakeSheet(1);
  RestWidget* root = sheet->RootRest();
  root->DropObject(bench_->AddOutput(40, 20, 5));
  bench_->modified = false;
  sheet->SetClickedPiece(root->Piece());
  sheet->PieceMenu()->findChild<QAction*>("DeletePieceItem")->trigger();
  QVERIFY(root->Piece() == nullptr);
  QVERIFY(root->SideRest() == nullptr && root->LowerRest() == nullptr);
  QVERIFY(bench_->modified);
  QCOMPARE(bench_->outputs.back()->RemainingQuantity(), 5);
}

void RestWidgetTest::ColoursTellFitAndOrientation() {
  struct Case {
    const char* name;
    FormatRectangle sheet;
    FormatRectangle piece;
    bool rotatable;
    bool turn;
    QColor piece_colour;
    int status;
    QColor thumbnail;
  };
  const Case cases[] = {
      {"fits as allowed", {100, 50}, {40, 20}, false, false, kLightGreen, 0, kLightGreen},
      {"turned against its format", {100, 50}, {40, 20}, false, true, kYellow, 1, kYellow},
      {"turned as allowed", {100, 50}, {40, 20}, true, true, kLightGreen, 0, kLightGreen},
      {"too large", {100, 30}, {40, 40}, true, false, kPink, 2, kPink},
      // Turned against its format and, turned, too high: pink wins.
      {"turned and too large", {100, 30}, {40, 20}, false, true, kPink, 2, kPink},
  };
  for (const Case& test : cases) {
    const QByteArray context(test.name);
    SheetWidget* sheet = MakeSheet(1, test.sheet.Width, test.sheet.Height);
    bench_->Select(nullptr);  // the thumbnail shows its plain colour
    RestWidget* root = sheet->RootRest();
    root->DropObject(bench_->AddOutput(test.piece.Width, test.piece.Height, 1, 1, 1, test.rotatable));
    if (test.turn) root->Piece()->ToggleRotation();
    QVERIFY2(root->Piece()->Colour() == test.piece_colour, context);
    QVERIFY2(root->LayoutStatus() == test.status, context);
    QVERIFY2(sheet->ThumbnailColour() == test.thumbnail, context);
    QVERIFY2(root->Colour() == kDarkGreen, context);
    bench_->DeleteSheet(sheet);
  }
}

void RestWidgetTest::WritesAndReadsCutRecords() {
  // A bare sheet: one empty record.
  SheetWidget* sheet = MakeSheet(2);
  OneCutDescriptions records;
  sheet->RootRest()->WriteCutRecords(records);
  QCOMPARE(records.size(), std::size_t{1});
  QVERIFY(records[0] == OneCutDescription());

  // One piece and no remainders: the piece, then an empty record for each missing child.
  PiecePanel* whole = bench_->AddOutput(98, 50, 5);
  sheet->RootRest()->DropObject(whole);
  records.clear();
  sheet->RootRest()->WriteCutRecords(records);
  QCOMPARE(records.size(), std::size_t{3});
  QVERIFY(records[0] == OneCutDescription(SourceReference(&whole->Model()), false, false));
  QVERIFY(records[1] == OneCutDescription());
  QVERIFY(records[2] == OneCutDescription());
  sheet->RootRest()->RemovePiece();

  // A tree with a turned piece and both cut orders: written, read into a new sheet, written again.
  PiecePanel* a = bench_->AddOutput(40, 20, 9);
  PiecePanel* b = bench_->AddOutput(10, 30, 9);
  PiecePanel* c = bench_->AddOutput(20, 8, 9);
  RestWidget* root = sheet->RootRest();
  root->DropObject(a);
  root->ToggleCutOrientation();
  root->SideRest()->DropObject(b);
  root->SideRest()->Piece()->ToggleRotation();  // 30 x 10 in the 57 x 50 side rest
  root->SideRest()->LowerRest()->DropObject(c);
  root->LowerRest()->DropObject(c);
  const ShortPaperDescription stored = sheet->StoreSheet();
  QCOMPARE(stored.Count, 2);
  QCOMPARE(stored.Format, SourceReference(&bench_->inputs.front()->Model()));

  SheetWidget* copy = bench_->NewSheet();
  copy->LoadSheet(stored);
  QCOMPARE(copy->Count(), 2);
  QCOMPARE(copy->InputPanel(), sheet->InputPanel());
  const ShortPaperDescription again = copy->StoreSheet();
  QCOMPARE(again.Cuts().size(), stored.Cuts().size());
  QVERIFY(again.Cuts() == stored.Cuts());
  QVERIFY(copy->RootRest()->SideRest()->Piece()->Rotated());
  QVERIFY(copy->RootRest()->VerticalFirst());
  // Both sheets hold their pieces twice over.
  QCOMPARE(c->RemainingQuantity(), 9 - 2 * 2 * 2);
}

void RestWidgetTest::ReadingPassesOverTheRecordsOfAMissingChild() {
  // A 98 x 20 piece leaves no side rest. The records still hold a side subtree (as a file made
  // with other sizes may): it is passed over whole, and the lower rest reads its own record.
  SheetWidget* sheet = MakeSheet(0);
  PiecePanel* a = bench_->AddOutput(98, 20, 5);
  PiecePanel* b = bench_->AddOutput(10, 10, 5);
  PiecePanel* c = bench_->AddOutput(30, 10, 5);
  const auto ref = [](PiecePanel* panel) { return SourceReference(&panel->Model()); };
  ShortPaperDescription description;
  description.Format = SourceReference(&bench_->inputs.front()->Model());
  description.Count = 1;
  description.Cuts() = {
      {ref(a), false, false}, {ref(b), false, false}, {}, {}, {ref(c), false, false}, {}, {}};
  sheet->LoadSheet(description);
  RestWidget* root = sheet->RootRest();
  QCOMPARE(root->Piece()->Panel(), a);
  QVERIFY(root->SideRest() == nullptr);
  QVERIFY(root->LowerRest() != nullptr && root->LowerRest()->Piece() != nullptr);
  QCOMPARE(root->LowerRest()->Piece()->Panel(), c);
  QCOMPARE(b->RemainingQuantity(), 5);
  QCOMPARE(c->RemainingQuantity(), 4);

  // A reference that names no output panel places nothing; records past the end count as empty.
  SheetWidget* other = MakeSheet(0);
  description.Cuts() = {{ref(a) + 1, false, false}};
  other->LoadSheet(description);
  QVERIFY(other->RootRest() != nullptr && other->RootRest()->Piece() == nullptr);
}

void RestWidgetTest::LabelsFollowTheLanguage() {
  SheetWidget* sheet = MakeSheet(1);
  RestWidget* root = sheet->RootRest();
  QCOMPARE(Plain(root->Label()->text()), QString("Scrap\n100 X 50"));
  root->DropObject(bench_->AddOutput(40, 20, 5));
  QCOMPARE(Plain(root->Piece()->Label()->text()), QString("Output format\n40 X 20"));
  Languages().SetLanguage("Russian");
  QCOMPARE(Plain(root->SideRest()->Label()->text()), QString::fromUtf8("Обрезок\n57 X 20"));
  QCOMPARE(Plain(root->Piece()->Label()->text()),
           QString::fromStdString(Translate("Output format")) + "\n40 X 20");
}

QTEST_MAIN(RestWidgetTest)
#include "RestWidgetTest.moc"
