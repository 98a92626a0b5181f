#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/LanguageTable.h"
#include "engine/MultiLanguageSupport.h"

namespace {

// Writes its name into a shared log each time it is told, so tests can see order and count.
class RecordingListener : public LanguageChangeEvent {
 public:
  RecordingListener(std::string name, const MultiLanguageSupport& table, std::vector<std::string>& log)
      : name_(std::move(name)), table_(table), log_(log) {}
  void LanguageChanged() override { log_.push_back(name_ + ":" + table_.Translate("Scrap")); }

 private:
  std::string name_;
  const MultiLanguageSupport& table_;
  std::vector<std::string>& log_;
};

TEST(MultiLanguageSupportTest, TranslatesInEveryLanguage) {
  MultiLanguageSupport table;
  struct Case {
    const char* language;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"Ukrainian", "Scrap", "Обрізок"},
      {"Russian", "Scrap", "Обрезок"},
      {"English", "Scrap", "Scrap"},
      {"Ukrainian", "Scheme", "Схема"},
      {"Russian", "Scheme", "Раскрой"},
      {"Ukrainian", "Main Scheme", "Головна схема"},
      {"Russian", "Main Scheme", "Главный раскрой"},
      {"Russian", "Output formats", "Требуемые листы"},
      {"Ukrainian", "Set quantity by min", "Встановити к-сть за мін"},
      // The "\n" of keys and texts is a real line break.
      {"Ukrainian", " was changed\nSave changes before closing?",
       " було змінено\nЗберегти зміни перед закриттям?"},
      {"Russian", " was changed\nSave changes before closing?",
       " был изменён\nСохранить изменения перед закрытием?"},
      // A pattern keeps its placeholders; each language puts them where its word order wants.
      {"English", "%1: %2 is not between %3 and %4", "%1: %2 is not between %3 and %4"},
      {"Ukrainian", "%1: at most %2 characters (%3 typed)", "%1: не більше %2 символів (введено %3)"},
      {"Russian", "%1: %2 is not a whole number", "%1: %2 — не целое число"},
      // The product name has no text of its own anywhere.
      {"Ukrainian", "Trimora", "Trimora"},
      {"Russian", "Trimora", "Trimora"},
      {"English", "Trimora", "Trimora"},
      {"", "Trimora", "Trimora"},
      // No language yet, or one the table does not hold: keys are shown.
      {"", "Scrap", "Scrap"},
      {"German", "Scrap", "Scrap"},
      // Lookup is exact: case and a missing trailing blank are different keys.
      {"Russian", "scrap", "scrap"},
      {"Russian", "No such key", "No such key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " / " + c.key);
    table.SetLanguage(c.language);
    EXPECT_EQ(table.CurrentLanguage(), c.language);
    EXPECT_EQ(table.Translate(c.key), c.text);
  }
  // Neither a missing key nor a missing language was added by the lookups above.
  EXPECT_EQ(table.LanguageCount(), 3);
  table.SetLanguage("German");
  table.SetLanguage("Russian");
  EXPECT_EQ(table.Translate("No such key"), "No such key");
}

TEST(MultiLanguageSupportTest, LanguageNamesInTableOrder) {
  MultiLanguageSupport table;
  EXPECT_EQ(table.CurrentLanguage(), "");
  ASSERT_EQ(table.LanguageCount(), 3);
  EXPECT_EQ(table.LanguageName(0), "English");
  EXPECT_EQ(table.LanguageName(1), "Russian");
  EXPECT_EQ(table.LanguageName(2), "Ukrainian");
  EXPECT_EQ(table.LanguageName(-1), "");
  EXPECT_EQ(table.LanguageName(3), "");
  // The language items' captions: each identifier in the current language.
  table.SetLanguage("Ukrainian");
  EXPECT_EQ(table.Translate(table.LanguageName(0)), "Англійська");
  EXPECT_EQ(table.Translate(table.LanguageName(1)), "Російська");
  EXPECT_EQ(table.Translate(table.LanguageName(2)), "Українська");
  table.SetLanguage("Russian");
  EXPECT_EQ(table.Translate(table.LanguageName(0)), "Английский");
  EXPECT_EQ(table.Translate(table.LanguageName(1)), "Русский");
  EXPECT_EQ(table.Translate(table.LanguageName(2)), "Украинский");
}

namespace {

// The placeholders "%1".."%9" of a text, each as often as it occurs.
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text.substr(i, 2));
  }
  return found;
}

}  // namespace

// Every key the program shows must read in Ukrainian and Russian; a missing row would silently
// fall back to English in the middle of a translated window.
TEST(MultiLanguageSupportTest, EveryKeyHasBothTranslations) {
  MultiLanguageSupport table;
  std::set<std::string> keys;
  for (const LanguageTableRow& row : LanguageTableRows()) {
    const std::string key = row.English;
    SCOPED_TRACE(key);
    EXPECT_TRUE(keys.insert(key).second) << "duplicate key";
    if (key == "Trimora") {
      EXPECT_STREQ(row.Ukrainian, "");
      EXPECT_STREQ(row.Russian, "");
      continue;
    }
    for (const char* language : {"Ukrainian", "Russian"}) {
      SCOPED_TRACE(language);
      table.SetLanguage(language);
      const std::string text = table.Translate(key);
      EXPECT_FALSE(text.empty());
      // A text that is appended to a file name keeps the blank that separates them, and a text
      // laid out on two lines keeps its line break.
      EXPECT_EQ(text.front() == ' ', key.front() == ' ');
      EXPECT_EQ(text.find('\n') != std::string::npos, key.find('\n') != std::string::npos);
      // A pattern's parts all appear in every language: a lost "%2" would drop the typed value
      // from the message.
      EXPECT_EQ(Placeholders(text), Placeholders(key));
    }
    table.SetLanguage("English");
    EXPECT_EQ(table.Translate(key), key);
  }
  EXPECT_EQ(keys.size(), 276u);
  // First and last rows, and the keys whose exact spelling the program's code relies on.
  EXPECT_STREQ(LanguageTableRows().front().English, "English");
  EXPECT_STREQ(LanguageTableRows().back().English, " (weaker bound, still proven)");
  for (const char* key : {" was changed\nSave changes before closing?", "Number of schemes", "Cut quantity",
                          "Maximal off-cuts(%)", "Version:", "Can't open file for writing: %1 (%2)",
                          "not a regular file", "another save of this file is under way"}) {
    EXPECT_TRUE(keys.count(key)) << key;
  }
  // The misspelt keys the corrected ones replaced are gone, so no window can show them again.
  for (const char* key : {" was changed\n Save changes before closing?", "Shemas quantity", "Cuted quantity",
                          "Additional post-proceed", "Incorrect data\n type real beetween 0 and 100",
                          "Incorrect data", "Incorrect data\nType an integer between 1 and 15",
                          "You entered incorrect data"}) {
    EXPECT_FALSE(keys.count(key)) << key;
  }
}

TEST(MultiLanguageSupportTest, ListenersHearEveryChangeInOrder) {
  MultiLanguageSupport table;
  std::vector<std::string> log;
  RecordingListener first("first", table, log);
  RecordingListener second("second", table, log);

  table.SetLanguage("Russian");
  // A new listener is run at once and already reads the current language.
  table.AddListener(&first);
  EXPECT_EQ(log, (std::vector<std::string>{"first:Обрезок"}));
  table.AddListener(&second);
  log.clear();

  table.SetLanguage("Ukrainian");
  EXPECT_EQ(log, (std::vector<std::string>{"first:Обрізок", "second:Обрізок"}));
  log.clear();
  // Choosing the language that is already current notifies again.
  table.SetLanguage("Ukrainian");
  EXPECT_EQ(log, (std::vector<std::string>{"first:Обрізок", "second:Обрізок"}));
  log.clear();

  EXPECT_TRUE(table.RemoveListener(&first));
  EXPECT_FALSE(table.RemoveListener(&first));
  table.SetLanguage("English");
  EXPECT_EQ(log, (std::vector<std::string>{"second:Scrap"}));
  log.clear();

  // Registered twice, removed once: the second registration still hears changes.
  table.AddListener(&first);
  table.AddListener(&first);
  log.clear();
  EXPECT_TRUE(table.RemoveListener(&first));
  table.SetLanguage("Russian");
  EXPECT_EQ(log, (std::vector<std::string>{"second:Обрезок", "first:Обрезок"}));
  EXPECT_TRUE(table.RemoveListener(&first));
  EXPECT_TRUE(table.RemoveListener(&second));
  EXPECT_FALSE(table.RemoveListener(&second));
}

TEST(MultiLanguageSupportTest, ProcessWideTableIsOneObject) {
  EXPECT_EQ(&Languages(), &Languages());
  const std::string saved = Languages().CurrentLanguage();
  Languages().SetLanguage("Russian");
  EXPECT_EQ(Translate("Off-cuts"), "Отходы");
  Languages().SetLanguage(saved);
}

}  // namespace
