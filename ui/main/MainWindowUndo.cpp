// The main window's undo history. Every change reaches the window through SetModified (format
// panels through their relation, sheets and the quantity pane as their host, the window's own
// commands directly); the first change of an action schedules one step, recorded with the
// document's image once the action is over, so that an action that changes many things (a
// deleted row takes its pieces off the sheets) is one step. Undo and Redo give the window the
// image of the other side of a step, read as a scheme file is read; the focus then goes back to
// the box it was in, found by its place since the panels are built anew.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "document/OwnedFormatVector.h"
#include "document/SchemeFile.h"
#include "document/UndoSteps.h"
#include "engine/DataError.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/formats/FormatPanel.h"
#include "ui/generator/GeneratorWindow.h"
#include "ui/info/SchemeInfoWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/common/TranslatedText.h"
#include "ui/sheet/SheetWidget.h"

namespace {

// The hand edits of a sheet: after them the status bar tells of pieces the edit took off.
bool IsHandEdit(const std::string& step) {
  for (const char* edit : {kStepMovePiece, kStepTurnPiece, kStepSwapPieces, kStepChangeCutOrder, kStepDeletePiece}) {
    if (step == edit) return true;
  }
  return false;
}

// Where the focus was, told by place: undo builds the panels anew, so a control of a panel is
// known by its list, the panel's place in it and the control's name.
struct FocusPlace {
  QPointer<QWidget> control;           // the focus widget; controls outside the panels stay
  const FormatPanels* list = nullptr;  // null when the control is in no panel
  std::size_t panel = 0;
  QString name;  // the name of the panel's child that holds the focus
};

FocusPlace PlaceOfFocus(const MainWindow& window) {
  FocusPlace place;
  place.control = window.focusWidget();
  QWidget* child = place.control;
  for (; child != nullptr && child != &window; child = child->parentWidget()) {
    auto* panel = qobject_cast<FormatPanel*>(child->parentWidget());
    if (panel == nullptr) continue;
    for (const FormatPanels* list : {&window.InputPanels(), &window.OutputPanels()}) {
      const auto found = std::find(list->begin(), list->end(), panel);
      if (found == list->end()) continue;
      place.list = list;
      place.panel = static_cast<std::size_t>(found - list->begin());
      place.name = child->objectName();
    }
    break;
  }
  return place;
}

// Gives the focus back to the control at place: the same control when it is still there, else the
// control of that name in the panel now at that place (the last panel when the list got shorter;
// its width when that control is hidden now). Nothing when the list is empty.
void ReturnFocus(const FocusPlace& place, const QWidget* sink) {
  if (place.list == nullptr) {
    if (place.control != nullptr && place.control != sink) place.control->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (place.list->empty()) return;
  FormatPanel* panel = (*place.list)[std::min(place.panel, place.list->size() - 1)];
  QWidget* control = panel->findChild<QWidget*>(place.name, Qt::FindDirectChildrenOnly);
  if (control == nullptr || !control->isVisibleTo(panel)) control = panel->WidthEdit();
  control->setFocus(Qt::OtherFocusReason);
}

}  // namespace

DocumentImage MainWindow::CurrentImage() const {
  OwnedFormatVector inputs;
  OwnedFormatVector outputs;
  CollectFormats(true, inputs, outputs);
  return SchemeFileImage(split_width_->Value(), inputs.Formats(), outputs.Formats(), DescribeMainScheme(),
                         KeepOffcutsFrom(), saw_rules_);
}

void MainWindow::NameStep(const char* step) {
  if (restoring_ || destroying_) return;
  if (step_name_.empty() && step != nullptr) step_name_ = step;
  ScheduleStep();
}

const char* MainWindow::StepOfNotification(int code) const {
  if (code == kSelectionChanged) return kStepChangeSelection;
  if (code == kRotationChanged) return kStepChangeRotation;
  const QWidget* control = focused_control_;
  // The line edit of an editable combo box has the focus; the box has the name.
  if (control != nullptr && qobject_cast<const QComboBox*>(control->parentWidget()) != nullptr)
    control = control->parentWidget();
  if (control == cutWidthBox) return kStepChangeWidthOfCut;
  if (control != nullptr) {
    const QString name = control->objectName();
    if (name == QLatin1String("EdgeTrimBox")) return kStepChangeEdgeTrim;
    if (name == QLatin1String("QuantityEdit") || name == QLatin1String("MinimumEdit") ||
        name == QLatin1String("MaximumEdit")) {
      return kStepChangeQuantity;
    }
  }
  return kStepChangeSize;
}

void MainWindow::ScheduleStep() {
  if (restoring_ || destroying_ || step_pending_) return;
  step_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (step_pending_) CommitStep();
  });
}

void MainWindow::CommitStep() {
  if (!step_pending_) return;
  step_pending_ = false;
  const std::string step = step_name_.empty() ? std::string(kStepChangeSize) : step_name_;
  step_name_.clear();
  // A step that changed nothing leaves the mark as the change set it.
  if (history_.Commit(step, CurrentImage())) {
    const std::int64_t placed = PlacedPieces();
    const std::int64_t removed = placed_pieces_ - placed;
    placed_pieces_ = placed;
    // Deleting a piece takes that piece by intent; only more than that is news.
    if (IsHandEdit(step) && removed > (step == kStepDeletePiece ? 1 : 0)) {
      statusBar()->showMessage(Tr("Pieces removed from the sheet") + ": " + QString::number(removed));
    }
    if (modified_ != history_.Modified()) {
      modified_ = history_.Modified();
      UpdateCaption();
    }
  }
  UpdateUndoItems();
}

void MainWindow::ResetHistory() {
  step_pending_ = false;
  step_name_.clear();
  history_.Reset(CurrentImage(), true);
  placed_pieces_ = PlacedPieces();
  UpdateUndoItems();
}

void MainWindow::UpdateUndoItems() {
  undoAction->setText(QString::fromStdString(UndoMenuText(history_.UndoStep())));
  redoAction->setText(QString::fromStdString(RedoMenuText(history_.RedoStep())));
  undoAction->setEnabled(history_.CanUndo());
  redoAction->setEnabled(history_.CanRedo());
}

std::int64_t MainWindow::PlacedPieces() const {
  std::int64_t placed = 0;
  for (const ShortPaperDescription& sheet : DescribeMainScheme()) {
    placed += std::count_if(sheet.begin(), sheet.end(), [](const OneCutDescription& cut) { return cut.Source != 0; });
  }
  return placed;
}

void MainWindow::onUndo() {
  const FocusPlace place = PlaceOfFocus(*this);
  // An edit still being typed is a step of its own, taken back first.
  if (!FocusSinkEdit->TakeFocus()) return;
  CommitStep();
  if (history_.CanUndo()) RestoreImage(history_.Undo());
  ReturnFocus(place, FocusSinkEdit);
}

void MainWindow::onRedo() {
  const FocusPlace place = PlaceOfFocus(*this);
  if (!FocusSinkEdit->TakeFocus()) return;
  CommitStep();
  if (history_.CanRedo()) RestoreImage(history_.Redo());
  ReturnFocus(place, FocusSinkEdit);
}

void MainWindow::RestoreImage(const DocumentImage& image) {
  SchemeFileContent content;
  try {
    content = SchemeFileFromImage(image);
  } catch (const DataError&) {
    // The window's own images always read; should one not, the window stays as it is.
    return;
  }
  const auto selected = std::find_if(main_scheme_.begin(), main_scheme_.end(),
                                     [this](const std::unique_ptr<SheetWidget>& sheet) { return sheet.get() == selected_sheet_; });
  const std::ptrdiff_t selected_index = selected != main_scheme_.end() ? selected - main_scheme_.begin() : -1;
  restoring_ = true;
  EmptyDocument();
  // The window's own state comes back whole, even sheets beyond what their stock has left.
  LoadDocumentContent(content, StoredCount::Whole);
  restoring_ = false;
  step_pending_ = false;
  step_name_.clear();
  if (selected_index >= 0 && !main_scheme_.empty()) {
    SelectSheet(main_scheme_[std::min<std::size_t>(static_cast<std::size_t>(selected_index), main_scheme_.size() - 1)].get());
  }
  // The formats may have changed as by an edit: found schemes no longer belong to them.
  if (generator_window_ != nullptr) generator_window_->ClearResults();
  placed_pieces_ = PlacedPieces();
  modified_ = history_.Modified();
  caption_name_ = document_name_;
  UpdateCaption();
  RefreshInformationWindow();
  UpdateUndoItems();
  statusBar()->clearMessage();
}
