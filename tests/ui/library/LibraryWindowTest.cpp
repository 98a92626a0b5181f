// Qt Test of the formats library window alone: panels dropped on it by the library's insertion
// rule, its context menu, the hand-over of entries to the main window's lists, the library file and
// the window's own state file.
#include <QAction>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/FormatsLibrary.h"
#include "engine/GeneralFormat.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/ConfigFolder.h"
#include "ui/formats/FormatPanel.h"
#include "ui/main/MainWindowListDrop.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/main/MainWindow.h"
#include "ui/library/LibraryDragSource.h"
#include "ui/common/ObjectDragData.h"
#include "ui/library/LibraryWindow.h"

namespace {

// A format panel as the library sees one: a widget that builds formats, with an edit inside it as
// the real panels have. A stock panel by default; a piece panel with a label when given one.
class FakePanel : public QWidget, public FormatSource {
 public:
  FakePanel(std::int32_t width, std::int32_t height) : rect_(width, height) { edit = new QLineEdit(this); }
  FakePanel(std::int32_t width, std::int32_t height, std::string label) : FakePanel(width, height) {
    label_ = std::move(label);
  }
  std::unique_ptr<GeneralFormat> CreateFormat(bool) const override {
    if (!label_) return std::make_unique<InFormat>(GeneralFormat(rect_, 7, true, this), 3);
    auto piece = std::make_unique<OutFormat>(GeneralFormat(rect_, 7, true, this), 7, 7, true);
    piece->Label = *label_;
    return piece;
  }
  QLineEdit* edit;

 private:
  FormatRectangle rect_;
  std::optional<std::string> label_;
};

// The main window's lists: record what they are handed, reading the entry from the source as the
// main window's list drop does.
struct RecordingLists {
  struct Drop {
    FormatListKind List;
    FormatRectangle Entry;
    std::string Label;
  };
  std::vector<Drop> drops;

  LibraryListDrop Handler() {
    return [this](FormatListKind list, QObject* source) {
      FormatRectangle entry;
      auto* library = dynamic_cast<LibraryDragSource*>(source);
      QVERIFY(library != nullptr);
      QVERIFY(library->SelectedRectangle(entry));
      drops.push_back({list, entry, library->SelectedLabel()});
    };
  }
};

QStringList Lines(const LibraryWindow& form) {
  QStringList lines;
  for (int i = 0; i < form.entryList->count(); ++i) lines << form.entryList->item(i)->text();
  return lines;
}

QString LibraryPath() { return QString::fromStdString(ConfigFilePath(kFormatsLibraryFileName, false)); }

QByteArray LibraryFileBytes() {
  QFile file(LibraryPath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QByteArray Ints(std::initializer_list<std::int32_t> values) {
  QByteArray bytes;
  for (const std::int32_t value : values)
    for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>((value >> shift) & 0xff));
  return bytes;
}

void WriteLibrary(const FormatRectangles& entries) {
  WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), entries);
}

QByteArray AsBytes(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Writes bytes as the library file, so that a test can store what the program would not write.
void WriteLibraryBytes(const QByteArray& bytes) {
  QDir().mkpath(QString::fromStdString(ConfigFolder(true)));
  QFile file(LibraryPath());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Right-click in entryList at a point of its viewport, as the platform delivers it.
void RightClick(LibraryWindow& form, const QPoint& at) {
  QWidget* viewport = form.entryList->viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QCoreApplication::sendEvent(viewport, &event);
}

QPoint CentreOfLine(const LibraryWindow& form, int row) {
  return form.entryList->visualItemRect(form.entryList->item(row)).center();
}

}  // namespace

class LibraryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(config_home_.isValid());
    qputenv("XDG_CONFIG_HOME", config_home_.path().toUtf8());
    QCoreApplication::setApplicationName("trimora");
  }

  void init() {
    QDir(QString::fromStdString(ConfigFolder(false))).removeRecursively();
    window_item_.setCheckable(true);
    window_item_.setChecked(false);
  }

  void cleanup() { Languages().SetLanguage(""); }

  void WithoutALibraryFileOpensEmptyAndWritesTwoDroppedEntries() {
    {
      LibraryWindow form(nullptr, lists_.Handler(), window_item_);
      QCOMPARE(form.entryList->count(), 0);
      QVERIFY(form.Entries().empty());
      QVERIFY(!form.isVisible());  // "Formats Library" was not ticked
      FakePanel wide(300, 200);
      FakePanel narrow(100, 50);
      form.AddToLibrary(&wide);
      form.AddToLibrary(narrow.edit);  // a drag that starts on a control inside the panel
      QCOMPARE(Lines(form), QStringList({"100 X 50", "300 X 200"}));
      QCOMPARE(LibraryFileBytes(), QByteArray("<none>"));  // written only at the end
    }
    // The count 2 and the two pairs: 20 bytes.
    QCOMPARE(LibraryFileBytes(), Ints({2, 100, 50, 300, 200}));
    LibraryWindow again(nullptr, lists_.Handler(), window_item_);
    QCOMPARE(Lines(again), QStringList({"100 X 50", "300 X 200"}));
  }

  void DroppedPanelsGoInByTheInsertionRule_data() {
    QTest::addColumn<QList<QSize>>("library");
    QTest::addColumn<QList<QSize>>("dropped");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("between widths") << QList<QSize>{{100, 50}, {400, 10}} << QList<QSize>{{300, 200}}
                                    << QStringList{"100 X 50", "300 X 200", "400 X 10"};
    QTest::newRow("already there") << QList<QSize>{{100, 50}, {300, 200}} << QList<QSize>{{100, 50}}
                                   << QStringList{"100 X 50", "300 X 200"};
    // Only the first entry of a width is compared: the second 100 X 50 goes in before 100 X 70.
    QTest::newRow("first of its width only") << QList<QSize>{{100, 50}} << QList<QSize>{{100, 70}, {100, 50}}
                                             << QStringList{"100 X 50", "100 X 70", "100 X 50"};
    QTest::newRow("widest goes last") << QList<QSize>{{100, 50}} << QList<QSize>{{2000, 1}}
                                      << QStringList{"100 X 50", "2000 X 1"};
  }
  void DroppedPanelsGoInByTheInsertionRule() {
    QFETCH(QList<QSize>, library);
    QFETCH(QList<QSize>, dropped);
    QFETCH(QStringList, lines);
    FormatRectangles entries;
    for (const QSize& size : library) entries.emplace_back(size.width(), size.height());
    WriteLibrary(entries);
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    for (const QSize& size : dropped) {
      FakePanel panel(size.width(), size.height());
      QVERIFY(LibraryWindow::EntryListDragOver(&panel));
      form.AddToLibrary(&panel);
    }
    QCOMPARE(Lines(form), lines);
    QCOMPARE(static_cast<int>(form.Entries().size()), lines.size());
  }

  void PanelsDraggedOntoTheListAreAdded() {
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* viewport = form.entryList->viewport();
    // An empty library says how to fill it, over the list, and lets the drops through.
    QVERIFY(form.emptyHint->isVisible());
    QVERIFY(form.emptyHint->text().startsWith("Drag a panel of the main window here"));
    QVERIFY(viewport->rect().contains(form.emptyHint->geometry()));
    const QPoint at(10, 10);
    FakePanel wide(300, 200);
    FakePanel narrow(100, 50);
    for (FakePanel* panel : {&wide, &narrow}) {
      ObjectDragData data(panel);
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &enter);
      QVERIFY(enter.isAccepted());
      QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &move);
      QVERIFY(move.isAccepted());
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &drop);
      QVERIFY(drop.isAccepted());
      QCOMPARE(drop.dropAction(), Qt::CopyAction);  // the panel stays where it was
    }
    QCOMPARE(Lines(form), QStringList({"100 X 50", "300 X 200"}));
    QVERIFY(!form.emptyHint->isVisible());
    // Emptied again, it says so again.
    form.entryList->setCurrentRow(0);
    QTest::keyClick(form.entryList, Qt::Key_Delete);
    form.entryList->setCurrentRow(0);
    QTest::keyClick(form.entryList, Qt::Key_Delete);
    QCOMPARE(form.entryList->count(), 0);
    QVERIFY(form.emptyHint->isVisible());
  }

  void OnlyFormatPanelsAreAccepted() {
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLabel not_a_panel;
    QVERIFY(!LibraryWindow::EntryListDragOver(&not_a_panel));
    QVERIFY(!LibraryWindow::EntryListDragOver(form.entryList));  // its own entries dragged back
    QVERIFY(!LibraryWindow::EntryListDragOver(nullptr));         // a drag from another program
    form.AddToLibrary(&not_a_panel);
    form.AddToLibrary(nullptr);
    QCOMPARE(form.entryList->count(), 0);
    // Drop events naming another object, or from outside the program, are turned away.
    ObjectDragData label_data(&not_a_panel);
    QMimeData text_data;
    text_data.setText("300 X 200");
    for (QMimeData* data : std::initializer_list<QMimeData*>{&label_data, &text_data}) {
      const QPoint at(10, 10);
      QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(form.entryList->viewport(), &enter);
      QVERIFY(!enter.isAccepted());
      QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(form.entryList->viewport(), &drop);
    }
    QCOMPARE(form.entryList->count(), 0);
  }

  void RightClickSelectsTheLineUnderTheMouseOrNothing() {
    WriteLibrary({{100, 50}, {300, 200}});
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    RightClick(form, CentreOfLine(form, 1));
    QCOMPARE(form.SelectedEntry(), std::optional<FormatRectangle>(FormatRectangle(300, 200)));
    QTRY_VERIFY(form.entryMenu->isVisible());
    for (const QAction* item : {form.deleteEntryAction, form.addToInputAction, form.addToOutputAction}) {
      QVERIFY2(item->text().contains('&'), qPrintable(item->text()));
    }
    form.entryMenu->hide();
    // Below the last line: no menu, and the selection made before is gone.
    const QRect last = form.entryList->visualItemRect(form.entryList->item(1));
    QVERIFY(last.bottom() + 20 < form.entryList->viewport()->height());
    RightClick(form, QPoint(last.center().x(), last.bottom() + 20));
    QCOMPARE(form.SelectedEntry(), std::nullopt);
    QVERIFY(form.entryList->selectedItems().isEmpty());
    QTest::qWait(20);
    QVERIFY(!form.entryMenu->isVisible());
  }

  void DeleteRemovesTheSelectedEntryOnly() {
    WriteLibrary({{100, 50}, {300, 200}, {400, 10}});
    const QByteArray file_before = LibraryFileBytes();
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    form.deleteEntryAction->trigger();  // nothing selected: nothing happens
    QCOMPARE(form.entryList->count(), 3);
    form.entryList->setCurrentRow(1);
    form.deleteEntryAction->trigger();
    QCOMPARE(Lines(form), QStringList({"100 X 50", "400 X 10"}));
    QCOMPARE(static_cast<int>(form.Entries().size()), 2);
    QCOMPARE(form.Entries()[1], FormatRectangle(400, 10));
    QCOMPARE(LibraryFileBytes(), file_before);  // the file changes only when the window goes
  }

  // Delete deletes the selected entry; Ctrl+Z puts the deleted entries back at their lines, last
  // first, with label and remnant mark; Ctrl+Shift+Z and Ctrl+Y delete them again.
  void DeletionsAreUndoneAndRedoneByTheKeys() {
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), {{100, 50}, {300, 200}, {400, 10}},
                     {"", "Door", ""}, {false, false, true});
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    const QStringList all = Lines(form);
    form.entryList->setCurrentRow(1);
    QTest::keyClick(form.entryList, Qt::Key_Delete);
    QCOMPARE(Lines(form), QStringList({all[0], all[2]}));
    form.entryList->setCurrentRow(1);
    QTest::keyClick(form.entryList, Qt::Key_Delete);
    QCOMPARE(Lines(form), QStringList({all[0]}));
    QTest::keyClick(form.entryList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(form), QStringList({all[0], all[2]}));
    QTest::keyClick(form.entryList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(form), all);
    QCOMPARE(form.SelectedLabel(), std::string("Door"));  // the entry put back is the selected one
    QCOMPARE(form.Remnants(), LibraryRemnants({false, false, true}));
    QTest::keyClick(form.entryList, Qt::Key_Z, Qt::ControlModifier);  // nothing left to undo
    QCOMPARE(Lines(form), all);
    QTest::keyClick(form.entryList, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Lines(form), QStringList({all[0], all[2]}));
    QTest::keyClick(form.entryList, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Lines(form), QStringList({all[0]}));
    QCOMPARE(form.Labels(), LibraryLabels({""}));
  }

  // The library is a tool window of the main window, whose shortcuts also answer in it: the
  // library's Ctrl+Z must not undo the document, and its Delete must not reach the main window.
  void LibraryKeysLeaveTheMainDocumentAlone() {
    WriteLibrary({{100, 50}, {300, 200}});
    ScriptedDialogs dialogs;
    ScopedAppDialogs scoped_dialogs(dialogs);
    MainWindow main_window;
    main_window.show();
    main_window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main_window));
    const std::size_t stock_rows = main_window.InputPanels().size();
    LibraryWindow form(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
    FormatPanel* stock = main_window.InputPanels().front();
    stock->WidthEdit()->setFocus();
    stock->WidthEdit()->selectAll();
    QTest::keyClicks(stock->WidthEdit(), "120");
    QTest::keyClick(stock->WidthEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(main_window.History().CanUndo());
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.entryList->setFocus();
    form.entryList->setCurrentRow(0);
    QTest::keyClick(form.entryList, Qt::Key_Delete);
    QTest::keyClick(form.entryList, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Lines(form), QStringList({"100 X 50", "300 X 200"}));
    QCOMPARE(stock->WidthEdit()->text(), QString("120"));
    QVERIFY(!main_window.History().CanRedo());
    QCOMPARE(main_window.InputPanels().size(), stock_rows);
  }

  void AddToListsHandsTheSelectedEntryToTheMainWindow() {
    WriteLibrary({{100, 50}, {300, 200}});
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    // The list is what the main window reads a dragged entry from.
    auto* source = dynamic_cast<LibraryDragSource*>(form.entryList);
    QVERIFY(source != nullptr);
    FormatRectangle entry;
    QVERIFY(!source->SelectedRectangle(entry));
    form.addToOutputAction->trigger();  // nothing selected: nothing is handed over
    form.addToInputAction->trigger();
    QVERIFY(lists_.drops.empty());
    form.entryList->setCurrentRow(1);
    form.addToOutputAction->trigger();
    form.entryList->setCurrentRow(0);
    form.addToInputAction->trigger();
    QCOMPARE(lists_.drops.size(), std::size_t{2});
    QCOMPARE(lists_.drops[0].List, FormatListKind::Output);
    QCOMPARE(lists_.drops[0].Entry, FormatRectangle(300, 200));
    QCOMPARE(lists_.drops[0].Label, std::string());
    QCOMPARE(lists_.drops[1].List, FormatListKind::Input);
    QCOMPARE(lists_.drops[1].Entry, FormatRectangle(100, 50));
    QCOMPARE(static_cast<int>(form.Entries().size()), 2);  // the library keeps what it hands over
    lists_.drops.clear();
  }

  void AddToOutputFormatsAppendsAPanelInTheMainWindow() {
    WriteLibrary({{100, 50}, {300, 200}});
    ScriptedDialogs dialogs;  // no question is expected; none may block the test
    ScopedAppDialogs scoped_dialogs(dialogs);
    MainWindow main_window;
    LibraryWindow form(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
    const std::size_t inputs = main_window.InputPanels().size();
    const std::size_t outputs = main_window.OutputPanels().size();
    form.entryList->setCurrentRow(1);
    form.addToOutputAction->trigger();
    QCOMPARE(main_window.InputPanels().size(), inputs);
    QCOMPARE(main_window.OutputPanels().size(), outputs + 1);
    const FormatPanel* added = main_window.OutputPanels().back();
    QCOMPARE(added->WidthEdit()->text(), QString("300"));
    QCOMPARE(added->HeightEdit()->text(), QString("200"));
    QCOMPARE(added->QuantityEdit()->text(), QString("1"));  // the panel's default quantity
    QVERIFY(main_window.Modified());
    form.entryList->setCurrentRow(0);
    form.addToInputAction->trigger();
    QCOMPARE(main_window.InputPanels().size(), inputs + 1);
    QCOMPARE(main_window.InputPanels().back()->WidthEdit()->text(), QString("100"));
    QVERIFY(dialogs.shown.empty());
  }

  // A labelled library file is read with its labels, shown with them and written back as it was;
  // an entry the value rule refuses takes its label with it.
  void LabelledLibraryFileRoundTrips_data() {
    QTest::addColumn<QList<QSize>>("file_entries");
    QTest::addColumn<QStringList>("file_labels");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<QSize>>("kept_entries");  // what is written back, with labels
    QTest::newRow("labels on some entries")
        << QList<QSize>{{100, 50}, {600, 400}, {700, 300}} << QStringList{"", "Door", "Shelf 2"}
        << QStringList{"100 X 50", "600 X 400 Door", "700 X 300 Shelf 2"}
        << QStringList{"", "Door", "Shelf 2"} << QList<QSize>{{100, 50}, {600, 400}, {700, 300}};
    QTest::newRow("refused entry takes its label")
        << QList<QSize>{{100, 50}, {-5, 400}, {700, 300}} << QStringList{"Side", "Broken", "Top"}
        << QStringList{"100 X 50 Side", "700 X 300 Top"} << QStringList{"Side", "Top"}
        << QList<QSize>{{100, 50}, {700, 300}};
    QTest::newRow("no labels") << QList<QSize>{{100, 50}, {600, 400}} << QStringList{}
                               << QStringList{"100 X 50", "600 X 400"} << QStringList{"", ""}
                               << QList<QSize>{{100, 50}, {600, 400}};
  }
  void LabelledLibraryFileRoundTrips() {
    QFETCH(QList<QSize>, file_entries);
    QFETCH(QStringList, file_labels);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, labels);
    QFETCH(QList<QSize>, kept_entries);
    const auto rectangles = [](const QList<QSize>& sizes) {
      FormatRectangles entries;
      for (const QSize& size : sizes) entries.emplace_back(size.width(), size.height());
      return entries;
    };
    const auto library_labels = [](const QStringList& texts) {
      LibraryLabels result;
      for (const QString& text : texts) result.push_back(text.toStdString());
      return result;
    };
    WriteLibraryBytes(AsBytes(LibraryBytes(rectangles(file_entries), library_labels(file_labels))));
    {
      LibraryWindow form(nullptr, lists_.Handler(), window_item_);
      QCOMPARE(Lines(form), lines);
      QCOMPARE(form.Labels(), library_labels(labels));
      QCOMPARE(form.Entries(), rectangles(kept_entries));
    }
    QCOMPARE(LibraryFileBytes(), AsBytes(LibraryBytes(rectangles(kept_entries), library_labels(labels))));
  }

  void DroppedPiecePanelKeepsItsLabel() {
    {
      LibraryWindow form(nullptr, lists_.Handler(), window_item_);
      FakePanel door(600, 400, "Door");
      FakePanel stock(100, 50);
      FakePanel unnamed(700, 300, "");
      FakePanel door_again(600, 400, "Other door");  // already there: the first label stays
      for (FakePanel* panel : {&door, &stock, &unnamed, &door_again}) form.AddToLibrary(panel->edit);
      QCOMPARE(Lines(form), QStringList({"100 X 50", "600 X 400 Door", "700 X 300"}));
      QCOMPARE(form.Labels(), LibraryLabels({"", "Door", ""}));
    }
    QCOMPARE(LibraryFileBytes(),
             AsBytes(LibraryBytes({{100, 50}, {600, 400}, {700, 300}}, {"", "Door", ""})));
  }

  void DeleteRemovesTheEntrysLabel() {
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), {{100, 50}, {600, 400}, {700, 300}},
                     {"Side", "Door", "Top"});
    {
      LibraryWindow form(nullptr, lists_.Handler(), window_item_);
      form.entryList->setCurrentRow(1);
      form.deleteEntryAction->trigger();
      QCOMPARE(Lines(form), QStringList({"100 X 50 Side", "700 X 300 Top"}));
      QCOMPARE(form.Labels(), LibraryLabels({"Side", "Top"}));
      form.entryList->setCurrentRow(1);
      QCOMPARE(form.SelectedLabel(), std::string("Top"));
    }
    QCOMPARE(LibraryFileBytes(), AsBytes(LibraryBytes({{100, 50}, {700, 300}}, {"Side", "Top"})));
  }

  void AddToOutputFormatsGivesThePiecePanelTheLabel() {
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), {{100, 50}, {600, 400}},
                     {"Side", "Door"});
    ScriptedDialogs dialogs;
    ScopedAppDialogs scoped_dialogs(dialogs);
    MainWindow main_window;
    LibraryWindow form(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
    form.entryList->setCurrentRow(1);
    form.addToOutputAction->trigger();
    const auto* piece = qobject_cast<const PiecePanel*>(main_window.OutputPanels().back());
    QVERIFY(piece != nullptr);
    QCOMPARE(piece->LabelEdit()->text(), QString("Door"));
    const std::unique_ptr<GeneralFormat> format = piece->CreateFormat(true);
    QCOMPARE(dynamic_cast<const OutFormat&>(*format).Label, std::string("Door"));
    // A stock sheet has no label: the entry's label is not handed to it.
    form.entryList->setCurrentRow(0);
    const std::size_t inputs = main_window.InputPanels().size();
    form.addToInputAction->trigger();
    QCOMPARE(main_window.InputPanels().size(), inputs + 1);
    QCOMPARE(main_window.InputPanels().back()->WidthEdit()->text(), QString("100"));
    QVERIFY(dialogs.shown.empty());
  }

  void RemnantsKeepTheirMarkOnTheWayToTheStock() {
    WriteLibraryFile(ConfigFilePath(kFormatsLibraryFileName, true), {{100, 50}, {600, 400}}, {"", ""},
                     {false, true});
    {
      ScriptedDialogs dialogs;
      ScopedAppDialogs scoped_dialogs(dialogs);
      MainWindow main_window;
      LibraryWindow form(&main_window, MainWindowListDrop(main_window), *main_window.libraryWindowAction);
      QCOMPARE(Lines(form), QStringList({"100 X 50", "600 X 400 [Remnant]"}));
      for (const int row : {1, 0}) {
        form.entryList->setCurrentRow(row);
        form.addToInputAction->trigger();
        const auto* stock = qobject_cast<const StockPanel*>(main_window.InputPanels().back());
        QVERIFY(stock != nullptr);
        const std::unique_ptr<GeneralFormat> format = stock->CreateFormat(true);
        QCOMPARE(dynamic_cast<const InFormat&>(*format).Remnant, row == 1);
        QCOMPARE(stock->RemnantTag()->isHidden(), row != 1);
      }
      // The remnant panel goes back into the library as a remnant: beside the full sheet of its
      // size, which is not the same entry.
      auto* full = qobject_cast<StockPanel*>(main_window.InputPanels().back());
      full->LoadFormat(InFormat(GeneralFormat({600, 400}, 1, true, nullptr), 0));
      form.AddToLibrary(full);
      QCOMPARE(form.Remnants(), LibraryRemnants({false, false, true}));
      Languages().SetLanguage("Ukrainian");
      QCOMPARE(Lines(form).back(),
               QString("600 X 400 [") + QString::fromStdString(Translate("Remnant")) + QString("]"));
      Languages().SetLanguage("");
      QVERIFY(dialogs.shown.empty());
    }
    QCOMPARE(LibraryFileBytes(),
             AsBytes(LibraryBytes({{100, 50}, {600, 400}, {600, 400}}, {"", "", ""}, {false, false, true})));
  }

  void ShowingAndClosingFollowTheWindowsMenuItem() {
    window_item_.setChecked(true);
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    QVERIFY(form.isVisible());  // ticked at start-up: shows itself
    QVERIFY(form.close());
    QVERIFY(!window_item_.isChecked());
    QVERIFY(!form.isVisible());  // closing only hides it
    form.show();
    QVERIFY(window_item_.isChecked());
    // The menu item may go first at the end of the program.
    auto item = std::make_unique<QAction>();
    item->setCheckable(true);
    LibraryWindow other(nullptr, lists_.Handler(), *item);
    item.reset();
    other.show();
    other.close();
  }

  void TextsFollowTheLanguage() {
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    QCOMPARE(form.windowTitle(), QString("Formats Library"));
    Languages().SetLanguage("Ukrainian");
    QCOMPARE(form.windowTitle(), QString("Бібліотека форматів"));
    QCOMPARE(form.deleteEntryAction->text(), QString("Видалити"));
    QCOMPARE(form.addToInputAction->text(), QString("Додати до вхідних листів"));
    QCOMPARE(form.addToOutputAction->text(), QString("Додати до вихідних листів"));
  }

  void DamagedLibraryFileGivesAnEmptyLibrary() {
    // The count promises three entries, the file holds one.
    QDir().mkpath(QString::fromStdString(ConfigFolder(true)));
    QFile file(LibraryPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Ints({3, 100, 50}));
    file.close();
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    QCOMPARE(form.entryList->count(), 0);
  }

  void PlaceAndHeightComeBackFromTheStateFile() {
    QRect saved;
    {
      LibraryWindow form(nullptr, lists_.Handler(), window_item_);
      QCOMPARE(form.size(), QSize(150, 285));  // the design size without a state file
      form.show();
      QVERIFY(QTest::qWaitForWindowExposed(&form));
      form.setGeometry(120, 90, 150, 400);
      saved = form.geometry();
    }
    QFile state(QString::fromStdString(ConfigFilePath("flf.kvq", false)));
    QVERIFY(state.open(QIODevice::ReadOnly));
    QCOMPARE(state.size(), 20);  // one position block: the window
    LibraryWindow form(nullptr, lists_.Handler(), window_item_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.geometry(), saved);
    QCOMPARE(form.width(), 150);
  }

 private:
  QTemporaryDir config_home_;
  RecordingLists lists_;
  QAction window_item_;
};

QTEST_MAIN(LibraryWindowTest)
#include "LibraryWindowTest.moc"
