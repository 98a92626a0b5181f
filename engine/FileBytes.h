// Whole-file reads and safe whole-file writes, used by every stored file of the program and by the
// lists it imports and exports. Only regular files are read or replaced: a folder, a FIFO, a
// socket or a device node given as a file is refused and left as it is; what is read is capped.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The most bytes a list (a CSV file) may hold: 256 MB, far above any real list, low enough that a
// huge file gives an error instead of exhausting the memory.
inline constexpr std::int64_t kMaxListFileBytes = std::int64_t{256} * 1024 * 1024;
// The most bytes a stored file (scheme file, library, state file) may hold: the limit of its
// 32-bit record offsets, so every file the program writes opens again.
inline constexpr std::int64_t kMaxStoredFileBytes = std::numeric_limits<std::int32_t>::max();

// The messages of the DataError these functions throw, which the command-line tool appends to
// its own and the windows compare against.
inline constexpr const char* kCantOpenFile = "Can't open file";
inline constexpr const char* kCantOpenFileForWriting = "Can't open file for writing";
inline constexpr const char* kNotRegularFile = "not a regular file";

// "the file is larger than 256 MB": the refusal of a file above max_bytes (in MB when max_bytes is
// a whole number of them, else in bytes).
std::string FileTooLargeMessage(std::int64_t max_bytes);

// The whole content of the regular file at path (symbolic links followed). Throws
// DataError(kCantOpenFile) when it cannot be read, DataError(kNotRegularFile) for anything but a
// regular file, which is refused without being opened (so a FIFO never blocks and a device is
// never read), and DataError(FileTooLargeMessage(max_bytes)) when it holds more than max_bytes,
// which is found out after reading at most one byte more than that.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path,
                                        std::int64_t max_bytes = kMaxStoredFileBytes);

// Replaces the file at path with bytes without ever leaving a half-written file behind: the bytes
// go to the save's temporary file (SaveTemporaryPath) in the target's folder, which is flushed and
// then renamed over the target; then the folder is flushed, so that the rename itself survives a
// power cut. When path is a symbolic link (or a chain of them) the file it names is replaced and
// the link stays; a dangling link creates the file it names. The new file keeps the permission
// bits (and, where the system allows, owner and group) of the file it replaces; a new file gets
// 0666 less the umask. A temporary file left by a save that was killed is reused and so cleaned
// up by the next save of the same target. Only a regular file is replaced: when the target (after
// the links) is a folder, FIFO, socket or device node, nothing is written, the node stays as it was
// and DataError(kNotRegularFile) is thrown. On any other failure the old file is untouched, the
// temporary file is removed, and DataError(kCantOpenFileForWriting) is thrown; so it is while
// another process is saving the same target. What these writes throw is a FileWriteError
// (engine/FileWriteError.h), a DataError with those messages that also carries the reason: the
// system's text for errno, kNotRegularFile, or kSaveUnderWay.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// One file of a save of several files that belong together.
struct FileToWrite {
  std::string Path;
  std::vector<std::uint8_t> Bytes;
};

// Replaces every file of files or none, each as WriteFileAtomically does: all are written to
// their temporary files and flushed first, and only then renamed into place, in order. A file
// that cannot be written (a folder or FIFO as the target, no room, no permission) so leaves every
// target as it was. Should a rename fail after earlier ones were done, those files get their old
// content back (or are removed when they were new). Throws as WriteFileAtomically does; also
// DataError(kCantOpenFileForWriting) when an existing target but the last cannot be read (its old
// content could not be put back), before anything is replaced. When failed is given, it is set to
// the index of the file the error is about. REQUIRES: the paths name different files.
void WriteFilesTogether(const std::vector<FileToWrite>& files, std::size_t* failed = nullptr);

// The temporary file a save of target writes first: hidden, beside target, named after it and
// ending in ".trimora-partial", so that no file dialog or filter takes it for a document:
// "/home/u/.plan.sch.trimora-partial" for "/home/u/plan.sch". target is taken as it is; symbolic
// links are resolved by WriteFileAtomically before it asks.
std::string SaveTemporaryPath(const std::string& target);
