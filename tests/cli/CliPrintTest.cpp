// trimora-cli print: the program's pages of a main scheme as a PDF file, one PDF page per printed
// page, and the tool's messages when it cannot print.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliToolTest.h"
#include "cli/Commands.h"
#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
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

TEST_F(CliPrintTest, PrintsASummaryPageAndOnePagePerSheet) {
  const int sheets = MakeScheme();
  ASSERT_GT(sheets, 0);
  // Twice, in two languages: each run makes and removes its own GUI application.
  for (const char* language : {"English", "Ukrainian"}) {
    SCOPED_TRACE(language);
    ASSERT_EQ(Run({"print", Path("scheme.sch"), "-o", Path("scheme.pdf"), "--lang", language}), kExitSuccess)
        << err_.str();
    EXPECT_EQ(out_.str(), "Wrote " + Path("scheme.pdf") + ": " + std::to_string(sheets + 1) + " pages\n");
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(PdfFilePages(Path("scheme.pdf")), sheets + 1);
  }
  // A file without a main scheme prints its summary alone.
  ASSERT_EQ(Run({"print", Path("job.sch"), "-o", Path("job.pdf")}), kExitSuccess) << err_.str();
  EXPECT_EQ(PdfFilePages(Path("job.pdf")), 1);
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
      {"unwritable output",
       {"print", Path("scheme.sch"), "-o", Path("no/folder/x.pdf")},
       kExitFile,
       "Can't open file for writing \"" + Path("no/folder/x.pdf") + "\""},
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
