/*
 * Keeps a list of rectangles ordered by width, with labels and remnant marks in parallel lists,
 * and stores it as the entries' record followed by a label section and a remnant section. The
 * sections refer to entries by their 1-based place in the file. Entries, labels and marks are each
 * read by a separate call on the same bytes, and all three leave out the same refused entries, so
 * equal indexes keep meaning the same entry.
 */
#include "document/FormatsLibrary.h"

#include <algorithm>
#include <exception>

#include "document/PieceLabelSection.h"
#include "document/RemnantSections.h"
#include "engine/FileBytes.h"
#include "engine/PieceLabel.h"
#include "engine/ValueRules.h"

bool AddToLibrary(FormatRectangles& entries, const FormatRectangle& rectangle) {
  // Gives the insertion place that keeps widths ascending, or end when all are narrower. Adding
  // width 200 to 100, 200, 300 lands at index 1, before the existing 200.
  const auto first_not_narrower =
      std::find_if(entries.begin(), entries.end(),
                   [&](const FormatRectangle& entry) { return entry.Width >= rectangle.Width; });
  // The end test must come first, since end cannot be dereferenced.
  if (first_not_narrower != entries.end() && *first_not_narrower == rectangle) return false;
  entries.insert(first_not_narrower, rectangle);
  return true;
}

namespace {

// Library labels are numbered from 1 for the first entry.
constexpr std::int32_t kEntryNumberStep = 1;

// Empty when entry may stay in the library, else why it may not.
std::string EntryRefusal(const FormatRectangle& entry, std::size_t position) {
  // The position is counted from 1. Width is tested before height, so an entry with both out of
  // range is refused for its width.
  const std::string place = "formats library entry " + std::to_string(position) + ": ";
  if (!IsAllowedValue(ValueField::Width, entry.Width, ValueDoor::Stored))
    return place + ValueRefusal(ValueField::Width, entry.Width, ValueDoor::Stored);
  if (!IsAllowedValue(ValueField::Height, entry.Height, ValueDoor::Stored))
    return place + ValueRefusal(ValueField::Height, entry.Height, ValueDoor::Stored);
  return {};
}

// The entries as the file holds them, before any is left out; empty when the record is damaged.
FormatRectangles StoredEntries(const std::vector<std::uint8_t>& bytes) {
  FormatRectangles stored;
  try {
    DeserializeFromBytes(stored, bytes);
  } catch (const DataError&) {
    // Returns a fresh empty list, so entries read before the damage are not passed on.
    return {};
  }
  return stored;
}

}  // namespace

FormatRectangles LibraryFromBytes(const std::vector<std::uint8_t>& bytes,
                                  std::vector<std::string>* refusals) {
  const FormatRectangles stored = StoredEntries(bytes);
  // One bad entry does not cost the user the others: the library is written back when the
  // program ends, so dropping the whole list would lose it for good.
  FormatRectangles entries;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // The number in the message is the place in the file, not in the filtered result.
    const std::string refusal = EntryRefusal(stored[i], i + 1);
    if (refusal.empty()) {
      entries.push_back(stored[i]);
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
  // Nothing is caught here, so unlike a failed read, a failed write reaches the caller.
  WriteFileAtomically(path, SerializeToBytes(entries));
}

bool AddToLibrary(FormatRectangles& entries, LibraryLabels& labels, const FormatRectangle& rectangle,
                  const std::string& label) {
  const auto first_not_narrower =
      std::find_if(entries.begin(), entries.end(),
                   [&](const FormatRectangle& entry) { return entry.Width >= rectangle.Width; });
  // Taken as an index before the insertion, which can invalidate the iterator. The labels must
  // already run parallel to the entries.
  const auto position = first_not_narrower - entries.begin();
  // The shorter overload searches with the same condition and so inserts at this same position;
  // when it refuses, the labels stay untouched.
  if (!AddToLibrary(entries, rectangle)) return false;
  labels.insert(labels.begin() + position, label);
  return true;
}

bool AddToLibrary(FormatRectangles& entries, LibraryLabels& labels, LibraryRemnants& remnants,
                  const FormatRectangle& rectangle, const std::string& label, bool remnant) {
  const auto first_not_narrower =
      std::find_if(entries.begin(), entries.end(),
                   [&](const FormatRectangle& entry) { return entry.Width >= rectangle.Width; });
  const auto position = first_not_narrower - entries.begin();
  // The same rectangle with the other mark counts as a different entry and goes in before the
  // existing one. The mark is looked up only after the end test, so the index is within the list.
  if (first_not_narrower != entries.end() && *first_not_narrower == rectangle &&
      remnants[static_cast<std::size_t>(position)] == remnant) {
    return false;
  }
  entries.insert(first_not_narrower, rectangle);
  labels.insert(labels.begin() + position, label);
  remnants.insert(remnants.begin() + position, remnant);
  return true;
}

// Marks are first placed against all stored entries and only then filtered, because the numbers in
// the file count refused entries too.
LibraryRemnants LibraryRemnantsFromBytes(const std::vector<std::uint8_t>& bytes) {
  const FormatRectangles stored = StoredEntries(bytes);
  LibraryRemnants stored_marks(stored.size(), false);
  try {
    // The sections begin right after the entry count and 8 bytes per entry: 3 entries give 4 + 24
    // = 28. The stored count has to be used here, not the filtered one.
    const auto sections_start = static_cast<std::int32_t>(4 + 8 * stored.size());
    for (const std::int32_t number : ReadRemnantSections(sections_start, ReadBuffer(bytes)).Remnants) {
      // Numbers outside the list are ignored; number 1 marks index 0.
      if (number >= 1 && static_cast<std::size_t>(number) <= stored_marks.size()) {
        stored_marks[static_cast<std::size_t>(number - 1)] = true;
      }
    }
  } catch (const DataError&) {
    // A damaged section costs the marks only; the entries are still returned by their own call.
    stored_marks.assign(stored.size(), false);
  }
  LibraryRemnants remnants;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Must be the same test as in LibraryFromBytes. If the second of three entries is refused and
    // the third is marked, the result is false, true, matching the two entries kept.
    if (EntryRefusal(stored[i], i + 1).empty()) remnants.push_back(stored_marks[i]);
  }
  return remnants;
}

LibraryLabels LibraryLabelsFromBytes(const std::vector<std::uint8_t>& bytes) {
  // Labels are numbered by the entries' places in the file; entries that LibraryFromBytes leaves
  // out take their labels with them.
  const FormatRectangles stored = StoredEntries(bytes);
  // Starts with an empty label for each stored entry, which is what an entry without one in the
  // file keeps.
  LibraryLabels stored_labels(stored.size());
  try {
    // The entries' record: the count and 8 bytes per entry.
    const auto sections_start = static_cast<std::int32_t>(4 + 8 * stored.size());
    for (const auto& [number, text] :
         ReadPieceLabelSections(sections_start, ReadBuffer(bytes), kEntryNumberStep)) {
      if (number >= 1 && static_cast<std::size_t>(number) <= stored_labels.size()) {
        stored_labels[static_cast<std::size_t>(number - 1)] = text;
      }
    }
  } catch (const DataError&) {
    // As with the marks, damage here loses all labels but no entry.
    stored_labels.assign(stored.size(), std::string());
  }
  LibraryLabels labels;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // Filtering comes after numbering, so a label stays with its entry when an earlier one is left
    // out.
    if (EntryRefusal(stored[i], i + 1).empty()) labels.push_back(stored_labels[i]);
  }
  return labels;
}

std::vector<std::uint8_t> LibraryBytes(const FormatRectangles& entries, const LibraryLabels& labels,
                                       const LibraryRemnants& remnants) {
  PieceLabels numbered;
  // Stops at the shorter list, so surplus labels are dropped and entries without a label are still
  // written.
  for (std::size_t i = 0; i < labels.size() && i < entries.size(); ++i) {
    // An empty or unacceptable label is left out silently; the entry itself is saved regardless.
    if (!labels[i].empty() && PieceLabelProblem(labels[i]).empty()) {
      numbered[static_cast<std::int32_t>(i + 1)] = labels[i];
    }
  }
  RemnantNumbers marked;
  for (std::size_t i = 0; i < remnants.size() && i < entries.size(); ++i) {
    // Only marked entries are listed, by the same 1-based numbering that the reader turns back
    // into indexes.
    if (remnants[i]) marked.insert(static_cast<std::int32_t>(i + 1));
  }
  std::int32_t size = 0;
  // The first pass has no buffer and only adds up the size. The second must make the same calls in
  // the same order, or it would not fit the bytes allocated between them.
  entries.WriteTo(size, nullptr);
  WritePieceLabelSection(size, nullptr, numbered);
  WriteRemnantSection(size, nullptr, marked);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
  std::int32_t offset = 0;
  entries.WriteTo(offset, bytes.data());
  WritePieceLabelSection(offset, bytes.data(), numbered);
  WriteRemnantSection(offset, bytes.data(), marked);
  return bytes;
}

void WriteLibraryFile(const std::string& path, const FormatRectangles& entries, const LibraryLabels& labels,
                      const LibraryRemnants& remnants) {
  // All bytes are built before the file call begins, and a failure of either reaches the caller.
  WriteFileAtomically(path, LibraryBytes(entries, labels, remnants));
}
