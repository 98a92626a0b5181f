// The rules for piece labels: UTF-8, a length cap in characters, no control characters (the
// bidirectional controls, which make a label read as another, counted among them).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PieceLabel.h"

namespace {

TEST(PieceLabelProblemTest, Rules) {
  struct Case {
    const char* name;
    std::string text;
    // The exact message expected, compared as a whole, so rewording one in the engine means
    // changing it here too; empty means the label is accepted.
    std::string problem;
  };
  // Bytes are spelled as hex escapes so that malformed sequences can be written at all. An escape
  // takes in every hex digit after it, so "\xAE" and "exe" must stay separate literals, or the
  // first "e" would join the escape. The malformed rows sit at the edges of the encoding: F4 90 80
  // 80 would decode to 0x110000, one past the last code point.
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"plain", "Shelf 2", ""},
      {"Cyrillic, 100 letters of 2 bytes",
       [] {
         // 200 bytes but 100 characters: this passes only if the cap counts characters. With the
         // 101-letter row below it pins the limit from both sides.
         std::string text;
         for (int i = 0; i < 100; ++i) text += "ж";
         return text;
       }(),
       ""},
      {"four-byte character", "\xF0\x9F\x93\x90", ""},
      {"101 characters", std::string(101, 'a'), "is longer than 100 characters"},
      {"tab", "a\tb", "contains a control character"},
      {"delete", "a\x7F", "contains a control character"},
      {"C1 control U+0085", "a\xC2\x85", "contains a control character"},
      {"right-to-left override U+202E", "txt\xE2\x80\xAE" "exe", "contains a control character"},
      {"left-to-right embedding U+202A", "\xE2\x80\xAAx", "contains a control character"},
      {"pop directional isolate U+2069", "x\xE2\x81\xA9", "contains a control character"},
      {"first strong isolate U+2068", "x\xE2\x81\xA8", "contains a control character"},
      {"left-to-right mark U+200E", "x\xE2\x80\x8E", "contains a control character"},
      {"right-to-left mark U+200F", "x\xE2\x80\x8F", "contains a control character"},
      {"Arabic letter mark U+061C", "x\xD8\x9C", "contains a control character"},
      // Neighbours of the bidirectional controls stay allowed.
      {"zero width joiner U+200D", "x\xE2\x80\x8D", ""},
      {"narrow no-break space U+202F", "x\xE2\x80\xAF", ""},
      {"Arabic letter U+0627", "\xD8\xA7", ""},
      {"lone continuation byte", "\x80", "is not UTF-8 text"},
      {"cut-off sequence", "\xE2\x82", "is not UTF-8 text"},
      {"surrogate", "\xED\xA0\x80", "is not UTF-8 text"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "is not UTF-8 text"},
      {"overlong NUL", "\xC0\x80", "is not UTF-8 text"},
  };
  for (const Case& test : cases) {
    // The name identifies a failing row, since its text may be invisible or not valid UTF-8.
    SCOPED_TRACE(test.name);
    EXPECT_EQ(PieceLabelProblem(test.text), test.problem);
  }
}

}  // namespace
