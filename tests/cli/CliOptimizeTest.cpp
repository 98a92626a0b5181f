// The optimize command on a tiny job: it writes the best plan as the main scheme, repeats its file
// byte for byte with the same seed, threads and iteration limit, and answers the exit statuses of
// generate. Both searching commands end at any time limit they accept, and optimize starts no more
// threads than help.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <thread>

#include "cli/CliToolTest.h"
#include "cli/Commands.h"
#include "document/SchemeFile.h"
#include "engine/FileBytes.h"
#include "engine/SawRules.h"

namespace {

class CliOptimizeTest : public CliToolTest {
 protected:
  void SetUp() override {
    CliToolTest::SetUp();
    Write("stock.csv", "width,height,quantity,edge_trim\n2500,1250,6,10\n1830,915,4,0\n");
    Write("pieces.csv",
          "width;height;quantity;rotatable\n"
          "600;400;8;yes\n"
          "800;300;6;no\n"
          "450;450;4;yes\n");
    Write("huge.csv", "width,height,quantity\n3000,3000,1\n");
  }

  // Imports stock.csv with pieces.csv into job.sch.
  void ImportJob() {
    ASSERT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf", "4", "-o",
                   Path("job.sch")}),
              kExitSuccess)
        << err_.str();
  }

  // Runs the tool on another thread. A command still running after a generous bound has ignored
  // its limit: the test fails and Ctrl+C stops the command (which then keeps what it found).
  int RunBounded(const std::vector<std::string>& words) {
    auto done = std::async(std::launch::async, [this, &words] { return Run(words); });
    if (done.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
      ADD_FAILURE() << "still running after 30 s";
      std::raise(SIGINT);
    }
    return done.get();
  }
};

}  // namespace

TEST_F(CliOptimizeTest, WritesTheBestPlanAndRepeatsIt) {
  ASSERT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("pieces.csv"), "--kerf", "4", "-o",
                 Path("job.sch")}),
            kExitSuccess)
      << err_.str();
  const std::vector<std::string> optimize = {"optimize",  Path("job.sch"), "-o",        Path("first.sch"),
                                             "--seed",    "3",             "--threads", "2",
                                             "--iterations", "6",          "--results", "2"};
  ASSERT_EQ(Run(optimize), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("1. Quantity of Sheets: "), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Sheets: "), std::string::npos) << out_.str();
  EXPECT_NE(err_.str().find("Seed: 3"), std::string::npos) << err_.str();

  std::vector<std::string> again = optimize;
  again[3] = Path("second.sch");
  ASSERT_EQ(Run(again), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadWholeFile(Path("first.sch")), ReadWholeFile(Path("second.sch")));

  ASSERT_EQ(Run({"info", Path("first.sch")}), kExitSuccess);
  EXPECT_NE(out_.str().find("Input format: 2500 X 1250"), std::string::npos) << out_.str();
}

TEST_F(CliOptimizeTest, ExitStatuses) {
  ASSERT_EQ(Run({"import", "--stock", Path("stock.csv"), "--pieces", Path("huge.csv"), "-o", Path("huge.sch")}),
            kExitSuccess);
  struct Case {
    const char* name;
    std::vector<std::string> words;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"nothing fits", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--iterations", "2"}, kExitNothingFound,
       "nothing was written"},
      {"no threads", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--threads", "0"}, kExitUsage, "--threads"},
      {"bad time", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--seconds", "-1"}, kExitUsage, "--seconds"},
      {"no time", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--seconds", "0"}, kExitUsage, "--seconds"},
      {"endless time", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--seconds", "inf"}, kExitUsage,
       "--seconds"},
      // Finite, but beyond any clock: used to run without a limit.
      {"time too long to hold", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--seconds", "1e4000"},
       kExitUsage, "above 0 and at most 1000000000"},
      {"time beyond the longest", {"generate", Path("huge.sch"), "-o", Path("x.sch"), "--seconds", "1e10"},
       kExitUsage, "--seconds"},
      {"generate: time too long to hold", {"generate", Path("huge.sch"), "-o", Path("x.sch"), "--seconds", "1e4000"},
       kExitUsage, "--seconds"},
      {"pick beyond results", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--pick", "2"}, kExitUsage,
       "--pick 2"},
      // The saw's rules: only the values a saw can have.
      {"one stage", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--stages", "1"}, kExitUsage,
       "the option --stages takes 2, 3, 4 or unlimited"},
      {"five stages", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--stages", "5"}, kExitUsage, "--stages"},
      {"stages as a word", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--stages", "three"}, kExitUsage,
       "--stages"},
      {"trim cut maybe", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--trim-cut", "maybe"}, kExitUsage,
       "the option --trim-cut takes yes or no"},
      {"first cut across", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--first-cut", "across"}, kExitUsage,
       "the option --first-cut takes length, width or any"},
      {"negative waste strip", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--min-waste", "-1"}, kExitUsage,
       "the option --min-waste takes a whole number from 0"},
      {"waste strip in tenths", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--min-waste", "2.5"},
       kExitUsage, "--min-waste"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.words), c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("x.sch")));
}

// The saw's rules reach the run: the same job under a two-stage saw whose first cuts run along the
// length gives another plan, and the words are read in any case. The plans' stages themselves are
// checked by the optimizer's tests.
TEST_F(CliOptimizeTest, SawRulesChangeThePlan) {
  ImportJob();
  const std::vector<std::string> optimize = {"optimize", Path("job.sch"), "-o", Path("free.sch"), "--seed", "3",
                                             "--threads", "1", "--iterations", "4"};
  ASSERT_EQ(Run(optimize), kExitSuccess) << err_.str();
  std::vector<std::string> ruled = optimize;
  ruled[3] = Path("ruled.sch");
  for (const char* word : {"--stages", "2", "--trim-cut", "No", "--first-cut", "LENGTH", "--min-waste", "5"}) {
    ruled.emplace_back(word);
  }
  ASSERT_EQ(Run(ruled), kExitSuccess) << err_.str();
  EXPECT_NE(ReadWholeFile(Path("free.sch")), ReadWholeFile(Path("ruled.sch")));
  // The defaults written out are no rules at all.
  std::vector<std::string> defaults = optimize;
  defaults[3] = Path("defaults.sch");
  for (const char* word : {"--stages", "unlimited", "--trim-cut", "yes", "--first-cut", "any", "--min-waste", "0"}) {
    defaults.emplace_back(word);
  }
  ASSERT_EQ(Run(defaults), kExitSuccess) << err_.str();
  EXPECT_EQ(ReadWholeFile(Path("free.sch")), ReadWholeFile(Path("defaults.sch")));
}

// The job's own saw rules: the output keeps the rules the plan kept to, a run on that file without
// options keeps to them again (the same plan, byte for byte), and an option replaces only its rule.
TEST_F(CliOptimizeTest, SawRulesComeFromTheFileAndGoIntoTheOutput) {
  ImportJob();
  const auto optimize = [this](const std::string& input, const std::string& output,
                               const std::vector<std::string>& options) {
    std::vector<std::string> words = {"optimize", Path(input), "-o", Path(output),   "--seed",
                                      "3",        "--threads", "1",  "--iterations", "4"};
    words.insert(words.end(), options.begin(), options.end());
    ASSERT_EQ(Run(words), kExitSuccess) << err_.str();
  };
  optimize("job.sch", "ruled.sch", {"--stages", "2", "--first-cut", "length", "--min-waste", "5"});
  const SawRules ruled{2, true, FirstCutSide::Length, 5};
  EXPECT_EQ(ReadSchemeFile(Path("ruled.sch")).Rules, ruled);
  // info names the rules the plan was made to keep; a job without rules shows none.
  ASSERT_EQ(Run({"info", Path("ruled.sch")}), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("Cut stages: 2\nTrim cut allowed: yes\nFirst cuts: along the length\n"
                            "Minimal waste strip: 5\n"),
            std::string::npos)
      << out_.str();
  ASSERT_EQ(Run({"info", Path("job.sch")}), kExitSuccess) << err_.str();
  EXPECT_EQ(out_.str().find("Cut stages"), std::string::npos) << out_.str();

  optimize("ruled.sch", "again.sch", {});
  EXPECT_EQ(ReadWholeFile(Path("again.sch")), ReadWholeFile(Path("ruled.sch")));

  optimize("ruled.sch", "over.sch", {"--stages", "3", "--trim-cut", "no"});
  EXPECT_EQ(ReadSchemeFile(Path("over.sch")).Rules, (SawRules{3, false, FirstCutSide::Length, 5}));
  // Options back at the defaults clear the file's rules, and the output holds none.
  optimize("ruled.sch", "free.sch", {"--stages", "unlimited", "--first-cut", "any", "--min-waste", "0"});
  optimize("job.sch", "plain.sch", {});
  EXPECT_EQ(ReadWholeFile(Path("free.sch")), ReadWholeFile(Path("plain.sch")));
}

TEST_F(CliOptimizeTest, ShowsAProvenLowerBoundBesideThePlan) {
  // Eight quarters of a sheet: two sheets, which the bound proves optimal.
  Write("tiles.csv", "width,height,quantity\n50,50,8\n");
  Write("sheets.csv", "width,height,quantity\n100,100,5\n");
  ASSERT_EQ(Run({"import", "--stock", Path("sheets.csv"), "--pieces", Path("tiles.csv"), "-o", Path("tiles.sch")}),
            kExitSuccess)
      << err_.str();
  const std::vector<std::string> optimize = {"optimize", Path("tiles.sch"), "-o", Path("tiled.sch"), "--seed", "3",
                                             "--threads", "1", "--iterations", "4"};
  ASSERT_EQ(Run(optimize), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("Lower bound: 2 sheets\nLower bound: 0"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("00% off-cuts\nProven optimal\n"), std::string::npos) << out_.str();

  // info recomputes it for the plan in the file.
  ASSERT_EQ(Run({"info", Path("tiled.sch")}), kExitSuccess);
  EXPECT_NE(out_.str().find("Lower bound: 2 sheets\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Proven optimal\n"), std::string::npos) << out_.str();

  // Under saw rules the relaxation follows them: a proven bound, not the area bound alone.
  std::vector<std::string> ruled = optimize;
  for (const char* word : {"--stages", "2"}) ruled.emplace_back(word);
  ASSERT_EQ(Run(ruled), kExitSuccess) << err_.str();
  EXPECT_NE(out_.str().find("Lower bound: 2 sheets\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("Proven optimal\n"), std::string::npos) << out_.str();

  // Two stock sizes: a bound on the stock area.
  ImportJob();
  ASSERT_EQ(Run({"optimize", Path("job.sch"), "-o", Path("two.sch"), "--seed", "3", "--threads", "1", "--iterations",
                 "4"}),
            kExitSuccess)
      << err_.str();
  EXPECT_NE(out_.str().find("Lower bound: stock area "), std::string::npos) << out_.str();
}

// Limits far below a millisecond used to be read as none, and the commands ran until killed.
TEST_F(CliOptimizeTest, TimeLimitsOfAnyLengthEndTheCommand) {
  ImportJob();
  for (const char* command : {"optimize", "generate"}) {
    for (const char* seconds : {"1e-300", "0.0004", "0.001", "0.05"}) {
      SCOPED_TRACE(std::string(command) + " --seconds " + seconds);
      std::vector<std::string> words = {command, Path("job.sch"), "-o", Path("out.sch"), "--seconds", seconds};
      // generate: no scheme qualifies, so only the limit ends the run.
      if (std::string(command) == "generate") words.insert(words.end(), {"--max-offcuts", "0", "--keep-searching"});
      const int status = RunBounded(words);
      EXPECT_TRUE(status == kExitSuccess || status == kExitNothingFound) << status << ": " << err_.str();
    }
  }
}

// A mid-size job (60 piece types) on far more threads than the cores, with a short limit: the run
// starts one worker per core at most, says so, and still writes a plan.
TEST_F(CliOptimizeTest, ThreadsBeyondTheCoresAreCappedAndStillFindAPlan) {
  std::string pieces = "width,height,quantity\n";
  for (int p = 0; p < 60; ++p) {
    pieces += std::to_string(100 + 37 * p % 900) + "," + std::to_string(80 + 53 * p % 700) + "," +
              std::to_string(5 + p % 40) + "\n";
  }
  Write("pieces.csv", pieces);
  Write("stock.csv", "width,height,quantity,edge_trim\n2800,2070,10000,10\n");
  ImportJob();
  const int status = RunBounded({"optimize", Path("job.sch"), "-o", Path("out.sch"), "--threads", "256", "--seconds", "3"});
  ASSERT_EQ(status, kExitSuccess) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(Path("out.sch")));
  const auto cores = std::max(1U, std::thread::hardware_concurrency());
  if (cores < 256) {
    EXPECT_NE(err_.str().find(" of the 256 asked"), std::string::npos) << err_.str();
  }
}
