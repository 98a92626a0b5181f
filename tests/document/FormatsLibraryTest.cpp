/*
 * Checks the library of rectangle formats: where AddToLibrary places an entry, which bytes reach
 * the disk and how damaged input is read. Entries added one by one end up in ascending width, and
 * the file holds a count followed by width and height pairs, all 32-bit integers with the low byte
 * first. Damage has two levels: a broken structure gives an empty library, while a negative size
 * costs just the entry that has it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/FormatsLibrary.h"
#include "engine/FileBytes.h"

namespace {

// Copies the rectangles as given, past the ordering and duplicate check of AddToLibrary, so a case
// can start with two entries of width 100.
FormatRectangles Entries(std::initializer_list<FormatRectangle> rectangles) {
  FormatRectangles entries;
  entries.assign(rectangles.begin(), rectangles.end());
  return entries;
}

}  // namespace

TEST(FormatsLibraryTest, InsertionRule) {
  struct Case {
    const char* name;
    FormatRectangles before;
    FormatRectangle added;
    bool expect_added;
    FormatRectangles after;
  };
  // A new entry goes before the first one that is not narrower, and is refused if it equals that
  // one. For 300 x 200 among widths 100 and 400 the place is in front of 400.
  const Case cases[] = {
      {"between two widths",
       Entries({{100, 50}, {400, 10}}),
       {300, 200},
       true,
       Entries({{100, 50}, {300, 200}, {400, 10}})},
      {"equal to the first of its width",
       Entries({{100, 50}, {300, 200}}),
       {100, 50},
       false,
       Entries({{100, 50}, {300, 200}})},
      {"same width, other height goes first",
       Entries({{100, 50}}),
       {100, 70},
       true,
       Entries({{100, 70}, {100, 50}})},
      // Only the first entry of a width is compared, so a second 100 X 50 goes in.
      {"duplicate hidden behind another of its width",
       Entries({{100, 70}, {100, 50}}),
       {100, 50},
       true,
       Entries({{100, 50}, {100, 70}, {100, 50}})},
      {"wider than all goes last", Entries({{100, 50}}), {500, 1}, true, Entries({{100, 50}, {500, 1}})},
      {"into an empty library", Entries({}), {7, 9}, true, Entries({{7, 9}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // AddToLibrary changes the list it is given, so each case works on a copy.
    FormatRectangles entries = c.before;
    EXPECT_EQ(AddToLibrary(entries, c.added), c.expect_added);
    EXPECT_EQ(static_cast<std::vector<FormatRectangle>>(entries),
              static_cast<std::vector<FormatRectangle>>(c.after));
  }
}

TEST(FormatsLibraryTest, FileAfterTwoEntriesIsTwentyBytes) {
  TempFolder folder;
  const std::string path = folder.File(kFormatsLibraryFileName);
  FormatRectangles entries = ReadLibraryFile(path);  // no file yet: the first run
  EXPECT_TRUE(entries.empty());
  // The wider entry is added first, so the expected bytes also show the ordering: 100 x 50 comes
  // before 300 x 200.
  AddToLibrary(entries, {300, 200});
  AddToLibrary(entries, {100, 50});
  WriteLibraryFile(path, entries);

  // 300 is 0x012C and is stored as 2C 01 00 00. The size is 4 bytes of count plus 2 x 8 bytes of
  // entries, 20 in all.
  const std::vector<std::uint8_t> expected = {2, 0, 0,    0, 100, 0, 0,   0, 50, 0,
                                              0, 0, 0x2C, 1, 0,   0, 200, 0, 0,  0};
  EXPECT_EQ(ReadWholeFile(path), expected);
  EXPECT_EQ(static_cast<std::vector<FormatRectangle>>(ReadLibraryFile(path)),
            (std::vector<FormatRectangle>{{100, 50}, {300, 200}}));
}

TEST(FormatsLibraryTest, DamagedFileGivesAnEmptyLibrary) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // A count of 2 needs 20 bytes but gets 12. FF FF FF FF reads as -1, and FF FF FF 7F as
  // 2147483647, which times 8 bytes an entry no longer fits 32 bits.
  const Case cases[] = {
      {"empty file", {}},
      {"count cut short", {1, 0}},
      {"count runs past the end", {2, 0, 0, 0, 100, 0, 0, 0, 50, 0, 0, 0}},
      {"half an entry", {1, 0, 0, 0, 100, 0, 0, 0}},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(LibraryFromBytes(c.bytes).empty());
  }
  // Bytes after the record are ignored.
  EXPECT_EQ(LibraryFromBytes({1, 0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 0, 0xAB}).size(), 1u);
}

// An entry with a negative size is left out with its message; the good entries around it stay,
// since the library is written back when the program ends.
TEST(FormatsLibraryTest, EntriesWithImpossibleSizesAreLeftOutNamed) {
  // The last height is the smallest 32-bit integer, written as a subtraction because 2147483648
  // does not fit a 32-bit int before the minus is applied.
  const std::vector<std::uint8_t> bytes = Ints({4, 100, 50, -5, 70, 0, 0, 300, -2147483647 - 1});
  std::vector<std::string> refusals;
  const FormatRectangles entries = LibraryFromBytes(bytes, &refusals);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], FormatRectangle(100, 50));
  EXPECT_EQ(entries[1], FormatRectangle(0, 0));  // what "Add to library" takes from a blank panel
  // Messages number entries from 1 by their place in the file, not among those kept, so the
  // refused ones are 2 and 4.
  EXPECT_EQ(refusals,
            (std::vector<std::string>{
                "formats library entry 2: width -5, expected a whole number of at least 0",
                "formats library entry 4: height -2147483648, expected a whole number of at least 0"}));
  EXPECT_EQ(LibraryFromBytes(bytes).size(), 2u);
}
