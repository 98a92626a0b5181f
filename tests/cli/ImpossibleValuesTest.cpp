// One rule for impossible values at every door of outside data: the scheme file (read here by
// the info command, as the windows read it through the same reader), the formats library file,
// CSV import and the command line. Each row is a value the hostile-input run got through before:
// a negative width of cut (which crashed the search or "cut" more pieces than the sheet holds),
// sizes of 0 or less, a negative edge trim and a negative sheet count in the main scheme.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "cli/CliToolTest.h"
#include "cli/Commands.h"
#include "document/FileReferences.h"
#include "document/FormatModel.h"
#include "document/FormatsLibrary.h"
#include "document/OwnedFormatVector.h"
#include "document/SchemeFile.h"
#include "engine/FileBytes.h"

namespace {

class ImpossibleValuesTest : public CliToolTest {
 protected:
  // A scheme file of one stock sheet and one piece, with a main scheme of one sheet holding the
  // piece: the written digest is right, so only the values can make the reader refuse it.
  struct Job {
    std::int32_t cut_width = 4;
    FormatRectangle sheet{10, 10};
    std::int32_t edge_trim = 0;
    FormatRectangle piece{3, 3};
    std::int32_t sheet_count = 1;
  };
  std::string WriteJob(const Job& job) const {
    InFormatModel sheet;
    sheet.Rect = job.sheet;
    sheet.EdgeTrim = job.edge_trim;
    OutFormatModel piece;
    piece.Rect = job.piece;
    piece.TotalQuantity = piece.TotalMinQuantity = piece.TotalMaxQuantity = 50;
    OwnedFormatVector inputs;
    inputs.Add(sheet.CreateFormat(true));
    OwnedFormatVector outputs;
    outputs.Add(piece.CreateFormat(true));
    ShortPaperDescription pattern;
    pattern.Format = SourceReference(&sheet);
    pattern.Count = job.sheet_count;
    pattern.push_back({SourceReference(&piece), false, false});
    pattern.resize(3);
    ShortSchemeDescription scheme;
    scheme.push_back(pattern);
    const std::string path = Path("job.sch");
    WriteFileAtomically(path, SchemeFileImage(job.cut_width, inputs.Formats(), outputs.Formats(), scheme));
    return path;
  }
};

constexpr const char* kAtLeastZero = ", expected a whole number of at least 0";

}  // namespace

TEST_F(ImpossibleValuesTest, SchemeFileDoor) {
  struct Case {
    const char* name;
    std::function<void(Job&)> change;
    std::string refusal;
  };
  const Case cases[] = {
      {"width of cut -1", [](Job& j) { j.cut_width = -1; }, "width of cut -1"},
      {"width of cut -5 (fifty 3x3 from one 10x10)", [](Job& j) { j.cut_width = -5; }, "width of cut -5"},
      {"width of cut -1000", [](Job& j) { j.cut_width = -1000; }, "width of cut -1000"},
      {"width of cut -2^31", [](Job& j) { j.cut_width = INT_MIN; }, "width of cut -2147483648"},
      {"sheet width -10", [](Job& j) { j.sheet.Width = -10; }, "input format 1: width -10"},
      {"piece height -3", [](Job& j) { j.piece.Height = -3; }, "output format 1: height -3"},
      {"edge trim -1", [](Job& j) { j.edge_trim = -1; }, "input format 1: edge trim -1"},
      {"sheet count -2", [](Job& j) { j.sheet_count = -2; }, "main scheme sheet 1: sheet count -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Job job;
    c.change(job);
    const std::string path = WriteJob(job);
    EXPECT_EQ(Run({"info", path}), kExitFile);
    EXPECT_EQ(err_.str(), "trimora-cli: Can't open file \"" + path + "\": " + kImpossibleFileValue + ": " +
                              c.refusal + kAtLeastZero + "\n");
  }
  // An edge trim as large as the sheet stays allowed: such a sheet holds nothing.
  Job trimmed;
  trimmed.edge_trim = 10;
  EXPECT_EQ(Run({"info", WriteJob(trimmed)}), kExitSuccess) << err_.str();
}

TEST_F(ImpossibleValuesTest, LibraryFileDoor) {
  FormatRectangles library;
  library.push_back({2800, 2070});
  library.push_back({-5, 100});
  library.push_back({100, INT_MIN});
  const std::string path = Path("forlib.kvq");
  WriteFileAtomically(path, SerializeToBytes(library));
  std::vector<std::string> refusals;
  const FormatRectangles read = ReadLibraryFile(path, &refusals);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], FormatRectangle(2800, 2070));
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          std::string("formats library entry 2: width -5") + kAtLeastZero,
                          std::string("formats library entry 3: height -2147483648") + kAtLeastZero}));
}

TEST_F(ImpossibleValuesTest, CsvAndCommandLineDoors) {
  std::ofstream(Path("stock.csv")) << "width,height,quantity\n10,10,1\n";
  std::ofstream(Path("pieces.csv")) << "width,height,quantity\n3,3,50\n";
  struct Case {
    const char* name;
    std::string stock;   // empty: the good one
    std::string pieces;  // empty: the good one
    std::string kerf;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"--kerf -1", "", "", "-1", kExitUsage,
       std::string("the option --kerf: width of cut -1") + kAtLeastZero},
      {"--kerf -2^31", "", "", "-2147483648", kExitUsage,
       std::string("the option --kerf: width of cut -2147483648") + kAtLeastZero},
      {"--kerf beyond 32 bits", "", "", "-99999999999", kExitUsage,
       std::string("the option --kerf: width of cut -99999999999") + kAtLeastZero},
      {"--kerf beyond 2^31", "", "", "3000000000", kExitUsage,
       std::string("the option --kerf: width of cut 3000000000") + kAtLeastZero + " and at most 2147483647"},
      {"--kerf not a number", "", "", "4mm", kExitUsage,
       "the option --kerf takes a whole number of at least 0"},
      {"stock width 0", "width,height,quantity\n0,10,1\n", "", "4", kExitFile,
       ":2: column width: expected a whole number greater than 0, found \"0\""},
      {"stock height -10", "width,height,quantity\n10,-10,1\n", "", "4", kExitFile,
       ":2: column height: expected a whole number greater than 0, found \"-10\""},
      {"edge trim -1", "width,height,quantity,edge_trim\n10,10,1,-1\n", "", "4", kExitFile,
       ":2: column edge_trim: expected a whole number of at least 0, found \"-1\""},
      {"piece width -3", "", "width,height,quantity\n-3,3,50\n", "4", kExitFile,
       ":2: column width: expected a whole number greater than 0, found \"-3\""},
      {"piece quantity +-5", "", "width,height,quantity\n3,3,+-5\n", "4", kExitFile,
       ":2: column quantity: expected a whole number, found \"+-5\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.stock.empty()) std::ofstream(Path("bad-stock.csv")) << c.stock;
    if (!c.pieces.empty()) std::ofstream(Path("bad-pieces.csv")) << c.pieces;
    const std::string stock = Path(c.stock.empty() ? "stock.csv" : "bad-stock.csv");
    const std::string pieces = Path(c.pieces.empty() ? "pieces.csv" : "bad-pieces.csv");
    EXPECT_EQ(Run({"import", "--stock", stock, "--pieces", pieces, "--kerf", c.kerf, "-o", Path("x.sch")}),
              c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(Path("x.sch")));
  }
  EXPECT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf", "0", "-o",
                 Path("x.sch")}),
            kExitSuccess)
      << err_.str();
}
