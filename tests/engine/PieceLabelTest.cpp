// The rules for piece labels: UTF-8, a length cap in characters, no control characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PieceLabel.h"

namespace {

TEST(PieceLabelProblemTest, Rules) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"plain", "Shelf 2", ""},
      {"Cyrillic, 100 letters of 2 bytes",
       [] {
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
      {"lone continuation byte", "\x80", "is not UTF-8 text"},
      {"cut-off sequence", "\xE2\x82", "is not UTF-8 text"},
      {"surrogate", "\xED\xA0\x80", "is not UTF-8 text"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "is not UTF-8 text"},
      {"overlong NUL", "\xC0\x80", "is not UTF-8 text"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(PieceLabelProblem(test.text), test.problem);
  }
}

}  // namespace
