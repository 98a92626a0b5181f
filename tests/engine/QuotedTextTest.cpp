// Outside text as messages show it: escapes a terminal would obey come out as visible text, and a
// huge field is cut to a readable length.
#include <gtest/gtest.h>

#include <string>

#include "engine/QuotedText.h"

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

TEST(QuotedTextTest, ControlsAreEscapedAndTheRestKept) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "Shelf 2", "Shelf 2"},
      {"Cyrillic kept", "Полиця", "Полиця"},
      {"backslash kept", "C:\\list", "C:\\list"},
      // ESC ] 0 ; title BEL sets the terminal's title; ESC [ 2 J clears the screen.
      {"window title sequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"clear screen", "\x1b[2J", "\\x1b[2J"},
      {"line breaks and tab", "a\nb\r\tc", "a\\nb\\r\\tc"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"C1 control CSI U+009B",
       "a\xC2\x9B"
       "2J",
       "a\\u009b2J"},
      {"right-to-left override U+202E",
       "txt\xE2\x80\xAE"
       "exe",
       "txt\\u202eexe"},
      {"isolate U+2066 and mark U+200F", "\xE2\x81\xA6x\xE2\x80\x8F", "\\u2066x\\u200f"},
      {"Arabic letter mark U+061C", "\xD8\x9C", "\\u061c"},
      // A stray byte 0x9B is CSI on a terminal that reads 8-bit controls.
      {"stray byte",
       "a\x9b"
       "2J",
       "a\\x9b2J"},
      {"cut-off sequence", "\xE2\x82", "\\xe2\\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EscapedText(c.text), c.shown);
    EXPECT_EQ(QuotedText(c.text), "\"" + c.shown + "\"");
  }
}

TEST(QuotedTextTest, LongTextIsCutAfterWholeCharacters) {
  // A field of a megabyte gives a quote of 60 characters and the ellipsis.
  const std::string megabyte(1 << 20, 'x');
  EXPECT_EQ(QuotedText(megabyte), "\"" + std::string(kQuotedTextCharacters, 'x') + kEllipsis + "\"");
  // Exactly 60 characters stay whole.
  EXPECT_EQ(QuotedText(std::string(kQuotedTextCharacters, 'x')),
            "\"" + std::string(kQuotedTextCharacters, 'x') + "\"");
  // Characters are counted, not bytes, and no character is split.
  std::string letters;
  for (std::size_t i = 0; i < 61; ++i) letters += "ж";
  std::string kept;
  for (std::size_t i = 0; i < 60; ++i) kept += "ж";
  EXPECT_EQ(QuotedText(letters), "\"" + kept + kEllipsis + "\"");
  // An escape counts as the one character it stands for.
  EXPECT_EQ(EscapedText(std::string(4, '\x1b'), 2), "\\x1b\\x1b" + kEllipsis);
}

}  // namespace
