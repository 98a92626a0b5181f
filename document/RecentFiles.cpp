/*
 * Keeps a short list of paths in memory and converts it to and from the bytes of a small file. Add
 * enforces the length and count limits as paths come in, and FromBytes checks the same limits
 * again on stored data. Read turns every standard exception into an empty list, while Write lets
 * them reach the caller.
 */
#include "document/RecentFiles.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "engine/DataError.h"
#include "engine/FileBytes.h"
#include "engine/Serialize.h"

namespace {

bool StorablePath(const std::string& path) {
  return !path.empty() && path.size() <= static_cast<std::size_t>(kMaxRecentPathBytes);
}

}  // namespace

void RecentFiles::Add(const std::string& path) {
  if (!StorablePath(path)) return;
  // Taking the path out first moves a known path to the front instead of listing it twice: A, B, C
  // with C added becomes C, A, B.
  Remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMaxRecentFiles) paths_.resize(kMaxRecentFiles);
}

bool RecentFiles::Remove(const std::string& path) {
  const auto found = std::find(paths_.begin(), paths_.end(), path);
  if (found == paths_.end()) return false;
  paths_.erase(found);
  return true;
}

std::vector<std::uint8_t> RecentFiles::ToBytes() const {
  // 4 bytes for the count, then 4 plus the text for each path; a single path "/a" gives 10.
  std::int32_t size = 4;
  for (const std::string& path : paths_) size += 4 + static_cast<std::int32_t>(path.size());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
  std::int32_t offset = 0;
  WriteInt(offset, bytes.data(), static_cast<std::int32_t>(paths_.size()));
  for (const std::string& path : paths_) {
    WriteInt(offset, bytes.data(), static_cast<std::int32_t>(path.size()));
    std::memcpy(bytes.data() + offset, path.data(), path.size());
    offset += static_cast<std::int32_t>(path.size());
  }
  return bytes;
}

RecentFiles RecentFiles::FromBytes(const std::vector<std::uint8_t>& bytes) {
  RecentFiles list;
  // Offsets into the buffer are 32-bit signed, so larger input is refused before any reading.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return list;
  try {
    const ReadBuffer buffer(bytes);
    std::int32_t offset = 0;
    const std::int32_t count = ReadInt(offset, buffer);
    if (count < 0 || static_cast<std::size_t>(count) > kMaxRecentFiles) return {};
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t length = ReadInt(offset, buffer);
      // Returning a fresh list drops the paths already read, which keeps reading all or nothing.
      if (length <= 0 || length > kMaxRecentPathBytes) return {};
      const auto* text = reinterpret_cast<const char*>(BufferAt(buffer, offset, length));
      offset += length;
      list.paths_.emplace_back(text, static_cast<std::size_t>(length));
    }
  } catch (const DataError&) {
    return {};
  }
  return list;
}

RecentFiles RecentFiles::Read(const std::string& path) {
  try {
    return FromBytes(ReadWholeFile(path));
  } catch (const std::exception&) {
    return {};
  }
}

void RecentFiles::Write(const std::string& path) const {
  WriteFileAtomically(path, ToBytes());
}
