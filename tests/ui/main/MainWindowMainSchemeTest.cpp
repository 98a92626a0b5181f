// The main window's main-scheme column: the off-cuts line, clearing, the drops that add sheets
// (input panels, generated sheet pictures and whole schemes) and the replace question, selecting
// and removing sheets, the sheet menu, and the main scheme's way through a scheme file.
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "document/FileReferences.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ObjectDragData.h"
#include "ui/generator/ResultList.h"
#include "ui/sheet/SheetQuantityPane.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/generator/FoundSheetPanel.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/SheetWidget.h"
#include "ui/WindowTestSupport.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;

ObjectReference Ref(const FormatPanel* panel) {
  return SourceReference(&panel->Model());
}

ShortPaperDescription Sheet(const FormatPanel* input, std::int32_t count, OneCutDescriptions cuts) {
  ShortPaperDescription sheet;
  sheet.Format = Ref(input);
  sheet.Count = count;
  sheet.Cuts() = std::move(cuts);
  return sheet;
}

}  // namespace

class MainWindowMainSchemeTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void OffcutsLineCoversEverySheet();
  void ClearingAnEmptyMainSchemeLeavesTheMark();
  void WholeSchemeOnTheColumnAsksBeforeReplacing();
  void DroppedPanelOrPictureBecomesASelectedSheet();
  void SelectingAndRemovingSheets();
  void SelectedThumbnailIsScrolledIntoView();
  void SheetMenuSetsTheMaximalQuantities();
  void DeletedInputPanelTakesItsSheets();
  void SchemeFileKeepsTheEditedSheets();
  void SheetViewAndStripFollowTheirViewports();
  void ThumbnailsAreNumberedInListOrder();

 private:
  StockPanel* AddInput(std::int32_t width, std::int32_t height, std::int32_t quantity);
  PiecePanel* AddOutput(std::int32_t width, std::int32_t height, std::int32_t minimum,
                           std::int32_t quantity, std::int32_t maximum);
  // Two sheets: 2 of A (10 x 10) with a 6 x 10 piece, 1 of B (10 x 5) with a 6 x 5 piece.
  void LoadTwoSheets();
  SheetWidget* SheetAt(std::size_t index) const { return form_->MainScheme()[index].get(); }
  // The thumbnails' numbers top to bottom, as "input width:number" so that a sheet is known by
  // its stock; empty when a thumbnail's texts reach into its miniature.
  QStringList Numbers() const;

  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> form_;
};

void MainWindowMainSchemeTest::init() {
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  form_ = std::make_unique<MainWindow>();
  QVERIFY(ShowActive(*form_));
}

void MainWindowMainSchemeTest::cleanup() {
  form_.reset();
  scoped_dialogs_.reset();
  Languages().SetLanguage("");
}

StockPanel* MainWindowMainSchemeTest::AddInput(std::int32_t width, std::int32_t height, std::int32_t quantity) {
  auto* panel = static_cast<StockPanel*>(form_->CreateFormatPanel(MainWindow::FormatKind::Input));
  form_->InputPanels().push_back(panel);
  panel->LoadFormat(InFormat(GeneralFormat({width, height}, quantity, true, nullptr), 0));
  form_->LayoutFormatList(form_->InputPanels());
  return panel;
}

PiecePanel* MainWindowMainSchemeTest::AddOutput(std::int32_t width, std::int32_t height, std::int32_t minimum,
                                               std::int32_t quantity, std::int32_t maximum) {
  auto* panel = static_cast<PiecePanel*>(form_->CreateFormatPanel(MainWindow::FormatKind::Output));
  form_->OutputPanels().push_back(panel);
  panel->LoadFormat(
      OutFormat(GeneralFormat({width, height}, quantity, true, nullptr), minimum, maximum, true));
  form_->LayoutFormatList(form_->OutputPanels());
  return panel;
}

QStringList MainWindowMainSchemeTest::Numbers() const {
  QStringList numbers;
  int last_top = -1;
  for (const std::unique_ptr<SheetWidget>& sheet : form_->MainScheme()) {
    const QFrame* thumbnail = sheet->Thumbnail();
    if (thumbnail->y() <= last_top) return {"out of order"};
    last_top = thumbnail->y();
    for (const QLabel* label : {sheet->ThumbnailNumberLabel(), sheet->ThumbnailLabel()}) {
      if (label->geometry().bottom() >= sheet->MiniatureArea().top()) return {"text over the drawing"};
    }
    if (sheet->MiniatureArea().bottom() >= thumbnail->height()) return {"drawing cut"};
    const QString text = sheet->ThumbnailNumberLabel()->text();
    numbers << QString::number(sheet->InputFormatCopy().Rect.Width) + ":" + text.section(' ', -1);
    if (text != QString::fromStdString(Translate("Sheet")) + " " + text.section(' ', -1)) return {"bad text " + text};
  }
  return numbers;
}

void MainWindowMainSchemeTest::LoadTwoSheets() {
  StockPanel* a = AddInput(10, 10, 5);
  StockPanel* b = AddInput(10, 5, 5);
  PiecePanel* wide = AddOutput(6, 10, 9, 9, 9);
  PiecePanel* low = AddOutput(6, 5, 9, 9, 9);
  ShortSchemeDescription scheme;
  scheme.push_back(Sheet(a, 2, {{Ref(wide), false, false}, {}, {}}));
  scheme.push_back(Sheet(b, 1, {{Ref(low), false, false}, {}, {}}));
  form_->LoadMainScheme(scheme, false);
}

void MainWindowMainSchemeTest::OffcutsLineCoversEverySheet() {
  QCOMPARE(form_->offcutsLabel->text(), QString());
  // Used 60 of 100 on each of 2 sheets and 30 of 50 on 1: 150 / 250 = 0.6, 40% off-cuts.
  LoadTwoSheets();
  QCOMPARE(form_->MainScheme().size(), std::size_t{2});
  QCOMPARE(form_->offcutsLabel->text(), QString("Quantity of Sheets: 2\nBoards to cut: 3\nOff-cuts: 40%"));
  // The line follows the counts and the language: two patterns, five boards.
  SheetAt(1)->SetCount(3);
  form_->UpdateOffcutsLine();
  QCOMPARE(form_->offcutsLabel->text(), QString("Quantity of Sheets: 2\nBoards to cut: 5\nOff-cuts: 40%"));
  SheetAt(1)->SetCount(1);
  SheetAt(0)->RootRest()->RemovePiece();
  QCOMPARE(form_->offcutsLabel->text(), QString("Quantity of Sheets: 2\nBoards to cut: 3\nOff-cuts: 88%"));  // 30 of 250 used
  form_->ApplyLanguage("Russian");
  QCOMPARE(form_->offcutsLabel->text(), QString::fromStdString(Translate("Quantity of Sheets") + ": 2\n" +
                                                               Translate("Boards to cut") + ": 3\n" +
                                                               Translate("Off-cuts")) +
                                            ": 88%");
}

void MainWindowMainSchemeTest::ClearingAnEmptyMainSchemeLeavesTheMark() {
  QVERIFY(!form_->Modified());
  form_->clearSchemeAction->trigger();
  QVERIFY(!form_->Modified());

  LoadTwoSheets();
  form_->SetModified(false);
  FormatPanel* a = form_->InputPanels()[1];
  FormatPanel* wide = form_->OutputPanels()[1];
  QCOMPARE(a->RemainingQuantity(), 3);
  form_->SelectSheet(SheetAt(0));
  form_->clearSchemeAction->trigger();
  QVERIFY(form_->MainScheme().empty());
  QVERIFY(form_->SelectedSheet() == nullptr);
  QVERIFY(form_->Modified());
  QCOMPARE(form_->offcutsLabel->text(), QString());
  QCOMPARE(a->RemainingQuantity(), 5);
  QCOMPARE(wide->RemainingQuantity(), 9);
  QVERIFY(!form_->quantityEdit->isEnabled());
}

void MainWindowMainSchemeTest::WholeSchemeOnTheColumnAsksBeforeReplacing() {
  StockPanel* input = AddInput(100, 50, 10);
  PiecePanel* piece = AddOutput(40, 20, 1, 5, 9);
  // A scheme found by the generator window.
  ShortSchemeDescription found;
  found.push_back(Sheet(input, 2, {{Ref(piece), false, false}, {}, {}}));
  found.push_back(Sheet(input, 1, {{}}));
  ResultList results("inputList", nullptr);
  FoundSchemePanel generated(results.Content(), found, &results);
  QVERIFY(form_->MainSchemeColumnDragOver(&generated));
  QVERIFY(!form_->MainSchemeColumnDragOver(input));

  // On an empty main scheme nothing is asked.
  form_->MainSchemeColumnDragDrop(&generated);
  QCOMPARE(dialogs_.CountOf(Kind::YesNo), 0);
  QCOMPARE(form_->MainScheme().size(), std::size_t{2});
  QCOMPARE(input->RemainingQuantity(), 7);

  // No keeps everything.
  SheetWidget* first = SheetAt(0);
  form_->SelectSheet(first);
  form_->SetModified(false);
  dialogs_.answers = {Dialogs::Answer::No};
  form_->MainSchemeColumnDragDrop(&generated);
  QCOMPARE(dialogs_.CountOf(Kind::YesNo), 1);
  QCOMPARE(dialogs_.shown.back().text, QString("Are you sure you want to replace current main Scheme?"));
  QCOMPARE(dialogs_.shown.back().caption, QString("Warning"));
  QCOMPARE(form_->MainScheme().size(), std::size_t{2});
  QCOMPARE(SheetAt(0), first);
  QCOMPARE(input->RemainingQuantity(), 7);
  QVERIFY(!form_->Modified());

  // Yes replaces. (The generator window's "Set as main Scheme" goes the same way.)
  dialogs_.answers = {Dialogs::Answer::Yes};
  form_->SetAsMainScheme(&generated);
  QCOMPARE(form_->MainScheme().size(), std::size_t{2});
  QVERIFY(form_->SelectedSheet() == nullptr);
  QCOMPARE(input->RemainingQuantity(), 7);
  QCOMPARE(piece->RemainingQuantity(), 3);

  // On the strip the scheme is appended without a question, wherever it lands, and the selection
  // stays.
  form_->SelectSheet(SheetAt(1));
  dialogs_.shown.clear();
  QVERIFY(form_->SheetStripDragOver(&generated));
  form_->SheetStripDragDrop(&generated, 0);
  QVERIFY(dialogs_.shown.empty());
  QCOMPARE(form_->MainScheme().size(), std::size_t{4});
  QCOMPARE(form_->SelectedSheet(), SheetAt(1));
  QCOMPARE(SheetAt(2)->Count(), 2);
  QCOMPARE(input->RemainingQuantity(), 4);
}

void MainWindowMainSchemeTest::DroppedPanelOrPictureBecomesASelectedSheet() {
  StockPanel* input = AddInput(100, 50, 10);
  PiecePanel* piece = AddOutput(40, 20, 1, 9, 9);
  LoadTwoSheets();
  form_->SetModified(false);
  SheetWidget* old_first = SheetAt(0);

  // Above the first thumbnail: the new sheet goes first, with count 1, and is selected.
  QVERIFY(form_->SheetStripDragOver(input));
  QVERIFY(!form_->SheetStripDragOver(piece));
  form_->SheetStripDragDrop(input, 0);
  QCOMPARE(form_->MainScheme().size(), std::size_t{3});
  QCOMPARE(SheetAt(0)->InputPanel(), input);
  QCOMPARE(SheetAt(0)->Count(), 1);
  QCOMPARE(SheetAt(1), old_first);
  QCOMPARE(form_->SelectedSheet(), SheetAt(0));
  QVERIFY(form_->Modified());
  QCOMPARE(form_->quantityEdit->text(), QString("1"));
  // The thumbnails stand 15 pixels apart in list order.
  QCOMPARE(SheetAt(0)->Thumbnail()->y(), 15);
  QCOMPARE(SheetAt(1)->Thumbnail()->y(), 15 + SheetAt(0)->Thumbnail()->height() + 15);
  QVERIFY(SheetAt(2)->Thumbnail()->isVisible());

  // Dropped by the toolkit on the strip's content below every thumbnail: appended.
  QWidget* strip = form_->sheetStrip->widget();
  ObjectDragData data(input);
  const QPoint below(20, strip->height() - 2);
  QDragEnterEvent enter(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(strip, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(below, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(strip, &drop);
  QTRY_COMPARE(form_->MainScheme().size(), std::size_t{4});
  QCOMPARE(SheetAt(3)->InputPanel(), input);
  QCOMPARE(form_->SelectedSheet(), SheetAt(3));

  // A sheet found by the generator window keeps its count as far as the panel has sheets; count 0
  // becomes 1. The image lying on the picture stands for it.
  FoundSheetPanel picture(nullptr, Sheet(input, 3, {{Ref(piece), false, true}, {}, {}}));
  QVERIFY(form_->SheetStripDragOver(picture.Image()));
  form_->SheetStripDragDrop(picture.Image(), form_->sheetStrip->height());
  SheetWidget* generated = form_->SelectedSheet();
  QCOMPARE(generated->Count(), 3);
  QVERIFY(generated->RootRest()->VerticalFirst());
  QCOMPARE(input->RemainingQuantity(), 10 - 1 - 1 - 3);
  FoundSheetPanel uncounted(nullptr, Sheet(input, 0, {{Ref(piece), false, true}, {}, {}}));
  form_->SheetStripDragDrop(&uncounted, form_->sheetStrip->height());
  QCOMPARE(form_->SelectedSheet()->Count(), 1);
  QCOMPARE(piece->RemainingQuantity(), 9 - 3 - 1);

  // A panel whose drag was refused makes no sheet.
  const std::size_t sheets = form_->MainScheme().size();
  input->WidthEdit()->setFocus();
  QTest::keyClicks(input->WidthEdit(), "x");
  input->BeginDrag();
  QVERIFY(input->DragRefused());
  form_->SheetStripDragDrop(input, 0);
  QCOMPARE(form_->MainScheme().size(), sheets);
}

void MainWindowMainSchemeTest::SelectingAndRemovingSheets() {
  LoadTwoSheets();
  SheetWidget* first = SheetAt(0);
  SheetWidget* second = SheetAt(1);
  QVERIFY(form_->SelectedSheet() == nullptr);
  QTest::mouseClick(first->Thumbnail(), Qt::LeftButton);
  QCOMPARE(form_->SelectedSheet(), first);
  QVERIFY(first->Active());
  QCOMPARE(first->DrawingPanel()->parentWidget(), form_->sheetView->viewport());
  QCOMPARE(form_->quantityEdit->text(), QString("2"));
  QCOMPARE(form_->QuantityPane().Sheet(), first);
  // A click on the strip's empty part selects nothing.
  form_->onSheetStripClick(form_->sheetStrip);
  QCOMPARE(form_->SelectedSheet(), first);

  // A right-click selects the sheet and makes it the owner of the sheet menu.
  second->ThumbnailContextMenu(QPoint(5, 5));
  QCOMPARE(form_->SelectedSheet(), second);
  QVERIFY(!first->Active());
  QCOMPARE(form_->PopupOwner.data(), second);
  QTRY_VERIFY(form_->sheetMenu->isVisible());
  form_->sheetMenu->hide();
  QVERIFY(!form_->printSheetAction->isEnabled());  // no printing yet
  // With a printer, the sheet menu prints the sheet named by its place in the main scheme.
  RecordingPrinter printer;
  form_->SetPrinting(&printer);
  form_->printSheetAction->trigger();
  QCOMPARE(printer.calls,
           (QStringList{"Begin", QString("Sheet %1 with count, number 2").arg(second->Count()), "End"}));
  form_->SetPrinting(nullptr);

  // Delete removes the selected sheet: nothing is selected, the pane is empty.
  form_->SetModified(false);
  form_->deleteSheetAction->trigger();
  QCOMPARE(form_->MainScheme().size(), std::size_t{1});
  QVERIFY(form_->SelectedSheet() == nullptr);
  QVERIFY(form_->QuantityPane().Sheet() == nullptr);
  QCOMPARE(form_->quantityEdit->text(), QString());
  QCOMPARE(form_->sheetInfoLabel->text(), QString());
  QVERIFY(form_->Modified());
  QCOMPARE(form_->InputPanels()[2]->RemainingQuantity(), 5);
  // Removing a sheet that is not in the main scheme does nothing.
  form_->RemoveSheet(second);
  QCOMPARE(form_->MainScheme().size(), std::size_t{1});
}

void MainWindowMainSchemeTest::SelectedThumbnailIsScrolledIntoView() {
  StockPanel* input = AddInput(100, 100, 20);
  ShortSchemeDescription scheme;
  for (int i = 0; i < 8; ++i) scheme.push_back(Sheet(input, 1, {{}}));
  form_->LoadMainScheme(scheme, false);
  QScrollBar* bar = form_->sheetStrip->verticalScrollBar();
  const int visible = form_->sheetStrip->viewport()->height();
  QVERIFY(SheetAt(7)->Thumbnail()->y() + SheetAt(7)->Thumbnail()->height() > visible);
  QCOMPARE(bar->value(), 0);

  // The last one: scrolled down until its bottom edge shows.
  form_->SelectSheet(SheetAt(7));
  const QFrame* last = SheetAt(7)->Thumbnail();
  QCOMPARE(last->y() + last->height() - bar->value(), visible);
  // The first one: scrolled back up until its top edge shows.
  form_->SelectSheet(SheetAt(0));
  QCOMPARE(SheetAt(0)->Thumbnail()->y() - bar->value(), 0);
}

void MainWindowMainSchemeTest::SheetMenuSetsTheMaximalQuantities() {
  // Three pieces of A (minimum 4, quantity 10, maximum 12) on an input with 100 sheets: 1, 3, 4.
  StockPanel* input = AddInput(100, 50, 100);
  PiecePanel* a = AddOutput(20, 10, 4, 10, 12);
  const ObjectReference piece = Ref(a);
  ShortSchemeDescription scheme;
  scheme.push_back(
      Sheet(input, 1, {{piece, false, false}, {piece, false, false}, {}, {}, {piece, false, false}, {}, {}}));
  form_->LoadMainScheme(scheme, false);
  SheetWidget* sheet = SheetAt(0);
  sheet->ThumbnailContextMenu(QPoint(5, 5));
  form_->sheetMenu->hide();
  QCOMPARE(form_->sheetInfoLabel->text(), QString("Maximal quantities: 1-3-4\nOff-cuts: 88%"));
  struct Item {
    QAction* item;
    std::int32_t count;
  };
  for (const Item& step : {Item{form_->quantityByMaxAction, 4}, Item{form_->quantityByMinAction, 1}, Item{form_->quantityByNormAction, 3}}) {
    form_->SetModified(false);
    step.item->trigger();
    QCOMPARE(sheet->Count(), step.count);
    QCOMPARE(form_->quantityEdit->text(), QString::number(step.count));
    QCOMPARE(a->RemainingQuantity(), 10 - 3 * step.count);
    // The count is part of the document: closing now asks to save it.
    QVERIFY(form_->Modified());
  }
  // The same count again changes nothing.
  form_->SetModified(false);
  form_->quantityByNormAction->trigger();
  QVERIFY(!form_->Modified());
  // Typing a count marks the document too.
  form_->quantityEdit->setText("2");
  form_->QuantityPane().onQuantityEditExit();
  QCOMPARE(sheet->Count(), 2);
  QVERIFY(form_->Modified());
}

void MainWindowMainSchemeTest::DeletedInputPanelTakesItsSheets() {
  LoadTwoSheets();
  StockPanel* kept = AddInput(10, 10, 5);
  ShortSchemeDescription more;
  more.push_back(Sheet(form_->InputPanels()[1], 1, {{}}));
  more.push_back(Sheet(kept, 1, {{}}));
  form_->LoadMainScheme(more, false);
  form_->SelectSheet(SheetAt(2));
  FormatPanel* a = form_->InputPanels()[1];
  FormatPanel* wide = form_->OutputPanels()[1];
  QCOMPARE(wide->RemainingQuantity(), 7);

  form_->PopupOwner = a;
  form_->onDeleteFormat();
  QCOMPARE(form_->MainScheme().size(), std::size_t{2});
  QCOMPARE(SheetAt(0)->InputPanel(), static_cast<StockPanel*>(form_->InputPanels()[1]));
  QCOMPARE(SheetAt(1)->InputPanel(), kept);
  QVERIFY(form_->SelectedSheet() == nullptr);
  QCOMPARE(wide->RemainingQuantity(), 9);
  QCOMPARE(kept->RemainingQuantity(), 4);
}

void MainWindowMainSchemeTest::SchemeFileKeepsTheEditedSheets() {
  // A document edited by hand: a turned piece, both cut orders, a piece that does not fit, three
  // sheets. Saved, opened again without an edit and saved again: the same main scheme and bytes.
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  form_->CutWidth().SetValue(3);
  StockPanel* input = AddInput(100, 50, 10);
  PiecePanel* a = AddOutput(40, 20, 1, 9, 9);
  PiecePanel* b = AddOutput(30, 30, 1, 9, 9);
  ShortSchemeDescription scheme;
  scheme.push_back(Sheet(input, 2, {{Ref(a), false, false}, {}, {}}));
  scheme.push_back(Sheet(input, 1, {{}}));
  scheme.push_back(Sheet(input, 3, {{}}));
  form_->LoadMainScheme(scheme, true);
  RestWidget* root = SheetAt(0)->RootRest();
  root->ToggleCutOrientation();
  root->SideRest()->DropObject(b);
  root->SideRest()->Piece()->ToggleRotation();
  root->LowerRest()->DropObject(b);  // 30 x 30 in 40 x 27: does not fit
  SheetAt(2)->RootRest()->DropObject(a);
  QCOMPARE(root->LowerRest()->Piece()->Colour(), QColor(223, 175, 175));

  const ShortSchemeDescription described = form_->DescribeMainScheme();
  const QString path = folder.filePath("edited.sch");
  // The sheet with the piece that does not fit is named before anything is written.
  dialogs_.file_names = {path};
  dialogs_.answers = {Dialogs::Answer::No};
  form_->saveAsAction->trigger();
  QVERIFY(!QFile::exists(path));
  QCOMPARE(dialogs_.CountOf(Kind::YesNo), 1);
  QCOMPARE(dialogs_.shown.back().text,
           QString("Some sheets hold pieces that do not fit:\nSheet 1: Pieces that do not fit: 1\nSave anyway?"));
  QVERIFY(SheetAt(0)->ThumbnailLabel()->text().endsWith("\nPieces do not fit: 1"));
  dialogs_.file_names = {path};
  dialogs_.answers = {Dialogs::Answer::Yes};
  form_->saveAsAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  saved.close();

  form_->ReadSchemeFile(path);
  QVERIFY(!form_->Modified());
  QCOMPARE(form_->MainScheme().size(), std::size_t{3});
  const ShortSchemeDescription reread = form_->DescribeMainScheme();
  for (std::size_t i = 0; i < 3; ++i) {
    QCOMPARE(reread[i].Count, described[i].Count);
    QCOMPARE(reread[i].Cuts().size(), described[i].Cuts().size());
    for (std::size_t k = 0; k < described[i].Cuts().size(); ++k) {
      QCOMPARE(reread[i].Cuts()[k].Rotated, described[i].Cuts()[k].Rotated);
      QCOMPARE(reread[i].Cuts()[k].VerticalFirst, described[i].Cuts()[k].VerticalFirst);
      QCOMPARE(reread[i].Cuts()[k].Source != 0, described[i].Cuts()[k].Source != 0);
    }
  }
  // The panels show what the sheets took: 6 sheets, and 2 x 1 + 3 x 1 of A.
  QCOMPARE(form_->InputPanels()[1]->RemainingQuantity(), 4);
  QCOMPARE(form_->OutputPanels()[1]->RemainingQuantity(), 9 - 5);
  QFile::remove(path);
  dialogs_.answers = {Dialogs::Answer::Yes};  // the sheet with the piece that does not fit again
  form_->saveAction->trigger();
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QCOMPARE(saved.readAll(), bytes);
}

void MainWindowMainSchemeTest::SheetViewAndStripFollowTheirViewports() {
  // After the window or a splitter changes size, the selected sheet is fitted to the sheet view's
  // new client area and the strip's content to the strip's, not to the sizes they had before.
  LoadTwoSheets();
  SheetWidget* first = SheetAt(0);
  QTest::mouseClick(first->Thumbnail(), Qt::LeftButton);
  QCOMPARE(form_->SelectedSheet(), first);
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"window grown", [this] { form_->resize(form_->width() + 400, form_->height() + 300); }},
      {"window shrunk", [this] { form_->resize(form_->width() - 300, form_->height() - 250); }},
      {"splitter moved",
       [this] {
         const QList<int> sizes = form_->sheetSplitter->sizes();
         form_->sheetSplitter->setSizes({sizes[0] + 120, sizes[1] - 120});
       }},
  };
  for (const Case& test : cases) {
    const QSize before = form_->sheetView->viewport()->size();
    test.change();
    QTRY_VERIFY2(form_->sheetView->viewport()->size() != before, test.name);
    QCoreApplication::processEvents();
    const QSize client = form_->sheetView->viewport()->size();
    // The sheet fills the client area less 15 pixels each side in one direction, fits in the
    // other, and is centred.
    const QRect drawing = first->DrawingPanel()->geometry();
    const int free_width = client.width() - 30;
    const int free_height = client.height() - 30;
    QVERIFY2(drawing.width() <= free_width && drawing.height() <= free_height, test.name);
    QVERIFY2(qAbs(drawing.width() - free_width) <= 1 || qAbs(drawing.height() - free_height) <= 1, test.name);
    QVERIFY2(drawing.x() == (client.width() - drawing.width()) / 2, test.name);
    QVERIFY2(drawing.y() == (client.height() - drawing.height()) / 2, test.name);
    // The strip's content is as wide as the strip's visible area.
    QVERIFY2(form_->sheetStrip->widget()->width() == form_->sheetStrip->viewport()->width(), test.name);
  }
}

void MainWindowMainSchemeTest::ThumbnailsAreNumberedInListOrder() {
  // Each change of the list is one step once the event loop has run.
  const auto finish_step = [] { QCoreApplication::processEvents(); };
  LoadTwoSheets();  // stocks 10 wide and 10 high, then 10 wide and 5 high
  StockPanel* wide = AddInput(30, 10, 9);
  finish_step();
  QCOMPARE(Numbers(), (QStringList{"10:1", "10:2"}));
  QCOMPARE(SheetAt(0)->ThumbnailNumberLabel()->text(), QString("Sheet 1"));

  struct Step {
    const char* name;
    std::function<void()> change;
    QStringList numbers;
  };
  const Step steps[] = {
      {"a sheet dropped above the first", [&] { form_->SheetStripDragDrop(wide, 0); }, {"30:1", "10:2", "10:3"}},
      {"a sheet dropped below the last", [&] { form_->SheetStripDragDrop(wide, 1 << 20); }, {"30:1", "10:2", "10:3", "30:4"}},
      {"the first sheet removed", [&] { form_->RemoveSheet(SheetAt(0)); }, {"10:1", "10:2", "30:3"}},
      {"a sheet dropped between two", [&] {
         const QFrame* second = SheetAt(1)->Thumbnail();
         form_->SheetStripDragDrop(wide, second->mapTo(form_->sheetStrip, QPoint(0, second->height() / 2)).y());
       }, {"10:1", "30:2", "10:3", "30:4"}},
  };
  std::vector<QStringList> before;
  for (const Step& step : steps) {
    before.push_back(Numbers());
    step.change();
    finish_step();
    QVERIFY2(Numbers() == step.numbers, qPrintable(QString(step.name) + ": " + Numbers().join(" ")));
  }
  // Undo walks back through the same numbers, redo forward again.
  for (std::size_t index = std::size(steps); index-- > 0;) {
    form_->onUndo();
    QVERIFY2(Numbers() == before[index], qPrintable(QString("undo ") + steps[index].name + ": " + Numbers().join(" ")));
  }
  for (const Step& step : steps) {
    form_->onRedo();
    QVERIFY2(Numbers() == step.numbers, qPrintable(QString("redo ") + step.name + ": " + Numbers().join(" ")));
  }
  // In another language the number follows at once.
  Languages().SetLanguage("Ukrainian");
  QCOMPARE(SheetAt(3)->ThumbnailNumberLabel()->text(), QString::fromStdString(Translate("Sheet")) + " 4");
  QCOMPARE(Numbers().size(), 4);
}

QTEST_MAIN(MainWindowMainSchemeTest)
#include "MainWindowMainSchemeTest.moc"
