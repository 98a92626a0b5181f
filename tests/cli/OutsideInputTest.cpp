// The command-line tool against hostile surroundings: nodes that are not regular files as lists
// and as targets, list fields that carry terminal escapes or a megabyte of text, labels a
// spreadsheet would run as formulas, and numbers written with a plus sign. Each row is something
// an adversarial run got through before.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "cli/CliToolTest.h"
#include "cli/Commands.h"
#include "document/SchemeDocument.h"
#include "document/SchemeFile.h"
#include "engine/FileBytes.h"
#include "engine/WholeNumberCases.h"

namespace fs = std::filesystem;

namespace {

class OutsideInputTest : public CliToolTest {
 protected:
  void SetUp() override {
    CliToolTest::SetUp();
    Write("stock.csv", "width,height,quantity\n2800,2070,2\n");
    Write("pieces.csv", "width,height,quantity,label\n600,400,3,door\n");
    ASSERT_EQ(
        Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "-o", Path("job.sch")}),
        kExitSuccess)
        << err_.str();
  }

  std::string Text(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(Path(name));
    return std::string(bytes.begin(), bytes.end());
  }
};

bool IsFifo(const std::string& path) {
  return fs::is_fifo(fs::symlink_status(path));
}
bool IsEmptyFolder(const std::string& path) {
  return fs::is_directory(fs::symlink_status(path)) && fs::is_empty(path);
}

}  // namespace

// A folder as a list once ended in "internal error"; /dev/zero was read until the memory ran
// out; a FIFO would wait for a writer for ever. Each is refused from its type, unopened, and a
// list above the cap from its size.
TEST_F(OutsideInputTest, OnlyRegularFilesAreReadAsListsAndSchemes) {
  fs::create_directory(Path("folder.csv"));
  ASSERT_EQ(::mkfifo(Path("fifo.csv").c_str(), 0600), 0);
  // Sparse: no room taken on the disk, and refused from its size before a byte is read.
  Write("huge.csv", "");
  fs::resize_file(Path("huge.csv"), 256 * 1024 * 1024 + 1);
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string message;
  };
  const auto import = [&](const std::string& stock, const std::string& pieces) {
    return std::vector<std::string>{"import", "--stock", stock, "--pieces", pieces, "-o", Path("x.sch")};
  };
  const Case cases[] = {
      {"folder as the stock list", import(Path("folder.csv"), Path("pieces.csv")),
       Path("folder.csv") + ": Can't open file: not a regular file\n"},
      {"FIFO as the pieces list", import(Path("stock.csv"), Path("fifo.csv")),
       Path("fifo.csv") + ": Can't open file: not a regular file\n"},
      {"endless device as the pieces list", import(Path("stock.csv"), "/dev/zero"),
       "/dev/zero: Can't open file: not a regular file\n"},
      {"a list above the cap", import(Path("stock.csv"), Path("huge.csv")),
       Path("huge.csv") + ": Can't open file: the file is larger than 256 MB\n"},
      {"folder as the scheme file",
       {"info", Path("folder.csv")},
       "Can't open file \"" + Path("folder.csv") + "\": not a regular file\n"},
      {"FIFO as the scheme file",
       {"export", Path("fifo.csv"), "--stock", Path("s.csv"), "--pieces", Path("p.csv")},
       "Can't open file \"" + Path("fifo.csv") + "\": not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.words), kExitFile);
    EXPECT_EQ(err_.str(), "trimora-cli: " + c.message);
  }
  EXPECT_FALSE(fs::exists(Path("x.sch")));
  EXPECT_TRUE(IsFifo(Path("fifo.csv")));
  EXPECT_TRUE(IsEmptyFolder(Path("folder.csv")));
}

// Writing onto a FIFO or a device once replaced the node with a plain file (as root, -o /dev/null
// would have replaced the system's). Every command that writes refuses such a target and leaves
// it, and export leaves its other list as it was.
TEST_F(OutsideInputTest, OnlyRegularFilesAreReplaced) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  Write("old-stock.csv", "old stock");
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::string target;
  };
  std::vector<Case> cases = {
      {"import onto a FIFO",
       {"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "-o", Path("fifo")},
       Path("fifo")},
      {"excesses onto a folder", {"excesses", Path("job.sch"), "-o", Path("folder")}, Path("folder")},
      {"generate onto a FIFO",
       {"generate", Path("job.sch"), "-o", Path("fifo"), "--seed", "1", "--iterations", "5", "--max-offcuts",
        "100"},
       Path("fifo")},
      {"export: stock list onto a FIFO",
       {"export", Path("job.sch"), "--stock", Path("fifo"), "--pieces", Path("new-pieces.csv")},
       Path("fifo")},
      {"export: pieces list onto a folder after a good stock list",
       {"export", Path("job.sch"), "--stock", Path("old-stock.csv"), "--pieces", Path("folder")},
       Path("folder")},
#ifdef TRIMORA_HAVE_PRINTING
      {"print onto a FIFO", {"print", Path("job.sch"), "-o", Path("fifo")}, Path("fifo")},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.words), kExitFile);
    // generate reports its search first.
    const std::string message =
        "trimora-cli: Can't open file for writing: \"" + c.target + "\" (not a regular file)\n";
    EXPECT_TRUE(err_.str().ends_with(message)) << err_.str();
    EXPECT_TRUE(IsFifo(Path("fifo")));
    EXPECT_TRUE(IsEmptyFolder(Path("folder")));
    EXPECT_EQ(Text("old-stock.csv"), "old stock");
    EXPECT_FALSE(fs::exists(Path("new-pieces.csv")));
  }
  // Both lists are written when both can be.
  ASSERT_EQ(
      Run({"export", Path("job.sch"), "--stock", Path("old-stock.csv"), "--pieces", Path("new-pieces.csv")}),
      kExitSuccess)
      << err_.str();
  EXPECT_EQ(Text("old-stock.csv"), "width,height,quantity,edge_trim,selected\n2800,2070,2,0,yes\n");
  // One file named for both lists would get only one of them.
  fs::create_symlink(Path("old-stock.csv"), Path("link.csv"));
  EXPECT_EQ(Run({"export", Path("job.sch"), "--stock", Path("link.csv"), "--pieces", Path("old-stock.csv")}),
            kExitUsage);
  EXPECT_NE(err_.str().find("--stock and --pieces name the same file"), std::string::npos) << err_.str();
}

// A field holding terminal escapes was echoed as it was (a changed window title, a cleared
// screen), and a 10 MB field gave 10 MB of message.
TEST_F(OutsideInputTest, MessagesQuoteFieldsEscapedAndCut) {
  struct Case {
    const char* name;
    std::string pieces;
    std::string message;
  };
  const Case cases[] = {
      {"window title and clear screen in a number",
       "width,height,quantity\n600,400,\x1b]0;owned\x07\x1b[2J\n",
       ":2: column quantity: expected a whole number, found \"\\x1b]0;owned\\x07\\x1b[2J\"\n"},
      {"escape in a header naming a column", "width,height,quantity,\x1b[31mred\nx,400,1,\n",
       ":2: column width: expected a whole number greater than 0, found \"x\"\n"},
      {"a megabyte in a field", "width,height,quantity\n600,400," + std::string(1 << 20, '9') + "x\n",
       ":2: column quantity: expected a whole number, found \"" + std::string(60, '9') + "\xE2\x80\xA6\"\n"},
      {"a megabyte of escapes, quoted",
       "width,height,quantity\n600,400,\"" + std::string(1 << 20, '\x1b') + "\"\n",
       ":2: column quantity: expected a whole number, found \"" +
           [] {
             std::string escapes;
             for (int i = 0; i < 60; ++i) escapes += "\\x1b";
             return escapes;
           }() +
           "\xE2\x80\xA6\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("hostile.csv", c.pieces);
    EXPECT_EQ(
        Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("hostile.csv"), "-o", Path("x.sch")}),
        kExitFile);
    EXPECT_EQ(err_.str(), "trimora-cli: " + Path("hostile.csv") + c.message);
    EXPECT_EQ(err_.str().find('\x1b'), std::string::npos);
  }
  // A header name with an escape is quoted escaped where a message names its column.
  Write("hostile.csv", "width,height,\x1b[2Jquantity\n600,400,\"5\"x\n");
  EXPECT_EQ(
      Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("hostile.csv"), "-o", Path("x.sch")}),
      kExitFile);
  EXPECT_EQ(err_.str(), "trimora-cli: " + Path("hostile.csv") +
                            ":2: column \\x1b[2Jquantity: text follows the closing quote of a field\n");
}

// Labels a spreadsheet would run as formulas are written with an apostrophe in front, which the
// import takes out again; labels with blanks at their ends are quoted so that they keep them.
TEST_F(OutsideInputTest, ExportedLabelsComeBackExactlyAndRunNoFormula) {
  struct Case {
    std::string label;
    std::string written;  // the label's field in the exported list
  };
  const Case cases[] = {
      {"=1+1", "'=1+1"},
      {"+x", "'+x"},
      {"-x", "'-x"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"  padded  ", "\"  padded  \""},
      {" =x", "\" =x\""},
      {"'quoted", "'quoted"},
      {"'=x", "''=x"},
      {"''-x", "'''-x"},
      {"'", "'"},
      {"a=b", "a=b"},
      {"=a,b", "\"'=a,b\""},
  };
  SchemeDocument document;
  document.AddInput().LoadFormat(InFormat(GeneralFormat({2800, 2070}, 1, true, nullptr), 0));
  std::string expected = "width,height,quantity,min,max,rotatable,selected,label\n";
  for (const Case& c : cases) {
    OutFormat piece(GeneralFormat({600, 400}, 1, true, nullptr), 1, 1, true);
    piece.Label = c.label;
    document.AddOutput().LoadFormat(piece);
    expected += "600,400,1,1,1,yes,yes," + c.written + "\n";
  }
  document.Save(Path("labels.sch"));
  ASSERT_EQ(Run({"export", Path("labels.sch"), "--stock", Path("s.csv"), "--pieces", Path("p.csv")}),
            kExitSuccess)
      << err_.str();
  EXPECT_EQ(Text("p.csv"), expected);
  ASSERT_EQ(Run({"import", "--stock", Path("s.csv"), "--pieces", Path("p.csv"), "-o", Path("again.sch")}),
            kExitSuccess)
      << err_.str();
  EXPECT_EQ(ReadWholeFile(Path("again.sch")), ReadWholeFile(Path("labels.sch")));
  const SchemeFileContent again = ReadSchemeFile(Path("again.sch"));
  ASSERT_EQ(again.Outputs.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(static_cast<const OutFormat&>(*again.Outputs[i]).Label, cases[i].label);
  }
}

// `--kerf +4` was refused while CSV import took "+500": one rule, the windows' (tested with the
// same table in the format panels' test), for the option and the list alike.
TEST_F(OutsideInputTest, WholeNumbersReadAlikeOnTheCommandLineAndInLists) {
  for (const WholeNumberCase& test : kWholeNumberCases) {
    SCOPED_TRACE(test.text);
    std::filesystem::remove(Path("x.sch"));
    // The width of cut takes any whole number of at least 0.
    const int status = Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf",
                            test.text, "-o", Path("x.sch")});
    if (test.value && *test.value >= 0) {
      ASSERT_EQ(status, kExitSuccess) << err_.str();
      EXPECT_EQ(ReadSchemeFile(Path("x.sch")).CutWidth, *test.value);
    } else {
      EXPECT_EQ(status, kExitUsage);
    }
    // A quantity takes any whole number.
    std::filesystem::remove(Path("x.sch"));
    Write("signed.csv", std::string("width,height,quantity\n600,400,") + test.text + "\n");
    const int list_status =
        Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("signed.csv"), "-o", Path("x.sch")});
    if (test.value) {
      ASSERT_EQ(list_status, kExitSuccess) << err_.str();
      EXPECT_EQ(ReadSchemeFile(Path("x.sch")).Outputs.front()->Quantity, *test.value);
    } else {
      EXPECT_EQ(list_status, kExitFile);
      EXPECT_NE(err_.str().find("expected a whole number"), std::string::npos) << err_.str();
    }
  }
  // The options read by other rules take the sign too.
  EXPECT_EQ(Run({"generate", Path("job.sch"), "-o", Path("g.sch"), "--seed", "+1", "--iterations", "+5",
                 "--max-offcuts", "+100", "--results", "+1"}),
            kExitSuccess)
      << err_.str();
}
