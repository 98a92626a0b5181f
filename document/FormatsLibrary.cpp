#include "document/FormatsLibrary.h"

#include <algorithm>
#include <exception>

#include "document/PieceLabelSection.h"
#include "engine/FileBytes.h"
#include "engine/PieceLabel.h"
#include "engine/ValueRules.h"

namespace {

// Library labels are numbered from 1 for the first entry.
constexpr std::int32_t kEntryNumberStep = 1;

}  // namespace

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

bool AddToLibrary(FormatRectangles& entries, LibraryLabels& labels, const FormatRectangle& rectangle,
                  const std::string& label) {
  const auto first_not_narrower =
      std::find_if(entries.begin(), entries.end(),
                   [&](const FormatRectangle& entry) { return entry.Width >= rectangle.Width; });
  const auto position = first_not_narrower - entries.begin();
  if (!AddToLibrary(entries, rectangle)) return false;
  labels.insert(labels.begin() + position, label);
  return true;
}

LibraryLabels LibraryLabelsFromBytes(const std::vector<std::uint8_t>& bytes) {
  const FormatRectangles entries = LibraryFromBytes(bytes);
  LibraryLabels labels(entries.size());
  if (entries.empty()) return labels;
  try {
    // The entries' record: the count and 8 bytes per entry.
    const auto sections_start = static_cast<std::int32_t>(4 + 8 * entries.size());
    for (const auto& [number, text] :
         ReadPieceLabelSections(sections_start, ReadBuffer(bytes), kEntryNumberStep)) {
      if (number >= 1 && static_cast<std::size_t>(number) <= labels.size()) {
        labels[static_cast<std::size_t>(number - 1)] = text;
      }
    }
  } catch (const DataError&) {
    return LibraryLabels(entries.size());
  }
  return labels;
}

std::vector<std::uint8_t> LibraryBytes(const FormatRectangles& entries, const LibraryLabels& labels) {
  PieceLabels numbered;
  for (std::size_t i = 0; i < labels.size() && i < entries.size(); ++i) {
    if (!labels[i].empty() && PieceLabelProblem(labels[i]).empty()) {
      numbered[static_cast<std::int32_t>(i + 1)] = labels[i];
    }
  }
  std::int32_t size = 0;
  entries.WriteTo(size, nullptr);
  WritePieceLabelSection(size, nullptr, numbered);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
  std::int32_t offset = 0;
  entries.WriteTo(offset, bytes.data());
  WritePieceLabelSection(offset, bytes.data(), numbered);
  return bytes;
}

void WriteLibraryFile(const std::string& path, const FormatRectangles& entries, const LibraryLabels& labels) {
  WriteFileAtomically(path, LibraryBytes(entries, labels));
}
