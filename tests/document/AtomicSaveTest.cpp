// Saving a file over another: permissions kept, symbolic links written through, the folder
// flushed after the rename, and the temporary file of a killed save cleaned up by the next save.
// Every stored file of the program (scheme files, the library, the state files) is written so.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/DataError.h"
#include "engine/FileBytes.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t PermissionsOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// Files of folder other than those named.
std::vector<std::string> OtherFiles(const TempFolder& folder, const std::vector<std::string>& known) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

}  // namespace

TEST(AtomicSaveTest, ReplacedFileKeepsItsPermissionBits) {
  for (const mode_t mode : {0600, 0640, 0604, 0755}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const std::string target = folder.File("plan.sch");
    WriteFileAtomically(target, kOld);
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    WriteFileAtomically(target, kNew);
    EXPECT_EQ(ReadWholeFile(target), kNew);
    EXPECT_EQ(PermissionsOf(target), mode);
  }
}

TEST(AtomicSaveTest, NewFileGetsTheUsualPermissions) {
  TempFolder folder;
  const mode_t previous = ::umask(027);
  WriteFileAtomically(folder.File("new.sch"), kNew);
  ::umask(previous);
  EXPECT_EQ(PermissionsOf(folder.File("new.sch")), 0640);
}

// Saving onto a link replaces the file it names; the link stays a link.
TEST(AtomicSaveTest, SymbolicLinksAreWrittenThrough) {
  struct Case {
    const char* name;
    // Links to make, each {link, what it names}, in order; the save goes to the first link.
    std::vector<std::pair<std::string, std::string>> links;
    // The file the save must land in, relative to the folder.
    std::string lands_in;
    bool target_exists;
  };
  const Case cases[] = {
      {"relative link into a subfolder", {{"plan.sch", "real/plan.sch"}}, "real/plan.sch", true},
      {"absolute link", {{"plan.sch", "@/real/plan.sch"}}, "real/plan.sch", true},
      {"chain of two links",
       {{"plan.sch", "middle.sch"}, {"middle.sch", "real/plan.sch"}},
       "real/plan.sch",
       true},
      {"link from a subfolder up", {{"real/link.sch", "../top.sch"}}, "top.sch", true},
      {"dangling link creates the file it names", {{"plan.sch", "real/later.sch"}}, "real/later.sch", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fs::create_directories(folder.File("real"));
    if (c.target_exists) {
      WriteText(folder.File(c.lands_in), "old");
      ::chmod(folder.File(c.lands_in).c_str(), 0600);
    }
    for (const auto& [link, names] : c.links) {
      const std::string to = names[0] == '@' ? folder.Path() + names.substr(1) : names;
      fs::create_symlink(to, folder.File(link));
    }
    const std::string saved_to = folder.File(c.links.front().first);
    WriteFileAtomically(saved_to, kNew);
    for (const auto& [link, names] : c.links) EXPECT_TRUE(fs::is_symlink(folder.File(link))) << link;
    EXPECT_EQ(ReadWholeFile(folder.File(c.lands_in)), kNew);
    if (c.target_exists) {
      EXPECT_EQ(PermissionsOf(folder.File(c.lands_in)), 0600u);
    }
    EXPECT_FALSE(fs::exists(SaveTemporaryPath(folder.File(c.lands_in))));
  }
}

TEST(AtomicSaveTest, LinkLoopIsRefused) {
  TempFolder folder;
  fs::create_symlink("b.sch", folder.File("a.sch"));
  fs::create_symlink("a.sch", folder.File("b.sch"));
  EXPECT_THROW(WriteFileAtomically(folder.File("a.sch"), kNew), DataError);
  EXPECT_TRUE(fs::is_symlink(folder.File("a.sch")));
}

// The temporary file is hidden and ends in a suffix of its own, so neither a listing of scheme
// files nor a dialog's "*.sch" filter offers it as a document.
TEST(AtomicSaveTest, TemporaryFileIsNeverTakenForADocument) {
  EXPECT_EQ(SaveTemporaryPath("/home/u/plan.sch"), "/home/u/.plan.sch.trimora-partial");
  EXPECT_EQ(SaveTemporaryPath("plan.sch"), ".plan.sch.trimora-partial");
  const std::string long_name(250, 'x');
  EXPECT_LE(fs::path(SaveTemporaryPath("/d/" + long_name + ".sch")).filename().string().size(), 255u);
}

// What kill -9 during a save leaves: the target as it was and a partly written temporary file.
// The next save of that target reuses and renames it, so nothing is left beside the target.
TEST(AtomicSaveTest, NextSaveCleansUpWhatAKilledSaveLeft) {
  struct Case {
    const char* name;
    bool link_instead_of_file;
  };
  for (const Case c : {Case{"partial file", false}, Case{"something planted as a link", true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string target = folder.File("plan.sch");
    WriteText(target, "old");
    WriteText(folder.File("other.txt"), "keep me");
    const std::string left = SaveTemporaryPath(target);
    if (c.link_instead_of_file) {
      fs::create_symlink(folder.File("other.txt"), left);
    } else {
      WriteText(left, "half a pla");
    }
    WriteFileAtomically(target, kNew);
    EXPECT_EQ(ReadWholeFile(target), kNew);
    EXPECT_FALSE(fs::exists(fs::symlink_status(left)));
    EXPECT_EQ(ReadWholeFile(folder.File("other.txt")),
              (std::vector<std::uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_TRUE(OtherFiles(folder, {"plan.sch", "other.txt"}).empty());
  }
}

// While another process is saving the same target (it holds the temporary file's lock), a save
// is refused and touches neither the target nor the other save's file.
TEST(AtomicSaveTest, SaveInProgressElsewhereIsNotDisturbed) {
  TempFolder folder;
  const std::string target = folder.File("plan.sch");
  WriteText(target, "old");
  const std::string temporary = SaveTemporaryPath(target);
  WriteText(temporary, "other save's bytes");
  // flock locks belong to the open file description: a second open in this process conflicts.
  const int other_save = ::open(temporary.c_str(), O_RDWR);
  ASSERT_GE(other_save, 0);
  ASSERT_EQ(::flock(other_save, LOCK_EX), 0);
  EXPECT_THROW(WriteFileAtomically(target, kNew), DataError);
  EXPECT_EQ(ReadWholeFile(target), kOld);
  EXPECT_TRUE(fs::exists(temporary));
  ::close(other_save);
  WriteFileAtomically(target, kNew);
  EXPECT_EQ(ReadWholeFile(target), kNew);
}

// The folder is flushed after the rename, or the rename may be lost in a power cut. Watched from
// outside with strace on a child run of this test binary; skipped where strace cannot run.
TEST(AtomicSaveTest, FolderIsFlushedAfterTheRename) {
  if (const char* child_target = std::getenv("TRIMORA_SAVE_CHILD_TARGET")) {
    WriteFileAtomically(child_target, kNew);
    return;
  }
  TempFolder folder;
  const std::string target = folder.File("plan.sch");
  const std::string log = folder.File("strace.log");
  std::ostringstream command;
  command << "TRIMORA_SAVE_CHILD_TARGET='" << target << "' strace -f -o '" << log
          << "' -e trace=openat,fsync,rename,renameat,renameat2 /proc/" << ::getpid()
          << "/exe --gtest_filter=AtomicSaveTest.FolderIsFlushedAfterTheRename >/dev/null 2>&1";
  if (std::system(command.str().c_str()) != 0 || !fs::exists(target))
    GTEST_SKIP() << "strace cannot run here";

  std::ifstream lines(log);
  std::string line;
  bool renamed = false;
  std::string folder_descriptor;
  bool flushed = false;
  // strace writes: openat(AT_FDCWD, "/tmp/trimora-test-x", O_RDONLY|O_CLOEXEC|O_DIRECTORY) = 5
  const std::string open_folder = "openat(AT_FDCWD, \"" + folder.Path() + "\", ";
  while (std::getline(lines, line)) {
    const std::size_t result = line.rfind(" = ");
    if (result == std::string::npos) continue;
    const std::string answer = line.substr(result + 3);
    if (line.find("rename") != std::string::npos && line.find(target + "\"") != std::string::npos &&
        answer == "0") {
      renamed = true;
    } else if (renamed && line.find(open_folder) != std::string::npos &&
               line.find("O_DIRECTORY") != std::string::npos) {
      folder_descriptor = answer;
    } else if (!folder_descriptor.empty() &&
               line.find("fsync(" + folder_descriptor + ")") != std::string::npos && answer == "0") {
      flushed = true;
    }
  }
  EXPECT_TRUE(renamed);
  EXPECT_TRUE(flushed) << "no fsync of the folder after the rename";
}
