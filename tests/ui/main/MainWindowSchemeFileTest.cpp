// The main window's scheme files: opening (from the menu, the command line, a drop from the
// desktop), Save, Save as, Save excesses, and what every failure shows and leaves behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "document/FileReferences.h"
#include "document/FormatModel.h"
#include "document/Md5.h"
#include "document/OwnedFormatVector.h"
#include "document/SchemeDocument.h"
#include "document/SchemeFile.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/ScriptedDialogs.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/formats/FormatPanel.h"
#include "ui/main/MainWindow.h"
#include "ui/WindowTestSupport.h"

namespace {

using Kind = ScriptedDialogs::Shown::Kind;

// A file that cannot be opened reads as empty. A comparison with known, non-empty bytes then fails
// as an ordinary mismatch, so callers need no separate check that the file exists.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

// The check macros return from this helper only, so after a failure here the test is marked failed
// but its caller runs on. The file is closed when the function returns, so the next step finds all
// the bytes on disk.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// One entry of a sheet's cut list that holds a piece. The piece is named by reference to its
// model, so the model has to outlive the description.
OneCutDescription Cut(const FormatSource* piece) {
  return {SourceReference(piece), false, true};
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test slot, so a test starts with its own
// folder, dialog script and window, and takes nothing over from the one before.
class MainWindowSchemeFileTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void OpenThenSaveIsByteIdentical();
  void DamagedFilesAreRefusedAndChangeNothing();
  void CancellingTheSaveQuestionKeepsTheOldDocument();
  void CommandLineNamesOneFileQuotedOrNot();
  void FirstDroppedFileIsOpened();
  void SaveAsAppendsTheExtensionUnlessExactlySch();
  void NothingIsSavedWhileAnEditRefusesItsValue();
  void FailedSaveKeepsTheMarkAndReports();
  void WhatIsNotARegularFileIsNeitherReplacedNorRead();
  void SaveExcessesWritesWhatTheMainSchemeLeaves();
  void SaveExcessesPutsTheUsableOffcutsBackAsRemnants();
  void DeletedPanelsLeaveTheMainScheme();
  void TheExampleOpensAsANewKitchenJob();

 private:
  // The door: stock sheets A (2000 x 1000, 10, edge trim 5) and B (1000 x 500, 2, not selected);
  // pieces P (300 x 200, 2-5-8, not turnable) and Q (100 x 100, 20). Width of cut 4. The main
  // scheme has 3 sheets A with two P and a Q, and 1 sheet B with one Q:
  //   A: +---+--+      B: +--+
  //      | P |Q |         |Q |
  //      +---+--+         +--+
  //      | P |
  //      +---+
  QString WriteDoor(const QString& name);

  // Destruction runs from the bottom up: the window goes before the dialogs it calls, and the
  // folder goes last. cleanup() keeps the same order by hand, so a new member belongs where that
  // order still holds.
  std::unique_ptr<QTemporaryDir> folder_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<ScopedAppDialogs> scoped_dialogs_;
  std::unique_ptr<MainWindow> form_;
};

// The order matters: the scripted dialogs are installed before the window is built, so anything
// the window shows from its start on is recorded instead of waiting for a user.
void MainWindowSchemeFileTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  // The script is assigned in place rather than replaced by another object, which clears the
  // answers, file names and records of the previous test.
  dialogs_ = ScriptedDialogs();
  scoped_dialogs_ = std::make_unique<ScopedAppDialogs>(dialogs_);
  form_ = std::make_unique<MainWindow>();
  // The tests that type into edits depend on keyboard focus, and a widget gets that only in a
  // shown, active window.
  QVERIFY(ShowActive(*form_));
}

// Runs after a failed test too. That is why the language is set back here: it is shared by the
// whole program, and a test that stops halfway would otherwise leave its language to the next one.
void MainWindowSchemeFileTest::cleanup() {
  form_.reset();
  scoped_dialogs_.reset();
  folder_.reset();
  Languages().SetLanguage("");
}

// Builds the file from format models alone, without the window, so the tests that open it do not
// depend on the window's own saving. The scheme refers to its formats through the addresses of a,
// b, p and q, so these must stay alive until SchemeFileImage has made the bytes.
QString MainWindowSchemeFileTest::WriteDoor(const QString& name) {
  InFormatModel a, b;
  a.LoadFormat(InFormat(GeneralFormat(FormatRectangle(2000, 1000), 10, true, nullptr), 5));
  b.LoadFormat(InFormat(GeneralFormat(FormatRectangle(1000, 500), 2, false, nullptr), 0));
  OutFormatModel p, q;
  // The wanted quantity 5 stands in the general part, and the least and the most, 2 and 8, follow
  // it. The last argument says whether the piece may be turned.
  p.LoadFormat(OutFormat(GeneralFormat(FormatRectangle(300, 200), 5, true, nullptr), 2, 8, false));
  q.LoadFormat(OutFormat(GeneralFormat(FormatRectangle(100, 100), 20, true, nullptr), 20, 20, true));
  OwnedFormatVector inputs, outputs;
  inputs.Add(a.CreateFormat(true));
  inputs.Add(b.CreateFormat(true));
  outputs.Add(p.CreateFormat(true));
  outputs.Add(q.CreateFormat(true));
  ShortSchemeDescription scheme;
  ShortPaperDescription on_a;
  on_a.Format = SourceReference(&a);
  on_a.Count = 3;
  // The list is a tree written parent first: each piece is followed by its two branches, and {}
  // closes an empty one. Here P has the branches Q and P, each with two empty branches of its own,
  // so 3 pieces need 4 closing entries, 7 in all. Leaving one out would shift everything after it.
  on_a.assign({Cut(&p), Cut(&q), {}, {}, Cut(&p), {}, {}});
  ShortPaperDescription on_b;
  on_b.Format = SourceReference(&b);
  on_b.Count = 1;
  on_b.assign({Cut(&q), {}, {}});
  scheme.push_back(on_a);
  scheme.push_back(on_b);
  const std::vector<std::uint8_t> image = SchemeFileImage(4, inputs.Formats(), outputs.Formats(), scheme);
  const QString path = folder_->filePath(name);
  WriteBytes(path,
             QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())));
  return path;
}

// Follows one document through open, save, "Save as" and a new empty document, and compares whole
// files rather than fields, so a change in the order or form of the written data shows up as well.
void MainWindowSchemeFileTest::OpenThenSaveIsByteIdentical() {
  const QString path = WriteDoor("door.sch");
  const QByteArray original = FileBytes(path);
  // The scripted file dialog hands out this name when the action asks for a file.
  dialogs_.file_names = {path};
  form_->openAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  QCOMPARE(form_->DocumentName(), path);
  QCOMPARE(form_->windowTitle(), QString("Trimora - door.sch"));
  QVERIFY(!form_->Modified());
  QCOMPARE(form_->InputPanels().size(), std::size_t{2});
  QCOMPARE(form_->OutputPanels().size(), std::size_t{2});
  QCOMPARE(form_->CutWidth().Value(), 4);
  // The scheme has one entry for each layout, not for each sheet: 3 sheets A and 1 sheet B make 2
  // entries.
  QCOMPARE(form_->DescribeMainScheme().size(), std::size_t{2});
  // P may not be turned: its panel opens with its second row.
  QVERIFY(static_cast<PiecePanel*>(form_->OutputPanels()[0])->Expanded());
  QVERIFY(!static_cast<PiecePanel*>(form_->OutputPanels()[1])->Expanded());

  // With the file gone, the bytes compared below can only come from this save. Otherwise a Save
  // that did nothing would pass.
  QFile::remove(path);
  form_->saveAction->trigger();
  QCOMPARE(FileBytes(path), original);

  // A modified document shows the mark; "Save as" writes the same bytes under the new name.
  form_->SetModified(true);
  QCOMPARE(form_->windowTitle(), QString("Trimora - door.sch *"));
  const QString copy = folder_->filePath("copy.sch");
  dialogs_.file_names = {copy};
  form_->saveAsAction->trigger();
  QCOMPARE(FileBytes(copy), original);
  QCOMPARE(form_->windowTitle(), QString("Trimora - copy.sch"));

  // A new document without formats or sheets is written and read back as it was.
  dialogs_.answers = {Dialogs::Answer::No};
  form_->createAction->trigger();
  // The delete command works on the panel named by PopupOwner, which stands in for a right click
  // on that panel. Only the stock panel goes; the new document's one piece panel stays, as the
  // counts below show.
  form_->PopupOwner = form_->InputPanels().front();
  form_->onDeleteFormat();
  const QString empty = folder_->filePath("empty.sch");
  dialogs_.file_names = {empty};
  form_->saveAsAction->trigger();
  const QByteArray empty_bytes = FileBytes(empty);
  form_->ReadSchemeFile(empty);
  QVERIFY(form_->InputPanels().empty());
  QCOMPARE(form_->OutputPanels().size(), std::size_t{1});
  // Removed for the same reason as above: the bytes must be written afresh. The document has its
  // name by now, so Save needs no further file name from the script.
  QFile::remove(empty);
  form_->saveAction->trigger();
  QCOMPARE(FileBytes(empty), empty_bytes);
}

// Each bad file is read over a good, changed document. Comparing the panel pointers, and not just
// their number, shows that the panels were left in place instead of being rebuilt with equal
// content.
void MainWindowSchemeFileTest::DamagedFilesAreRefusedAndChangeNothing() {
  const QString good = WriteDoor("door.sch");
  form_->ReadSchemeFile(good);
  form_->SetModified(true);
  const std::vector<FormatPanel*> inputs = form_->InputPanels();
  const std::vector<FormatPanel*> outputs = form_->OutputPanels();

  QByteArray bytes = FileBytes(good);
  QByteArray flipped = bytes;
  // Changes one bit of the content and leaves the digest at the end as it was, so the two no
  // longer agree.
  flipped[20] = static_cast<char>(flipped[20] ^ 1);
  WriteBytes(folder_->filePath("flipped.sch"), flipped);
  QByteArray upper = bytes;
  // The last 32 bytes are the digest as text. Raising its letters to capitals leaves the same
  // hexadecimal number, yet the file must be refused: the digest is compared as text, case
  // included.
  for (qsizetype i = upper.size() - 32; i < upper.size(); ++i)
    upper[i] = static_cast<char>(toupper(upper[i]));
  WriteBytes(folder_->filePath("upper.sch"), upper);
  // 30 bytes are fewer than the digest alone takes, so a reader that counted back 32 bytes from
  // the end without checking the length would start before the data.
  WriteBytes(folder_->filePath("short.sch"), bytes.left(30));
  // Version 2 with a right digest.
  std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
  // The version is the byte at offset 4. It has to change before the digest is computed, or the
  // file would be refused for its digest and the version check would not be reached.
  image[4] = 2;
  // The digest is taken over the whole image, with its last 32 bytes in the state this swap leaves
  // them. So the swap comes first, then Md5, and the new text is written over those bytes at the
  // end.
  SwapDigestText(image.data() + image.size() - 32);
  const std::string digest = DigestText(Md5(image));
  std::copy(digest.begin(), digest.end(), image.end() - 32);
  WriteBytes(folder_->filePath("version2.sch"),
             QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())));

  struct Case {
    const char* file;
    QString reason;
  };
  const Case cases[] = {
      {"flipped.sch", "Incorrect file format"},
      {"upper.sch", "Incorrect file format"},
      {"short.sch", "Incorrect file format"},
      {"version2.sch", "Incorrect file version, maybe you need latest version"},
      {"missing.sch", folder_->filePath("missing.sch")},
  };
  Languages().SetLanguage("Ukrainian");  // the reasons stay in English
  for (const Case& c : cases) {
    dialogs_.shown.clear();
    form_->ReadSchemeFile(folder_->filePath(c.file));
    QCOMPARE(dialogs_.Messages(),
             QStringList{QString::fromStdString(Translate("Can't open file")) + "\n" + c.reason});
    QCOMPARE(dialogs_.shown.front().caption, QString::fromStdString(Translate("Error")));
    // The document is marked as changed, yet the user is not asked about saving it: a file that
    // cannot be read is refused before that question comes up.
    QCOMPARE(dialogs_.CountOf(Kind::YesNoCancel), 0);
    QCOMPARE(form_->InputPanels(), inputs);
    QCOMPARE(form_->OutputPanels(), outputs);
    QCOMPARE(form_->DocumentName(), good);
    QVERIFY(form_->Modified());
  }
}

// The counterpart of the damaged files: this file is good, so reading it gets as far as the save
// question, and Cancel there must drop what was read.
void MainWindowSchemeFileTest::CancellingTheSaveQuestionKeepsTheOldDocument() {
  const QString path = WriteDoor("door.sch");
  form_->PopupOwner = form_->InputPanels().front();
  // Inserting a panel is a real edit, which sets the changed mark without a call to SetModified.
  // The document has no name yet, and it must still have none after the Cancel.
  form_->onInsertFormat(form_->insertAfterAction);
  const std::vector<FormatPanel*> inputs = form_->InputPanels();
  dialogs_.answers = {Dialogs::Answer::Cancel};
  form_->ReadSchemeFile(path);
  QCOMPARE(dialogs_.CountOf(Kind::YesNoCancel), 1);
  QVERIFY(dialogs_.Messages().isEmpty());
  QCOMPARE(form_->InputPanels(), inputs);
  QVERIFY(form_->DocumentName().isEmpty());
  QVERIFY(form_->Modified());
}

void MainWindowSchemeFileTest::CommandLineNamesOneFileQuotedOrNot() {
  QVERIFY(QDir(folder_->path()).mkdir("my doors"));
  const QString path = WriteDoor("my doors/front door.sch");
  // The path has a space in the folder and another in the file name. Without quotes it must still
  // be taken whole, not split at the spaces.
  for (const QString& command_line : {"\"" + path + "\"", path}) {
    MainWindow form(command_line);
    QCOMPARE(form.DocumentName(), path);
    QCOMPARE(form.InputPanels().size(), std::size_t{2});
    QVERIFY(!form.Modified());
  }
  QVERIFY(dialogs_.shown.empty());

  // Two names are taken as one, which names no file.
  const QString other = WriteDoor("back.sch");
  // The joined text goes through as a single path, so the message repeats it in full. The window
  // opens all the same, with the one stock panel of a new document.
  MainWindow form(path + " " + other);
  QCOMPARE(dialogs_.Messages(), QStringList{"Can't open file\n" + path + " " + other});
  QVERIFY(form.DocumentName().isEmpty());
  QCOMPARE(form.InputPanels().size(), std::size_t{1});
}

void MainWindowSchemeFileTest::FirstDroppedFileIsOpened() {
  const QString first = WriteDoor("first.sch");
  const QString second = WriteDoor("second.sch");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &enter);
  // In a real drag Qt delivers the drop only to a widget that has accepted the drag. The events
  // are sent by hand here, so this has to be checked on its own.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &drop);
  QCOMPARE(form_->DocumentName(), first);
}

void MainWindowSchemeFileTest::SaveAsAppendsTheExtensionUnlessExactlySch() {
  struct Case {
    const char* chosen;
    const char* saved;
  };
  // The ending is compared with its case: "DOOR.SCH" does not count as ".sch" and becomes
  // "DOOR.SCH.sch". An ending of another kind is kept and extended, not replaced.
  const Case cases[] = {{"plain", "plain.sch"},
                        {"door.sch", "door.sch"},
                        {"DOOR.SCH", "DOOR.SCH.sch"},
                        {"door.txt", "door.txt.sch"}};
  for (const Case& c : cases) {
    dialogs_.file_names = {folder_->filePath(c.chosen)};
    form_->saveAsAction->trigger();
    QCOMPARE(form_->DocumentName(), folder_->filePath(c.saved));
    QVERIFY(QFile::exists(folder_->filePath(c.saved)));
    QVERIFY(!form_->Modified());
  }
  // Cancelling the dialog changes nothing.
  form_->SetModified(true);
  // The loop has used up its file names, so the scripted dialog has none to give and acts as if it
  // was cancelled.
  form_->saveAsAction->trigger();
  QCOMPARE(form_->DocumentName(), folder_->filePath("door.txt.sch"));
  QVERIFY(form_->Modified());
}

// Triggering an action does not move the focus, so the typed text is still pending in the edit
// when the save starts. The save has to make the edit take its value first, and stop if the edit
// refuses it.
void MainWindowSchemeFileTest::NothingIsSavedWhileAnEditRefusesItsValue() {
  const QString path = folder_->filePath("door.sch");
  FormatPanel* panel = form_->InputPanels().front();
  panel->WidthEdit()->setFocus();
  QTest::keyClicks(panel->WidthEdit(), "-7");
  dialogs_.file_names = {path};
  form_->saveAsAction->trigger();
  QCOMPARE(dialogs_.Messages(), QStringList{"Width: -7 is not between 1 and 2147483647"});
  QVERIFY(!QFile::exists(path));
  QVERIFY(panel->WidthEdit()->hasFocus());
  QVERIFY(form_->DocumentName().isEmpty());  // nothing written, so the document keeps its name

  // Once the value is right, Save writes.
  panel->WidthEdit()->selectAll();
  QTest::keyClicks(panel->WidthEdit(), "700");
  // The document still has no name, so Save asks for one just as "Save as" does and needs an entry
  // in the script.
  dialogs_.file_names = {path};
  form_->saveAction->trigger();
  QVERIFY(QFile::exists(path));
  QVERIFY(!form_->Modified());
  // Reads the file with the document code instead of the window, so the width checked is the one
  // on disk.
  const SchemeFileContent content = ReadSchemeFile(path.toStdString());
  QCOMPARE(content.Inputs.front()->Rect.Width, 700);
}

void MainWindowSchemeFileTest::FailedSaveKeepsTheMarkAndReports() {
  // A document saved as door.sch, then changed. "Save as" into a folder that cannot exist (its
  // parent is a regular file, which stops root too) fails and leaves name, caption and mark.
  const QString saved = folder_->filePath("door.sch");
  dialogs_.file_names = {saved};
  form_->saveAsAction->trigger();
  QVERIFY(!form_->Modified());
  TypeInto(form_->InputPanels().front()->WidthEdit(), "700");
  // Waits with the event loop running, because the undo step need not be there as soon as the
  // typing ends.
  QTRY_VERIFY(form_->History().CanUndo());
  QVERIFY(form_->Modified());
  const QString path = folder_->filePath("door.sch/inside a file/door.sch");
  // The message names the file and gives the system's reason.
  const QString failure = "Can't open file for writing: \"" + path + "\" (" + std::strerror(ENOTDIR) + ")";
  dialogs_.file_names = {path};
  form_->saveAsAction->trigger();
  QCOMPARE(dialogs_.Messages(), QStringList{failure});
  QVERIFY(form_->Modified());
  QCOMPARE(form_->DocumentName(), saved);
  QCOMPARE(form_->windowTitle(), QString("Trimora - door.sch *"));
  // Save still goes to the old name, and succeeds.
  form_->saveAction->trigger();
  // Still the single message from before: the successful save has added none.
  QCOMPARE(dialogs_.Messages(), QStringList{failure});
  QVERIFY(!form_->Modified());
  QCOMPARE(ReadSchemeFile(saved.toStdString()).Inputs.front()->Rect.Width, 700);

  dialogs_.shown.clear();
  dialogs_.file_names = {path};
  form_->saveExcessesAction->trigger();
  QCOMPARE(dialogs_.Messages(), QStringList{failure});

  // A folder that does not exist, for a save and for an export of a list.
  const QString missing = folder_->filePath("no such folder/kitchen.sch");
  const QString missing_failure =
      "Can't open file for writing: \"" + missing + "\" (" + std::strerror(ENOENT) + ")";
  dialogs_.shown.clear();
  dialogs_.file_names = {missing};
  form_->saveAsAction->trigger();
  QVERIFY(!form_->ExportFormatList(MainWindow::FormatKind::Input, missing));
  // One message from each of the two calls. The export takes its path as an argument, so it uses
  // nothing from the dialog script.
  QCOMPARE(dialogs_.Messages(), QStringList({missing_failure, missing_failure}));

  // A folder without write permission stops a plain user (root writes there all the same).
  if (::geteuid() != 0) {
    QVERIFY(QDir(folder_->path()).mkdir("ro"));
    const QString read_only = folder_->filePath("ro/kitchen.sch");
    // Reading and entering the folder stay allowed, so what fails is creating the file in it.
    QVERIFY(QFile::setPermissions(folder_->filePath("ro"), QFile::ReadOwner | QFile::ExeOwner));
    dialogs_.shown.clear();
    dialogs_.file_names = {read_only};
    form_->saveAsAction->trigger();
    const QString denied = std::strerror(EACCES);
    QCOMPARE(dialogs_.Messages(),
             QStringList{"Can't open file for writing: \"" + read_only + "\" (" + denied + ")"});
    // Write permission comes back so that the temporary folder can be removed with whatever it
    // holds.
    QFile::setPermissions(folder_->filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

// A FIFO or a folder chosen as the file in Save as, Save excesses or an export is left as it is
// and the message says why, in the window's language; opening one says so too, without waiting
// for a writer.
void MainWindowSchemeFileTest::WhatIsNotARegularFileIsNeitherReplacedNorRead() {
  const QString fifo = folder_->filePath("pipe.sch");
  // The owner may read and write the pipe, so a refusal cannot come from missing permissions.
  QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString folder = folder_->filePath("folder.sch");
  QVERIFY(QDir(folder_->path()).mkdir("folder.sch"));
  // Builds new QFileInfo objects at each call, since one object may keep what it learned earlier.
  // A pipe replaced by a saved file would show up as a regular file, and anything written inside
  // the folder would make it non-empty.
  const auto intact = [&] {
    return QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile() && !QFileInfo(fifo).isDir() &&
           QFileInfo(folder).isDir() && QDir(folder).isEmpty();
  };
  Languages().SetLanguage("Ukrainian");
  // The expected text is written out instead of going through Translate, so the translation itself
  // is checked too.
  const QString refusal =
      QString::fromUtf8("Не вдається відкрити файл для запису: \"%1\" (це не звичайний файл)");
  for (const QString& target : {fifo, folder}) {
    dialogs_.shown.clear();
    dialogs_.file_names = {target};
    form_->saveAsAction->trigger();
    // The first save has taken the name from the script, so the second needs it again.
    dialogs_.file_names = {target};
    form_->saveExcessesAction->trigger();
    QVERIFY(!form_->ExportFormatList(MainWindow::FormatKind::Output, target));
    QCOMPARE(dialogs_.Messages(),
             QStringList({refusal.arg(target), refusal.arg(target), refusal.arg(target)}));
    QVERIFY(form_->DocumentName().isEmpty());
    QVERIFY(intact());
  }
  dialogs_.shown.clear();
  // Opening a pipe for reading normally blocks until something opens it for writing. Nothing does
  // so here, so a window that simply opened it would hang the test.
  form_->ReadSchemeFile(fifo);
  QCOMPARE(dialogs_.Messages(),
           QStringList{QString::fromStdString(Translate("Can't open file")) + "\n" + fifo + ": " +
                       QString::fromStdString(Translate("not a regular file"))});
  QVERIFY(intact());
  Languages().SetLanguage("");
}

void MainWindowSchemeFileTest::SaveExcessesWritesWhatTheMainSchemeLeaves() {
  const QString path = WriteDoor("door.sch");
  form_->ReadSchemeFile(path);
  const QByteArray before = FileBytes(path);
  // B has 2 on hand and 1 in the main scheme: its box shows the 1 left. Typing 0 leaves nothing
  // (and makes its total 1).
  FormatPanel* b = form_->InputPanels()[1];
  QCOMPARE(b->QuantityEdit()->text(), QString("1"));
  b->QuantityEdit()->setFocus();
  b->QuantityEdit()->selectAll();
  QTest::keyClicks(b->QuantityEdit(), "0");
  // Moving the focus away makes the edit take its value. The 0 typed is what is left, so the total
  // becomes 0 + 1 placed = 1.
  QVERIFY(form_->FocusSinkEdit->TakeFocus());
  QVERIFY(form_->Modified());

  const QString excesses = folder_->filePath("left");
  dialogs_.file_names = {excesses};
  form_->saveExcessesAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  // Saving the excesses is an export: the document keeps its name, its changed mark and its own
  // file.
  QCOMPARE(form_->DocumentName(), path);
  QVERIFY(form_->Modified());
  QCOMPARE(FileBytes(path), before);

  const SchemeFileContent content = ReadSchemeFile((excesses + ".sch").toStdString());
  QVERIFY(content.MainScheme.empty());
  QCOMPARE(content.CutWidth, 4);
  // A: 10 - 3 sheets. B: 1 - 1 = 0, left out. P: 2-5-8 less 6 placed: -4, -1, 2. Q: 20 less 4.
  QCOMPARE(content.Inputs.size(), std::size_t{1});
  QCOMPARE(content.Inputs[0]->Quantity, 7);
  QCOMPARE(content.Outputs.size(), std::size_t{2});
  const auto& p = static_cast<const OutFormat&>(*content.Outputs[0]);
  QCOMPARE(p.MinQuantity, -4);
  QCOMPARE(p.Quantity, -1);
  QCOMPARE(p.MaxQuantity, 2);
  QCOMPARE(content.Outputs[1]->Quantity, 16);
  // The panels still show what the main scheme leaves, and keep their totals.
  QCOMPARE(form_->InputPanels()[0]->RemainingQuantity(), 7);
  QCOMPARE(form_->InputPanels()[0]->TotalQuantity(), 10);
  QCOMPARE(form_->InputPanels()[1]->TotalQuantity(), 1);
  QCOMPARE(form_->OutputPanels()[1]->RemainingQuantity(), 16);
}

// With "Keep off-cuts from" set, the window's excesses are the document model's (the file
// trimora-cli writes), remnants and setting included; both come back when the file is opened.
void MainWindowSchemeFileTest::SaveExcessesPutsTheUsableOffcutsBackAsRemnants() {
  const QString path = WriteDoor("door.sch");
  form_->ReadSchemeFile(path);
  QCOMPARE(form_->KeepOffcutsFrom(), FormatRectangle());
  form_->offcutWidthBox->setValue(150);
  form_->offcutHeightBox->setValue(120);
  QVERIFY(form_->Modified());
  QCOMPARE(form_->KeepOffcutsFrom(), FormatRectangle(150, 120));

  const QString excesses = folder_->filePath("left.sch");
  dialogs_.file_names = {excesses};
  form_->saveExcessesAction->trigger();
  QVERIFY(dialogs_.Messages().isEmpty());
  const std::vector<std::uint8_t> written = ReadWholeFile(excesses.toStdString());
  // The model reads the same door file and gets the same limits, so its image must match the
  // window's file byte for byte.
  SchemeDocument model;
  model.Load(path.toStdString());
  model.SetKeepOffcutsFrom({150, 120});
  QVERIFY(written == model.ExcessesImage());
  const SchemeFileContent content = SchemeFileFromImage(written);
  QCOMPARE(content.KeepOffcutsFrom, FormatRectangle(150, 120));
  // Remnants come after the ordinary stock, so the last input is one of them. The cast to a
  // reference throws if the format is of another type.
  const auto& last = dynamic_cast<const InFormat&>(*content.Inputs.back());
  QVERIFY(last.Remnant);
  QVERIFY(last.Quantity > 0);

  // Opened, the excesses show the setting in its boxes and the remnants' tags; saved again, the
  // file is the same.
  form_->SetModified(false);
  form_->ReadSchemeFile(excesses);
  QCOMPARE(form_->KeepOffcutsFrom(), FormatRectangle(150, 120));
  const auto* first = qobject_cast<StockPanel*>(form_->InputPanels().front());
  const auto* remnant = qobject_cast<StockPanel*>(form_->InputPanels().back());
  QVERIFY(first != nullptr && remnant != nullptr);
  // isHidden tells whether the tag itself was hidden, whereas isVisible would also depend on the
  // widgets around it.
  QVERIFY(first->RemnantTag()->isHidden());
  QVERIFY(!remnant->RemnantTag()->isHidden());
  QCOMPARE(remnant->RemnantTag()->text(), QString("Remnant"));
  const QString again = folder_->filePath("again.sch");
  dialogs_.file_names = {again};
  form_->saveAsAction->trigger();
  QVERIFY(ReadWholeFile(again.toStdString()) == written);
}

void MainWindowSchemeFileTest::DeletedPanelsLeaveTheMainScheme() {
  form_->ReadSchemeFile(WriteDoor("door.sch"));
  FormatPanel* q = form_->OutputPanels()[1];
  FormatPanel* b = form_->InputPanels()[1];
  // The references are taken while the panels exist. Once a panel is deleted its pointer must not
  // be used, but the reference can still be compared with what the scheme holds.
  const ObjectReference q_reference = SourceReference(&q->Model());
  const ObjectReference b_reference = SourceReference(&b->Model());

  form_->PopupOwner = q;
  form_->onDeleteFormat();
  ShortSchemeDescription scheme = form_->DescribeMainScheme();
  // Sheet B held only Q, and it stays in the scheme without a piece. It leaves when its own format
  // is deleted further down.
  QCOMPARE(scheme.size(), std::size_t{2});
  for (const ShortPaperDescription& sheet : scheme) {
    for (const OneCutDescription& cut : sheet.Cuts()) QVERIFY(cut.Source != q_reference);
  }
  QCOMPARE(scheme[0].Count, 3);
  QCOMPARE(scheme[0].PieceCounts()[SourceReference(&form_->OutputPanels()[0]->Model())], 2);

  form_->PopupOwner = b;
  form_->onDeleteFormat();
  scheme = form_->DescribeMainScheme();
  QCOMPARE(scheme.size(), std::size_t{1});
  QVERIFY(scheme[0].Format != b_reference);
  QVERIFY(form_->Modified());

  form_->clearSchemeAction->trigger();  // Clear
  QVERIFY(form_->DescribeMainScheme().empty());
}

// The example replaces the document just as Open does, but the result counts as new: it has no
// name, no changed mark and nothing to undo.
void MainWindowSchemeFileTest::TheExampleOpensAsANewKitchenJob() {
  // A changed document is asked about first, as Open asks; Cancel keeps it.
  TypeInto(form_->InputPanels().front()->WidthEdit(), "1000");
  QVERIFY(form_->Modified());
  dialogs_.answers = {Dialogs::Answer::Cancel};
  form_->openExampleAction->trigger();
  QCOMPARE(dialogs_.CountOf(Kind::YesNoCancel), 1);
  QCOMPARE(form_->InputPanels().front()->Model().Rect.Width, 1000);

  // No gives up the changed width, so this time the example loads.
  dialogs_.answers = {Dialogs::Answer::No};
  form_->openExampleAction->trigger();
  QCOMPARE(dialogs_.CountOf(Kind::Message), 0);
  QCOMPARE(form_->CutWidth().Value(), 4);
  QCOMPARE(form_->InputPanels().size(), std::size_t{1});
  const auto sheet = form_->InputPanels().front()->CreateFormat(true);
  QCOMPARE(QString::fromStdString(sheet->Rect.Text()), QString("2800 X 2070"));
  QCOMPARE(sheet->Quantity, 4);
  QStringList pieces;
  for (const FormatPanel* panel : form_->OutputPanels()) {
    const auto piece = panel->CreateFormat(true);
    QVERIFY(piece->Selected);
    pieces << QString::fromStdString(piece->Rect.Text() + " " + static_cast<const OutFormat&>(*piece).Label);
  }
  QCOMPARE(pieces.size(), 10);
  QVERIFY(pieces.contains("720 X 560 Base side"));
  QVERIFY(pieces.contains("296 X 716 Wall door"));
  QVERIFY(form_->MainScheme().empty());
  // A new document without a name: nothing to save yet, and Save asks where.
  QVERIFY(form_->DocumentName().isEmpty());
  QVERIFY(!form_->Modified());
  QCOMPARE(form_->windowTitle(), QString("Trimora"));
  QVERIFY(!form_->History().CanUndo());
  const QString copy = folder_->filePath("my kitchen.sch");
  dialogs_.file_names = {copy};
  form_->onSave();
  // The single save dialog shows that Save had no name to write to and asked for one.
  QCOMPARE(dialogs_.CountOf(Kind::SaveFile), 1);
  QCOMPARE(form_->DocumentName(), copy);

  // The shipped bytes are exactly what the program writes for their content.
  QFile shipped(":/example/kitchen.sch");
  QVERIFY(shipped.open(QIODevice::ReadOnly));
  const QByteArray bytes = shipped.readAll();
  QCOMPARE(FileBytes(copy), bytes);
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so the code moc generates for its Q_OBJECT has to be included here, after the class.
QTEST_MAIN(MainWindowSchemeFileTest)
#include "MainWindowSchemeFileTest.moc"
