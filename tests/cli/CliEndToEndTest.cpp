// The command-line tool on a small job, through its whole surface: import, generate, info and
// excesses, with the exit statuses that scripts rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "cli/CliToolTest.h"
#include "cli/Commands.h"
#include "document/SchemeDocument.h"
#include "engine/CutWidth.h"
#include "engine/FileBytes.h"
#include "engine/SawRules.h"
#include "engine/SchemeFigures.h"
#include "printing/PdfPages.h"

namespace {

class CliEndToEndTest : public CliToolTest {
 protected:
  void SetUp() override {
    CliToolTest::SetUp();
    Write("stock.csv", "width,height,quantity,edge_trim\n2500,1250,6,10\n1830,915,4,0\n");
    Write("pieces.csv",
          "label;width;height;quantity;min;max;rotatable\n"
          "door;600;400;8;6;10;yes\n"
          "shelf;800;300;6;;;no\n"
          "square;450;450;4;;;yes\n");
  }
  int Import() {
    return Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf", "4", "-o",
                Path("job.sch")});
  }
  // Imports the job of stock and pieces (CSV texts) without a kerf and writes a short, repeatable
  // optimizer plan of it to plan.sch.
  void PlanWithoutKerf(const std::string& stock, const std::string& pieces) {
    Write("stock.csv", stock);
    Write("pieces.csv", pieces);
    ASSERT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf", "0", "-o",
                   Path("job.sch")}),
              kExitSuccess)
        << err_.str();
    ASSERT_EQ(Run({"optimize", Path("job.sch"), "-o", Path("plan.sch"), "--seed", "1", "--threads", "1",
                   "--iterations", "20"}),
              kExitSuccess)
        << err_.str();
  }
};

}  // namespace

TEST_F(CliEndToEndTest, ImportGenerateInfoExcesses) {
  ASSERT_EQ(Import(), kExitSuccess) << err_.str();

  const std::vector<std::string> generate = {"generate", Path("job.sch"), "-o",       Path("first.sch"), "--seed",
                                             "11",        "--results",   "3",        "--keep-searching",
                                             "--iterations", "12",       "--max-offcuts", "40"};
  ASSERT_EQ(Run(generate), kExitSuccess) << err_.str();
  const std::string first_listing = out_.str();
  EXPECT_NE(first_listing.find("1. Quantity of Sheets: "), std::string::npos) << first_listing;
  EXPECT_NE(err_.str().find("Analyzed: 12"), std::string::npos) << err_.str();

  // The same file, options, seed and limit give the same results and the same file.
  std::vector<std::string> again = generate;
  again[3] = Path("second.sch");
  ASSERT_EQ(Run(again), kExitSuccess) << err_.str();
  EXPECT_EQ(out_.str().substr(0, out_.str().find("Wrote")), first_listing.substr(0, first_listing.find("Wrote")));
  EXPECT_EQ(ReadWholeFile(Path("first.sch")), ReadWholeFile(Path("second.sch")));

  ASSERT_EQ(Run({"info", Path("first.sch"), "--lang", "Russian"}), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("Ширина реза: 4"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Главный раскрой"), std::string::npos) << out_.str();

  ASSERT_EQ(Run({"excesses", Path("first.sch"), "-o", Path("left.sch")}), kExitSuccess) << err_.str();
  ASSERT_EQ(Run({"info", Path("left.sch"), "--lang", "English"}), kExitSuccess);
  const std::string left = out_.str();
  // Nothing of the main scheme is carried over, and every stock format kept has something left.
  EXPECT_NE(left.find("Quantity of Sheets: 0"), std::string::npos) << left;
}

TEST_F(CliEndToEndTest, SheetModeWritesOneSheetWithCountOne) {
  ASSERT_EQ(Import(), kExitSuccess);
  ASSERT_EQ(Run({"generate", Path("job.sch"), "-o", Path("sheet.sch"), "--sheets", "2", "--seed", "5",
                 "--max-offcuts", "100"}),
            kExitSuccess)
      << err_.str();
  ASSERT_EQ(Run({"info", Path("sheet.sch")}), kExitSuccess);
  EXPECT_NE(out_.str().find("1. Quantity: 1; Input format: 1830 X 915"), std::string::npos) << out_.str();
}

TEST_F(CliEndToEndTest, ExitStatuses) {
  ASSERT_EQ(Import(), kExitSuccess);
  Write("bad.csv", "width,height,quantity\n2500,1250,1\n10,tall,1\n");
  std::vector<std::uint8_t> damaged = ReadWholeFile(Path("job.sch"));
  damaged[13] ^= 1;
  std::ofstream(Path("damaged.sch"), std::ios::binary)
      .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));

  struct Case {
    const char* name;
    std::vector<std::string> words;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"damaged file", {"info", Path("damaged.sch")}, kExitFile,
       "Can't open file \"" + Path("damaged.sch") + "\": Incorrect file format"},
      {"missing file", {"info", Path("none.sch")}, kExitFile, "Can't open file \"" + Path("none.sch") + "\"\n"},
      {"unwritable output", {"excesses", Path("job.sch"), "-o", Path("no/such/folder/x.sch")}, kExitFile,
       "Can't open file for writing: \"" + Path("no/such/folder/x.sch") + "\" (" + std::strerror(ENOENT) +
           ")"},
      {"bad csv", {"import", "--stock", Path("bad.csv"), "--pieces", Path("pieces.csv"), "-o", Path("x.sch")},
       kExitFile, Path("bad.csv") + ":3: column height"},
      {"unknown command", {"plan"}, kExitUsage, "unknown command plan"},
      {"results out of range", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--results", "16"}, kExitUsage,
       "--results: 16 is not between 1 and 15"},
      {"off-cuts out of range", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--max-offcuts", "100.5"},
       kExitUsage, "--max-offcuts: 100.5 is not between 0 and 100"},
      {"no such input format", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--sheets", "3"}, kExitUsage,
       "--sheets takes a whole number from 1 to 2"},
      {"nothing can be found", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--max-offcuts", "0",
                                "--iterations", "20", "--seed", "1"},
       kExitNothingFound, "nothing was written"},
      {"seconds not a number", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--seconds", "nan"}, kExitUsage,
       "--seconds takes a number of seconds above 0"},
      {"seconds infinite", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--seconds", "inf"}, kExitUsage,
       "--seconds takes a number of seconds above 0"},
      {"seconds negative", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--seconds", "-1"}, kExitUsage,
       "--seconds takes a number of seconds above 0"},
      {"off-cuts not a number", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--max-offcuts", "nan"},
       kExitUsage, "--max-offcuts: \"nan\" is not a number"},
      {"off-cuts infinite", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--max-offcuts", "-inf"},
       kExitUsage, "--max-offcuts: \"-inf\" is not a number"},
      {"off-cuts negative", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--max-offcuts", "-1"}, kExitUsage,
       "--max-offcuts: -1 is not between 0 and 100"},
      {"results not a number", {"generate", Path("job.sch"), "-o", Path("x.sch"), "--results", "3x"},
       kExitUsage, "--results: \"3x\" is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.words), c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("x.sch")));  // no refused or failed run wrote a file
}

// The pieces' label column reaches the scheme file and info; export writes lists that import reads
// back to the same file.
TEST_F(CliEndToEndTest, LabelsGoThroughImportInfoAndExport) {
  ASSERT_EQ(Import(), kExitSuccess) << err_.str();
  ASSERT_EQ(Run({"info", Path("job.sch"), "--lang", "English"}), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("door"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Cuts: 0, cut length: 0"), std::string::npos) << out_.str();

  ASSERT_EQ(Run({"export", Path("job.sch"), "--stock", Path("stock-out.csv"), "--pieces", Path("pieces-out.csv")}),
            kExitSuccess)
      << err_.str();
  const std::vector<std::uint8_t> pieces = ReadWholeFile(Path("pieces-out.csv"));
  EXPECT_EQ(std::string(pieces.begin(), pieces.end()),
            "width,height,quantity,min,max,rotatable,selected,label\n"
            "600,400,8,6,10,yes,yes,door\n"
            "800,300,6,6,6,no,yes,shelf\n"
            "450,450,4,4,4,yes,yes,square\n");
  ASSERT_EQ(Run({"import", "--stock", Path("stock-out.csv"), "--pieces", Path("pieces-out.csv"), "--kerf", "4", "-o",
                 Path("again.sch")}),
            kExitSuccess)
      << err_.str();
  EXPECT_EQ(ReadWholeFile(Path("again.sch")), ReadWholeFile(Path("job.sch")));
}

TEST_F(CliEndToEndTest, APieceThatFitsNoSheetIsNamedAndNoEmptyPlanIsWritten) {
  // Any off-cuts are allowed, so a scheme of no sheet would pass the threshold: it is no result.
  Write("big.csv", "width,height,quantity\n5000,5000,1\n");
  ASSERT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("big.csv"), "-o", Path("big.sch")}),
            kExitSuccess)
      << err_.str();
  EXPECT_EQ(Run({"generate", Path("big.sch"), "-o", Path("x.sch"), "--max-offcuts", "100", "--seed", "1",
                 "--iterations", "5"}),
            kExitNothingFound);
  EXPECT_NE(err_.str().find("The piece 5000 X 5000 fits no sheet and is not cut"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("nothing was written"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(Path("x.sch")));
}

TEST_F(CliEndToEndTest, AStripOfOneByOnePiecesKeepsEveryPieceFromSearchToFileAndPrintout) {
  // One sheet N x 1 and N pieces 1 x 1: the cut tree nests N rests deep. The search, the saved
  // and reopened file and the printout must all hold the N pieces with no off-cuts.
  for (const std::string length : {"20000", "100000"}) {
    SCOPED_TRACE(length);
    Write("strip-stock.csv", "width,height,quantity\n" + length + ",1,1\n");
    Write("strip-pieces.csv", "width,height,quantity\n1,1," + length + "\n");
    ASSERT_EQ(Run({"import", "--stock", Path("strip-stock.csv"), "--pieces", Path("strip-pieces.csv"), "-o",
                   Path("strip.sch")}),
              kExitSuccess)
        << err_.str();
    ASSERT_EQ(Run({"generate", Path("strip.sch"), "-o", Path("plan.sch"), "--max-offcuts", "100", "--seed", "1",
                   "--iterations", "3"}),
              kExitSuccess)
        << err_.str();
    const std::string sheet_line = "Input format: " + length + " X 1; Used format: " + length + " X 1; Off-cuts: 0%;";
    EXPECT_NE(out_.str().find(sheet_line), std::string::npos) << out_.str();

    ASSERT_EQ(Run({"info", Path("plan.sch"), "--lang", "English"}), kExitSuccess) << err_.str();
    const std::string info = out_.str();
    EXPECT_NE(info.find(sheet_line), std::string::npos) << info;
    // The output statistics: the piece format's quantity wanted, quantity cut and off-cuts.
    EXPECT_TRUE(std::regex_search(info, std::regex("1 X 1 +yes +" + length + " +" + length + " +0 - 0%"))) << info;

#ifdef TRIMORA_HAVE_PRINTING
    ASSERT_EQ(Run({"print", Path("plan.sch"), "-o", Path("plan.pdf"), "--lang", "English"}), kExitSuccess)
        << err_.str();
    // The summary, the sheet's page, and the pages that carry on its cut list, all of them.
    const int pages = PdfPageObjects(ReadWholeFile(Path("plan.pdf")));
    EXPECT_GT(pages, 2);
    EXPECT_EQ(out_.str(), "Wrote " + Path("plan.pdf") + ": " + std::to_string(pages) + " pages\n");
    const std::optional<std::vector<std::string>> texts =
        length == "20000" ? PdfPageTexts(Path("plan.pdf")) : std::nullopt;
    if (texts) {
      const std::vector<PrintedCutList> lists = PrintedCutLists(*texts);
      ASSERT_EQ(lists.size(), 1u);
      EXPECT_EQ(lists[0].Cuts, std::stoll(length) - 1);
      EXPECT_EQ(lists[0].RowNumbers.size(), static_cast<std::size_t>(lists[0].Cuts));
      EXPECT_EQ(lists[0].RowNumbers.begin()->first, 1);
      EXPECT_EQ(lists[0].RowNumbers.rbegin()->first, lists[0].Cuts);
      EXPECT_TRUE(std::all_of(lists[0].RowNumbers.begin(), lists[0].RowNumbers.end(),
                              [](const auto& number) { return number.second == 1; }));
    }
#endif
  }
}

// A job of sixteen 500 x 500 pieces on 1000 x 1000 boards: one sheet pattern cut four times. The
// listing names the pattern and the four boards. With a cut width of 10 the pieces no longer fit
// the pattern; the sheet stays as it is, and no off-cuts figure counts the pieces as cut.
TEST_F(CliEndToEndTest, InfoCountsBoardsAndGivesNoFigureWherePiecesDoNotFit) {
  PlanWithoutKerf("width,height,quantity\n1000,1000,10\n", "width,height,quantity\n500,500,16\n");
  if (HasFatalFailure()) return;
  ASSERT_EQ(Run({"info", Path("plan.sch"), "--lang", "English"}), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("Quantity of Sheets: 1\nBoards to cut: 4\nOff-cuts: 0%"), std::string::npos)
      << out_.str();

  {
    const ScopedCutWidth keep(CurrentCutWidth());
    SchemeDocument document;
    document.Load(Path("plan.sch"));
    document.SetCutWidth(10);
    document.Save(Path("wider.sch"));
  }
  ASSERT_EQ(Run({"info", Path("wider.sch"), "--lang", "English"}), kExitSuccess) << err_.str();
  const std::string info = out_.str();
  const std::string no_figure = std::string(kNoFigureText) + " (Pieces do not fit: 3)";
  EXPECT_NE(info.find("Boards to cut: 4\nOff-cuts: " + no_figure), std::string::npos) << info;
  EXPECT_NE(info.find("Off-cuts: " + no_figure + ";"), std::string::npos) << info;
  // No off-cuts figure of the main scheme is a number: its listing and tables have no percentage.
  // (The job's lower bound after them is the job's, not the plan's.)
  const std::size_t scheme_start = info.find("Main Scheme");
  const std::string main_scheme = info.substr(scheme_start, info.find("\nLower bound: ") - scheme_start);
  EXPECT_EQ(main_scheme.find('%'), std::string::npos) << main_scheme;
  EXPECT_NE(main_scheme.find(" 4 (not cut: 12)"), std::string::npos) << main_scheme;
}

// A plan made without saw rules, kept in a job whose saw leaves no strip of waste under 10000: every
// cut with waste beyond it breaks that rule. info counts and names the sheet, and says under its
// line which rule it breaks and how often; the plan in a job without rules shows nothing of it.
TEST_F(CliEndToEndTest, InfoFlagsSheetsThatBreakTheSawRules) {
  PlanWithoutKerf("width,height,quantity\n1000,800,10\n", "width,height,quantity\n250,250,2\n200,200,1\n");
  if (HasFatalFailure()) return;
  ASSERT_EQ(Run({"info", Path("plan.sch"), "--lang", "English"}), kExitSuccess) << err_.str();
  const std::string plain = out_.str();
  EXPECT_EQ(plain.find("break the saw rules"), std::string::npos) << plain;
  {
    const ScopedCutWidth keep(CurrentCutWidth());
    SchemeDocument document;
    document.Load(Path("plan.sch"));
    document.SetRules({SawRules::kUnlimitedStages, true, FirstCutSide::Any, 10000});
    document.Save(Path("ruled.sch"));
  }
  ASSERT_EQ(Run({"info", Path("ruled.sch"), "--lang", "English"}), kExitSuccess) << err_.str();
  const std::string info = out_.str();
  EXPECT_TRUE(std::regex_search(
      info, std::regex("\nCuts: [^\n]*\nSheets that break the saw rules: 1 \\(1\\)\n  1\\. [^\n]*\n"
                       "     Waste strips narrower than 10000: [1-9][0-9]*\n")))
      << info;
}
