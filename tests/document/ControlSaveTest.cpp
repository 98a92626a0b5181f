/*
 * Checks how ControlSave turns the state of its registered controls into one flat record of 4-byte
 * little-endian fields and back. The blocks follow registration order and open with a tag for the
 * control's kind, so a record fits only a list with the same kinds in the same order. The tests
 * set values directly in the fakes, serialize and compare the bytes, then load a record and read
 * the fakes again. Loading is all or nothing: a refused record leaves the controls as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Bytes.h"
#include "FakeStateControl.h"
#include "TempFolder.h"
#include "document/ControlSave.h"
#include "engine/FileBytes.h"

namespace {

// The controls of the main window, in its registration order: the window, two panels, a scroll
// box, three Windows menu items and the hidden edit that carries the language name.
class MainWindowState : public ::testing::Test {
 protected:
  // Indexes 0 to 3 are the position-only controls, 4 to 6 the menu items and 7 the edit. The
  // offsets and indexes used in the tests rest on this order.
  MainWindowState() : save_("mf.kvq") {
    for (int i = 0; i < 4; ++i) Add(StateControlKind::Other);
    for (int i = 0; i < 3; ++i) Add(StateControlKind::MenuItem);
    Add(StateControlKind::Edit);
  }

  FakeStateControl& Add(StateControlKind kind) {
    // The save object gets a raw pointer, so each fake has its own heap allocation: growth of the
    // vector moves the unique_ptrs but not the controls, and returned references stay valid too.
    controls_.push_back(std::make_unique<FakeStateControl>(kind));
    save_.RegisterControl(controls_.back().get());
    return *controls_.back();
  }
  FakeStateControl& Control(std::size_t index) { return *controls_[index]; }

  // Gives every control a distinct state.
  void Scribble(std::int32_t seed) {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      // With seed 10, control 0 gets {10, 11, 12, 13} and a tick, control 1 gets {11, 12, 13, 14}
      // and none, and so on up to the edit with {17, 18, 19, 20}.
      const auto n = static_cast<std::int32_t>(i) + seed;
      controls_[i]->geometry = {n, n + 1, n + 2, n + 3};
      controls_[i]->checked = n % 2 == 0;
    }
    controls_.back()->text = "English";
  }

  // Declared before save_ so that the controls are destroyed after the object that points to them.
  std::vector<std::unique_ptr<FakeStateControl>> controls_;
  ControlSave save_;
};

}  // namespace

// The zero byte counts before rounding: 3 characters need 4 bytes and fit, 4 characters need 5 and
// take 8, and an empty text still takes 4.
TEST(StoredTextLengthTest, RoundsTextAndZeroByteUpToFour) {
  EXPECT_EQ(StoredTextLength(0), 4);
  EXPECT_EQ(StoredTextLength(3), 4);
  EXPECT_EQ(StoredTextLength(4), 8);
  EXPECT_EQ(StoredTextLength(7), 8);  // "English"
  EXPECT_EQ(StoredTextLength(8), 12);
}

TEST_F(MainWindowState, RecordLayout) {
  Scribble(10);
  Control(5).checked = true;  // the library window's item
  const std::vector<std::uint8_t> bytes = SerializeToBytes(save_);
  // 4 position blocks (80), 3 menu items (24), the edit block: 8 + L + 20 with L = 8.
  ASSERT_EQ(bytes.size(), 80u + 24u + 36u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20), Ints({1, 10, 11, 12, 13}));
  // Menu items start at byte 80 and take 8 bytes each, the tag 3 and the tick, so item 5 lies at
  // 80 + 8 = 88.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 88, bytes.begin() + 96), Ints({3, 1}));
  const std::vector<std::uint8_t> edit(bytes.begin() + 104, bytes.end());
  const std::vector<std::uint8_t> english = {'E', 'n', 'g', 'l', 'i', 's', 'h', 0};
  // The edit block starts at 80 + 24 = 104: tag 2, L, the padded text, then an ordinary position
  // block with tag 1.
  EXPECT_EQ(edit, Concat(Concat(Ints({2, 8}), english), Ints({1, 17, 18, 19, 20})));
}

TEST_F(MainWindowState, SaveAndLoadRestoreEveryControl) {
  TempFolder folder;
  Scribble(10);
  save_.SaveState(folder.Path());
  EXPECT_EQ(ReadWholeFile(folder.File("mf.kvq")).size(), 140u);

  Scribble(50);
  Control(7).text = "changed";
  save_.LoadState(folder.Path());
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    SCOPED_TRACE(i);
    const auto n = static_cast<std::int32_t>(i) + 10;
    // A menu item's block holds only its tick, so its geometry still has the values of the second
    // Scribble and is not compared.
    if (Control(i).Kind() == StateControlKind::MenuItem) {
      EXPECT_EQ(Control(i).checked, n % 2 == 0);
    } else {
      EXPECT_EQ(Control(i).geometry, (ControlGeometry{n, n + 1, n + 2, n + 3}));
    }
  }
  EXPECT_EQ(Control(7).text, "English");
}

TEST_F(MainWindowState, ShortOrForeignRecordsChangeNothing) {
  Scribble(10);
  const std::vector<std::uint8_t> good = SerializeToBytes(save_);
  Scribble(50);
  const std::vector<std::uint8_t> current = SerializeToBytes(save_);

  // Every cut-short record: the blocks read before the cut must not be applied either.
  for (std::size_t length = 0; length < good.size(); ++length) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    // Length 0 counts as a cut too, and so do lengths such as 20 or 80 that end exactly between
    // two blocks.
    EXPECT_FALSE(save_.LoadStateRecord(cut));
    ASSERT_EQ(SerializeToBytes(save_), current);
  }

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> wrong_tag = good;
  wrong_tag[80] = 4;  // a check-box tag where a menu item's stands
  std::vector<std::uint8_t> huge_text = good;
  // Byte 108 is the low byte of L and 111 its high byte: together they turn 8 into 0x7F0000FF,
  // which is still positive.
  huge_text[108] = 0xFF;  // L far beyond the end
  huge_text[111] = 0x7F;
  std::vector<std::uint8_t> negative_text = good;
  // Sets the sign bit of L, which becomes 0xFF000008, or -16777208.
  negative_text[111] = 0xFF;
  // The first case is a valid record up to byte 140 with 20 bytes left over. In the last, the
  // second block has tag 4 where the second control needs a position block.
  const Case cases[] = {
      {"record of a longer list", Concat(good, Ints({1, 0, 0, 0, 0}))},
      {"check-box tag on a menu item", wrong_tag},
      {"text length past the end", huge_text},
      {"negative text length", negative_text},
      {"record of the generator window's list", Concat(Ints({1, 0, 0, 0, 0}), Ints({4, 1}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(save_.LoadStateRecord(c.bytes));
    EXPECT_EQ(SerializeToBytes(save_), current);
  }
  EXPECT_TRUE(save_.LoadStateRecord(good));
  EXPECT_EQ(SerializeToBytes(save_), good);
}

TEST_F(MainWindowState, MissingOrUnwritableFolderIsSilent) {
  TempFolder folder;
  Scribble(10);
  const std::vector<std::uint8_t> before = SerializeToBytes(save_);
  save_.LoadState(folder.File("no such folder"));
  EXPECT_EQ(SerializeToBytes(save_), before);
  save_.SaveState(folder.File("no such folder"));  // must not throw
}

TEST(ControlSaveTest, EditTextsOfEveryLength) {
  struct Case {
    std::string text;
    std::int32_t stored_length;
  };
  // The ten Cyrillic letters take 2 bytes each in UTF-8: 20 bytes and a zero byte make 21, rounded
  // up to 24.
  const Case cases[] = {{"", 4}, {"abc", 4}, {"abcd", 8}, {"English", 8}, {"Українська", 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeStateControl edit(StateControlKind::Edit);
    ControlSave save("x.kvq");
    save.RegisterControl(&edit);
    edit.text = c.text;
    const std::vector<std::uint8_t> bytes = SerializeToBytes(save);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(8 + c.stored_length + 20));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 8), Ints({c.stored_length}));
    // The text, then zero bytes up to L.
    for (std::size_t i = c.text.size(); i < static_cast<std::size_t>(c.stored_length); ++i)
      EXPECT_EQ(bytes[8 + i], 0);
    edit.text = "something else";
    ASSERT_TRUE(save.LoadStateRecord(bytes));
    EXPECT_EQ(edit.text, c.text);
  }
}

// A foreign record may fill the whole text field without a zero byte; the text then ends with
// the field. A zero byte inside the field ends it early.
TEST(ControlSaveTest, EditTextEndsAtItsFirstZeroByteOrItsField) {
  FakeStateControl edit(StateControlKind::Edit);
  ControlSave save("x.kvq");
  save.RegisterControl(&edit);
  const std::vector<std::uint8_t> tail = Ints({1, 0, 0, 0, 0});
  ASSERT_TRUE(save.LoadStateRecord(Concat(Concat(Ints({2, 4}), {'a', 'b', 'c', 'd'}), tail)));
  EXPECT_EQ(edit.text, "abcd");
  ASSERT_TRUE(
      save.LoadStateRecord(Concat(Concat(Ints({2, 8}), {'a', 0, 'c', 'd', 'e', 'f', 'g', 'h'}), tail)));
  EXPECT_EQ(edit.text, "a");
}

TEST(ControlSaveTest, GridKeepsItsExtraColumns) {
  FakeStateControl grid(StateControlKind::Grid);
  ControlSave save("sif.kvq");
  save.RegisterControl(&grid);
  grid.columns = {30, 40, 50};
  grid.geometry = {1, 2, 3, 4};
  const std::vector<std::uint8_t> bytes = SerializeToBytes(save);
  EXPECT_EQ(bytes, Concat(Ints({5, 3, 30, 40, 50}), Ints({1, 1, 2, 3, 4})));

  grid.columns = {10, 10, 10, 10, 10};
  ASSERT_TRUE(save.LoadStateRecord(bytes));
  // Only the three stored widths are written. Columns 3 and 4 keep their 10, since the grid is not
  // shrunk to the stored count.
  EXPECT_EQ(grid.columns, (std::vector<std::int32_t>{30, 40, 50, 10, 10}));
  EXPECT_EQ(grid.geometry, (ControlGeometry{1, 2, 3, 4}));

  // A grid with fewer columns than stored grows to hold them all.
  grid.columns = {10};
  ASSERT_TRUE(save.LoadStateRecord(bytes));
  EXPECT_EQ(grid.columns, (std::vector<std::int32_t>{30, 40, 50}));
}

TEST(ControlSaveTest, CheckBoxesAndMenuItems) {
  FakeStateControl box(StateControlKind::CheckBox);
  FakeStateControl item(StateControlKind::MenuItem);
  ControlSave save("gsf.kvq");
  save.RegisterControl(&box);
  save.RegisterControl(&item);
  box.checked = true;
  EXPECT_EQ(SerializeToBytes(save), Concat(Ints({4, 1}), Ints({3, 0})));
  // Any value other than 0 ticks.
  ASSERT_TRUE(save.LoadStateRecord(Concat(Ints({4, 0}), Ints({3, -7}))));
  EXPECT_FALSE(box.checked);
  EXPECT_TRUE(item.checked);
}
