// RecentFiles: the scheme files the user opened or saved last, most recent first, at most
// kMaxRecentFiles of them, kept between runs in a state file of their own ("rf.kvq" in the
// configuration folder). The main window's File menu lists them; a file that has gone away is
// removed when the user picks it.
//
// State file (all integers 4-byte little-endian):
// | offset | size | field                                                   |
// | 0      | 4    | number of paths n, 0 to kMaxRecentFiles                  |
// | 4      | ...  | n paths, most recent first: byte length L (4), L bytes   |
// A path is stored as the bytes the system gives (UTF-8 on Linux), without a terminator, 1 to
// kMaxRecentPathBytes bytes. Bytes after the last path are ignored, so a later version can add a
// section there. Reading is all or nothing: a file that is missing, cut short, or breaks a limit
// gives an empty list, silently, as the other state files do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file name of the list, in the configuration folder.
inline constexpr const char* kRecentFilesFileName = "rf.kvq";
inline constexpr std::size_t kMaxRecentFiles = 8;
// Longer paths than this (the usual PATH_MAX) are never stored.
inline constexpr std::int32_t kMaxRecentPathBytes = 4096;

class RecentFiles {
 public:
  // Most recent first.
  const std::vector<std::string>& Paths() const { return paths_; }

  // Puts path first; the same path further down is taken out, and the list keeps its
  // kMaxRecentFiles most recent paths. Paths are compared as they are given, so the caller hands
  // in absolute paths. An empty path, or one longer than kMaxRecentPathBytes, changes nothing.
  void Add(const std::string& path);
  // Takes path out (a file that no longer exists); answers whether it was in the list.
  bool Remove(const std::string& path);
  void Clear() { paths_.clear(); }

  // The state file's bytes.
  std::vector<std::uint8_t> ToBytes() const;
  // The list held in bytes; empty for bytes that are not a valid list. Never throws.
  static RecentFiles FromBytes(const std::vector<std::uint8_t>& bytes);
  // The list in the file at path; empty when the file is missing or damaged. Never throws.
  static RecentFiles Read(const std::string& path);
  // Replaces the file at path (written whole, then renamed over the old one). Throws
  // DataError("Can't open file for writing"); the program ignores it, as for the other state files.
  void Write(const std::string& path) const;

 private:
  std::vector<std::string> paths_;
};
