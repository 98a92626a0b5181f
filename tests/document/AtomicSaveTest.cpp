// Saving a file over another: permissions kept, symbolic links written through, the folder
// flushed after the rename, the temporary file of a killed save cleaned up by the next save, only
// regular files replaced or read, and files saved together replaced all or none. Every stored
// file of the program (scheme files, the library, the state files) and every export is written so.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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

namespace {

// Kinds of node that are not a regular file and can be made in a test folder without touching a
// real device: the save and the reader must leave them as they are.
enum class Node { Fifo, Folder, LinkToFifo };

// Makes the node at path; answers whether it is there.
bool MakeNode(Node node, const std::string& path) {
  switch (node) {
    case Node::Fifo:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case Node::Folder:
      return fs::create_directory(path);
    case Node::LinkToFifo:
      return ::mkfifo((path + ".fifo").c_str(), 0600) == 0 &&
             ::symlink((path + ".fifo").c_str(), path.c_str()) == 0;
  }
  return false;
}

// Whether the node at path is still what MakeNode made.
bool NodeIsIntact(Node node, const std::string& path) {
  switch (node) {
    case Node::Fifo:
      return fs::is_fifo(fs::symlink_status(path));
    case Node::Folder:
      return fs::is_directory(fs::symlink_status(path)) && fs::is_empty(path);
    case Node::LinkToFifo:
      return fs::is_symlink(fs::symlink_status(path)) && fs::is_fifo(fs::symlink_status(path + ".fifo"));
  }
  return false;
}

struct NodeCase {
  const char* name;
  Node node;
};
const NodeCase kNodeCases[] = {
    {"FIFO", Node::Fifo},
    {"folder", Node::Folder},
    {"link to a FIFO", Node::LinkToFifo},
};

std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const DataError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace

// A rename over a FIFO or device node would put a plain file in its place (as root, over
// /dev/null); over a folder it fails. Such a target is refused before anything is written.
TEST(AtomicSaveTest, OnlyARegularFileIsReplaced) {
  for (const NodeCase& c : kNodeCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string target = folder.File("out.csv");
    ASSERT_TRUE(MakeNode(c.node, target));
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomically(target, kNew); }), kNotRegularFile);
    EXPECT_TRUE(NodeIsIntact(c.node, target));
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveTemporaryPath(target))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveTemporaryPath(target + ".fifo"))));
  }
}

// Only regular files are read: a folder, a FIFO and a device are refused without being read, and
// the FIFO without being opened (opening one waits for a writer, so a test that opened it would
// never end). /dev/zero stands for an endless stream: reading it would fill the memory.
TEST(AtomicSaveTest, OnlyARegularFileIsRead) {
  for (const NodeCase& c : kNodeCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.File("list.csv");
    ASSERT_TRUE(MakeNode(c.node, path));
    EXPECT_EQ(ErrorOf([&] { ReadWholeFile(path); }), kNotRegularFile);
    EXPECT_TRUE(NodeIsIntact(c.node, path));
  }
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("/dev/zero"); }), kNotRegularFile);
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("/nonexistent/list.csv"); }), kCantOpenFile);
}

// A file above the cap is refused from its size, before a byte is read: made sparse, it takes no
// room on the disk. Lists have a cap of their own, far below that of stored files, which is the
// limit of their record offsets.
TEST(AtomicSaveTest, ReadingStopsAtTheSizeCap) {
  TempFolder folder;
  const std::string list = folder.File("huge.csv");
  WriteText(list, "");
  fs::resize_file(list, static_cast<std::uintmax_t>(kMaxListFileBytes) + 1);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(list, kMaxListFileBytes); }), "the file is larger than 256 MB");
  const std::string stored = folder.File("huge.sch");
  WriteText(stored, "");
  fs::resize_file(stored, static_cast<std::uintmax_t>(kMaxStoredFileBytes) + 1);
  EXPECT_EQ(ErrorOf([&] { ReadWholeFile(stored); }), "the file is larger than 2147483647 bytes");
  // A file whose size the system does not tell is read to its end all the same.
  EXPECT_FALSE(ReadWholeFile("/proc/self/status").empty());
}

// Files saved together are all replaced or none: a second target that cannot be written leaves
// the first as it was, whether it existed or not.
TEST(AtomicSaveTest, FilesSavedTogetherAreAllReplacedOrNone) {
  struct Case {
    const char* name;
    bool first_exists;
    // What stands at the second target, if anything stops it; nullopt writes both.
    std::optional<Node> second;
    // A second target in a folder that does not exist.
    bool second_folder_missing;
  };
  const Case cases[] = {
      {"both written", true, std::nullopt, false},
      {"both new", false, std::nullopt, false},
      {"second is a FIFO", true, Node::Fifo, false},
      {"second is a folder", true, Node::Folder, false},
      {"second is a folder, first new", false, Node::Folder, false},
      {"second in a missing folder", true, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string first = folder.File("stock.csv");
    const std::string second =
        c.second_folder_missing ? folder.File("missing/pieces.csv") : folder.File("pieces.csv");
    if (c.first_exists) WriteText(first, "old");
    if (c.second) {
      ASSERT_TRUE(MakeNode(*c.second, second));
    }
    std::size_t failed = 99;
    const std::string error = ErrorOf([&] { WriteFilesTogether({{first, kNew}, {second, kNew}}, &failed); });
    const bool stopped = c.second || c.second_folder_missing;
    if (stopped) {
      EXPECT_EQ(error, c.second ? kNotRegularFile : kCantOpenFileForWriting);
      EXPECT_EQ(failed, 1u);
      if (c.first_exists) {
        EXPECT_EQ(ReadWholeFile(first), kOld);
      } else {
        EXPECT_FALSE(fs::exists(first));
      }
      if (c.second) {
        EXPECT_TRUE(NodeIsIntact(*c.second, second));
      }
    } else {
      EXPECT_EQ(error, "no error");
      EXPECT_EQ(ReadWholeFile(first), kNew);
      EXPECT_EQ(ReadWholeFile(second), kNew);
    }
    EXPECT_TRUE(OtherFiles(folder, {"stock.csv", "pieces.csv"}).empty());
  }
}
