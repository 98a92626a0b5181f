#include "engine/FileBytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/DataError.h"

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw DataError("Can't open file");
  const std::streamoff size = in.tellg();
  if (size < 0) throw DataError("Can't open file");
  if (size > std::numeric_limits<std::int32_t>::max()) throw DataError("The file is too large");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw DataError("Can't open file");
  return bytes;
}

namespace {

constexpr const char* kCantWrite = "Can't open file for writing";
// Links followed before a chain counts as a loop, as the system's own limit.
constexpr int kMaxLinksFollowed = 40;
// Room left in a file name of 255 bytes for the dot and the suffix of the temporary file.
constexpr std::size_t kMaxNamePartOfTemporary = 200;
constexpr const char* kTemporarySuffix = ".trimora-partial";

bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(step);
  }
  return true;
}

// The file path names after following every symbolic link: a relative link is taken from the
// folder of the link. Throws when the chain is too long (a loop).
std::filesystem::path FollowLinks(std::filesystem::path path) {
  for (int followed = 0;; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    if (followed == kMaxLinksFollowed) throw DataError(kCantWrite);
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) throw DataError(kCantWrite);
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the temporary file the permissions of the file it will replace (or those of a new file).
void TakeOverPermissions(int descriptor, const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) {
    ::fchmod(descriptor, NewFileMode());
    return;
  }
  // Only the owner or root may give the file away; a plain user keeps owning it, which is what
  // saving over someone else's file in a shared folder means anyway.
  if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
    [[maybe_unused]] const int ignored = ::fchown(descriptor, existing.st_uid, existing.st_gid);
  }
  ::fchmod(descriptor, existing.st_mode & 07777);
}

// Opens the temporary file for this save alone: created when absent, reused (emptied) when a
// killed save left it. The lock tells a live save from a dead one: a killed process has
// released its lock. Returns -1 when it cannot be had.
int OpenTemporary(const std::string& temporary) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
      // Something that is not a plain file stands in the temporary file's place: not ours.
      if (errno == ELOOP && ::unlink(temporary.c_str()) == 0) continue;
      return -1;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor);
      return -1;
    }
    // Between open and flock another save may have renamed the file we opened into place; then
    // the name now stands for another file (or none), and we start again.
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && S_ISREG(opened.st_mode)) {
      if (::ftruncate(descriptor, 0) == 0) return descriptor;
      ::close(descriptor);
      return -1;
    }
    ::close(descriptor);
  }
  return -1;
}

// Flushes the folder's entries, so that a rename in it is on the disk. A folder that cannot be
// flushed (some file systems refuse) leaves the new file in place all the same.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

std::string SaveTemporaryPath(const std::string& target) {
  const std::filesystem::path path(target);
  std::string name = path.filename().string();
  if (name.size() > kMaxNamePartOfTemporary) name.resize(kMaxNamePartOfTemporary);
  return (path.parent_path() / ("." + name + kTemporarySuffix)).string();
}

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target = FollowLinks(path);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string temporary = SaveTemporaryPath(target.string());

  const int descriptor = OpenTemporary(temporary);
  if (descriptor < 0) throw DataError(kCantWrite);
  TakeOverPermissions(descriptor, target.string());
  // The lock is held until the rename is done, so no other save reuses the file meanwhile.
  const bool renamed = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0 &&
                       std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!renamed) ::unlink(temporary.c_str());
  // After fsync the bytes are on the disk; what close answers then changes nothing.
  ::close(descriptor);
  if (!renamed) throw DataError(kCantWrite);
  SyncFolder(folder);
}
