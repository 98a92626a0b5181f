// Undo and redo through the main window: every kind of change is one named step, undoing every
// step gives back the very bytes of the file before them and redoing gives back the bytes after,
// and a hand edit that drops pieces says so and is taken back exactly.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "document/FileReferences.h"
#include "document/UndoSteps.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/generator/FoundSchemePanel.h"
#include "ui/generator/ResultList.h"
#include "ui/main/MainWindow.h"
#include "ui/sheet/PieceWidget.h"
#include "ui/sheet/RestWidget.h"
#include "ui/sheet/SheetWidget.h"
#include "ui/WindowTestSupport.h"

namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

ObjectReference Ref(const FormatPanel* panel) {
  return SourceReference(&panel->Model());
}

}  // namespace

class MainWindowUndoTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void EveryStepUndoesToTheBytesBeforeAndRedoesToTheBytesAfter();
  void ChangedCutOrderDropsPiecesAndCtrlZRestoresTheSheet();
  void NewAndOpenStartAFreshHistory();

 private:
  // Stock 100 x 50 (10 on hand); pieces A 40 x 20, B 55 x 30 and C 55 x 20, 9 of each.
  void AddJob();
  // Lets the step of the action just done be recorded (it is taken once the action is over).
  void FinishStep() { QCoreApplication::processEvents(); }
  SheetWidget* SheetAt(std::size_t index) const { return form_->MainScheme()[index].get(); }
  FormatPanel* Piece(std::size_t index) const { return form_->OutputPanels()[index]; }

  std::unique_ptr<QTemporaryDir> folder_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> form_;
};

void MainWindowUndoTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  form_ = std::make_unique<MainWindow>();
  QVERIFY(ShowActive(*form_));
}

void MainWindowUndoTest::cleanup() {
  form_.reset();
  scoped_dialogs_.reset();
  folder_.reset();
  Languages().SetLanguage("");
}

void MainWindowUndoTest::AddJob() {
  // The new document's blank rows go first.
  for (FormatPanels* list : {&form_->InputPanels(), &form_->OutputPanels()}) {
    form_->PopupOwner = list->front();
    form_->onDeleteFormat();
  }
  AddPanel(*form_, MainWindow::FormatKind::Input, SheetFormat(100, 50, 10));
  AddPanel(*form_, MainWindow::FormatKind::Output, PieceFormat(40, 20, 9));
  AddPanel(*form_, MainWindow::FormatKind::Output, PieceFormat(55, 30, 9));
  AddPanel(*form_, MainWindow::FormatKind::Output, PieceFormat(55, 20, 9));
  FinishStep();
}

void MainWindowUndoTest::EveryStepUndoesToTheBytesBeforeAndRedoesToTheBytesAfter() {
  AddJob();
  const QString path = folder_->filePath("job.sch");
  dialogs_.file_names = {path};
  form_->saveAsAction->trigger();
  const QByteArray before = FileBytes(path);
  QVERIFY(!before.isEmpty());
  QCOMPARE(form_->windowTitle(), QString("Trimora - job.sch"));

  struct Edit {
    const char* step;
    std::function<void()> make;
  };
  ResultList results("inputList", nullptr);
  std::unique_ptr<FoundSchemePanel> found;
  const std::vector<Edit> edits = {
      {kStepChangeQuantity, [&] { TypeInto(Piece(0)->QuantityEdit(), "7"); }},
      {kStepChangeSize, [&] { TypeInto(form_->InputPanels()[0]->WidthEdit(), "120"); }},
      {kStepChangeSelection, [&] { Piece(2)->SelectBox()->click(); }},
      {kStepSelectAllRows, [&] { form_->selectAllOutputCheck->click(); }},
      {kStepAddRow,
       [&] {
         form_->PopupOwner = Piece(0);
         form_->insertAfterAction->trigger();
       }},
      {kStepMoveRow, [&] { form_->FormatListDragDrop(Piece(0), Piece(3)); }},
      {kStepSetMainScheme,
       [&] {
         ShortSchemeDescription scheme;
         ShortPaperDescription sheet;
         sheet.Format = Ref(form_->InputPanels()[0]);
         sheet.Count = 2;
         sheet.Cuts() = {{Ref(Piece(1)), false, true}, {}, {}};
         scheme.push_back(sheet);
         found = std::make_unique<FoundSchemePanel>(results.Content(), scheme, &results);
         form_->SetAsMainScheme(found.get());
       }},
      {kStepMovePiece, [&] { SheetAt(0)->RootRest()->SideRest()->DropObject(Piece(2)); }},
      {kStepTurnPiece, [&] { SheetAt(0)->RootRest()->Piece()->ToggleRotation(); }},
      {kStepChangeCutOrder, [&] { SheetAt(0)->RootRest()->ToggleCutOrientation(); }},
      {kStepChangeSheetCount,
       [&] {
         form_->SelectSheet(SheetAt(0));
         form_->quantityByMaxAction->trigger();
       }},
      // Below what the main scheme uses: the sheets keep their counts and the stock shows a negative
      // remainder. (A selected sheet's count would follow the quantity pane's smaller maximum.)
      {kStepChangeQuantity,
       [&] {
         form_->SelectSheet(nullptr);
         const std::int32_t count = SheetAt(0)->Count();
         TypeInto(form_->InputPanels()[0]->QuantityEdit(), "-1");
         QCOMPARE(form_->InputPanels()[0]->RemainingQuantity(), -1);
         QCOMPARE(SheetAt(0)->Count(), count);
       }},
      {kStepChangeWidthOfCut,
       [&] {
         TypeInto(form_->cutWidthBox->lineEdit(), "2");
         QVERIFY(form_->FocusSinkEdit->TakeFocus());
       }},
      // The off-cut setting is part of the document: on once both sizes are above 0.
      {kStepChangeSize,
       [&] {
         form_->offcutWidthBox->setValue(300);
         form_->offcutHeightBox->setValue(200);
       }},
      {kStepAddToMainScheme, [&] { form_->SheetStripDragDrop(form_->InputPanels()[0], 0); }},
      {kStepRemoveSheet,
       [&] {
         form_->PopupOwner = SheetAt(0);
         form_->deleteSheetAction->trigger();
       }},
      {kStepDeleteRow,
       [&] {
         form_->PopupOwner = Piece(1);
         form_->deleteFormatAction->trigger();
       }},
  };
  std::vector<QByteArray> images;
  for (const Edit& edit : edits) {
    const DocumentImage image_before = form_->CurrentImage();
    edit.make();
    FinishStep();
    QVERIFY2(form_->CurrentImage() != image_before, edit.step);
    QCOMPARE(QString::fromStdString(form_->History().UndoStep()), QString(edit.step));
    QCOMPARE(form_->undoAction->text(), QString("Undo ") + edit.step);
    QVERIFY(form_->Modified());
  }
  QCOMPARE(form_->windowTitle(), QString("Trimora - job.sch *"));

  // The steps are named in the interface language.
  Languages().SetLanguage("Ukrainian");
  form_->ApplyLanguage("Ukrainian");
  QCOMPARE(form_->undoAction->text(), QString("Скасувати видалення рядка"));
  form_->ApplyLanguage("");

  form_->saveAction->trigger();
  const QByteArray after = FileBytes(path);
  QVERIFY(after != before);

  // Back through every step: the document is the one before the edits; the saved state is the one
  // after them, so it is modified, and Save writes the bytes of before.
  for (std::size_t undone = 0; undone < edits.size(); ++undone) {
    QVERIFY(form_->undoAction->isEnabled());
    form_->undoAction->trigger();
    QCOMPARE(form_->CurrentImage(), form_->History().Current());
  }
  QCOMPARE(form_->undoAction->text(), QString("Undo ") + kStepDeleteRow);  // the job's own rows
  QVERIFY(form_->Modified());
  form_->saveAction->trigger();
  QCOMPARE(FileBytes(path), before);
  QVERIFY(!form_->Modified());

  // And forward again: the bytes after.
  for (std::size_t redone = 0; redone < edits.size(); ++redone) form_->redoAction->trigger();
  QVERIFY(!form_->redoAction->isEnabled());
  QCOMPARE(form_->redoAction->text(), QString("Redo"));
  QVERIFY(form_->Modified());
  form_->saveAction->trigger();
  QCOMPARE(FileBytes(path), after);

  // One step back from the saved state marks the document, one forward clears the mark again.
  form_->undoAction->trigger();
  QCOMPARE(form_->windowTitle(), QString("Trimora - job.sch *"));
  form_->redoAction->trigger();
  QCOMPARE(form_->windowTitle(), QString("Trimora - job.sch"));
}

void MainWindowUndoTest::ChangedCutOrderDropsPiecesAndCtrlZRestoresTheSheet() {
  AddJob();
  form_->SheetStripDragDrop(form_->InputPanels()[0], 0);
  FinishStep();
  SheetWidget* sheet = SheetAt(0);
  QCOMPARE(form_->SelectedSheet(), sheet);
  // A beside the full-height side rest 60 x 50, which holds B with C below it.
  RestWidget* root = sheet->RootRest();
  root->DropObject(Piece(0));
  if (root->SideRest()->Rectangle().Height != 50) root->ToggleCutOrientation();
  root->SideRest()->DropObject(Piece(1));
  root->SideRest()->LowerRest()->DropObject(Piece(2));
  FinishStep();
  QCOMPARE(sheet->UnfitPieceCount(), 0);
  const DocumentImage whole = form_->CurrentImage();
  QCOMPARE(form_->History().Current(), whole);

  // The glyph on A: the side rest becomes 60 x 20, B no longer fits, and C, below it, drops.
  QTest::mouseClick(root->Piece()->RotateCutButton(), Qt::LeftButton);
  FinishStep();
  QCOMPARE(QString::fromStdString(form_->History().UndoStep()), QString(kStepChangeCutOrder));
  QCOMPARE(form_->statusBar()->currentMessage(), QString("Pieces removed from the sheet: 1"));
  QCOMPARE(sheet->UnfitPieceCount(), 1);
  QVERIFY(sheet->ThumbnailLabel()->text().endsWith("\nPieces do not fit: 1"));
  QCOMPARE(Piece(2)->RemainingQuantity(), 9);

  // Ctrl+Z (with the focus in the focus sink, a line edit, as after a click on the sheet) restores
  // the sheet exactly and keeps it selected.
  QVERIFY(form_->FocusSinkEdit->TakeFocus());
  QTest::keyClick(form_->FocusSinkEdit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(form_->CurrentImage(), whole);
  QCOMPARE(form_->MainScheme().size(), std::size_t{1});
  QCOMPARE(form_->SelectedSheet(), SheetAt(0));
  QCOMPARE(SheetAt(0)->UnfitPieceCount(), 0);
  QVERIFY(!SheetAt(0)->ThumbnailLabel()->text().contains("Pieces do not fit"));
  QCOMPARE(Piece(2)->RemainingQuantity(), 8);
  QVERIFY(form_->statusBar()->currentMessage().isEmpty());
  // Ctrl+Y does it again.
  QTest::keyClick(form_->FocusSinkEdit, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(SheetAt(0)->UnfitPieceCount(), 1);
  QTest::keyClick(form_->FocusSinkEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QVERIFY(!form_->History().CanRedo());
  QTest::keyClick(form_->FocusSinkEdit, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(form_->CurrentImage(), whole);
}

void MainWindowUndoTest::NewAndOpenStartAFreshHistory() {
  AddJob();
  const QString path = folder_->filePath("job.sch");
  dialogs_.file_names = {path};
  form_->saveAsAction->trigger();
  QVERIFY(form_->History().CanUndo());
  form_->ReadSchemeFile(path);
  QVERIFY(!form_->History().CanUndo());
  QVERIFY(!form_->undoAction->isEnabled());
  QCOMPARE(form_->undoAction->text(), QString("Undo"));
  TypeInto(Piece(0)->WidthEdit(), "41");
  FinishStep();
  QVERIFY(form_->History().CanUndo());
  dialogs_.answers = {Dialogs::Answer::No};
  form_->createAction->trigger();
  QVERIFY(!form_->History().CanUndo());
  QVERIFY(!form_->Modified());
  // Typing the value that was there changes nothing and records nothing.
  TypeInto(form_->InputPanels()[0]->QuantityEdit(), form_->InputPanels()[0]->QuantityEdit()->text());
  FinishStep();
  QVERIFY(!form_->History().CanUndo());
}

QTEST_MAIN(MainWindowUndoTest)
#include "MainWindowUndoTest.moc"
