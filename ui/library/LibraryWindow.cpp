#include "ui/library/LibraryWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QFontMetrics>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "document/FormatsLibrary.h"
#include "engine/FileBytes.h"
#include "engine/FormatSource.h"
#include "engine/GeneralFormat.h"
#include "engine/PieceLabel.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/ToolWindowPlacement.h"
#include "ui/common/AppIcon.h"
#include "ui/common/ConfigFolder.h"
#include "ui/common/Mnemonics.h"
#include "ui/common/ObjectDragData.h"
#include "ui/common/QtControlSave.h"
#include "ui/common/ScreenPlacement.h"
#include "ui/common/TranslatedText.h"
#include "ui/library/LibraryDragSource.h"

namespace {

// Design size in pixels: the width is fixed, the height may grow and shrink down to 100.
constexpr int kFormWidth = 150;
constexpr int kFormHeight = 285;
constexpr int kFormMinimumHeight = 100;

// The format panel that object is or lies in; null when it is none. Format panels are the program's
// format sources.
const FormatSource* FormatPanelOf(const QObject* object) {
  for (; object != nullptr; object = object->parent())
    if (const auto* panel = dynamic_cast<const FormatSource*>(object)) return panel;
  return nullptr;
}

}  // namespace

// entryList: accepts format panels dropped on it and drags its selected entry out as a copy, never
// a move, so an entry never leaves the library by being dragged. The main window's lists read the
// dragged entry from it.
class LibraryWindow::LibraryListBox : public QListWidget, public LibraryDragSource {
 public:
  LibraryListBox(LibraryWindow& form, QWidget* parent) : QListWidget(parent), form_(form) {}

  bool SelectedRectangle(FormatRectangle& rectangle) const override {
    const std::optional<FormatRectangle> entry = form_.SelectedEntry();
    if (entry) rectangle = *entry;
    return entry.has_value();
  }
  std::string SelectedLabel() const override { return form_.SelectedLabel(); }
  bool SelectedRemnant() const override { return form_.SelectedRemnant(); }

 protected:
  // The library's keys are claimed before any shortcut sees them: the main window's Undo would
  // take Ctrl+Z from this tool window otherwise.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && KeyOf(*static_cast<QKeyEvent*>(event)) != Key::Other) {
      event->accept();
      return true;
    }
    return QListWidget::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (KeyOf(*event)) {
      case Key::Delete:
        form_.onDeleteEntry();
        break;
      case Key::Undo:
        form_.UndoDeletion();
        break;
      case Key::Redo:
        form_.RedoDeletion();
        break;
      case Key::Other:
        QListWidget::keyPressEvent(event);
        return;
    }
    event->accept();
  }

  void dragEnterEvent(QDragEnterEvent* event) override { AcceptFromPanels(event); }
  void dragMoveEvent(QDragMoveEvent* event) override { AcceptFromPanels(event); }
  void dropEvent(QDropEvent* event) override {
    QObject* source = DraggedObject(*event);
    if (!EntryListDragOver(source)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    form_.AddToLibrary(source);
  }

  void resizeEvent(QResizeEvent* event) override {
    QListWidget::resizeEvent(event);
    form_.RefreshEmptyHint();
  }

  void startDrag(Qt::DropActions) override {
    if (form_.SelectedIndex() < 0) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(new ObjectDragData(this));
    drag->exec(Qt::CopyAction);
  }

 private:
  // The object being dragged: the program's own drags name it in their data; the widget that
  // started the drag stands in for drags without it.
  static QObject* DraggedObject(const QDropEvent& event) {
    QObject* named = ObjectDragData::SourceOf(event.mimeData());
    return named != nullptr ? named : event.source();
  }

  static void AcceptFromPanels(QDragMoveEvent* event) {
    if (!EntryListDragOver(DraggedObject(*event))) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }

  enum class Key { Delete, Undo, Redo, Other };
  static Key KeyOf(const QKeyEvent& event) {
    const QKeyCombination pressed = event.keyCombination();
    if (pressed == QKeyCombination(Qt::Key_Delete)) return Key::Delete;
    if (pressed == QKeyCombination(Qt::CTRL, Qt::Key_Z)) return Key::Undo;
    if (pressed == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
        pressed == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
      return Key::Redo;
    }
    return Key::Other;
  }

  LibraryWindow& form_;
};

LibraryWindow::LibraryWindow(QWidget* main_window, LibraryListDrop list_drop, QAction& window_item)
    : QWidget(main_window, kToolWindowFlags),
      language_(*this),
      list_drop_(std::move(list_drop)),
      window_item_(&window_item) {
  setObjectName("LibraryWindow");
  setWindowIcon(AppIcon());
  setMinimumSize(kFormWidth, kFormMinimumHeight);
  resize(kFormWidth, kFormHeight);
  // Without a stored place the window opens at the right-hand side of the main window, so on the
  // main window's monitor.
  if (main_window != nullptr) {
    const QRect main_frame = main_window->frameGeometry();
    move(main_frame.right() - kFormWidth - 24, main_frame.top() + 96);
  }

  entryList = new LibraryListBox(*this, this);
  entryList->setObjectName("entryList");
  entryList->setSelectionMode(QAbstractItemView::SingleSelection);
  entryList->setDragEnabled(true);
  entryList->setAcceptDrops(true);
  entryList->setDragDropMode(QAbstractItemView::DragDrop);
  entryList->setDefaultDropAction(Qt::CopyAction);
  entryList->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(entryList);
  emptyHint = new QLabel(entryList->viewport());
  emptyHint->setObjectName("emptyHint");
  emptyHint->setAlignment(Qt::AlignCenter);
  emptyHint->setWordWrap(true);
  emptyHint->setEnabled(false);
  // Drops and clicks go to the list under it.
  emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (const auto rows_changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(entryList->model(), rows_changed, this, &LibraryWindow::RefreshEmptyHint);
  }
  connect(entryList->model(), &QAbstractItemModel::modelReset, this, &LibraryWindow::RefreshEmptyHint);

  entryMenu = new QMenu(this);
  entryMenu->setObjectName("entryMenu");
  deleteEntryAction = entryMenu->addAction("Delete");
  deleteEntryAction->setObjectName("deleteEntryAction");
  // Shown beside the item; the list itself answers the key.
  deleteEntryAction->setShortcut(QKeySequence(Qt::Key_Delete));
  deleteEntryAction->setShortcutContext(Qt::WidgetShortcut);
  deleteEntryAction->setShortcutVisibleInContextMenu(true);
  entryMenuSeparator = entryMenu->addSeparator();
  entryMenuSeparator->setObjectName("entryMenuSeparator");
  addToInputAction = entryMenu->addAction("Add to input formats");
  addToInputAction->setObjectName("addToInputAction");
  addToOutputAction = entryMenu->addAction("Add to output formats");
  addToOutputAction->setObjectName("addToOutputAction");
  KeepMnemonics(entryMenu);
  connect(entryList, &QWidget::customContextMenuRequested, this, &LibraryWindow::onEntryListContextMenu);
  connect(deleteEntryAction, &QAction::triggered, this, &LibraryWindow::onDeleteEntry);
  connect(addToInputAction, &QAction::triggered, this, [this] { onAddToFormats(addToInputAction); });
  connect(addToOutputAction, &QAction::triggered, this, [this] { onAddToFormats(addToOutputAction); });

  window_state_ = std::make_unique<QtControlSave>("flf.kvq");
  window_state_->RegisterControl(this);
  window_state_->LoadState();
  ReadLibrary(ConfigFilePath(kFormatsLibraryFileName, false));
  FillListBox();
  if (window_item.isChecked()) show();
  Languages().AddListener(&language_);
}

LibraryWindow::~LibraryWindow() {
  // Qt empties the list after this object is gone: the hint must not hear it.
  disconnect(entryList->model(), nullptr, this, nullptr);
  Languages().RemoveListener(&language_);
  window_state_->SaveState();
  try {
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), entries_, labels_, remnants_);
  } catch (const std::exception&) {
    // The program is ending; an unwritable library keeps its old file (the write is atomic).
  }
}

int LibraryWindow::ContentWidth() const {
  // The title bar holds the icon and the close button beside the title; a usual title bar's font is
  // bold, so the window's own font measured bold.
  QFont title_font = font();
  title_font.setBold(true);
  constexpr int kTitleBarButtons = 96;
  const int title_width = QFontMetrics(title_font).horizontalAdvance(windowTitle()) + kTitleBarButtons;
  const int frame = 2 * entryList->frameWidth();
  const int scroll_bar = entryList->verticalScrollBar()->sizeHint().width();
  const int lines_width = entryList->count() > 0 ? entryList->sizeHintForColumn(0) : 0;
  return std::max({kFormWidth, title_width, lines_width + frame + scroll_bar});
}

void LibraryWindow::FitToContent() {
  const QSize wanted(std::max(width(), ContentWidth()), height());
  const QSize target = wanted.boundedTo(LargestClientSize(*this));
  if (target != size()) resize(target);
}

void LibraryWindow::FormLanguage::LanguageChanged() {
  form_.setWindowTitle(Tr("Formats Library"));
  form_.deleteEntryAction->setText(Tr("Delete"));
  form_.addToInputAction->setText(Tr("Add to input formats"));
  form_.addToOutputAction->setText(Tr("Add to output formats"));
  form_.emptyHint->setText(
      Tr("Drag a panel of the main window here, or right-click a panel and choose Add to library"));
  // The remnant marks are words of the language.
  form_.FillListBox();
}

void LibraryWindow::AddToLibrary(QObject* dragged) {
  const FormatSource* panel = FormatPanelOf(dragged);
  if (panel == nullptr) return;
  // Only the rectangle the panel's edits show and a piece's label go into the library; quantities
  // do not.
  const std::unique_ptr<GeneralFormat> format = panel->CreateFormat(true);
  const auto* piece = dynamic_cast<const OutFormat*>(format.get());
  const auto* sheet = dynamic_cast<const InFormat*>(format.get());
  ::AddToLibrary(entries_, labels_, remnants_, format->Rect, piece != nullptr ? piece->Label : std::string(),
                 sheet != nullptr && sheet->Remnant);
  // The lines moved: a deletion taken back may no longer be redone at its line.
  restored_.clear();
  FillListBox();
}

bool LibraryWindow::EntryListDragOver(const QObject* source) { return FormatPanelOf(source) != nullptr; }

int LibraryWindow::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = entryList->selectedItems();
  return selected.isEmpty() ? -1 : entryList->row(selected.front());
}

std::optional<FormatRectangle> LibraryWindow::SelectedEntry() const {
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[static_cast<std::size_t>(index)];
}

std::string LibraryWindow::SelectedLabel() const {
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(labels_.size())) return {};
  return labels_[static_cast<std::size_t>(index)];
}

bool LibraryWindow::SelectedRemnant() const {
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(remnants_.size())) return false;
  return remnants_[static_cast<std::size_t>(index)];
}

void LibraryWindow::ReadLibrary(const std::string& path) {
  // Both lists come from the same bytes, so an entry left out by the value rule takes its label
  // with it and the two stay aligned.
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const std::exception&) {
    // A missing or unreadable library is an empty one.
  }
  entries_ = LibraryFromBytes(bytes);
  labels_ = LibraryLabelsFromBytes(bytes);
  labels_.resize(entries_.size());
  remnants_ = LibraryRemnantsFromBytes(bytes);
  remnants_.resize(entries_.size());
}

void LibraryWindow::FillListBox() {
  entryList->clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    QString line = QString::fromStdString(entries_[i].Text() + LabelSuffix(labels_[i]));
    if (remnants_[i]) line += QStringLiteral(" [") + Tr("Remnant") + QStringLiteral("]");
    entryList->addItem(line);
  }
}

void LibraryWindow::RefreshEmptyHint() {
  if (emptyHint == nullptr) return;
  emptyHint->setGeometry(entryList->viewport()->rect().adjusted(6, 6, -6, -6));
  emptyHint->setVisible(entryList->count() == 0);
}

void LibraryWindow::onEntryListContextMenu(const QPoint& position) {
  QListWidgetItem* item = entryList->itemAt(position);
  if (item == nullptr) {
    entryList->clearSelection();
    entryList->setCurrentRow(-1);
    return;
  }
  entryList->setCurrentItem(item);
  entryMenu->popup(entryList->viewport()->mapToGlobal(position));
}

void LibraryWindow::onDeleteEntry() {
  const int index = SelectedIndex();
  if (index < 0) return;
  deleted_.push_back(TakeEntry(index));
  restored_.clear();
}

LibraryWindow::DeletedEntry LibraryWindow::TakeEntry(int index) {
  const auto at = static_cast<std::size_t>(index);
  DeletedEntry deleted{index, entries_[at], labels_[at], remnants_[at]};
  entries_.erase(entries_.begin() + index);
  labels_.erase(labels_.begin() + index);
  remnants_.erase(remnants_.begin() + index);
  delete entryList->takeItem(index);
  return deleted;
}

void LibraryWindow::PutBack(const DeletedEntry& deleted) {
  const int index = std::min(deleted.index, static_cast<int>(entries_.size()));
  entries_.insert(entries_.begin() + index, deleted.entry);
  labels_.insert(labels_.begin() + index, deleted.label);
  remnants_.insert(remnants_.begin() + index, deleted.remnant);
  FillListBox();
  entryList->setCurrentRow(index);
}

void LibraryWindow::UndoDeletion() {
  if (deleted_.empty()) return;
  DeletedEntry deleted = deleted_.back();
  deleted_.pop_back();
  PutBack(deleted);
  deleted.index = entryList->currentRow();
  restored_.push_back(deleted);
}

void LibraryWindow::RedoDeletion() {
  if (restored_.empty()) return;
  const DeletedEntry restored = restored_.back();
  restored_.pop_back();
  if (restored.index >= static_cast<int>(entries_.size())) return;
  deleted_.push_back(TakeEntry(restored.index));
}

void LibraryWindow::onAddToFormats(QAction* sender) {
  // Without a selected entry there is nothing to add.
  if (SelectedIndex() < 0 || !list_drop_) return;
  list_drop_(sender == addToInputAction ? FormatListKind::Input : FormatListKind::Output, entryList);
}

void LibraryWindow::showEvent(QShowEvent* event) {
  FormShow();
  // Its place beside the main window, or a stored one, may reach past the screen's edge or over
  // the main window's menu bar.
  if (!event->spontaneous()) {
    FitToContent();
    PlaceToolWindow(*this);
  }
  QWidget::showEvent(event);
}

void LibraryWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void LibraryWindow::FormShow() {
  if (window_item_ != nullptr) window_item_->setChecked(true);
}

void LibraryWindow::FormClose() {
  if (window_item_ != nullptr) window_item_->setChecked(false);
}
