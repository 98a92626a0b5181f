// Remnants in the scheme file and the formats library: the remnant and off-cut sections after the
// labels, where older readers have stopped; byte-identical files without them; the excesses that
// put a planned job's usable off-cuts back on the rack.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/FormatsLibrary.h"
#include "document/PieceLabelSection.h"
#include "document/RemnantSections.h"
#include "document/SchemeDocument.h"
#include "engine/FileBytes.h"

namespace {

// Stock A 1000 x 500 (3 sheets) and B 800 x 400 (1); piece P 300 x 200 (4). Width of cut 4. One
// sheet pattern of A, cut twice:
//
//   +-------+---+-----------------+
//   |  P    |   |                 |   P at the root, vertical first: the side leftover
//   +-------+   |   696 x 500     |   696 x 500 at (304, 0);
//   |  P    |   |                 |   a second P below it, whose lower leftover is
//   +-------+   |                 |   300 x 92 at (0, 408).
//   |300x92 |   |                 |
//   +-------+---+-----------------+
class RemnantFileTest : public ::testing::Test {
 protected:
  RemnantFileTest() : a_(document_.AddInput()), b_(document_.AddInput()), p_(document_.AddOutput()) {
    document_.SetCutWidth(4);
    a_.Rect = {1000, 500};
    a_.TotalQuantity = a_.RemainingQuantity = 3;
    b_.Rect = {800, 400};
    p_.Rect = {300, 200};
    p_.TotalQuantity = p_.RemainingQuantity = 4;
    p_.TotalMinQuantity = p_.RemainingMinQuantity = 4;
    p_.TotalMaxQuantity = p_.RemainingMaxQuantity = 4;
    ShortPaperDescription sheet;
    sheet.Format = ReferenceTo<FormatSource>(&a_);
    sheet.Count = 2;
    const OneCutDescription piece{ReferenceTo<FormatSource>(&p_), false, true};
    sheet.Cuts() = {piece, {}, piece, {}, {}};
    document_.AddSheet(sheet);
  }

  SchemeDocument document_;
  InFormatModel& a_;
  InFormatModel& b_;
  OutFormatModel& p_;
};

TEST_F(RemnantFileTest, SectionsFollowTheLabelsOnlyWhenThereIsSomethingToKeep) {
  const std::vector<std::uint8_t> plain = document_.FileImage();
  p_.Label = "Door";
  const std::vector<std::uint8_t> labelled = document_.FileImage();
  b_.Remnant = true;
  document_.SetKeepOffcutsFrom({250, 100});
  const std::vector<std::uint8_t> marked = document_.FileImage();
  // Everything before the new sections is the labelled file; then the remnant section names
  // stock format 2 (number 8), then the off-cut section holds the minimum.
  const std::vector<std::uint8_t> body(labelled.begin(), labelled.end() - kDigestTextSize);
  std::vector<std::uint8_t> expected = Concat(Concat(Concat(body, Section(kRemnantSectionTag, Ints({1, 8}))),
                                                     Section(kOffcutSectionTag, Ints({250, 100}))),
                                              std::vector<std::uint8_t>(kDigestTextSize));
  Seal(expected);
  EXPECT_EQ(marked, expected);
  EXPECT_EQ(std::string(marked.begin() + static_cast<std::ptrdiff_t>(body.size()),
                        marked.begin() + static_cast<std::ptrdiff_t>(body.size()) + 4),
            "RMNT");

  // Without a remnant and with the setting off, the file is what it was before remnants.
  b_.Remnant = false;
  document_.SetKeepOffcutsFrom({});
  p_.Label = "";
  EXPECT_EQ(document_.FileImage(), plain);
  // A setting with a size of 0 is off and writes nothing either.
  document_.SetKeepOffcutsFrom({0, 300});
  EXPECT_EQ(document_.FileImage(), plain);
}

TEST_F(RemnantFileTest, MarksAndSettingComeBackAndSaveTheSameBytes) {
  TempFolder folder;
  const std::string path = folder.File("marked.sch");
  b_.Remnant = true;
  document_.SetKeepOffcutsFrom({250, 100});
  document_.Save(path);
  SchemeDocument loaded;
  loaded.Load(path);
  ASSERT_EQ(loaded.Inputs().size(), 2u);
  EXPECT_FALSE(loaded.Inputs()[0]->Remnant);
  EXPECT_TRUE(loaded.Inputs()[1]->Remnant);
  EXPECT_EQ(loaded.KeepOffcutsFrom(), (FormatRectangle{250, 100}));
  EXPECT_EQ(loaded.FileImage(), ReadWholeFile(path));
}

TEST_F(RemnantFileTest, DamagedSectionsAreRefusedAndUnknownOnesSkipped) {
  const std::vector<std::uint8_t> plain = document_.FileImage();
  const auto with = [&plain](const std::vector<std::uint8_t>& sections) { return WithSections(plain, sections); };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> sections;
    bool refused;
  };
  const Case cases[] = {
      {"unknown tag skipped", Section(0x4B4E4B55, Ints({1, 2, 3})), false},
      {"count beyond the content", Section(kRemnantSectionTag, Ints({2, 8})), true},
      {"content longer than its count", Section(kRemnantSectionTag, Ints({1, 8, 12})), true},
      {"off-cut section too short", Section(kOffcutSectionTag, Ints({250})), true},
      {"negative minimum", Section(kOffcutSectionTag, Ints({-1, 100})), true},
      {"size past the end", Ints({kRemnantSectionTag, 400}), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (!test.refused) {
      EXPECT_NO_THROW(SchemeFileFromImage(with(test.sections)));
      continue;
    }
    try {
      SchemeFileFromImage(with(test.sections));
      ADD_FAILURE() << "not refused";
    } catch (const DataError& error) {
      EXPECT_EQ(std::string(error.what()), kIncorrectFileFormat);
    }
  }
  // A remnant number that names no stock format is ignored, as other references to nothing are.
  const SchemeFileContent content = SchemeFileFromImage(with(Section(kRemnantSectionTag, Ints({2, 8, 400}))));
  ASSERT_EQ(content.Inputs.size(), 2u);
  EXPECT_TRUE(dynamic_cast<const InFormat&>(*content.Inputs[1]).Remnant);
}

TEST_F(RemnantFileTest, ExcessesPutTheUsableOffcutsBackAsRemnants) {
  struct Case {
    const char* name;
    FormatRectangle minimum;
    // The stock of the excesses: size, quantity, remnant.
    std::vector<std::tuple<FormatRectangle, std::int32_t, bool>> stock;
  };
  const Case cases[] = {
      {"setting off: the stock that is left", {}, {{{1000, 500}, 1, false}, {{800, 400}, 1, false}}},
      // 300 x 92 is too low for 100 x 100 either way round.
      {"one size kept", {100, 100}, {{{1000, 500}, 1, false}, {{800, 400}, 1, false}, {{696, 500}, 2, true}}},
      // 120 x 92 turned fits 300 x 92.
      {"both kept, turned minimum",
       {92, 120},
       {{{1000, 500}, 1, false}, {{800, 400}, 1, false}, {{696, 500}, 2, true}, {{300, 92}, 2, true}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    document_.SetKeepOffcutsFrom(test.minimum);
    const SchemeFileContent content = SchemeFileFromImage(document_.ExcessesImage());
    ASSERT_EQ(content.Inputs.size(), test.stock.size());
    for (std::size_t i = 0; i < test.stock.size(); ++i) {
      const auto& sheet = dynamic_cast<const InFormat&>(*content.Inputs[i]);
      const auto& [size, quantity, remnant] = test.stock[i];
      EXPECT_EQ(sheet.Rect, size) << i;
      EXPECT_EQ(sheet.Quantity, quantity) << i;
      EXPECT_EQ(sheet.Remnant, remnant) << i;
      EXPECT_EQ(sheet.EdgeTrim, 0) << i;
    }
    EXPECT_EQ(content.KeepOffcutsFrom, test.minimum);
    EXPECT_TRUE(content.Outputs.empty());  // every piece is cut
  }
}

TEST_F(RemnantFileTest, OffcutsJoinARemnantOfTheirSizeAndStaySeparateFromFullSheets) {
  // B becomes a remnant of 696 x 500 with one left: the two new off-cuts join it. A full sheet of
  // the same size stays a stock entry of its own.
  b_.Rect = {696, 500};
  b_.Remnant = true;
  InFormatModel& full = document_.AddInput();
  full.Rect = {696, 500};
  document_.SetKeepOffcutsFrom({100, 100});
  const SchemeFileContent content = SchemeFileFromImage(document_.ExcessesImage());
  ASSERT_EQ(content.Inputs.size(), 3u);
  const auto& remnant = dynamic_cast<const InFormat&>(*content.Inputs[1]);
  EXPECT_TRUE(remnant.Remnant);
  EXPECT_EQ(remnant.Quantity, 3);
  const auto& sheet = dynamic_cast<const InFormat&>(*content.Inputs[2]);
  EXPECT_FALSE(sheet.Remnant);
  EXPECT_EQ(sheet.Quantity, 1);
  EXPECT_FALSE(remnant == sheet);
}

// The library keeps remnants as stock entries with their mark, beside labelled pieces.
TEST(RemnantLibraryTest, MarksComeBackWithTheirEntries) {
  FormatRectangles entries;
  LibraryLabels labels;
  LibraryRemnants remnants;
  EXPECT_TRUE(AddToLibrary(entries, labels, remnants, {300, 200}, "Door", false));
  EXPECT_TRUE(AddToLibrary(entries, labels, remnants, {100, 50}, "", false));
  const std::vector<std::uint8_t> without = LibraryBytes(entries, labels);
  // A remnant of a size already there as a full sheet is an entry of its own; the same remnant
  // again is not.
  EXPECT_TRUE(AddToLibrary(entries, labels, remnants, {300, 200}, "", true));
  EXPECT_FALSE(AddToLibrary(entries, labels, remnants, {300, 200}, "", true));
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(remnants, (LibraryRemnants{false, true, false}));
  EXPECT_EQ(labels, (LibraryLabels{"", "", "Door"}));

  const std::vector<std::uint8_t> bytes = LibraryBytes(entries, labels, remnants);
  EXPECT_EQ(LibraryFromBytes(bytes), entries);
  EXPECT_EQ(LibraryLabelsFromBytes(bytes), labels);
  EXPECT_EQ(LibraryRemnantsFromBytes(bytes), remnants);
  // The remnant section follows the labels, numbering entry 2.
  const std::vector<std::uint8_t> tail(bytes.end() - 16, bytes.end());
  EXPECT_EQ(tail, Section(kRemnantSectionTag, Ints({1, 2})));

  // Without remnants the library is the bytes it always was.
  EXPECT_EQ(LibraryBytes(LibraryFromBytes(without), LibraryLabelsFromBytes(without),
                         LibraryRemnantsFromBytes(without)),
            without);
  EXPECT_EQ(LibraryRemnantsFromBytes(without), (LibraryRemnants{false, false}));
  // A damaged remnant section (a count beyond its content) costs the marks, never the entries.
  std::vector<std::uint8_t> damaged = bytes;
  SetIntAt(damaged, damaged.size() - 8, 5);
  EXPECT_EQ(LibraryFromBytes(damaged), entries);
  EXPECT_EQ(LibraryRemnantsFromBytes(damaged), (LibraryRemnants{false, false, false}));
}

}  // namespace
