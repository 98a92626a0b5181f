// Qt Test of the user manual compiled into the program, in each of its editions (English,
// Ukrainian, Russian): each names the program's controls as the program shows them in its
// language. The manual writes every text of the program in bold and a menu path as bold parts
// joined by " → ", with the item's keys in brackets after it ("**Scheme** → **Generate** (Ctrl+G)")
// or in the next cell of a table row. These tests read each edition as the Help window gets it and
// hold it against the language table's column of its language, the main window's real menus and
// shortcuts in that language, and the English edition's chapters.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QStringList>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "engine/LanguageTable.h"
#include "engine/MultiLanguageSupport.h"
#include "ui/help/ManualWindow.h"
#include "ui/main/MainWindow.h"

namespace {

// One edition of the manual: its language, that language's texts of the table, the word that joins
// two keys of one item ("Ctrl+Shift+Z or Ctrl+Y") and the manual's first line.
struct Edition {
  const char* language;
  const char* LanguageTableRow::*texts;
  const char* or_word;
  const char* title;
};

const Edition kEditions[] = {
    {"English", &LanguageTableRow::English, "or", "Trimora user manual"},
    {"Ukrainian", &LanguageTableRow::Ukrainian, "або", "Посібник користувача Trimora"},
    {"Russian", &LanguageTableRow::Russian, "или", "Руководство пользователя Trimora"},
};

// Texts the manual shows in bold that the language table does not hold, because the program shows
// them the same in every language.
const QSet<QString> kUntranslatedTexts = {
    // The figure labels of the format panels: width, height, quantity, edge trim, least and most.
    "W", "H", "N", "B", "MinN", "MaxN",
    // The scheme file reader's message, which follows "Can't open file" in English.
    "Incorrect file format",
};

// One key as the manual names it: modifiers and a key ("Ctrl+Shift+S", "F1"), or "Insert key" /
// "Delete key" for the list keys.
const QString kKey =
    QStringLiteral(R"(\b(?:(?:Ctrl|Shift|Alt)\+)+(?:F\d{1,2}|[A-Z0-9])\b|\bF\d{1,2}\b|\b(?:Insert|Delete) key\b)");

// The manual without code blocks and code spans (command lines are no texts of the windows), with
// every run of white space made one blank, so that a bold text broken over two lines reads whole.
QString ManualProse(const Edition& edition) {
  QString text = ManualWindow::ManualText(edition.language);
  text.remove(QRegularExpression(QStringLiteral("```.*?```"), QRegularExpression::DotMatchesEverythingOption));
  text.remove(QRegularExpression(QStringLiteral("`[^`]*`")));
  return text.simplified();
}

// The text of a menu entry without its "&" mnemonic mark ("&&" stands for a real "&").
QString PlainText(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

QKeySequence KeyOf(const QString& name) {
  if (name == QLatin1String("Insert key")) return QKeySequence(Qt::Key_Insert);
  if (name == QLatin1String("Delete key")) return QKeySequence(Qt::Key_Delete);
  return QKeySequence::fromString(name, QKeySequence::PortableText);
}

// A path as the manual writes it: its bold parts in order, the keys named after it per last part
// ("/" gives a second last part, "**File** → **Save** / **Save as**"), and whether the keys were
// named at all (a table cell may say that the item has none).
struct MenuPath {
  QStringList parts;
  QStringList last_parts;
  QList<QStringList> keys;
  bool keys_named = false;
  QString written;
};

std::vector<MenuPath> ManualMenuPaths(const QString& prose, const QString& or_word) {
  const QString bold = QStringLiteral(R"(\*\*([^*]+)\*\*)");
  const QRegularExpression path_pattern(
      bold + QStringLiteral(R"((?:\s*→\s*)") + bold + QStringLiteral(R"()+(?:\s*/\s*)") + bold + QStringLiteral(")*"));
  const QRegularExpression part_pattern(bold);
  const QRegularExpression keys_in_brackets(
      QStringLiteral(R"(^\s*\(((?:%1)(?:\s+%2\s+(?:%1))*)\))").arg(kKey, or_word));
  const QRegularExpression keys_in_cell(QStringLiteral(R"(^\s*\|([^|]*)\|)"));
  std::vector<MenuPath> paths;
  for (auto match = path_pattern.globalMatch(prose); match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    MenuPath path;
    path.written = found.captured(0);
    // The parts up to the first "/" form the path; the ones after it stand in for the last part.
    const QStringList alternatives = found.captured(0).split(QStringLiteral(" / "));
    for (auto part = part_pattern.globalMatch(alternatives.front()); part.hasNext();) {
      path.parts << part.next().captured(1).trimmed();
    }
    path.last_parts << path.parts.takeLast();
    for (qsizetype index = 1; index < alternatives.size(); ++index) {
      path.last_parts << part_pattern.match(alternatives[index]).captured(1).trimmed();
    }
    const QString after = prose.mid(found.capturedEnd());
    QString keys;
    if (const QRegularExpressionMatch brackets = keys_in_brackets.match(after); brackets.hasMatch()) {
      keys = brackets.captured(1);
      path.keys_named = true;
    } else if (const QRegularExpressionMatch cell = keys_in_cell.match(after); cell.hasMatch()) {
      keys = cell.captured(1).trimmed();
      path.keys_named = true;
    }
    if (path.keys_named) {
      // "Ctrl+S / Ctrl+Shift+S": one group per last part; "Ctrl+Shift+Z or Ctrl+Y": one item's keys.
      const QStringList groups = keys.isEmpty() ? QStringList() : keys.split(QStringLiteral(" / "));
      for (const QString& group : groups) path.keys << group.split(QStringLiteral(" %1 ").arg(or_word));
    }
    paths.push_back(path);
  }
  return paths;
}

// The item of the main window's menu bar that parts lead to, through its menus; null when none.
QAction* FindMenuItem(QMenuBar& bar, const QStringList& parts) {
  QList<QAction*> entries = bar.actions();
  QAction* reached = nullptr;
  for (const QString& part : parts) {
    reached = nullptr;
    for (QAction* entry : entries) {
      if (!entry->isSeparator() && PlainText(entry->text()) == part) reached = entry;
    }
    if (reached == nullptr) return nullptr;
    entries = reached->menu() != nullptr ? reached->menu()->actions() : QList<QAction*>();
  }
  return reached;
}

// The headings of markdown outside code blocks, each as its marks and its chapter number where it
// has one ("## 3.", "###"): the structure an edition shares with the others, whatever its words.
QStringList HeadingStructure(const QString& markdown) {
  QStringList headings;
  bool in_code = false;
  const QRegularExpression heading(QStringLiteral(R"(^(#+) (\d+\.)?)"));
  for (const QString& line : markdown.split(u'\n')) {
    if (line.startsWith(QStringLiteral("```"))) in_code = !in_code;
    if (in_code) continue;
    const QRegularExpressionMatch match = heading.match(line);
    if (match.hasMatch()) headings << (match.captured(1) + u' ' + match.captured(2)).trimmed();
  }
  return headings;
}

}  // namespace

class ManualWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void ShowsEveryEditionWithEveryBoldTextRendered();
  void EveryBoldTextIsATextOfTheProgramInItsLanguage();
  void EveryEditionHasTheChaptersOfTheEnglishOne();
  void EveryMenuPathLeadsToAnItemWithTheKeysNamed();
  void EveryKeyNamedIsAShortcutOfTheMainWindow();

 private:
  // Chooses language in the main window's Language menu.
  void UseLanguage(const char* language);

  std::unique_ptr<MainWindow> main_;
};

void ManualWindowTest::init() {
  main_ = std::make_unique<MainWindow>();
  UseLanguage("English");
}

void ManualWindowTest::cleanup() {
  main_.reset();
  Languages().SetLanguage("");
}

void ManualWindowTest::UseLanguage(const char* language) {
  for (int index = 0; index < Languages().LanguageCount(); ++index) {
    if (Languages().LanguageName(index) == language) main_->languageMenu->actions()[index]->trigger();
  }
  QCOMPARE(QString::fromStdString(Languages().CurrentLanguage()), QString(language));
}

// What the Help window shows is the Markdown rendered: a bold mark the renderer did not take (a
// blank inside "** ... **", an odd number of marks) would stand on the screen as "**".
void ManualWindowTest::ShowsEveryEditionWithEveryBoldTextRendered() {
  for (const Edition& edition : kEditions) {
    UseLanguage(edition.language);
    ManualWindow window;
    const QString shown = window.Browser()->toPlainText();
    QVERIFY2(shown.startsWith(QString::fromUtf8(edition.title)), edition.language);
    const qsizetype mark = shown.indexOf("**");
    QVERIFY2(mark < 0, qPrintable(QString(edition.language) + ": unrendered bold mark near: " +
                                  shown.mid(std::max<qsizetype>(0, mark - 40), 80)));
  }
}

void ManualWindowTest::EveryBoldTextIsATextOfTheProgramInItsLanguage() {
  for (const Edition& edition : kEditions) {
    // The texts of the edition's language; a row without one shows its key.
    QSet<QString> texts;
    for (const LanguageTableRow& row : LanguageTableRows()) {
      const char* text = row.*edition.texts;
      texts.insert(QString::fromUtf8(*text != '\0' ? text : row.English));
    }
    QStringList unknown;
    int bold_count = 0;
    const QRegularExpression bold(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    for (auto match = bold.globalMatch(ManualProse(edition)); match.hasNext();) {
      const QString text = match.next().captured(1).trimmed();
      ++bold_count;
      if (!texts.contains(text) && !kUntranslatedTexts.contains(text)) unknown << text;
    }
    // The manual names the program's texts throughout; none found means the convention was lost.
    QVERIFY2(bold_count > 100, edition.language);
    unknown.removeDuplicates();
    QVERIFY2(unknown.isEmpty(),
             qPrintable(QString(edition.language) + ": not texts of the program: " + unknown.join(" | ")));
  }
}

void ManualWindowTest::EveryEditionHasTheChaptersOfTheEnglishOne() {
  const QStringList english = HeadingStructure(ManualWindow::ManualText("English"));
  QVERIFY(english.size() > 10);
  for (const Edition& edition : kEditions) {
    QCOMPARE(HeadingStructure(ManualWindow::ManualText(edition.language)), english);
  }
  // A language without an edition of its own reads the English one.
  QCOMPARE(ManualWindow::ManualText(""), ManualWindow::ManualText("English"));
}

void ManualWindowTest::EveryMenuPathLeadsToAnItemWithTheKeysNamed() {
  for (const Edition& edition : kEditions) {
    UseLanguage(edition.language);
    const std::vector<MenuPath> paths = ManualMenuPaths(ManualProse(edition), QString::fromUtf8(edition.or_word));
    QVERIFY2(paths.size() > 20, edition.language);
    QStringList faults;
    for (const MenuPath& path : paths) {
      for (qsizetype index = 0; index < path.last_parts.size(); ++index) {
        const QStringList parts = path.parts + QStringList{path.last_parts[index]};
        QAction* item = FindMenuItem(*main_->menuBar(), parts);
        if (item == nullptr) {
          faults << "no menu item " + parts.join(" → ");
          continue;
        }
        if (!path.keys_named) continue;
        const QStringList keys = index < path.keys.size() ? path.keys[index] : QStringList();
        QList<QKeySequence> named;
        for (const QString& key : keys) named << KeyOf(key.trimmed());
        QList<QKeySequence> actual = item->shortcuts();
        if (QSet<QKeySequence>(named.begin(), named.end()) != QSet<QKeySequence>(actual.begin(), actual.end())) {
          faults << path.written + ": the item's keys are " +
                        QKeySequence::listToString(actual, QKeySequence::PortableText);
        }
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(QString(edition.language) + ":\n" + faults.join("\n")));
  }
}

void ManualWindowTest::EveryKeyNamedIsAShortcutOfTheMainWindow() {
  QSet<QKeySequence> shortcuts;
  for (const QAction* item : main_->findChildren<QAction*>()) {
    for (const QKeySequence& key : item->shortcuts()) shortcuts.insert(key);
  }
  for (const QShortcut* key : main_->findChildren<QShortcut*>()) shortcuts.insert(key->key());
  for (const Edition& edition : kEditions) {
    QStringList unknown;
    int key_count = 0;
    for (auto match = QRegularExpression(kKey).globalMatch(ManualProse(edition)); match.hasNext();) {
      const QString name = match.next().captured(0);
      ++key_count;
      if (!shortcuts.contains(KeyOf(name))) unknown << name;
    }
    QVERIFY2(key_count > 10, edition.language);
    QVERIFY2(unknown.isEmpty(), qPrintable(QString(edition.language) +
                                           ": keys the program does not have: " + unknown.join(" | ")));
  }
}

QTEST_MAIN(ManualWindowTest)
#include "ManualWindowTest.moc"
