/*
 * Builds the main window and runs the document in it: two lists of format panels, the cut width
 * and the main scheme's sheets. Edits reach SetModified through relations or commands, and from
 * there the caption and the information window. The generator, library, information and About
 * windows are attached from outside and may be absent, so their pointers are tested before use.
 * The constructor depends on its order: widgets and menus, stored state, language, relations, then
 * the first document. The destructor silences the relations first and removes sheets before
 * panels.
 */
#include "ui/TForm1.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/Dialogs.h"
#include "ui/FocusSinkLineEdit.h"
#include "ui/FormatListBox.h"
#include "ui/LibraryDragSource.h"
#include "ui/QtControlSave.h"
#include "ui/SchemeParams.h"
#include "ui/SchemePrinter.h"
#include "ui/SplitWidth.h"
#include "ui/TAboutBox.h"
#include "ui/TForm3.h"
#include "ui/TForm4.h"
#include "ui/TForm5.h"
#include "ui/TranslatedText.h"
#include "ui/VisualScheme.h"

#ifndef TRIMORA_HELP_SITE
// The base of the online help address; a build that defines the macro itself overrides it.
#define TRIMORA_HELP_SITE "https://trimora.example.org"
#endif

namespace {

// The window's size at design time and the least it may be made.
constexpr int kDesignWidth = 874;
constexpr int kDesignHeight = 628;

// The item is made without text. ApplyLanguage gives it one, so a new item also needs its line
// there or it stays blank.
QAction* NewItem(QMenu* menu, const char* name, const QKeySequence& shortcut = QKeySequence()) {
  auto* item = menu->addAction(QString());
  item->setObjectName(name);
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  return item;
}

QMenu* NewMenu(QWidget* parent, const char* name) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(name);
  return menu;
}

QLabel* NewLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// A scroll box of the main-scheme column: tooltip-yellow, no horizontal scroll bar.
QScrollArea* NewSheetBox(QWidget* parent, const char* name) {
  auto* box = new QScrollArea(parent);
  box->setObjectName(name);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setBackgroundRole(QPalette::ToolTipBase);
  box->setAutoFillBackground(true);
  // The viewport is a widget of its own lying over the area, so it needs the background role and
  // the fill as well.
  box->viewport()->setBackgroundRole(QPalette::ToolTipBase);
  box->viewport()->setAutoFillBackground(true);
  return box;
}

// The suffix of Qt's own translation files for a language of our table, empty for English.
QString SystemTranslationSuffix(const QString& language) {
  // Any language other than these two gets the empty suffix, and LoadSystemTranslation then
  // installs nothing, which leaves Qt's built-in English texts.
  if (language == QLatin1String("Ukrainian")) return QStringLiteral("uk");
  if (language == QLatin1String("Russian")) return QStringLiteral("ru");
  return QString();
}

// Keeps a Windows item's tick equal to whether its window is shown.
class WindowTickFollower : public QObject {
 public:
  // The watched window is the parent, so the follower is deleted together with it and needs no
  // owner elsewhere.
  WindowTickFollower(QAction* item, QWidget* window) : QObject(window), item_(item) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (item_ == nullptr) return false;
    // setChecked emits toggled but not triggered. The Windows items' handlers are connected to
    // triggered, so following the window here does not make them show or hide it again.
    if (event->type() == QEvent::Show) item_->setChecked(true);
    // A close that goes through hides the window; one the window refuses (a running search)
    // leaves it shown and ticked.
    if (event->type() == QEvent::Hide) item_->setChecked(false);
    // False lets the window go on to handle its own event; the follower only looks on.
    return false;
  }

 private:
  // Becomes null when the item is deleted, so an attached window that outlives the main window's
  // menus can still be shown or hidden without touching a dead item.
  QPointer<QAction> item_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Relations

void TForm1::FormRelation::Notify(int code) {
  // Notices that arrive while the destructor takes the panels apart are dropped, because the rest
  // of this method uses other windows and members that are on their way out.
  if (form_->destroying_) return;
  // A committed value or a vanished source makes the generator's results stale. Other codes leave
  // the results in place but still mark the document modified.
  if ((code == kValueCommitted || code == kSourceDestroyed) && form_->generator_window_ != nullptr) {
    form_->generator_window_->ClearResults();
  }
  form_->SetModified(true);
  // Handed on at each notice, whatever its source. split_width_ must therefore exist before the
  // first panel that carries this relation.
  SetCurrentCutWidth(form_->split_width_->Value());
}

TForm1::SelectionRelation::SelectionRelation(FormatEditVector& list, QCheckBox* box)
    : list_(list), box_(box) {
  // clicked comes from the user's click and not from setCheckState, so showing a state does not
  // select panels. The lambda holds this, so the relation must live as long as the box can be
  // clicked.
  QObject::connect(box_, &QCheckBox::clicked, box_, [this] { CheckBoxClick(); });
}

void TForm1::SelectionRelation::Notify(int code) {
  // While CheckBoxClick sets the panels one by one, their notices are ignored. With three panels
  // being ticked, the first notice would see one on and two off and turn the box to partial
  // halfway through.
  if (code != kSelectionChanged || applying_) return;
  bool some_on = false;
  bool some_off = false;
  for (const FormatEdit* panel : list_) (panel->Selected() ? some_on : some_off) = true;
  reflecting_ = true;
  // Panels on, on, off set both flags and give the partial state; all on gives a tick. An empty
  // list sets neither flag and shows the box unticked.
  if (some_on && some_off) {
    box_->setCheckState(Qt::PartiallyChecked);
  } else {
    box_->setCheckState(some_on ? Qt::Checked : Qt::Unchecked);
  }
  reflecting_ = false;
}

void TForm1::SelectionRelation::CheckBoxClick() {
  if (reflecting_) return;
  applying_ = true;
  // A click moves a three-state box from unchecked to partial, then to checked, then back. Partial
  // is only meant for display, so a click that lands on it is taken on to checked: clicking an
  // empty box selects all panels at once.
  if (box_->checkState() == Qt::PartiallyChecked) {
    reflecting_ = true;
    box_->setCheckState(Qt::Checked);
    reflecting_ = false;
  }
  const bool ticked = box_->checkState() == Qt::Checked;
  // A copy: a panel's observers may change the list while it is being set.
  const FormatEditVector panels = list_;
  for (FormatEdit* panel : panels) panel->SetSelected(ticked);
  applying_ = false;
}

// ---------------------------------------------------------------------------------------------
// Start-up and layout

TForm1::TForm1(const QString& command_line, QWidget* parent) : QMainWindow(parent) {
  setObjectName("TForm1");
  resize(kDesignWidth, kDesignHeight);
  setMinimumSize(500, 300);
  BuildLayout();
  BuildMenus();

  // Files dragged from the desktop or a file manager.
  setAcceptDrops(true);
  // The focus sink lives in the main-scheme column, out of sight.
  FocusSinkEdit = new FocusSinkLineEdit(Panel2);
  // No printing object exists yet: both Print commands stay disabled.
  N23->setEnabled(false);
  N25->setEnabled(false);
  // The focus sink's text carries the stored language, so the sink must exist before this call,
  // and the language menu and ApplyLanguage, which read that text, must come after it.
  LoadWindowState();
  BuildLanguageMenu();
  ApplyLanguage(FocusSinkEdit->text());

  // CreateFormatPanel hangs these relations on each new panel, and FormRelation reads
  // split_width_, so all three are made before N3Click creates the first panels.
  input_selection_ = std::make_unique<SelectionRelation>(input_panels_, CheckBox1);
  output_selection_ = std::make_unique<SelectionRelation>(output_panels_, CheckBox2);
  split_width_ = std::make_unique<SplitWidth>(ComboBox1);
  split_width_->AddRelation(&form_relation_);
  // SplitWidth commits its starting 0 in its own constructor, before any relation is attached, so
  // that value is passed on here by hand.
  SetCurrentCutWidth(split_width_->Value());
  BuildMainSchemeColumn();

  // Sets up the starting document, one input and one output panel, also when a file from the
  // command line is read afterwards.
  N3Click();

  if (!command_line.isEmpty()) {
    QString file_name = command_line;
    // Drops the first and last character of a quoted argument: nine characters, "a b.sch" with its
    // quotes, become the seven of a b.sch. Only the opening quote is tested; the closing one is
    // taken for granted.
    if (file_name.startsWith(u'"')) file_name = file_name.mid(1, file_name.size() - 2);
    ReadSchemeFile(file_name);
  }
}

TForm1::~TForm1() {
  // The panels outlive this object's members otherwise (Qt deletes child widgets last); they
  // must go while the relations they notify still exist, and quietly.
  destroying_ = true;
  // The column's event handling goes first (its controls still have events while Qt deletes them,
  // after this window's own members are gone); then the sheets, which give back what they took
  // while the panels are still there.
  TearDownMainSchemeColumn();
  main_scheme_.clear();
  selected_sheet_ = nullptr;
  for (FormatEditVector* list : {&output_panels_, &input_panels_}) {
    while (!list->empty()) {
      FormatEdit* panel = list->back();
      list->pop_back();
      delete panel;
    }
  }
  // form_relation_ is a member too. Detaching it now means the width holds no pointer to it, in
  // whatever order the members are destroyed afterwards.
  if (split_width_ != nullptr) split_width_->RemoveRelation(&form_relation_);
}

// Nests the panes as Splitter1 (Panel1, Splitter2 (Panel2, Panel3)), with Splitter3 stacking the
// input part over the output part inside Panel1. Labels and check boxes are left without text
// until ApplyLanguage runs.
void TForm1::BuildLayout() {
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setChildrenCollapsible(false);
  setCentralWidget(Splitter1);

  // Panel1: the format lists.
  Panel1 = new QWidget(Splitter1);
  Panel1->setObjectName("Panel1");
  Panel1->setMinimumWidth(150);
  auto* panel1_layout = new QVBoxLayout(Panel1);
  panel1_layout->setContentsMargins(4, 4, 4, 4);
  panel1_layout->setSpacing(0);
  Splitter3 = new QSplitter(Qt::Vertical, Panel1);
  Splitter3->setObjectName("Splitter3");
  Splitter3->setChildrenCollapsible(false);
  panel1_layout->addWidget(Splitter3);

  auto* input_part = new QWidget(Splitter3);
  auto* input_layout = new QVBoxLayout(input_part);
  input_layout->setContentsMargins(0, 0, 0, 0);
  input_layout->setSpacing(0);
  Panel4 = new QWidget(input_part);
  Panel4->setObjectName("Panel4");
  Panel4->setFixedHeight(61);
  auto* panel4_layout = new QGridLayout(Panel4);
  panel4_layout->setContentsMargins(2, 2, 2, 2);
  Label7 = NewLabel(Panel4, "Label7");
  ComboBox1 = new QComboBox(Panel4);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  // Typed widths are not added to the drop-down, which keeps its entries 0 to 5. Other values can
  // still be typed and reach the document through SplitWidth.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  for (int width = 0; width <= 5; ++width) ComboBox1->addItem(QString::number(width));
  ComboBox1->setCurrentText(QStringLiteral("0"));
  Label1 = NewLabel(Panel4, "Label1");
  CheckBox1 = new QCheckBox(Panel4);
  CheckBox1->setObjectName("CheckBox1");
  // The third state shows a list that is selected in part; SelectionRelation sets it.
  CheckBox1->setTristate(true);
  panel4_layout->addWidget(Label7, 0, 0);
  panel4_layout->addWidget(ComboBox1, 0, 1);
  panel4_layout->addWidget(Label1, 1, 0);
  panel4_layout->addWidget(CheckBox1, 1, 1);
  panel4_layout->setColumnStretch(1, 1);
  input_layout->addWidget(Panel4);
  ScrollBox1 = new FormatListBox("ScrollBox1", input_part);
  ScrollBox1->setMinimumHeight(100);
  input_layout->addWidget(ScrollBox1);

  auto* output_part = new QWidget(Splitter3);
  auto* output_layout = new QVBoxLayout(output_part);
  output_layout->setContentsMargins(0, 0, 0, 0);
  output_layout->setSpacing(0);
  Panel5 = new QWidget(output_part);
  Panel5->setObjectName("Panel5");
  Panel5->setFixedHeight(38);
  auto* panel5_layout = new QGridLayout(Panel5);
  panel5_layout->setContentsMargins(2, 2, 2, 2);
  Label2 = NewLabel(Panel5, "Label2");
  CheckBox2 = new QCheckBox(Panel5);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setTristate(true);
  panel5_layout->addWidget(Label2, 0, 0);
  panel5_layout->addWidget(CheckBox2, 0, 1);
  panel5_layout->setColumnStretch(1, 1);
  output_layout->addWidget(Panel5);
  ScrollBox2 = new FormatListBox("ScrollBox2", output_part);
  ScrollBox2->setMinimumHeight(100);
  output_layout->addWidget(ScrollBox2);
  // The upper part starts at 262, the fixed 61 of Panel4 plus 201 for its list, and the lower part
  // gets the remaining 628 - 262 = 366. The stretch factor then gives later growth to the lower
  // part.
  Splitter3->setSizes({61 + 201, kDesignHeight - 61 - 201});
  Splitter3->setStretchFactor(1, 1);

  Splitter2 = new QSplitter(Qt::Horizontal, Splitter1);
  Splitter2->setObjectName("Splitter2");
  Splitter2->setChildrenCollapsible(false);

  // Panel2: the main-scheme column.
  Panel2 = new QWidget(Splitter2);
  Panel2->setObjectName("Panel2");
  Panel2->setMinimumWidth(100);
  auto* panel2_layout = new QVBoxLayout(Panel2);
  panel2_layout->setContentsMargins(4, 4, 4, 4);
  Label3 = NewLabel(Panel2, "Label3");
  Label6 = NewLabel(Panel2, "Label6");
  ScrollBox3 = NewSheetBox(Panel2, "ScrollBox3");
  panel2_layout->addWidget(Label3);
  panel2_layout->addWidget(Label6);
  panel2_layout->addSpacing(16);
  panel2_layout->addWidget(ScrollBox3, 1);

  // Panel3: the quantity pane and the sheet view.
  Panel3 = new QWidget(Splitter2);
  Panel3->setObjectName("Panel3");
  Panel3->setMinimumWidth(200);
  auto* panel3_layout = new QGridLayout(Panel3);
  panel3_layout->setContentsMargins(4, 4, 4, 4);
  Label5 = NewLabel(Panel3, "Label5");
  Label4 = NewLabel(Panel3, "Label4");
  Edit1 = new QLineEdit(QStringLiteral("0"), Panel3);
  Edit1->setObjectName("Edit1");
  Edit1->setMaximumWidth(60);
  TrackBar1 = new QSlider(Qt::Horizontal, Panel3);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  ScrollBox4 = NewSheetBox(Panel3, "ScrollBox4");
  // Replaces the policy NewSheetBox set: unlike the scheme column, the sheet view may scroll
  // sideways.
  ScrollBox4->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  panel3_layout->addWidget(Label5, 0, 0, 1, 3);
  panel3_layout->addWidget(Label4, 1, 0);
  panel3_layout->addWidget(Edit1, 1, 1);
  panel3_layout->addWidget(TrackBar1, 1, 2);
  panel3_layout->addWidget(ScrollBox4, 2, 0, 1, 3);
  panel3_layout->setColumnStretch(2, 1);
  panel3_layout->setRowStretch(2, 1);

  // Of the 874 pixels, 290 go to the lists and 584 to Splitter2, which divides them into 182 for
  // the scheme column and 402 for the sheet view. With stretch on the last pane of each splitter,
  // a wider window mostly widens the sheet view.
  Splitter1->setSizes({290, kDesignWidth - 290});
  Splitter2->setSizes({182, kDesignWidth - 290 - 182});
  Splitter1->setStretchFactor(1, 1);
  Splitter2->setStretchFactor(1, 1);

  BuildFormatLists();
}

// Both boxes get the same hooks, and the handlers tell the lists apart by the target they are
// passed. Mind the order of arguments: CanDrop takes the source first, Dropped the target first,
// and both are QObject pointers, so a swap would compile.
void TForm1::BuildFormatLists() {
  for (FormatListBox* box : {ScrollBox1, ScrollBox2}) {
    box->CanDrop = [this](QObject* source, QObject* target) { return FormatListDragOver(source, target); };
    box->Dropped = [this](QObject* target, QObject* source) { FormatListDragDrop(target, source); };
    box->ContextMenuRequested = [this, box](const QPoint& position) {
      const bool accepted = MoveFocusToSink();
      // Must be set before popup, which emits aboutToShow and so runs PopupMenu1Popup, where the
      // owner decides which items are visible. The menu's commands read the same owner later to
      // find what they act on.
      PopupOwner = box;
      if (accepted) PopupMenu1->popup(position);
    };
  }
}

void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();

  N1 = NewMenu(bar, "N1");
  N3 = NewItem(N1, "N3", QKeySequence(Qt::CTRL | Qt::Key_N));
  N2 = NewItem(N1, "N2", QKeySequence(Qt::CTRL | Qt::Key_O));
  N4 = NewItem(N1, "N4", QKeySequence(Qt::CTRL | Qt::Key_S));
  N5 = NewItem(N1, "N5", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  N1->addSeparator();
  N33 = NewItem(N1, "N33");
  N1->addSeparator();
  N7 = NewItem(N1, "N7", QKeySequence(Qt::ALT | Qt::Key_X));
  bar->addMenu(N1);

  N15 = NewMenu(bar, "N15");
  N20 = NewItem(N15, "N20", QKeySequence(Qt::CTRL | Qt::Key_I));
  N15->addSeparator();
  N16 = NewItem(N15, "N16", QKeySequence(Qt::CTRL | Qt::Key_G));
  N15->addSeparator();
  N17 = NewItem(N15, "N17", QKeySequence(Qt::CTRL | Qt::Key_E));
  N15->addSeparator();
  N23 = NewItem(N15, "N23", QKeySequence(Qt::CTRL | Qt::Key_P));
  bar->addMenu(N15);

  N39 = NewMenu(bar, "N39");
  // Stays empty here. BuildLanguageMenu fills it once the stored language is restored, so that the
  // right item can be ticked.
  N40 = NewMenu(N39, "N40");
  N39->addMenu(N40);
  bar->addMenu(N39);

  N26 = NewMenu(bar, "N26");
  N27 = NewItem(N26, "N27");
  N28 = NewItem(N26, "N28");
  N29 = NewItem(N26, "N29");
  for (QAction* item : {N27, N28, N29}) item->setCheckable(true);
  bar->addMenu(N26);

  N38 = NewMenu(bar, "N38");
  OnlineHelp = NewItem(N38, "OnlineHelp");
  N38->addSeparator();
  N42 = NewItem(N38, "N42");
  bar->addMenu(N38);

  connect(N3, &QAction::triggered, this, &TForm1::N3Click);
  connect(N2, &QAction::triggered, this, &TForm1::N2Click);
  connect(N4, &QAction::triggered, this, &TForm1::N4Click);
  connect(N5, &QAction::triggered, this, &TForm1::N5Click);
  connect(N33, &QAction::triggered, this, &TForm1::N33Click);
  connect(N7, &QAction::triggered, this, &TForm1::N7Click);
  connect(N20, &QAction::triggered, this, &TForm1::N20Click);
  connect(N16, &QAction::triggered, this, &TForm1::N16Click);
  connect(N17, &QAction::triggered, this, &TForm1::N17Click);
  connect(N23, &QAction::triggered, this, &TForm1::N23Click);
  connect(N27, &QAction::triggered, this, &TForm1::N27Click);
  connect(N28, &QAction::triggered, this, &TForm1::N28Click);
  connect(N29, &QAction::triggered, this, &TForm1::N29Click);
  connect(OnlineHelp, &QAction::triggered, this, &TForm1::OnlineHelpClick);
  connect(N42, &QAction::triggered, this, &TForm1::N42Click);

  // The format lists' menu.
  PopupMenu1 = NewMenu(this, "PopupMenu1");
  N8 = NewItem(PopupMenu1, "N8");
  N9 = NewItem(PopupMenu1, "N9");
  N21 = NewItem(PopupMenu1, "N21");
  PopupMenu1->addSeparator();
  N11 = NewItem(PopupMenu1, "N11");
  PopupMenu1->addSeparator();
  N14 = NewItem(PopupMenu1, "N14");
  PopupMenu1->addSeparator();
  N31 = NewItem(PopupMenu1, "N31");
  // These three share one handler, which tells them apart by the item captured here.
  for (QAction* item : {N8, N9, N21}) {
    connect(item, &QAction::triggered, this, [this, item] { N8Click(item); });
  }
  connect(N11, &QAction::triggered, this, &TForm1::N11Click);
  connect(N14, &QAction::triggered, this, &TForm1::N14Click);
  connect(N31, &QAction::triggered, this, &TForm1::N31Click);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);

  // The sheet menu; its commands belong to the main-scheme column.
  PopupMenu2 = NewMenu(this, "PopupMenu2");
  N12 = NewItem(PopupMenu2, "N12");
  PopupMenu2->addSeparator()->setObjectName("N24");
  N25 = NewItem(PopupMenu2, "N25");
  PopupMenu2->addSeparator()->setObjectName("N34");
  N35 = NewItem(PopupMenu2, "N35");
  N36 = NewItem(PopupMenu2, "N36");
  N37 = NewItem(PopupMenu2, "N37");
}

// Needs the sink's restored text; if that matches no language, no item is ticked. Items are added
// in the order of the language table, so an item's index is also its language's index, which
// ApplyLanguage and LanguageItemClick rely on. The plain names set here last only until
// ApplyLanguage translates them.
void TForm1::BuildLanguageMenu() {
  language_group_ = new QActionGroup(this);
  language_group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  const QString restored = FocusSinkEdit->text();
  for (int index = 0; index < Languages().LanguageCount(); ++index) {
    const QString name = QString::fromStdString(Languages().LanguageName(index));
    QAction* item = N40->addAction(name);
    item->setObjectName(QStringLiteral("LanguageItem%1").arg(index));
    item->setCheckable(true);
    item->setChecked(name == restored);
    language_group_->addAction(item);
    connect(item, &QAction::triggered, this, [this, index] { LanguageItemClick(index); });
    language_items_.push_back(item);
  }
}

void TForm1::LoadWindowState() {
  // Restores the window's and the panes' places and sizes, the ticks of the three Windows items
  // and the text of the focus sink, which is the language.
  window_state_ = CreateMainWindowState(*this);
  window_state_->LoadState();
}

void TForm1::SaveWindowState() {
  // Saves once: the state object is dropped afterwards, so a second close finds null and writes
  // nothing.
  if (window_state_ == nullptr) return;
  window_state_->SaveState();
  window_state_.reset();
}

// ---------------------------------------------------------------------------------------------
// Language

void TForm1::ApplyLanguage(const QString& name) {
  // Keeps the choice in the sink, whose text is stored with the window state and read back at the
  // next start.
  FocusSinkEdit->setText(name);
  // Must come before the first Tr below, or the texts would be looked up in the former language.
  Languages().SetLanguage(name.toStdString());
  LoadSystemTranslation(name);
  for (int index = 0; index < static_cast<int>(language_items_.size()); ++index) {
    // Looks the name up afresh by index, because the item's present text may already be a
    // translation and would not serve as a key.
    language_items_[index]->setText(Tr(QString::fromStdString(Languages().LanguageName(index))));
  }
  UpdateCaption();
  UpdateOffcutsLine();

  N1->setTitle(Tr("File"));
  N2->setText(Tr("Open"));
  N3->setText(Tr("Create"));
  N4->setText(Tr("Save"));
  N5->setText(Tr("Save as"));
  N7->setText(Tr("Exit"));
  N33->setText(Tr("Save excesses"));
  N15->setTitle(Tr("Scheme"));
  N20->setText(Tr("Show info"));
  N16->setText(Tr("Generate"));
  N17->setText(Tr("Clear"));
  N23->setText(Tr("Print"));
  N39->setTitle(Tr("Options"));
  N40->setTitle(Tr("Language"));
  N26->setTitle(Tr("Windows"));
  N27->setText(Tr("Scheme Generator"));
  N28->setText(Tr("Formats Library"));
  N29->setText(Tr("Scheme Info"));
  N38->setTitle(Tr("Help"));
  OnlineHelp->setText(Tr("Online help"));
  N42->setText(Tr("About"));
  Label1->setText(Tr("Input formats"));
  Label2->setText(Tr("Output formats"));
  Label3->setText(Tr("Main Scheme"));
  Label4->setText(Tr("Quantity"));
  CheckBox1->setText(Tr("Select all"));
  CheckBox2->setText(CheckBox1->text());
  Label7->setText(Tr("Width of cut"));
  N8->setText(Tr("Insert before"));
  N9->setText(Tr("Insert after"));
  N21->setText(Tr("Add"));
  N11->setText(Tr("Delete"));
  N14->setText(Tr("Generate Sheets"));
  N31->setText(Tr("Add to library"));
  N12->setText(Tr("Delete"));
  N25->setText(Tr("Print"));
  N35->setText(Tr("Set quantity by min"));
  N36->setText(Tr("Set quantity by norm"));
  N37->setText(Tr("Set quantity by max"));
}

void TForm1::LoadSystemTranslation(const QString& language) {
  // Qt's own texts (the buttons of message boxes, the file dialogs) follow the language too.
  if (system_translator_ != nullptr) {
    // The old translator is taken out before a new one is looked for. A change to English, or a
    // file that fails to load, thus ends with Qt's built-in texts and not with those of the
    // previous language.
    QCoreApplication::removeTranslator(system_translator_.get());
    system_translator_.reset();
  }
  const QString suffix = SystemTranslationSuffix(language);
  if (suffix.isEmpty()) return;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + suffix,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  // installTranslator does not take ownership, so the member keeps the translator alive while it
  // is installed. Moving the pointer does not move the object, and the address given to Qt stays
  // valid.
  system_translator_ = std::move(translator);
}

void TForm1::LanguageItemClick(int index) {
  // A real click has ticked the item already; this makes a direct call with an index leave the
  // menu in the same state.
  if (index >= 0 && index < static_cast<int>(language_items_.size()))
    language_items_[index]->setChecked(true);
  ApplyLanguage(QString::fromStdString(Languages().LanguageName(index)));
}

// ---------------------------------------------------------------------------------------------
// The document

void TForm1::UpdateCaption() {
  // For a changed document stored as plan.sch in some folder, the title is the program's name
  // followed by " - plan.sch *". A document without a name shows no file part.
  QString caption = Tr("Trimora");
  if (!document_name_.isEmpty()) caption += QStringLiteral(" - ") + QFileInfo(document_name_).fileName();
  if (modified_) caption += QStringLiteral(" *");
  setWindowTitle(caption);
}

void TForm1::SetModified(bool modified) {
  // The title is rebuilt only if the mark or the file name differs from what it shows.
  // caption_name_ holds the name last shown, so giving the document a new name updates the title
  // even when the mark stays the same.
  if (modified != modified_ || document_name_ != caption_name_) {
    modified_ = modified;
    caption_name_ = document_name_;
    UpdateCaption();
  }
  // Outside the test above on purpose of content: a second edit leaves the mark as it was but
  // still changes the scheme or its figures.
  RefreshInformationWindow();
}

void TForm1::RefreshInformationWindow() {
  // A hidden window is skipped. It catches up when N29Click shows it or when the main window is
  // next activated.
  if (information_window_ != nullptr && information_window_->isVisible()) {
    information_window_->ShowScheme(Tr("Main Scheme info"), DescribeMainScheme());
  }
}

bool TForm1::CloseDocument() {
  // False means the document stays, after Cancel or a save that did not go through. After true the
  // sheets and panels are gone, but the name is kept and the mark may still be set, so a caller
  // that goes on using the window, as N3Click does, resets both.
  if (modified_) {
    const QString text = Tr("File") + QStringLiteral(" ") + QFileInfo(document_name_).fileName() +
                         Tr(" was changed\n Save changes before closing?");
    switch (AppDialogs().YesNoCancel(this, text, Tr("Warning"))) {
      case Dialogs::Answer::Yes:
        N4Click();
        // A mark still set after N4Click means the changes were not saved, so closing stops here
        // instead of losing them.
        if (modified_) return false;
        break;
      case Dialogs::Answer::Cancel:
        return false;
      case Dialogs::Answer::No:
        break;
    }
  }
  // The sheets go first, as in the destructor, because they give back what they took from panels
  // that must still exist.
  N17Click();
  for (FormatEditVector* list : {&output_panels_, &input_panels_}) {
    while (!list->empty()) {
      FormatEdit* panel = list->back();
      // Out of the list before it is deleted: relations are live here, and SelectionRelation walks
      // the list and calls each panel in it.
      list->pop_back();
      delete panel;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Format lists

FormatEdit* TForm1::CreateFormatPanel(FormatKind kind) {
  // The new panel belongs to the box's content widget but is in neither list yet. The caller must
  // insert it and then run LayoutFormatList, which gives it its place.
  FormatEdit* panel = nullptr;
  if (kind == FormatKind::Input) {
    panel = new InFormatEdit(ScrollBox1->Content(), &PopupOwner);
    panel->AddRelation(input_selection_.get());
  } else {
    panel = new OutFormatEdit(ScrollBox2->Content(), &PopupOwner);
    panel->AddRelation(output_selection_.get());
  }
  panel->AddRelation(&form_relation_);
  panel->SetPopupMenu(PopupMenu1);
  // A child widget added to a parent that is already visible stays hidden until it is shown.
  panel->show();
  return panel;
}

FormatListBox* TForm1::BoxOf(const FormatEditVector& list) const {
  // Compares addresses, not contents, so list must be one of the two members; a copy would be
  // taken for the output list.
  return &list == &input_panels_ ? ScrollBox1 : ScrollBox2;
}

void TForm1::LayoutFormatList(FormatEditVector& list) {
  // Stacks the panels from the top: heights 40, 40 and 60 give tops of 0, 40 and 80. To be called
  // after each insertion, removal or move. The notice at the end brings the select-all box up to
  // date, since a panel added or removed can change it between ticked and partial.
  int top = 0;
  for (FormatEdit* panel : list) {
    panel->move(0, top);
    top += panel->height();
  }
  BoxOf(list)->Restack();
  (&list == &input_panels_ ? input_selection_ : output_selection_)->Notify(kSelectionChanged);
}

bool TForm1::IsInputPanel(const QObject* object) const {
  // Only addresses are compared, so null or an object that is no panel, such as a scroll box,
  // simply gives false.
  return std::find(input_panels_.begin(), input_panels_.end(), object) != input_panels_.end();
}

bool TForm1::IsOutputPanel(const QObject* object) const {
  return std::find(output_panels_.begin(), output_panels_.end(), object) != output_panels_.end();
}

FormatEditVector* TForm1::ListOf(const QObject* object) {
  if (IsInputPanel(object)) return &input_panels_;
  if (IsOutputPanel(object)) return &output_panels_;
  return nullptr;
}

bool TForm1::RemovePanel(FormatEdit* panel) {
  FormatEditVector* list = ListOf(panel);
  // A null panel is in neither list and ends here; that is how N11Click does nothing when the
  // popup's owner is not a panel. After a return of true the caller's pointer is dead.
  if (list == nullptr) return false;
  list->erase(std::find(list->begin(), list->end(), panel));
  delete panel;
  LayoutFormatList(*list);
  return true;
}

void TForm1::N8Click(QObject* sender) {
  // The popup's owner gives both list and place. With panels A, B, C and the menu opened on B, N8
  // inserts at index 1, before B, and N9 at index 2, after it. Opened on a box, the new panel goes
  // to the end of that box's list.
  FormatEditVector* list = ListOf(PopupOwner.data());
  std::size_t position = 0;
  FormatKind kind = FormatKind::Input;
  if (list != nullptr) {
    kind = list == &input_panels_ ? FormatKind::Input : FormatKind::Output;
    position =
        static_cast<std::size_t>(std::find(list->begin(), list->end(), PopupOwner.data()) - list->begin());
  } else {
    // An owner that is neither a panel nor ScrollBox2, null included, counts as the input list.
    const bool output = PopupOwner.data() == ScrollBox2;
    kind = output ? FormatKind::Output : FormatKind::Input;
    list = output ? &output_panels_ : &input_panels_;
    position = list->size();
  }
  // Capped at the size, because position is already the end when the owner was not a panel.
  if (sender == N9) position = std::min(position + 1, list->size());
  FormatEdit* panel = CreateFormatPanel(kind);
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), panel);
  LayoutFormatList(*list);
  SetModified(true);
}

void TForm1::N11Click() {
  RemovePanel(qobject_cast<FormatEdit*>(PopupOwner.data()));
}

void TForm1::N14Click() {
  if (generator_window_ == nullptr) return;
  // Set anew at each opening, here and in N16Click and N27Click, because closeEvent takes the link
  // away.
  generator_window_->SetMainWindow(this);
  generator_window_->show();
  generator_window_->activateWindow();
  generator_window_->SelectInputPanel(qobject_cast<FormatEdit*>(PopupOwner.data()));
  generator_window_->Button2Click(generator_window_->Button2);
}

void TForm1::N31Click() {
  auto* panel = qobject_cast<FormatEdit*>(PopupOwner.data());
  if (panel != nullptr && library_window_ != nullptr) library_window_->AddToLibrary(panel);
}

void TForm1::PopupMenu1Popup() {
  QObject* owner = PopupOwner.data();
  const bool on_panel = ListOf(owner) != nullptr;
  const bool on_list = owner == ScrollBox1 || owner == ScrollBox2;
  // Inserting beside, deleting and storing in the library need a panel, generating sheets needs an
  // input panel, and adding needs the list box itself. An owner that is none of these leaves all
  // six items hidden.
  for (QAction* item : {N8, N9, N11, N31}) item->setVisible(on_panel);
  N14->setVisible(IsInputPanel(owner));
  N21->setVisible(on_list);
}

bool TForm1::FormatListDragOver(QObject* source, QObject* target) const {
  if (source == nullptr || source == target) return false;
  if (dynamic_cast<LibraryDragSource*>(source) != nullptr) return true;
  return qobject_cast<FormatEdit*>(source) != nullptr;
}

void TForm1::FormatListDragDrop(QObject* target, QObject* source) {
  // A panel as target gives its list and its index. Anything else is taken for a box and means the
  // end of its list: the output list for ScrollBox2, otherwise the input list.
  FormatEditVector* list = ListOf(target);
  bool at_end = false;
  if (list == nullptr) {
    list = target == ScrollBox2 ? &output_panels_ : &input_panels_;
    at_end = true;
  }
  const bool output_list = list == &output_panels_;
  std::size_t position =
      at_end ? list->size()
             : static_cast<std::size_t>(std::find(list->begin(), list->end(), target) - list->begin());

  if (auto* library = dynamic_cast<LibraryDragSource*>(source)) {
    FormatRectangle rectangle;
    if (library->SelectedRectangle(rectangle)) {
      FormatEdit* panel = CreateFormatPanel(output_list ? FormatKind::Output : FormatKind::Input);
      panel->LoadRectangle(rectangle);
      list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), panel);
    }
  } else if (auto* panel = qobject_cast<FormatEdit*>(source); panel != nullptr && ListOf(panel) == list) {
    // position was counted with the panel still in the list, and the panel ends up at exactly that
    // index. With A, B, C, D, dragging A onto C gives B, C, A, D; dragging D onto B gives A, D, B,
    // C.
    auto old_place = std::find(list->begin(), list->end(), panel);
    // A drop on the end gives 4 for four panels, but only three remain after the erase, so the
    // last index that can be inserted at is 3.
    if (position >= list->size()) position = list->size() - 1;
    list->erase(old_place);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), panel);
  }
  LayoutFormatList(*list);
  SetModified(true);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TForm1::N3Click() {
  if (!CloseDocument()) return;
  document_name_.clear();
  // CloseDocument has emptied both lists, so each gets exactly one panel here.
  input_panels_.insert(input_panels_.begin(), CreateFormatPanel(FormatKind::Input));
  LayoutFormatList(input_panels_);
  output_panels_.insert(output_panels_.begin(), CreateFormatPanel(FormatKind::Output));
  LayoutFormatList(output_panels_);
  // Comes last, because clearing the old document and making panels can set the mark. It also
  // brings the title in line with the cleared name.
  SetModified(false);
}

void TForm1::N2Click() {
  const QString file_name = AppDialogs().OpenFileName(this, QStringLiteral("Scheme files (*.sch)"));
  if (!file_name.isEmpty()) ReadSchemeFile(file_name);
}

void TForm1::N7Click() {
  // Goes through closeEvent, so the question about unsaved changes is asked here too.
  close();
}

void TForm1::N20Click() {
  if (information_window_ == nullptr || !information_window_->isVisible()) {
    // setChecked alone emits no triggered, so the handler is called by hand after the flip, as a
    // click on the item would do. A window already visible is left as it is.
    N29->setChecked(!N29->isChecked());
    N29Click();
  }
}

void TForm1::N16Click() {
  if (generator_window_ == nullptr) return;
  generator_window_->SetMainWindow(this);
  generator_window_->show();
  generator_window_->activateWindow();
  // Passing Button1 sets this apart from N14Click, which selects one input panel first and passes
  // Button2.
  generator_window_->Button2Click(generator_window_->Button1);
}

void TForm1::N17Click() {
  ClearMainScheme();
}

void TForm1::SetPrinting(SchemePrinter* printer) {
  printer_ = printer;
  // Both Print commands follow the printer: null disables them again, as at start.
  N23->setEnabled(printer_ != nullptr);
  N25->setEnabled(printer_ != nullptr);
}

void TForm1::N23Click() {
  // If BeginPrinting returns false nothing is printed and EndPrinting is not called, so the two
  // stay paired.
  if (printer_ == nullptr || !printer_->BeginPrinting()) return;
  printer_->PrintScheme(DescribeMainScheme());
  printer_->EndPrinting();
}

void TForm1::AttachWindow(QAction* item, QWidget* window) {
  // Null detaches: the caller has already cleared the pointer, and the follower on the old window
  // goes with that window.
  if (window == nullptr) return;
  // The tick as restored from the window state stays; from now on it follows the window.
  window->installEventFilter(new WindowTickFollower(item, window));
}

void TForm1::ToggleWindow(QAction* item, QWidget* window) {
  if (window == nullptr) return;
  // Qt flips a checkable item's tick before it emits triggered, so isChecked already holds the
  // state the user asked for.
  window->setVisible(item->isChecked());
}

void TForm1::SetGeneratorWindow(TForm3* window) {
  generator_window_ = window;
  AttachWindow(N27, window);
}

void TForm1::SetLibraryWindow(TForm4* window) {
  library_window_ = window;
  AttachWindow(N28, window);
}

void TForm1::SetInformationWindow(TForm5* window) {
  information_window_ = window;
  AttachWindow(N29, window);
}

void TForm1::N27Click() {
  if (generator_window_ != nullptr) generator_window_->SetMainWindow(this);
  ToggleWindow(N27, generator_window_);
}

void TForm1::N28Click() {
  ToggleWindow(N28, library_window_);
}

void TForm1::N29Click() {
  ToggleWindow(N29, information_window_);
  RefreshInformationWindow();
}

QString TForm1::OnlineHelpAddress() const {
  return QStringLiteral(TRIMORA_HELP_SITE) + QStringLiteral("/helponline/?lang=") +
         QString::fromStdString(Languages().CurrentLanguage()).toLower();
}

void TForm1::OnlineHelpClick() {
  QDesktopServices::openUrl(QUrl(OnlineHelpAddress()));
}

void TForm1::SetAboutBox(TAboutBox* box) {
  about_box_ = box;
}

void TForm1::N42Click() {
  // The box centres itself over this window and runs modally.
  if (about_box_ != nullptr) about_box_->Execute(*this);
}

// ---------------------------------------------------------------------------------------------
// Window events

void TForm1::closeEvent(QCloseEvent* event) {
  // An ignored event keeps the window open with its document as it was, and neither the generator
  // nor the stored window state is touched.
  if (!CloseDocument()) {
    event->ignore();
    return;
  }
  if (generator_window_ != nullptr) {
    // The generator is a separate window and may outlast this one, so it loses its link here,
    // along with results found for the document just closed.
    generator_window_->SetMainWindow(nullptr);
    generator_window_->ClearResults();
  }
  SaveWindowState();
  event->accept();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The event comes both when the window gains and when it loses activation; only the gain
  // refreshes the figures.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshInformationWindow();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Accepts anything with URLs at this stage; whether the first one is a local file is tested at
  // the drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // Only the first URL counts. A web address is left unaccepted, and further files dropped along
  // with the first are not read.
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  ReadSchemeFile(urls.first().toLocalFile());
}
