#include "document/FormatsLibrary.h"

#include <algorithm>
#include <exception>

#include "engine/FileBytes.h"
#include "engine/ValueRules.h"

bool AddToLibrary(FormatRectangles& entries, const FormatRectangle& rectangle) {
  const auto first_not_narrower =
      std::find_if(entries.begin(), entries.end(),
                   [&](const FormatRectangle& entry) { return entry.Width >= rectangle.Width; });
  if (first_not_narrower != entries.end() && *first_not_narrower == rectangle) return false;
  entries.insert(first_not_narrower, rectangle);
  return true;
}

namespace {

// Empty when entry may stay in the library, else why it may not.
std::string EntryRefusal(const FormatRectangle& entry, std::size_t position) {
  const std::string place = "formats library entry " + std::to_string(position) + ": ";
  if (!IsAllowedValue(ValueField::Width, entry.Width, ValueDoor::Stored))
    return place + ValueRefusal(ValueField::Width, entry.Width, ValueDoor::Stored);
  if (!IsAllowedValue(ValueField::Height, entry.Height, ValueDoor::Stored))
    return place + ValueRefusal(ValueField::Height, entry.Height, ValueDoor::Stored);
  return {};
}

}  // namespace

FormatRectangles LibraryFromBytes(const std::vector<std::uint8_t>& bytes,
                                  std::vector<std::string>* refusals) {
  FormatRectangles read;
  try {
    DeserializeFromBytes(read, bytes);
  } catch (const DataError&) {
    return {};
  }
  // One bad entry does not cost the user the others: the library is written back when the
  // program ends, so dropping the whole list would lose it for good.
  FormatRectangles entries;
  for (std::size_t i = 0; i < read.size(); ++i) {
    const std::string refusal = EntryRefusal(read[i], i + 1);
    if (refusal.empty()) {
      entries.push_back(read[i]);
    } else if (refusals != nullptr) {
      refusals->push_back(refusal);
    }
  }
  return entries;
}

FormatRectangles ReadLibraryFile(const std::string& path, std::vector<std::string>* refusals) {
  try {
    return LibraryFromBytes(ReadWholeFile(path), refusals);
  } catch (const std::exception&) {
    // A missing library is the first run; any other failure is treated the same way.
    return {};
  }
}

void WriteLibraryFile(const std::string& path, const FormatRectangles& entries) {
  WriteFileAtomically(path, SerializeToBytes(entries));
}
