// trimora-cli print: the program's pages of a main scheme as a PDF file, one PDF page per printed
// page, and the tool's messages when it cannot print.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cli/CliToolTest.h"
#include "cli/DocumentFiles.h"
#include "cli/Commands.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/ObjectsCountMap.h"
#include "engine/Paper.h"
#include "report/PieceStickers.h"
#include "printing/PdfPages.h"

namespace {

class CliPrintTest : public CliToolTest {
 protected:
  void SetUp() override {
    CliToolTest::SetUp();
    Write("stock.csv", "width,height,quantity\n2500,1250,6\n1830,915,4\n");
    Write("pieces.csv", "width,height,quantity\n600,400,8\n800,300,6\n450,450,4\n");
  }
  void TearDown() override {
    CliToolTest::TearDown();
    // --lang changes the program-wide language.
    Languages().SetLanguage(language_);
  }
  // A job with a generated main scheme; answers its number of sheet entries.
  int MakeScheme() {
    EXPECT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf", "4",
                   "-o", Path("job.sch")}),
              kExitSuccess)
        << err_.str();
    EXPECT_EQ(Run({"generate", Path("job.sch"), "-o", Path("scheme.sch"), "--seed", "3", "--iterations", "50",
                   "--keep-searching", "--max-offcuts", "60"}),
              kExitSuccess)
        << err_.str();
    EXPECT_EQ(Run({"info", Path("scheme.sch"), "--lang", "English"}), kExitSuccess);
    const std::string info = out_.str();
    const std::string key = "Quantity of Sheets: ";
    const std::size_t at = info.find(key);
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + key.size()));
  }

  const std::string language_ = Languages().CurrentLanguage();
};

#ifdef TRIMORA_HAVE_PRINTING

// The page objects of the PDF file at path.
int PdfFilePages(const std::string& path) { return PdfPageObjects(ReadWholeFile(path)); }

TEST_F(CliPrintTest, PrintsASummaryPageAndThePagesOfEverySheet) {
  const int sheets = MakeScheme();
  ASSERT_GT(sheets, 0);
  // Twice, in two languages: each run makes and removes its own GUI application.
  for (const char* language : {"English", "Ukrainian"}) {
    SCOPED_TRACE(language);
    ASSERT_EQ(Run({"print", Path("scheme.sch"), "-o", Path("scheme.pdf"), "--lang", language}), kExitSuccess)
        << err_.str();
    const int pages = PdfFilePages(Path("scheme.pdf"));
    EXPECT_EQ(out_.str(), "Wrote " + Path("scheme.pdf") + ": " + std::to_string(pages) + " pages\n");
    EXPECT_EQ(err_.str(), "");
    // A page per sheet after the summary, and the pages that carry on a sheet's long cut list.
    EXPECT_GE(pages, sheets + 1);
    const std::optional<std::vector<std::string>> texts = PdfPageTexts(Path("scheme.pdf"));
    if (!texts) continue;
    const std::string continued = "(" + Translate("continued") + ")";
    const auto carried_on = std::count_if(texts->begin(), texts->end(), [&](const std::string& text) {
      return text.find(continued) != std::string::npos;
    });
    EXPECT_EQ(pages, sheets + 1 + carried_on);
  }
  // A file without a main scheme prints its summary alone.
  ASSERT_EQ(Run({"print", Path("job.sch"), "-o", Path("job.pdf")}), kExitSuccess) << err_.str();
  EXPECT_EQ(PdfFilePages(Path("job.pdf")), 1);
}

// Crowded sheets and a large plan: for every sheet, the pages list every cut from 1 to the number
// its first page gives.
TEST_F(CliPrintTest, EverySheetOfACrowdedOrLargePlanListsEveryCut) {
  // Sixty 300 x 200 pieces on one 2800 x 2070 sheet; and 3 000 pieces of 30 sizes optimized on one
  // thread with a fixed seed, so the plan is the same every run.
  std::string pieces = "width,height,quantity\n";
  for (int i = 0; i < 30; ++i) {
    pieces += std::to_string(150 + i * 97 % 700) + "," + std::to_string(100 + i * 53 % 500) + ",100\n";
  }
  Write("sheet-stock.csv", "width,height,quantity\n2800,2070,1\n");
  Write("sheet-pieces.csv", "width,height,quantity\n300,200,60\n");
  Write("plan-stock.csv", "width,height,quantity\n2800,2070,500\n");
  Write("plan-pieces.csv", pieces);
  struct Case {
    const char* name;
    std::string job;  // the stem of its files
    std::vector<std::string> planning;
    std::size_t min_sheets;
  } cases[] = {
      {"sixty pieces on a sheet",
       "sheet",
       {"generate", "--seed", "3", "--iterations", "20", "--keep-searching", "--max-offcuts", "100"},
       1},
      {"3 000 pieces", "plan", {"optimize", "--seed", "5", "--threads", "1", "--iterations", "2"}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string job = Path(c.job + "-job.sch"), scheme = Path(c.job + ".sch"),
                      pdf = Path(c.job + ".pdf");
    ASSERT_EQ(Run({"import", "--stock", Path(c.job + "-stock.csv"), "--pieces", Path(c.job + "-pieces.csv"),
                   "--kerf", "4", "-o", job}),
              kExitSuccess)
        << err_.str();
    std::vector<std::string> planning = c.planning;
    planning.insert(planning.begin() + 1, {job, "-o", scheme});
    ASSERT_EQ(Run(planning), kExitSuccess) << err_.str();
    ASSERT_EQ(Run({"print", scheme, "-o", pdf, "--lang", "English"}), kExitSuccess) << err_.str();
    const std::optional<std::vector<std::string>> pages = PdfPageTexts(pdf);
    if (!pages) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const std::vector<PrintedCutList> lists = PrintedCutLists(*pages);
    ASSERT_GE(lists.size(), c.min_sheets);
    for (std::size_t sheet = 0; sheet < lists.size(); ++sheet) {
      SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
      EXPECT_GT(lists[sheet].Cuts, 0);
      std::map<std::int64_t, int> every_cut_once;
      for (std::int64_t number = 1; number <= lists[sheet].Cuts; ++number) every_cut_once[number] = 1;
      EXPECT_EQ(lists[sheet].RowNumbers, every_cut_once);
    }
  }
}

// A labelled job with several sheets: the sticker PDF holds one sticker per piece of every board,
// in cutting order, each with its label, size and sheet line as the report layer says.
TEST_F(CliPrintTest, LabelsPrintOneStickerPerPieceInCuttingOrder) {
  Write("labelled.csv",
        "width,height,quantity,min,max,rotatable,selected,label\n600,400,8,8,8,no,yes,Door\n"
        "800,300,6,6,6,yes,yes,Shelf panel\n450,450,4,4,4,yes,yes,\n");
  ASSERT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("labelled.csv"), "--kerf", "4",
                 "-o", Path("job.sch")}),
            kExitSuccess)
      << err_.str();
  ASSERT_EQ(Run({"generate", Path("job.sch"), "-o", Path("labelled.sch"), "--seed", "3", "--iterations", "50",
                 "--keep-searching", "--max-offcuts", "60"}),
            kExitSuccess)
      << err_.str();
  ASSERT_EQ(Run({"print", Path("labelled.sch"), "-o", Path("stickers.pdf"), "--labels", "--lang", "English"}),
            kExitSuccess)
      << err_.str();

  // The pieces counted on their own: each entry's tree times its boards.
  SchemeDocument document;
  LoadDocument(document, Path("labelled.sch"));
  const ShortSchemeDescription scheme = document.DescribeMainScheme();
  std::size_t pieces = 0;
  for (const ShortPaperDescription& entry : scheme) {
    Paper paper;
    paper.Rebuild(entry);
    ObjectsCountMap counts;
    if (paper.Root) paper.Root->CountPieces(counts);
    for (const auto& [piece, count] : counts)
      pieces += static_cast<std::size_t>(count * std::max(0, paper.Count));
  }
  ASSERT_GT(scheme.size(), 1u) << "the job should need several sheets";
  const std::vector<PieceSticker> stickers = SchemeStickers(scheme, "labelled");
  ASSERT_EQ(stickers.size(), pieces);
  const int pages = PdfFilePages(Path("stickers.pdf"));
  EXPECT_EQ(pages, static_cast<int>((pieces + 23) / 24));
  EXPECT_EQ(out_.str(), "Wrote " + Path("stickers.pdf") + ": " + std::to_string(pieces) + " stickers on " +
                            std::to_string(pages) + (pages == 1 ? " page\n" : " pages\n"));

  const std::optional<std::string> text = PdfDrawnText(Path("stickers.pdf"));
  if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  // Each sticker as drawn: its label (when it has one), its size line, its sheet line.
  static const std::regex drawn(
      R"((?:(Door|Shelf panel)\n)?(\d+) X (\d+) +\S+\nSheet (\d+)(?: \((\d+)/(\d+)\))? · cut (\d+)\nlabelled)");
  std::vector<PieceSticker> read;
  for (auto found = std::sregex_iterator(text->begin(), text->end(), drawn); found != std::sregex_iterator();
       ++found) {
    const std::smatch& match = *found;
    const auto number = [&](int group, std::int32_t none) {
      return match[group].matched ? std::stoi(match[group]) : none;
    };
    read.push_back({match[1].str(),
                    {number(2, 0), number(3, 0)},
                    "labelled",
                    number(4, 0),
                    number(5, 1),
                    number(6, 1),
                    number(7, 0),
                    StickerGrain::MayTurn});
  }
  std::vector<PieceSticker> expected = stickers;
  for (PieceSticker& sticker : expected) sticker.Grain = StickerGrain::MayTurn;
  EXPECT_EQ(read, expected);
}

TEST_F(CliPrintTest, RefusalsWriteNoFile) {
  ASSERT_GT(MakeScheme(), 0);
  struct Case {
    const char* name;
    std::vector<std::string> words;
    int status;
    std::string message;
  } cases[] = {
      {"no output", {"print", Path("scheme.sch")}, kExitUsage, "-o"},
      {"unknown language",
       {"print", Path("scheme.sch"), "-o", Path("x.pdf"), "--lang", "Latin"},
       kExitUsage,
       "unknown language Latin"},
      {"missing file", {"print", Path("none.sch"), "-o", Path("x.pdf")}, kExitFile, "Can't open file"},
      {"a sticker option without --labels",
       {"print", Path("scheme.sch"), "-o", Path("x.pdf"), "--label-grid", "3x8"},
       kExitUsage,
       "the option --label-grid needs --labels"},
      {"unknown sticker sheet",
       {"print", Path("scheme.sch"), "-o", Path("x.pdf"), "--labels", "--label-preset", "a5"},
       kExitUsage,
       "unknown sheet a5, expected one of a4-3x8, a4-2x7, a4-3x7, a4-2x4"},
      {"grid past 40 rows",
       {"print", Path("scheme.sch"), "-o", Path("x.pdf"), "--labels", "--label-grid", "3x41"},
       kExitUsage,
       "--label-grid takes COLUMNSxROWS, each from 1 to 40"},
      {"grid too large for the paper",
       {"print", Path("scheme.sch"), "-o", Path("x.pdf"), "--labels", "--label-grid", "20x8", "--lang",
        "English"},
       kExitUsage,
       "the labels (20x8 on the sheet): The sticker grid does not fit the paper: 10.5 \u00d7 37 mm per sticker"},
      {"margins not millimetres",
       {"print", Path("scheme.sch"), "-o", Path("x.pdf"), "--labels", "--label-margins", "5mm"},
       kExitUsage,
       "--label-margins takes millimetres"},
      {"unwritable output",
       {"print", Path("scheme.sch"), "-o", Path("no/folder/x.pdf")},
       kExitFile,
       "Can't open file for writing: \"" + Path("no/folder/x.pdf") + "\" (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.words), c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("x.pdf")));
}

#else

TEST_F(CliPrintTest, WithoutQtPrintSaysSo) {
  ASSERT_GT(MakeScheme(), 0);
  EXPECT_EQ(Run({"print", Path("scheme.sch"), "-o", Path("x.pdf")}), kExitUsage);
  EXPECT_NE(err_.str().find("built without Qt"), std::string::npos) << err_.str();
  EXPECT_FALSE(std::filesystem::exists(Path("x.pdf")));
}

#endif

}  // namespace
