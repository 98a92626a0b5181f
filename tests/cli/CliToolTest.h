// The fixture of the command-line tool's tests: a fresh folder for each test, files written into
// it, and the tool run in-process with what it printed kept.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Commands.h"

class CliToolTest : public ::testing::Test {
 protected:
  // Suites that write their own input files call this first.
  void SetUp() override {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("trimora-cli-" + std::to_string(::getpid()) + "-" + test.test_suite_name() + "-" + test.name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

  // Runs the tool; out_ and err_ keep what it printed.
  int Run(const std::vector<std::string>& words) {
    out_.str("");
    err_.str("");
    return RunTool(words, out_, err_);
  }

  std::filesystem::path folder_;
  std::ostringstream out_, err_;
};
