// trimora-cli on a planned job that keeps off-cuts: excesses --remnants writes them as remnant
// stock and the file comes back byte for byte; without the option the excesses are today's file;
// info lists the usable off-cuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliToolTest.h"
#include "document/SchemeDocument.h"
#include "engine/FileBytes.h"

namespace {

// Stock 1000 x 500 (3) and 800 x 400 (1); piece 300 x 200 (4); width of cut 4. The main scheme cuts
// two sheets of 1000 x 500 with two pieces one under the other at the left: each sheet leaves
// 696 x 500 on the right and 300 x 92 under the pieces.
class CliRemnantsTest : public CliToolTest {
 protected:
  void SetUp() override {
    CliToolTest::SetUp();
    SchemeDocument job;
    job.SetCutWidth(4);
    InFormatModel& board = job.AddInput();
    board.Rect = {1000, 500};
    board.TotalQuantity = board.RemainingQuantity = 3;
    board.Selected = true;
    InFormatModel& small = job.AddInput();
    small.Rect = {800, 400};
    OutFormatModel& piece = job.AddOutput();
    piece.Rect = {300, 200};
    piece.TotalQuantity = piece.RemainingQuantity = 4;
    piece.TotalMinQuantity = piece.RemainingMinQuantity = 4;
    piece.TotalMaxQuantity = piece.RemainingMaxQuantity = 4;
    piece.Label = "Door";
    ShortPaperDescription sheet;
    sheet.Format = ReferenceTo<FormatSource>(&board);
    sheet.Count = 2;
    const OneCutDescription cut{ReferenceTo<FormatSource>(&piece), false, true};
    sheet.Cuts() = {cut, {}, cut, {}, {}};
    job.AddSheet(sheet);
    job.Save(Path("job.sch"));
  }

  static std::string DigestTextOf(const std::vector<std::uint8_t>& file) {
    return {file.end() - 32, file.end()};
  }
};

}  // namespace

TEST_F(CliRemnantsTest, ExcessesWithoutRemnantsAreTodaysFile) {
  ASSERT_EQ(Run({"excesses", Path("job.sch"), "-o", Path("left.sch")}), kExitSuccess) << err_.str();
  // The digest text of the file the tool wrote before remnants existed, from the same job: it
  // covers every byte, so equal texts are equal files.
  EXPECT_EQ(DigestTextOf(ReadWholeFile(Path("left.sch"))), "7cf0ef331290888ba4e0fce1dee1bfc2");
}

TEST_F(CliRemnantsTest, ExcessesWithRemnantsComeBackByteForByte) {
  ASSERT_EQ(Run({"excesses", Path("job.sch"), "-o", Path("left.sch"), "--remnants", "100x100"}), kExitSuccess)
      << err_.str();
  const std::vector<std::uint8_t> written = ReadWholeFile(Path("left.sch"));
  const SchemeFileContent content = SchemeFileFromImage(written);
  // The stock left, then the off-cuts of both sheets: 300 x 92 is too low for 100 x 100.
  ASSERT_EQ(content.Inputs.size(), 3u);
  const auto& remnant = dynamic_cast<const InFormat&>(*content.Inputs[2]);
  EXPECT_EQ(remnant.Rect, (FormatRectangle{696, 500}));
  EXPECT_EQ(remnant.Quantity, 2);
  EXPECT_TRUE(remnant.Remnant);
  EXPECT_TRUE(remnant.Selected);
  EXPECT_EQ(dynamic_cast<const InFormat&>(*content.Inputs[0]).Quantity, 1);
  EXPECT_FALSE(dynamic_cast<const InFormat&>(*content.Inputs[0]).Remnant);
  EXPECT_EQ(content.KeepOffcutsFrom, (FormatRectangle{100, 100}));

  // Reopened and saved again, the file is the same; so are its own excesses, which have no main
  // scheme and so nothing to add.
  SchemeDocument reopened;
  reopened.Load(Path("left.sch"));
  EXPECT_EQ(reopened.FileImage(), written);
  ASSERT_EQ(Run({"excesses", Path("left.sch"), "-o", Path("again.sch")}), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadWholeFile(Path("again.sch")), written);

  ASSERT_EQ(Run({"info", Path("left.sch")}), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("Remnant"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Keep off-cuts from: 100 X 100"), std::string::npos) << out_.str();
}

TEST_F(CliRemnantsTest, InfoListsTheUsableOffcuts) {
  ASSERT_EQ(Run({"info", Path("job.sch")}), kExitSuccess) << err_.str();
  const std::string plain = out_.str();
  EXPECT_EQ(plain.find("off-cuts"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("Remnant"), std::string::npos) << plain;

  ASSERT_EQ(Run({"info", Path("job.sch"), "--remnants", "92x120"}), kExitSuccess) << err_.str();
  const std::string listed = out_.str();
  // Each sheet's own line, then the whole scheme (two copies of the sheet).
  EXPECT_NE(listed.find("     Usable off-cuts: 696 X 500 (1); 300 X 92 (1)\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("\nUsable off-cuts: 696 X 500 (2); 300 X 92 (2)\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("Usable off-cut"), std::string::npos) << listed;

  ASSERT_EQ(Run({"info", Path("job.sch"), "--remnants", "700x700"}), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("\nUsable off-cuts: \u2014\n"), std::string::npos) << out_.str();
}

TEST_F(CliRemnantsTest, RemnantSizesAreCheckedAsUsage) {
  for (const char* size : {"100", "100x", "x100", "0x100", "100x-5", "100x100x3", "axb"}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(Run({"excesses", Path("job.sch"), "-o", Path("left.sch"), "--remnants", size}), kExitUsage);
    EXPECT_NE(
        err_.str().find("the option --remnants takes a size WxH of whole numbers above 0, such as 500x300"),
        std::string::npos)
        << err_.str();
  }
}
