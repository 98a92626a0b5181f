#include "ui/TForm4.h"

#include <QAction>
#include <QCloseEvent>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>

#include "document/FormatsLibrary.h"
#include "engine/FormatSource.h"
#include "engine/GeneralFormat.h"
#include "ui/AppIcon.h"
#include "ui/ConfigFolder.h"
#include "ui/LibraryDragSource.h"
#include "ui/ObjectDragData.h"
#include "ui/QtControlSave.h"
#include "ui/TranslatedText.h"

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

// ListBox1: accepts format panels dropped on it and drags its selected entry out as a copy, never
// a move, so an entry never leaves the library by being dragged. The main window's lists read the
// dragged entry from it.
class TForm4::LibraryListBox : public QListWidget, public LibraryDragSource {
 public:
  LibraryListBox(TForm4& form, QWidget* parent) : QListWidget(parent), form_(form) {}

  bool SelectedRectangle(FormatRectangle& rectangle) const override {
    const std::optional<FormatRectangle> entry = form_.SelectedEntry();
    if (entry) rectangle = *entry;
    return entry.has_value();
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override { AcceptFromPanels(event); }
  void dragMoveEvent(QDragMoveEvent* event) override { AcceptFromPanels(event); }
  void dropEvent(QDropEvent* event) override {
    QObject* source = DraggedObject(*event);
    if (!ListBox1DragOver(source)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    form_.AddToLibrary(source);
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
    if (!ListBox1DragOver(DraggedObject(*event))) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }

  TForm4& form_;
};

TForm4::TForm4(QWidget* main_window, LibraryListDrop list_drop, QAction& window_item)
    : QWidget(main_window, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      language_(*this),
      list_drop_(std::move(list_drop)),
      window_item_(&window_item) {
  setObjectName("Form4");
  setWindowIcon(AppIcon());
  setMinimumSize(kFormWidth, kFormMinimumHeight);
  setMaximumWidth(kFormWidth);
  resize(kFormWidth, kFormHeight);
  // Without a stored place the window opens at the right-hand side of the main window, so on the
  // main window's monitor.
  if (main_window != nullptr) {
    const QRect main_frame = main_window->frameGeometry();
    move(main_frame.right() - kFormWidth - 24, main_frame.top() + 96);
  }

  ListBox1 = new LibraryListBox(*this, this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setDragEnabled(true);
  ListBox1->setAcceptDrops(true);
  ListBox1->setDragDropMode(QAbstractItemView::DragDrop);
  ListBox1->setDefaultDropAction(Qt::CopyAction);
  ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ListBox1);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  N1 = PopupMenu1->addAction("Delete");
  N1->setObjectName("N1");
  N2 = PopupMenu1->addSeparator();
  N2->setObjectName("N2");
  N3 = PopupMenu1->addAction("Add to input formats");
  N3->setObjectName("N3");
  N4 = PopupMenu1->addAction("Add to output formats");
  N4->setObjectName("N4");
  connect(ListBox1, &QWidget::customContextMenuRequested, this, &TForm4::ListBox1ContextPopup);
  connect(N1, &QAction::triggered, this, &TForm4::N1Click);
  connect(N3, &QAction::triggered, this, [this] { N3Click(N3); });
  connect(N4, &QAction::triggered, this, [this] { N3Click(N4); });

  window_state_ = std::make_unique<QtControlSave>("flf.kvq");
  window_state_->RegisterControl(this);
  window_state_->LoadState();
  entries_ = ReadLibraryFile(ConfigFilePath(kFormatsLibraryFileName, false));
  FillListBox();
  if (window_item.isChecked()) show();
  Languages().AddListener(&language_);
}

TForm4::~TForm4() {
  Languages().RemoveListener(&language_);
  window_state_->SaveState();
  try {
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), entries_);
  } catch (const std::exception&) {
    // The program is ending; an unwritable library keeps its old file (the write is atomic).
  }
}

void TForm4::FormLanguage::LanguageChanged() {
  form_.setWindowTitle(Tr("Formats Library"));
  form_.N1->setText(Tr("Delete"));
  form_.N3->setText(Tr("Add to input formats"));
  form_.N4->setText(Tr("Add to output formats"));
}

void TForm4::AddToLibrary(QObject* dragged) {
  const FormatSource* panel = FormatPanelOf(dragged);
  if (panel == nullptr) return;
  // Only the rectangle the panel's edits show goes into the library; quantities do not.
  ::AddToLibrary(entries_, panel->CreateFormat(true)->Rect);
  FillListBox();
}

bool TForm4::ListBox1DragOver(const QObject* source) { return FormatPanelOf(source) != nullptr; }

int TForm4::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  return selected.isEmpty() ? -1 : ListBox1->row(selected.front());
}

std::optional<FormatRectangle> TForm4::SelectedEntry() const {
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[static_cast<std::size_t>(index)];
}

void TForm4::FillListBox() {
  ListBox1->clear();
  for (const FormatRectangle& entry : entries_) ListBox1->addItem(QString::fromStdString(entry.Text()));
}

void TForm4::ListBox1ContextPopup(const QPoint& position) {
  QListWidgetItem* item = ListBox1->itemAt(position);
  if (item == nullptr) {
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
    return;
  }
  ListBox1->setCurrentItem(item);
  PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(position));
}

void TForm4::N1Click() {
  const int index = SelectedIndex();
  if (index < 0) return;
  entries_.erase(entries_.begin() + index);
  delete ListBox1->takeItem(index);
}

void TForm4::N3Click(QAction* sender) {
  // Without a selected entry there is nothing to add.
  if (SelectedIndex() < 0 || !list_drop_) return;
  list_drop_(sender == N3 ? FormatListKind::Input : FormatListKind::Output, ListBox1);
}

void TForm4::showEvent(QShowEvent* event) {
  FormShow();
  QWidget::showEvent(event);
}

void TForm4::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

void TForm4::FormShow() {
  if (window_item_ != nullptr) window_item_->setChecked(true);
}

void TForm4::FormClose() {
  if (window_item_ != nullptr) window_item_->setChecked(false);
}
