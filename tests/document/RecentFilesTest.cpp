// The list of recent files: its order and limit, and its state file, round trip and damage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/RecentFiles.h"

namespace {

using Paths = std::vector<std::string>;

// Goes through Add for each path, so the limit and the refusals apply, and the last path given
// comes first in Paths().
RecentFiles ListOf(const Paths& oldest_first) {
  RecentFiles list;
  for (const std::string& path : oldest_first) list.Add(path);
  return list;
}

TEST(RecentFilesTest, MostRecentFirstWithoutRepeats) {
  struct Case {
    const char* name;
    Paths added;  // in the order the user opened them
    Paths expected;
  };
  // Both limits are tried from each side. Nine paths leave eight, with "/1" dropped; a path of
  // exactly kMaxRecentPathBytes bytes stays, and one byte more is refused without disturbing the
  // entries already there.
  const std::vector<Case> cases = {
      {"newest first", {"/a.sch", "/b.sch"}, {"/b.sch", "/a.sch"}},
      // Pins that reopening moves a file up instead of listing it twice.
      {"reopened moves to the top", {"/a.sch", "/b.sch", "/c.sch", "/a.sch"}, {"/a.sch", "/c.sch", "/b.sch"}},
      {"the ninth pushes out the oldest",
       {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"},
       {"/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"}},
      {"empty and overlong paths are not kept",
       {"/a.sch", "", std::string(kMaxRecentPathBytes + 1, 'x')},
       {"/a.sch"}},
      {"the longest path is kept",
       {std::string(kMaxRecentPathBytes, 'x')},
       {std::string(kMaxRecentPathBytes, 'x')}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(ListOf(test.added).Paths(), test.expected);
  }
}

TEST(RecentFilesTest, RemoveAMissingFile) {
  RecentFiles list = ListOf({"/a.sch", "/b.sch", "/c.sch"});
  EXPECT_TRUE(list.Remove("/b.sch"));
  // The path is already gone, so the second call answers false and the other two keep their order.
  EXPECT_FALSE(list.Remove("/b.sch"));
  EXPECT_EQ(list.Paths(), (Paths{"/c.sch", "/a.sch"}));
}

TEST(RecentFilesTest, StateFileLayoutAndRoundTrip) {
  const RecentFiles list = ListOf({"/job/ab.sch", "/плани/x.sch"});
  const std::string cyrillic = "/плани/x.sch";
  // The layout is a count, then the byte length and bytes of each path, newest first. The length
  // counts bytes, not letters: in UTF-8 this path has 12 characters but 17 bytes.
  std::vector<std::uint8_t> expected = Ints({2, static_cast<std::int32_t>(cyrillic.size())});
  expected.insert(expected.end(), cyrillic.begin(), cyrillic.end());
  expected = Concat(expected, Ints({11}));
  const std::string first = "/job/ab.sch";
  expected.insert(expected.end(), first.begin(), first.end());
  EXPECT_EQ(list.ToBytes(), expected);
  EXPECT_EQ(RecentFiles().ToBytes(), Ints({0}));

  TempFolder folder;
  const std::string path = folder.File(kRecentFilesFileName);
  list.Write(path);
  // The file holds the newest path first, so a reader that passed the paths to Add in file order
  // would turn the list round.
  EXPECT_EQ(RecentFiles::Read(path).Paths(), list.Paths());
  // Bytes after the last path are left to later versions.
  EXPECT_EQ(RecentFiles::FromBytes(Concat(expected, Ints({7, 7}))).Paths(), list.Paths());
  // A missing file counts as an empty list, not as an error.
  EXPECT_TRUE(RecentFiles::Read(folder.File("missing.kvq")).Paths().empty());
}

TEST(RecentFilesTest, DamagedFileGivesAnEmptyList) {
  // These are 14 bytes: count, length and the 6 bytes of "/a.sch". Cutting the last one leaves a
  // length of 6 with 5 bytes behind it.
  const std::vector<std::uint8_t> good = ListOf({"/a.sch"}).ToBytes();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // A length of 0 fits the layout but is refused as well, in line with Add, which keeps no empty
  // path.
  const std::vector<Case> cases = {
      {"empty file", {}},
      {"cut inside the count", {1, 0}},
      {"cut inside the path", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"negative count", Ints({-1})},
      {"more than eight paths", Concat(Ints({9}), std::vector<std::uint8_t>(9 * 5, 1))},
      {"empty path", Ints({1, 0})},
      {"path longer than the limit", Ints({1, kMaxRecentPathBytes + 1})},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_TRUE(RecentFiles::FromBytes(test.bytes).Paths().empty());
  }
}

}  // namespace
