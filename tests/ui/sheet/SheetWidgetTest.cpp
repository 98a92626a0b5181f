// One sheet of the main scheme: its counts and the quantities they take, the maximal quantities,
// how it follows its input panel and the width of cut, how it dies with its input panel, how it
// is shown (sheet view, thumbnail) and stored. A seeded run of random edits checks that the
// quantities invariant holds after every step.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>
#include <random>

#include "ui/SheetBench.h"
#include "engine/SchemeFigures.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/sheet/SheetColours.h"

class SheetWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void FitToViewCentresTheSheetAtScale();
  void CountIsLimitedByTheInputPanel();
  void MaximalQuantitiesCountTheSheetAsNotThere();
  void QuantityChangeAloneDoesNotRebuild();
  void SizeEdgeTrimAndCutWidthResplitEverySheet();
  void DestroyedInputPanelDeletesItsSheetsThroughTheMenu();
  void ThumbnailShowsTheSheet();
  void ActivationMovesTheDrawingPanel();
  void LoadSheetTakesWhatTheInputPanelHas();
  void RandomEditsKeepTheQuantities();
  void TreesDeeperThanWidgetsAreHeldPieceForPiece();

 private:
  static void Commit(FormatPanel* panel, QLineEdit* edit, const QString& text);

  std::unique_ptr<SheetBench> bench_;
};

void SheetWidgetTest::init() {
  bench_ = std::make_unique<SheetBench>();
  QVERIFY(QTest::qWaitForWindowExposed(&bench_->window));
}

void SheetWidgetTest::cleanup() {
  if (bench_ != nullptr) QCOMPARE(bench_->InvariantBreach(), QString());
  bench_.reset();
  Languages().SetLanguage("");
}

void SheetWidgetTest::Commit(FormatPanel* panel, QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  panel->CommitEdit(edit);
}

void SheetWidgetTest::FitToViewCentresTheSheetAtScale() {
  // 2000 x 1000 with edge trim 10 in a client area of 830 x 430: 800 / 2000 = 400 / 1000 = 0.4.
  SheetWidget* sheet = bench_->AddSheet(bench_->AddInput(2000, 1000, 3, 10), 1);
  QCOMPARE(bench_->view->viewport()->size(), QSize(830, 430));
  bench_->Select(sheet);
  QCOMPARE(sheet->DrawingPanel()->parentWidget(), bench_->view->viewport());
  QCOMPARE(sheet->DrawingPanel()->geometry(), QRect(15, 15, 800, 400));
  // The root rest is the usable area, 1990 x 990: trunc(1990 x 0.4) by trunc(990 x 0.4).
  QCOMPARE(sheet->RootRest()->geometry(), QRect(0, 0, 796, 396));
  QVERIFY(HasSize(sheet->RootRest(), 1990, 990));

  // A narrow view: the width decides the scale.
  bench_->view->resize(430, 830);
  sheet->FitToView();
  QCOMPARE(sheet->DrawingPanel()->geometry(), QRect(15, 315, 400, 200));
}

void SheetWidgetTest::CountIsLimitedByTheInputPanel() {
  StockPanel* input = bench_->AddInput(100, 50, 5);
  PiecePanel* output = bench_->AddOutput(40, 20, 10);
  SheetWidget* sheet = bench_->AddSheet(input, 2);
  sheet->RootRest()->DropObject(output);
  sheet->RootRest()->SideRest()->DropObject(output);
  QCOMPARE(input->RemainingQuantity(), 3);
  QCOMPARE(output->RemainingQuantity(), 10 - 2 * 2);
  QCOMPARE(sheet->AvailableCount(), 5);

  struct Step {
    const char* name;
    std::int32_t set;
    std::int32_t count;
  };
  const Step steps[] = {
      {"more than the panel has", 9, 5},
      {"fewer", 1, 1},
      {"a negative count is none", -4, 0},
      {"back to two", 2, 2},
  };
  for (const Step& step : steps) {
    sheet->SetCount(step.set);
    QVERIFY2(sheet->Count() == step.count, step.name);
    QVERIFY2(bench_->InvariantBreach().isEmpty(), qPrintable(bench_->InvariantBreach()));
  }
  // Output quantities are never refused: they may fall below zero.
  sheet->RootRest()->LowerRest()->DropObject(output);
  sheet->SetCount(5);
  QCOMPARE(output->RemainingQuantity(), 10 - 3 * 5);

  // A panel showing a negative quantity has no sheets to give: the count cannot grow.
  sheet->SetCount(1);
  Commit(input, input->QuantityEdit(), "-2");
  QCOMPARE(input->RemainingQuantity(), -2);
  sheet->SetCount(4);
  QCOMPARE(sheet->Count(), 1);
  // Its one sheet comes back exactly, pieces too, and so does everything when the sheet goes.
  sheet->SetCount(0);
  QCOMPARE(sheet->Count(), 0);
  QCOMPARE(input->RemainingQuantity(), -1);
  QVERIFY2(bench_->InvariantBreach().isEmpty(), qPrintable(bench_->InvariantBreach()));
  sheet->SetCount(1);
  QCOMPARE(sheet->Count(), 0);
  Commit(input, input->QuantityEdit(), "1");
  sheet->SetCount(1);
  Commit(input, input->QuantityEdit(), "-2");
  const std::int32_t output_left = output->RemainingQuantity();
  bench_->DeleteSheet(sheet);
  QCOMPARE(input->RemainingQuantity(), -1);
  QCOMPARE(output->RemainingQuantity(), output_left + 3);
}

void SheetWidgetTest::MaximalQuantitiesCountTheSheetAsNotThere() {
  // Three pieces of A (minimum 4, quantity 10, maximum 12) on a sheet of an input with 100 sheets.
  StockPanel* input = bench_->AddInput(100, 50, 100);
  PiecePanel* a = bench_->AddOutput(20, 10, 4, 10, 12, true);
  SheetWidget* sheet = bench_->AddSheet(input, 1);
  RestWidget* root = sheet->RootRest();
  root->DropObject(a);
  root->SideRest()->DropObject(a);
  root->LowerRest()->DropObject(a);
  for (std::int32_t count : {1, 0, 3}) {
    sheet->SetCount(count);
    const SheetWidget::Maximals maximals = sheet->MaximalQuantities();
    QCOMPARE(maximals.ByMin, 1);
    QCOMPARE(maximals.ByNorm, 3);
    QCOMPARE(maximals.ByMax, 4);
    // Pieces 3 x 200 on a sheet of 5000.
    QCOMPARE(maximals.UsedRatio, 600.0L / 5000.0L);
    QCOMPARE(maximals.SheetArea, 5000.0L * count);
    QCOMPARE(maximals.UsedArea, 600.0L * count);
  }
  // Computing them takes nothing.
  QCOMPARE(a->RemainingQuantity(), 10 - 9);
  QCOMPARE(input->RemainingQuantity(), 97);

  // The input panel can be the tighter limit; quantities used up elsewhere give 0, never less.
  Commit(input, input->QuantityEdit(), "-1");  // 3 on this sheet, -1 left: 2 sheets in all
  QCOMPARE(sheet->MaximalQuantities().ByMax, 2);
  a->ConsumeQuantity(30);
  const SheetWidget::Maximals used_up = sheet->MaximalQuantities();
  QCOMPARE(used_up.ByMin, 0);
  QCOMPARE(used_up.ByNorm, 0);
  QCOMPARE(used_up.ByMax, 0);
  a->ConsumeQuantity(-30);
  Commit(input, input->QuantityEdit(), "97");
}

void SheetWidgetTest::QuantityChangeAloneDoesNotRebuild() {
  StockPanel* input = bench_->AddInput(100, 50, 5);
  SheetWidget* sheet = bench_->AddSheet(input, 1);
  sheet->RootRest()->DropObject(bench_->AddOutput(40, 20, 5));
  RestWidget* side = sheet->RootRest()->SideRest();
  const int offcuts_updates = bench_->offcuts_updates;
  bench_->modified_calls = 0;
  bench_->layout_requests = 0;
  Commit(input, input->QuantityEdit(), "7");
  // No rest was re-sized (a re-size marks the document modified), no re-stacking was asked for,
  // but the texts were renewed.
  QCOMPARE(bench_->modified_calls, 0);
  QCOMPARE(bench_->layout_requests, 0);
  QCOMPARE(sheet->RootRest()->SideRest(), side);
  QVERIFY(bench_->offcuts_updates > offcuts_updates);
  QCOMPARE(sheet->AvailableCount(), 7 + 1);
}

void SheetWidgetTest::SizeEdgeTrimAndCutWidthResplitEverySheet() {
  StockPanel* input = bench_->AddInput(100, 50, 5);
  PiecePanel* output = bench_->AddOutput(40, 20, 9);
  SheetWidget* first = bench_->AddSheet(input, 1);
  SheetWidget* second = bench_->AddSheet(input, 2);
  for (SheetWidget* sheet : {first, second}) sheet->RootRest()->DropObject(output);
  QVERIFY(HasSize(first->RootRest()->SideRest(), 60, 20));

  bench_->layout_requests = 0;
  Commit(input, input->WidthEdit(), "120");
  for (SheetWidget* sheet : {first, second}) {
    QVERIFY(HasSize(sheet->RootRest(), 120, 50));
    QVERIFY(HasSize(sheet->RootRest()->SideRest(), 80, 20));
    QCOMPARE(sheet->InputFormatCopy().Rect.Width, 120);
  }
  QCOMPARE(bench_->layout_requests, 2);

  input->EdgeTrimBox()->setFocus();
  input->EdgeTrimBox()->lineEdit()->selectAll();
  QTest::keyClicks(input->EdgeTrimBox()->lineEdit(), "5");
  input->CommitEdit(input->EdgeTrimBox());
  QVERIFY(HasSize(first->RootRest(), 115, 45));
  QVERIFY(HasSize(first->RootRest()->LowerRest(), 115, 25));

  bench_->cut_width->SetValue(4);
  for (SheetWidget* sheet : {first, second}) {
    QCOMPARE(sheet->CutWidth(), 4);
    QVERIFY(HasSize(sheet->RootRest()->SideRest(), 71, 20));
    QVERIFY(HasSize(sheet->RootRest()->LowerRest(), 115, 21));
  }
  QCOMPARE(output->RemainingQuantity(), 9 - 1 - 2);
}

void SheetWidgetTest::DestroyedInputPanelDeletesItsSheetsThroughTheMenu() {
  // Two sheets of one input panel with three pieces on them, and a sheet of another panel.
  StockPanel* input = bench_->AddInput(100, 50, 10);
  StockPanel* other_input = bench_->AddInput(100, 50, 10);
  PiecePanel* a = bench_->AddOutput(40, 20, 20);
  PiecePanel* b = bench_->AddOutput(30, 10, 20);
  SheetWidget* first = bench_->AddSheet(input, 2);
  SheetWidget* second = bench_->AddSheet(input, 3);
  SheetWidget* kept = bench_->AddSheet(other_input, 1);
  first->RootRest()->DropObject(a);
  first->RootRest()->LowerRest()->DropObject(b);
  second->RootRest()->DropObject(b);
  kept->RootRest()->DropObject(a);
  bench_->Select(first);

  bench_->DeletePanel(input);
  // Each sheet heard the code once and went through "Delete" once.
  QCOMPARE(bench_->delete_requests.size(), std::size_t{2});
  QCOMPARE(bench_->delete_requests[first], 1);
  QCOMPARE(bench_->delete_requests[second], 1);
  QCOMPARE(bench_->sheets.size(), std::size_t{1});
  QCOMPARE(bench_->sheets.front().get(), kept);
  // Everything the two sheets took is back; the other sheet keeps its own.
  QCOMPARE(a->RemainingQuantity(), 19);
  QCOMPARE(b->RemainingQuantity(), 20);
  QCOMPARE(other_input->RemainingQuantity(), 9);
  // The deleted sheet was shown: the quantity pane shows nothing now.
  QVERIFY(bench_->params->Sheet() == nullptr);
  QVERIFY(!bench_->edit->isEnabled());
}

void SheetWidgetTest::ThumbnailShowsTheSheet() {
  // The strip is 182 pixels wide: the thumbnail 132 wide; inside its padding of 4 the miniature is
  // 124 wide and 124 x 1000 / 2000 = 62 high, below the texts.
  StockPanel* input = bench_->AddInput(2000, 1000, 5);
  SheetWidget* sheet = bench_->AddSheet(input, 2);
  sheet->RootRest()->DropObject(bench_->AddOutput(1000, 1000, 5));
  QCOMPARE(Plain(sheet->ThumbnailLabel()->text()),
           QString("Input format: 2000 X 1000\nQuantity: 2\nOff-cuts: 50%"));
  // Not numbered until the main window numbers it.
  QVERIFY(sheet->ThumbnailNumberLabel()->isHidden());
  const int height = sheet->LayoutThumbnail(15);
  QCOMPARE(sheet->Thumbnail()->geometry().topLeft(), QPoint(15, 15));
  QCOMPARE(sheet->Thumbnail()->width(), 132);
  QCOMPARE(sheet->MiniatureArea().size(), QSize(124, 62));
  // The text breaks to the thumbnail's width; the miniature lies below it, not under it.
  QCOMPARE(sheet->ThumbnailLabel()->geometry().topLeft(), QPoint(4, 4));
  QVERIFY(sheet->ThumbnailLabel()->width() <= 132 - 8);
  QCOMPARE(sheet->MiniatureArea().top(), sheet->ThumbnailLabel()->geometry().bottom() + 1 + 4);
  QCOMPARE(height, sheet->MiniatureArea().bottom() + 1 + 4);

  // Numbered, "Sheet 3" stands first; the other texts and the miniature move down.
  sheet->SetNumber(3);
  QCOMPARE(sheet->Number(), 3);
  QCOMPARE(sheet->ThumbnailNumberLabel()->text(), QString("Sheet 3"));
  QVERIFY(!sheet->ThumbnailNumberLabel()->isHidden());
  const int numbered_height = sheet->LayoutThumbnail(0);
  QCOMPARE(sheet->ThumbnailNumberLabel()->geometry().topLeft(), QPoint(4, 4));
  QCOMPARE(sheet->ThumbnailLabel()->y(), sheet->ThumbnailNumberLabel()->geometry().bottom() + 1);
  QCOMPARE(sheet->MiniatureArea().top(), sheet->ThumbnailLabel()->geometry().bottom() + 1 + 4);
  QCOMPARE(numbered_height, height + sheet->ThumbnailNumberLabel()->height());
  // Without a top the thumbnail stays where it is.
  QCOMPARE(sheet->Thumbnail()->y(), 15);

  // A line more of text (pieces that do not fit) makes the laid-out thumbnail ask for a new
  // stacking; the same number of lines does not.
  bench_->layout_requests = 0;
  sheet->SetCount(1);
  QCOMPARE(bench_->layout_requests, 0);
  sheet->RootRest()->SideRest()->DropObject(bench_->AddOutput(1500, 100, 5));
  QVERIFY(sheet->ThumbnailLabel()->text().contains("Pieces do not fit"));
  // Its off-cuts would count the piece that cannot be cut: no figure.
  QVERIFY(sheet->ThumbnailLabel()->text().contains(QString("Off-cuts: ") + QString::fromUtf8(kNoFigureText)));
  QVERIFY(bench_->layout_requests > 0);
  QVERIFY(sheet->LayoutThumbnail(0) > numbered_height);
  QVERIFY(sheet->MiniatureArea().top() > sheet->ThumbnailLabel()->geometry().bottom());

  sheet->Thumbnail()->show();  // the strip's layout shows it
  // A click selects through the click handler; a right-click also makes the sheet the popup owner
  // and opens the sheet menu.
  QTest::mouseClick(sheet->Thumbnail(), Qt::LeftButton);
  QCOMPARE(bench_->clicks, 1);
  QCOMPARE(bench_->selected, sheet);
  sheet->ThumbnailContextMenu(QPoint(20, 20));
  QCOMPARE(bench_->clicks, 2);
  QCOMPARE(bench_->popup_owner.data(), sheet);
  QTRY_VERIFY(bench_->sheet_menu->isVisible());
  bench_->sheet_menu->hide();

  // The texts follow the language.
  Languages().SetLanguage("Russian");
  QVERIFY(sheet->ThumbnailLabel()->text().startsWith(QString::fromStdString(Translate("Input format"))));
  QCOMPARE(sheet->ThumbnailNumberLabel()->text(), QString::fromStdString(Translate("Sheet")) + " 3");
  QVERIFY(sheet->ThumbnailNumberLabel()->text() != QString("Sheet 3"));
  QCOMPARE(sheet->PieceMenu()->actions()[3]->text(), QString::fromStdString(Translate("Delete")));
  QVERIFY(sheet->PieceMenu()->actions()[3]->text() != QString("Delete"));
}

void SheetWidgetTest::ActivationMovesTheDrawingPanel() {
  SheetWidget* first = bench_->AddSheet(bench_->AddInput(100, 50, 5), 1);
  SheetWidget* second = bench_->AddSheet(bench_->AddInput(100, 50, 5), 1);
  QVERIFY(first->DrawingPanel()->parentWidget() == nullptr);
  bench_->Select(first);
  QVERIFY(first->Active());
  QCOMPARE(bench_->params->Sheet(), first);
  // The active thumbnail is drawn 32 brighter.
  QCOMPARE(first->Thumbnail()->palette().color(QPalette::Window), QColor(207, 255, 207));
  bench_->Select(second);
  QVERIFY(!first->Active());
  QVERIFY(first->DrawingPanel()->parentWidget() == nullptr);
  QCOMPARE(first->Thumbnail()->palette().color(QPalette::Window), kLightGreen);
  QCOMPARE(second->DrawingPanel()->parentWidget(), bench_->view->viewport());
  QCOMPARE(bench_->params->Sheet(), second);
  // Deleting a sheet that is not shown leaves the quantity pane alone.
  bench_->DeleteSheet(first);
  QCOMPARE(bench_->params->Sheet(), second);
}

void SheetWidgetTest::LoadSheetTakesWhatTheInputPanelHas() {
  StockPanel* input = bench_->AddInput(100, 50, 2);
  PiecePanel* a = bench_->AddOutput(40, 20, 10);
  SheetWidget* sheet = bench_->NewSheet();
  ShortPaperDescription description;
  description.Format = SourceReference(&input->Model());
  description.Count = 3;
  description.Cuts() = {{SourceReference(&a->Model()), true, false}, {}, {}};
  sheet->LoadSheet(description);
  QCOMPARE(sheet->Count(), 2);
  QCOMPARE(input->RemainingQuantity(), 0);
  QCOMPARE(a->RemainingQuantity(), 8);
  QVERIFY(sheet->RootRest()->Piece()->Rotated());
  // Stored back, it says what it took.
  const ShortPaperDescription stored = sheet->StoreSheet();
  QCOMPARE(stored.Count, 2);
  QVERIFY(stored.Cuts() == description.Cuts());

  // A sheet without an input panel stores a single empty record.
  SheetWidget* bare = bench_->NewSheet();
  const ShortPaperDescription empty = bare->StoreSheet();
  QCOMPARE(empty.Cuts().size(), std::size_t{1});
  QCOMPARE(empty.Format, ObjectReference{0});
}

void SheetWidgetTest::TreesDeeperThanWidgetsAreHeldPieceForPiece() {
  // A strip of 1 x 1 pieces nests one rest per piece. Up to the widgets' depth the sheet is
  // built of widgets; one level more and it is held as records. Either way it stores, counts and
  // takes every piece; a held sheet whose piece panel goes away gives everything back.
  struct Case {
    std::size_t depth;
    bool held;
  };
  const Case cases[] = {{HeldCutTree::kMaxWidgetDepth, false}, {HeldCutTree::kMaxWidgetDepth + 1, true}};
  for (const Case& test : cases) {
    const QByteArray trace = QByteArray::number(static_cast<qulonglong>(test.depth));
    const auto length = static_cast<std::int32_t>(test.depth);
    StockPanel* input = bench_->AddInput(length, 1, 2);
    PiecePanel* piece = bench_->AddOutput(1, 1, 3 * length);
    ShortPaperDescription description;
    description.Format = SourceReference(&input->Model());
    description.Count = 2;
    // Each piece's side rest holds the next piece; the last piece's side and every lower rest
    // are empty.
    description.Cuts().assign(test.depth, OneCutDescription(SourceReference(&piece->Model()), false, false));
    description.Cuts().resize(2 * test.depth + 1);
    QCOMPARE(HeldCutTree::RecordDepth(description.Cuts()), test.depth);
    SheetWidget* sheet = bench_->NewSheet();
    sheet->LoadSheet(description);
    QVERIFY2((sheet->HeldTree() != nullptr) == test.held, trace.constData());
    QVERIFY2((sheet->RootRest() == nullptr) == test.held, trace.constData());
    QVERIFY2(sheet->StoreSheet().Cuts() == description.Cuts(), trace.constData());
    QCOMPARE(piece->RemainingQuantity(), length);
    QCOMPARE(sheet->MaximalQuantities().UsedRatio, 1.0L);
    QVERIFY2(bench_->InvariantBreach().isEmpty(), qPrintable(bench_->InvariantBreach()));
    QVERIFY(!sheet->Thumbnail()->grab().isNull());

    if (test.held) {
      bench_->DeletePanel(piece);
      QVERIFY(sheet->HeldTree() == nullptr);
      QVERIFY(sheet->RootRest() != nullptr && sheet->RootRest()->Piece() == nullptr);
      QCOMPARE(sheet->Count(), 2);
      QVERIFY2(bench_->InvariantBreach().isEmpty(), qPrintable(bench_->InvariantBreach()));
    }
    bench_->DeleteSheet(sheet);
    QCOMPARE(input->RemainingQuantity(), 2);
    if (!test.held) QCOMPARE(piece->RemainingQuantity(), 3 * length);
  }
}

void SheetWidgetTest::RandomEditsKeepTheQuantities() {
  // Seeded random edits of three sheets over two input and three output panels; after each step
  // every panel has consumed exactly what the sheets hold.
  std::mt19937 random(20240611);
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<StockPanel*> inputs{bench_->AddInput(200, 100, 12), bench_->AddInput(150, 150, 6, 2)};
  std::vector<PiecePanel*> outputs{bench_->AddOutput(40, 30, 30), bench_->AddOutput(25, 60, 30, false),
                                      bench_->AddOutput(70, 20, 5, 30, 40, true)};
  for (int i = 0; i < 3; ++i) bench_->AddSheet(inputs[i % 2], 1 + i);
  bench_->cut_width->SetValue(2);

  // Every rest of a sheet, in preorder.
  const auto rests_of = [](SheetWidget* sheet) {
    std::vector<RestWidget*> rests;
    std::vector<RestWidget*> pending{sheet->RootRest()};
    while (!pending.empty()) {
      RestWidget* rest = pending.back();
      pending.pop_back();
      if (rest == nullptr) continue;
      rests.push_back(rest);
      pending.push_back(rest->LowerRest());
      pending.push_back(rest->SideRest());
    }
    return rests;
  };

  for (int step = 0; step < 300; ++step) {
    SheetWidget* sheet = bench_->sheets[pick(static_cast<int>(bench_->sheets.size()))].get();
    std::vector<RestWidget*> rests = rests_of(sheet);
    RestWidget* rest = rests[pick(static_cast<int>(rests.size()))];
    QString action;
    switch (pick(8)) {
      case 0:
      case 1:
        action = "drop a panel";
        rest->DropObject(outputs[pick(3)]);
        break;
      case 2:
        action = "delete a piece";
        rest->RemovePiece();
        break;
      case 3:
        action = "turn a piece";
        if (rest->Piece() != nullptr) rest->Piece()->ToggleRotation();
        break;
      case 4: {
        action = "move or swap a piece";
        RestWidget* other = rests[pick(static_cast<int>(rests.size()))];
        if (other->Piece() == nullptr) break;
        if (rest->Piece() != nullptr) {
          rest->Piece()->DropObject(other->Piece());
        } else {
          rest->DropObject(other->Piece());
        }
        break;
      }
      case 5:
        action = "change the count";
        sheet->SetCount(pick(8));
        break;
      case 6:
        action = "switch the cut order";
        rest->ToggleCutOrientation();
        break;
      default: {
        action = "resize a panel";
        PiecePanel* panel = outputs[pick(3)];
        Commit(panel, panel->WidthEdit(), QString::number(10 + pick(60)));
        break;
      }
    }
    const QString breach = bench_->InvariantBreach();
    QVERIFY2(breach.isEmpty(), qPrintable(QString("step %1, %2: %3").arg(step).arg(action, breach)));
  }
  // Deleting the sheets gives everything back.
  bench_->sheets.clear();
  for (StockPanel* input : inputs) QCOMPARE(input->RemainingQuantity(), input->TotalQuantity());
  for (PiecePanel* output : outputs) {
    QCOMPARE(output->RemainingQuantity(), output->TotalQuantity());
    QCOMPARE(output->Model().RemainingMinQuantity, output->Model().TotalMinQuantity);
  }
}

QTEST_MAIN(SheetWidgetTest)
#include "SheetWidgetTest.moc"
