#include "engine/FileBytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/DataError.h"
#include "engine/FileWriteError.h"

namespace {

// Bytes read at a time from a file whose size the system does not tell (a file of /proc).
constexpr std::size_t kReadStep = 64 * 1024;
// Links followed before a chain counts as a loop, as the system's own limit.
constexpr int kMaxLinksFollowed = 40;
// Room left in a file name of 255 bytes for the dot and the suffix of the temporary file.
constexpr std::size_t kMaxNamePartOfTemporary = 200;
constexpr const char* kTemporarySuffix = ".trimora-partial";

// Closes a descriptor when it goes out of scope.
class OpenDescriptor {
 public:
  explicit OpenDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~OpenDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenDescriptor(const OpenDescriptor&) = delete;
  OpenDescriptor& operator=(const OpenDescriptor&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

// Reads the next bytes of descriptor into buffer; 0 at the end of the file. Throws
// DataError(kCantOpenFile) when the read fails.
std::size_t ReadSome(int descriptor, std::uint8_t* buffer, std::size_t size) {
  for (;;) {
    const ssize_t step = ::read(descriptor, buffer, size);
    if (step >= 0) return static_cast<std::size_t>(step);
    if (errno != EINTR) throw DataError(kCantOpenFile);
  }
}

// Reads from descriptor until the end of the file, keeping at most max_bytes + 1 bytes. size_hint
// is what the system says the file holds (0 when it does not know): that much is read in place,
// and only what comes after it (a file that grew, a file of /proc) is read in steps.
std::vector<std::uint8_t> ReadUpToLimit(int descriptor, std::int64_t size_hint, std::int64_t max_bytes) {
  const auto limit = static_cast<std::size_t>(max_bytes) + 1;
  std::vector<std::uint8_t> bytes(
      static_cast<std::size_t>(std::clamp<std::int64_t>(size_hint, 0, max_bytes)));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const std::size_t step = ReadSome(descriptor, bytes.data() + filled, bytes.size() - filled);
    if (step == 0) break;
    filled += step;
  }
  bytes.resize(filled);
  std::vector<std::uint8_t> more(kReadStep);
  while (bytes.size() < limit) {
    const std::size_t step = ReadSome(descriptor, more.data(), std::min(more.size(), limit - bytes.size()));
    if (step == 0) break;
    bytes.insert(bytes.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(step));
  }
  return bytes;
}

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
    if (followed == kMaxLinksFollowed) throw SystemWriteError(ELOOP);
    const std::filesystem::path link = std::filesystem::read_symlink(path, error);
    if (error) throw SystemWriteError(error.value());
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
// released its lock. Throws FileWriteError when it cannot be had: with the system's reason, or
// kSaveUnderWay while another save holds it.
int OpenTemporary(const std::string& temporary) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
      const int open_error = errno;
      // Something that is not a plain file stands in the temporary file's place: not ours.
      if (open_error == ELOOP && ::unlink(temporary.c_str()) == 0) continue;
      throw SystemWriteError(open_error);
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      const int lock_error = errno;
      ::close(descriptor);
      if (lock_error == EWOULDBLOCK) throw FileWriteError(kCantOpenFileForWriting, kSaveUnderWay);
      throw SystemWriteError(lock_error);
    }
    // Between open and flock another save may have renamed the file we opened into place; then
    // the name now stands for another file (or none), and we start again.
    struct stat opened {};
    struct stat named {};
    if (::fstat(descriptor, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && S_ISREG(opened.st_mode)) {
      if (::ftruncate(descriptor, 0) == 0) return descriptor;
      const int truncate_error = errno;
      ::close(descriptor);
      throw SystemWriteError(truncate_error);
    }
    ::close(descriptor);
  }
  // Each time the name went to another save's file before we had it locked.
  throw FileWriteError(kCantOpenFileForWriting, kSaveUnderWay);
}

// Flushes the folder's entries, so that a rename in it is on the disk. A folder that cannot be
// flushed (some file systems refuse) leaves the new file in place all the same.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// Refuses to replace what is not a regular file: renaming over a FIFO or a device node would put
// a plain file in its place (as root, over /dev/null), and over a folder it fails anyway. A target
// that does not exist yet is fine.
void RequireReplaceable(const std::filesystem::path& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return;
    throw SystemWriteError(errno);
  }
  if (!S_ISREG(status.st_mode)) throw FileWriteError(kNotRegularFile, kNotRegularFile);
}

// One save between writing its bytes and renaming them into place: the temporary file is written,
// flushed and locked; Commit renames it over the target, and a save that is never committed
// removes it.
class PendingSave {
 public:
  // Throws FileWriteError (kNotRegularFile or kCantOpenFileForWriting, with the reason) without
  // leaving a temporary file.
  PendingSave(const std::string& path, const std::vector<std::uint8_t>& bytes) : target_(FollowLinks(path)) {
    RequireReplaceable(target_);
    temporary_ = SaveTemporaryPath(target_.string());
    descriptor_ = OpenTemporary(temporary_);
    TakeOverPermissions(descriptor_, target_.string());
    if (!WriteAll(descriptor_, bytes) || ::fsync(descriptor_) != 0) {
      const int write_error = errno;  // before Discard's own calls change it
      Discard();
      throw SystemWriteError(write_error);
    }
  }
  ~PendingSave() { Discard(); }
  PendingSave(const PendingSave&) = delete;
  PendingSave& operator=(const PendingSave&) = delete;

  const std::filesystem::path& Target() const { return target_; }

  // Renames the written file over the target. Throws FileWriteError(kNotRegularFile) when a node
  // that is not a regular file has taken the target's place meanwhile, FileWriteError with the
  // system's reason when the rename fails; either way the temporary file is removed and the target
  // is as it was.
  void Commit() {
    // The lock is held until the rename is done, so no other save reuses the file meanwhile.
    try {
      RequireReplaceable(target_);
    } catch (const DataError&) {
      Discard();
      throw;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      const int rename_error = errno;
      Discard();
      throw SystemWriteError(rename_error);
    }
    // After fsync the bytes are on the disk; what close answers then changes nothing.
    ::close(descriptor_);
    descriptor_ = -1;
    std::filesystem::path folder = target_.parent_path();
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
  }

 private:
  void Discard() {
    if (descriptor_ < 0) return;
    ::unlink(temporary_.c_str());
    ::close(descriptor_);
    descriptor_ = -1;
  }

  std::filesystem::path target_;
  std::string temporary_;
  int descriptor_ = -1;
};

}  // namespace

std::string FileTooLargeMessage(std::int64_t max_bytes) {
  constexpr std::int64_t kMegabyte = 1024 * 1024;
  if (max_bytes % kMegabyte == 0) {
    return "the file is larger than " + std::to_string(max_bytes / kMegabyte) + " MB";
  }
  return "the file is larger than " + std::to_string(max_bytes) + " bytes";
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::int64_t max_bytes) {
  // The type is looked at before the file is opened: opening a FIFO waits for a writer, and
  // opening some devices already does something.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw DataError(kCantOpenFile);
  if (!S_ISREG(status.st_mode)) throw DataError(kNotRegularFile);
  // Should something else take the file's place meanwhile, O_NONBLOCK keeps the open from waiting
  // and the second look refuses it.
  const OpenDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.Get() < 0) throw DataError(kCantOpenFile);
  if (::fstat(file.Get(), &status) != 0) throw DataError(kCantOpenFile);
  if (!S_ISREG(status.st_mode)) throw DataError(kNotRegularFile);
  if (status.st_size > max_bytes) throw DataError(FileTooLargeMessage(max_bytes));
  // The size is only a hint: a file may grow while it is read, and some report 0.
  std::vector<std::uint8_t> bytes = ReadUpToLimit(file.Get(), status.st_size, max_bytes);
  if (static_cast<std::int64_t>(bytes.size()) > max_bytes) throw DataError(FileTooLargeMessage(max_bytes));
  return bytes;
}

std::string SaveTemporaryPath(const std::string& target) {
  const std::filesystem::path path(target);
  std::string name = path.filename().string();
  if (name.size() > kMaxNamePartOfTemporary) name.resize(kMaxNamePartOfTemporary);
  return (path.parent_path() / ("." + name + kTemporarySuffix)).string();
}

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  PendingSave save(path, bytes);
  save.Commit();
}

void WriteFilesTogether(const std::vector<FileToWrite>& files, std::size_t* failed) {
  std::size_t current = 0;
  const auto blame = [&](std::size_t index) {
    if (failed != nullptr) *failed = index;
  };
  std::vector<std::unique_ptr<PendingSave>> saves;
  try {
    for (; current < files.size(); ++current) {
      saves.push_back(std::make_unique<PendingSave>(files[current].Path, files[current].Bytes));
    }
  } catch (const DataError&) {
    blame(current);
    throw;
  }
  // The old content of every target but the last, to put back should a later rename fail; none
  // for a target that does not exist yet.
  std::vector<std::optional<std::vector<std::uint8_t>>> previous(saves.size());
  for (std::size_t i = 0; i + 1 < saves.size(); ++i) {
    const std::filesystem::path& target = saves[i]->Target();
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) continue;
    try {
      errno = 0;
      previous[i] = ReadWholeFile(target.string());
    } catch (const DataError&) {
      // errno still holds why the read failed; a file refused for its size or kind has none.
      const int read_error = errno != 0 ? errno : EIO;
      blame(i);
      throw SystemWriteError(read_error);
    }
  }
  for (std::size_t i = 0; i < saves.size(); ++i) {
    try {
      saves[i]->Commit();
    } catch (const DataError&) {
      blame(i);
      for (std::size_t done = i; done-- > 0;) {
        const std::filesystem::path& target = saves[done]->Target();
        try {
          if (previous[done]) {
            WriteFileAtomically(target.string(), *previous[done]);
          } else {
            ::unlink(target.c_str());
          }
        } catch (const DataError&) {
          // Nothing more can be done for this one; the others are still put back.
        }
      }
      throw;
    }
  }
}
