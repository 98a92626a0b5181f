#include "document/FormatsLibrary.h"

#include <algorithm>
#include <exception>

#include "engine/FileBytes.h"

bool AddToLibrary(FormatRectangles& entries, const FormatRectangle& rectangle) {
  const auto first_not_narrower =
      std::find_if(entries.begin(), entries.end(),
                   [&](const FormatRectangle& entry) { return entry.Width >= rectangle.Width; });
  if (first_not_narrower != entries.end() && *first_not_narrower == rectangle) return false;
  entries.insert(first_not_narrower, rectangle);
  return true;
}

FormatRectangles LibraryFromBytes(const std::vector<std::uint8_t>& bytes) {
  FormatRectangles entries;
  try {
    DeserializeFromBytes(entries, bytes);
  } catch (const DataError&) {
    entries.clear();
  }
  return entries;
}

FormatRectangles ReadLibraryFile(const std::string& path) {
  try {
    return LibraryFromBytes(ReadWholeFile(path));
  } catch (const std::exception&) {
    // A missing library is the first run; any other failure is treated the same way.
    return {};
  }
}

void WriteLibraryFile(const std::string& path, const FormatRectangles& entries) {
  WriteFileAtomically(path, SerializeToBytes(entries));
}
