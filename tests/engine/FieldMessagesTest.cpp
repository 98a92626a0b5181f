// The messages of refused values and failed writes: the field, the value as typed and the rule,
// in the current language, with outside text quoted.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "engine/FieldMessages.h"
#include "engine/FileBytes.h"
#include "engine/FileWriteError.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/PieceLabel.h"
#include "engine/TextPattern.h"

namespace {

// Runs the test body in language and puts the process-wide table back to showing keys.
class InLanguage {
 public:
  explicit InLanguage(const std::string& language) { Languages().SetLanguage(language); }
  ~InLanguage() { Languages().SetLanguage(""); }
};

TEST(TextPatternTest, FillsNumberedPlaceholdersOnce) {
  struct Case {
    const char* name;
    const char* pattern;
    std::vector<std::string> values;
    const char* text;
  };
  const Case cases[] = {
      {"in order", "%1: %2", {"Width", "5"}, "Width: 5"},
      {"out of order, repeated", "%2 %1 %2", {"a", "b"}, "b a b"},
      // A typed value holding a placeholder is not filled again.
      {"value holds a placeholder", "%1: %2", {"%2", "x"}, "%2: x"},
      {"placeholder without a value stays", "%1 %3", {"a"}, "a %3"},
      {"lone and other percent signs stay", "100% %0 %", {"a"}, "100% %0 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FillPattern(c.pattern, c.values), c.text);
  }
}

TEST(FieldMessagesTest, WholeNumberEntries) {
  struct Case {
    const char* name;
    std::string text;
    std::int64_t lowest, highest;
    std::optional<std::int32_t> value;
    std::string refusal;
  };
  const Case cases[] = {
      {"accepted", "2800", 1, INT32_MAX, 2800, ""},
      {"sign accepted", "+15", 1, 15, 15, ""},
      {"letter in the digits", "28o0", 1, INT32_MAX, std::nullopt, "Width: \"28o0\" is not a whole number"},
      {"empty", "", 1, INT32_MAX, std::nullopt, "Width: \"\" is not a whole number"},
      {"blank around", " 5", 1, INT32_MAX, std::nullopt, "Width: \" 5\" is not a whole number"},
      {"below the range", "0", 1, 15, std::nullopt, "Width: 0 is not between 1 and 15"},
      {"above the range, as typed", "+016", 1, 15, std::nullopt, "Width: +016 is not between 1 and 15"},
      // A number beyond 64 bits is still a number out of range, not "no whole number".
      {"beyond 64 bits", "99999999999999999999", INT32_MIN, INT32_MAX, std::nullopt,
       "Width: 99999999999999999999 is not between -2147483648 and 2147483647"},
      // Control characters in the typed text are shown as escapes.
      {"escape sequence", "1\x1b[2J", 1, 15, std::nullopt, "Width: \"1\\x1b[2J\" is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WholeNumberEntry entry = ReadWholeNumberEntry("Width", c.text, c.lowest, c.highest);
    EXPECT_EQ(entry.Value, c.value);
    EXPECT_EQ(entry.Refusal, c.refusal);
  }
}

// LabelRefusal names the same labels as PieceLabelProblem refuses, and says which rule.
TEST(FieldMessagesTest, LabelRefusalsFollowTheLabelRules) {
  struct Case {
    const char* name;
    std::string text;
    std::string refusal;
  };
  std::string hundred_cyrillic;
  for (int i = 0; i < 100; ++i) hundred_cyrillic += "ж";
  const Case cases[] = {
      {"empty", "", ""},
      {"100 characters of 2 bytes", hundred_cyrillic, ""},
      {"122 characters", std::string(122, 'a'), "Label: at most 100 characters (122 typed)"},
      {"101 characters with a tab: the length first", std::string(100, 'a') + "\t",
       "Label: at most 100 characters (101 typed)"},
      {"tab", "a\tb", "Label: \"a\\tb\" contains a control character"},
      {"right-to-left override", "txt\xE2\x80\xAE" "exe",
       "Label: \"txt\\u202eexe\" contains a text direction mark"},
      {"not UTF-8", "a\xFF", "Label: \"a\\xff\" contains a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LabelRefusal("Label", c.text), c.refusal);
    EXPECT_EQ(c.refusal.empty(), PieceLabelProblem(c.text).empty());
  }
}

TEST(FieldMessagesTest, MessagesReadInTheCurrentLanguage) {
  {
    const InLanguage ukrainian("Ukrainian");
    EXPECT_EQ(ReadWholeNumberEntry(Translate("Width"), "28o0", 1, INT32_MAX).Refusal,
              "Ширина: \"28o0\" — не ціле число");
    EXPECT_EQ(LabelRefusal(Translate("Label"), std::string(122, 'a')),
              "Назва: не більше 100 символів (введено 122)");
  }
  const InLanguage russian("Russian");
  EXPECT_EQ(OutOfRangeMessage(Translate("Number of schemes"), "20", "1", "15"),
            "Количество раскроев: 20 вне пределов от 1 до 15");
  EXPECT_EQ(NothingChosenMessage(Translate("Input format")), "Исходный лист: ничего не выбрано");
}

TEST(FileWriteErrorTest, MessageNamesPathAndReason) {
  struct Case {
    const char* name;
    std::string path;
    std::string reason;
    std::string message;
  };
  const Case cases[] = {
      {"system reason", "/ro/kitchen.sch", "Permission denied",
       "Can't open file for writing: \"/ro/kitchen.sch\" (Permission denied)"},
      // A path is shown whole, however long, with its control characters escaped.
      {"long path with a line break", "/" + std::string(80, 'd') + "/a\nb.sch", kNotRegularFile,
       "Can't open file for writing: \"/" + std::string(80, 'd') + "/a\\nb.sch\" (not a regular file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CantWriteFileMessage(c.path, FileWriteError(kCantOpenFileForWriting, c.reason)), c.message);
  }
  // Any other error brings its own message as the reason.
  EXPECT_EQ(CantWriteFileMessage("a.sch", DataError("the label is longer than 100 characters")),
            "Can't open file for writing: \"a.sch\" (the label is longer than 100 characters)");
  const InLanguage ukrainian("Ukrainian");
  EXPECT_EQ(CantWriteFileMessage("/x", FileWriteError(kNotRegularFile, kNotRegularFile)),
            "Не вдається відкрити файл для запису: \"/x\" (це не звичайний файл)");
}

// A write that fails says why, in the system's words.
TEST(FileWriteErrorTest, FailedWritesCarryTheSystemReason) {
  struct Case {
    const char* name;
    std::string path;
    int error_number;
  };
  // A folder that does not exist, and one whose parent is a regular file (which stops root too).
  const std::string file = ::testing::TempDir() + "field_messages_plain_file";
  WriteFileAtomically(file, {'x'});
  const Case cases[] = {
      {"missing folder", ::testing::TempDir() + "no such folder/a.sch", ENOENT},
      {"parent is a file", file + "/a.sch", ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      WriteFileAtomically(c.path, {'x'});
      ADD_FAILURE() << "written";
    } catch (const FileWriteError& error) {
      EXPECT_STREQ(error.what(), kCantOpenFileForWriting);
      EXPECT_EQ(error.Reason(), SystemWriteError(c.error_number).Reason());
    }
  }
}

}  // namespace
