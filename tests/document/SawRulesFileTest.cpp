// The job's saw rules in the scheme file: a section after the off-cut section, only for rules that
// differ from the defaults; a damaged section refuses the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/RemnantSections.h"
#include "document/SawRulesSection.h"
#include "document/SchemeDocument.h"
#include "engine/DataError.h"
#include "engine/FileBytes.h"

namespace {

// Stock 1000 x 500 (2 sheets), piece 300 x 200 (3), width of cut 4, one sheet of the main scheme.
class SawRulesFileTest : public ::testing::Test {
 protected:
  // The pattern has one piece at the root and two empty records for the leftovers beside and below
  // it. The tests change only settings after this, so differences between images of this document
  // come from the settings.
  SawRulesFileTest() {
    document_.SetCutWidth(4);
    InFormatModel& sheet = document_.AddInput();
    sheet.Rect = {1000, 500};
    sheet.TotalQuantity = sheet.RemainingQuantity = 2;
    OutFormatModel& piece = document_.AddOutput();
    piece.Rect = {300, 200};
    piece.TotalQuantity = piece.RemainingQuantity = 3;
    ShortPaperDescription pattern;
    pattern.Format = ReferenceTo<FormatSource>(&sheet);
    pattern.Count = 1;
    pattern.Cuts() = {{ReferenceTo<FormatSource>(&piece), false, true}, {}, {}};
    document_.AddSheet(pattern);
  }

  // Every field differs from its default (0, true, Any, 0), so a field lost in saving or loading
  // shows up in a comparison. In the file these rules are the numbers 3, 0, 2, 15.
  static SawRules SomeRules() {
    SawRules rules;
    rules.Stages = 3;
    rules.TrimCutAllowed = false;
    rules.FirstCut = FirstCutSide::Width;
    rules.MinWasteStrip = 15;
    return rules;
  }

  SchemeDocument document_;
};

TEST_F(SawRulesFileTest, SectionFollowsTheOffcutSectionOnlyForRulesThatAreNotTheDefaults) {
  const std::vector<std::uint8_t> plain = document_.FileImage();
  document_.SetKeepOffcutsFrom({250, 100});
  const std::vector<std::uint8_t> offcuts = document_.FileImage();
  document_.SetRules(SomeRules());
  const std::vector<std::uint8_t> ruled = document_.FileImage();

  // The digest text closes the file, so a section goes in before it: cut the digest off, append
  // the section, put zero bytes in the digest's place and let Seal complete the image.
  const std::vector<std::uint8_t> body(offcuts.begin(), offcuts.end() - kDigestTextSize);
  std::vector<std::uint8_t> expected = Concat(Concat(body, Section(kSawRulesSectionTag, Ints({3, 0, 2, 15}))),
                                              std::vector<std::uint8_t>(kDigestTextSize));
  Seal(expected);
  EXPECT_EQ(ruled, expected);
  EXPECT_EQ(std::string(ruled.begin() + static_cast<std::ptrdiff_t>(body.size()),
                        ruled.begin() + static_cast<std::ptrdiff_t>(body.size()) + 4),
            "SAWR");

  // Each rule on its own is enough for the section; the defaults write none, so the file is what
  // it was before saw rules existed.
  struct Case {
    const char* name;
    SawRules rules;
    std::vector<std::uint8_t> content;
  };
  // Each case moves one field away from its default, and the other three numbers must still be
  // written: a limit of 4 stages gives 4, 1, 0, 0, where the 1 is the allowed trim cut.
  const Case cases[] = {
      {"stages", {4, true, FirstCutSide::Any, 0}, Ints({4, 1, 0, 0})},
      {"unlimited, no trim cut", {0, false, FirstCutSide::Any, 0}, Ints({0, 0, 0, 0})},
      {"first cuts along the length", {0, true, FirstCutSide::Length, 0}, Ints({0, 1, 1, 0})},
      {"waste strip", {0, true, FirstCutSide::Any, 1}, Ints({0, 1, 0, 1})},
  };
  document_.SetKeepOffcutsFrom({});
  const std::vector<std::uint8_t> plain_body(plain.begin(), plain.end() - kDigestTextSize);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    document_.SetRules(test.rules);
    std::vector<std::uint8_t> image = Concat(Concat(plain_body, Section(kSawRulesSectionTag, test.content)),
                                             std::vector<std::uint8_t>(kDigestTextSize));
    Seal(image);
    EXPECT_EQ(document_.FileImage(), image);
    EXPECT_EQ(SchemeFileFromImage(image).Rules, test.rules);
  }
  document_.SetRules({});
  EXPECT_EQ(document_.FileImage(), plain);
  EXPECT_EQ(SchemeFileFromImage(plain).Rules, SawRules{});
}

TEST_F(SawRulesFileTest, RulesComeBackAndSaveTheSameBytes) {
  TempFolder folder;
  const std::string path = folder.File("ruled.sch");
  document_.SetRules(SomeRules());
  document_.Save(path);
  SchemeDocument loaded;
  loaded.Load(path);
  EXPECT_EQ(loaded.Rules(), SomeRules());
  EXPECT_EQ(loaded.FileImage(), ReadWholeFile(path));
  // The excesses are cut on the same saw.
  EXPECT_EQ(SchemeFileFromImage(document_.ExcessesImage()).Rules, SomeRules());
  // Loading a file without the section brings the defaults back.
  SchemeDocument plain;
  // The same path is written again, now with default rules, while loaded still holds the earlier
  // ones. Load must therefore reset the rules when the section is absent, not leave them alone.
  plain.Save(path);
  loaded.Load(path);
  EXPECT_TRUE(loaded.Rules().IsDefault());
}

TEST_F(SawRulesFileTest, DamagedSectionsAreRefused) {
  const std::vector<std::uint8_t> plain = document_.FileImage();
  const auto with = [&plain](const std::vector<std::uint8_t>& sections) { return WithSections(plain, sections); };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> content;
  };
  // The first two cases have the wrong number of values for a section of four. The others have the
  // right length but one value out of range: stages are 0 or 2 to 4, the trim cut is 0 or 1, the
  // side is 0 to 2, and the strip is not negative.
  const Case cases[] = {
      {"too short", Ints({3, 1, 0})},
      {"too long", Ints({3, 1, 0, 0, 0})},
      {"one stage", Ints({1, 1, 0, 0})},
      {"five stages", Ints({5, 1, 0, 0})},
      {"negative stages", Ints({-1, 1, 0, 0})},
      {"trim cut neither yes nor no", Ints({3, 2, 0, 0})},
      {"unknown first-cut side", Ints({3, 1, 3, 0})},
      {"negative waste strip", Ints({3, 1, 0, -1})},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    try {
      SchemeFileFromImage(with(Section(kSawRulesSectionTag, test.content)));
      // Reached only when nothing was thrown; an exception of another type passes the handler and
      // fails the test as well.
      ADD_FAILURE() << "not refused";
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()), kIncorrectFileFormat);
    }
  }
  // The section may stand anywhere among the others, and the last one counts.
  const SchemeFileContent content = SchemeFileFromImage(with(Concat(
      Concat(Section(kSawRulesSectionTag, Ints({2, 1, 0, 0})), Section(kOffcutSectionTag, Ints({250, 100}))),
      Section(kSawRulesSectionTag, Ints({4, 0, 1, 7})))));
  // Nothing of the earlier section 2, 1, 0, 0 is left, and the off-cut section between the two is
  // still read.
  EXPECT_EQ(content.Rules, (SawRules{4, false, FirstCutSide::Length, 7}));
  EXPECT_EQ(content.KeepOffcutsFrom, (FormatRectangle{250, 100}));
}

}  // namespace
