// The optimize command on a tiny job: it writes the best plan as the main scheme, repeats its file
// byte for byte with the same seed, threads and iteration limit, and answers the exit statuses of
// generate.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/CliToolTest.h"
#include "cli/Commands.h"
#include "engine/FileBytes.h"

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
      {"pick beyond results", {"optimize", Path("huge.sch"), "-o", Path("x.sch"), "--pick", "2"}, kExitUsage,
       "--pick 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.words), c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  EXPECT_FALSE(std::filesystem::exists(Path("x.sch")));
}
