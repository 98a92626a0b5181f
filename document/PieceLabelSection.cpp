/*
 * Writes piece labels as one tagged section and reads them back, checking the layout apart from
 * the text. On reading, ForEachTaggedSection hands over each section, StoredLabels splits the
 * content into numbers and texts, and ReadLabelContent checks the texts and builds the map.
 * Writing does no text checks, so RequireValidLabels has to run first.
 */
#include "document/PieceLabelSection.h"

#include <cstring>
#include <utility>

#include "document/SchemeFile.h"
#include "engine/DataError.h"
#include "engine/PieceLabel.h"

namespace {

std::int32_t TextSize(const std::string& text) {
  return static_cast<std::int32_t>(text.size());
}

// Size of everything after the tag and size fields: 4 for the count, then 8 plus the text for each
// label. One label "AB" gives 14.
std::int32_t ContentSize(const PieceLabels& labels) {
  std::int32_t size = 4;
  for (const auto& [number, text] : labels) size += 8 + TextSize(text);
  return size;
}

// With a step of 4, number 12 reads as 3; format_step must not be 0.
std::string FormatNumberText(std::int32_t number, std::int32_t format_step) {
  return std::to_string(number / format_step);
}

// The labels as stored, in file order, unchecked. Throws DataError(kIncorrectFileFormat) when the
// content does not hold exactly what its count says.
std::vector<std::pair<std::int32_t, std::string>> StoredLabels(const ReadBuffer& content) {
  std::vector<std::pair<std::int32_t, std::string>> stored;
  try {
    std::int32_t offset = 0;
    const std::int32_t count = ReadInt(offset, content);
    // The smallest label takes 8 bytes, a number and a length with no text.
    RequireElementCount(content, offset, count, 8);
    for (std::int32_t i = 0; i < count; ++i) {
      const std::int32_t number = ReadInt(offset, content);
      const std::int32_t length = ReadInt(offset, content);
      // Refused here, before the length could turn into a huge size_t.
      if (length < 0) throw DataError(kIncorrectFileFormat);
      const auto* bytes = reinterpret_cast<const char*>(BufferAt(content, offset, length));
      offset += length;
      stored.emplace_back(number, std::string(bytes, static_cast<std::size_t>(length)));
    }
    if (offset != content.size) throw DataError(kIncorrectFileFormat);
  } catch (const DataError&) {
    // Gives every layout failure the same message, whichever helper raised it.
    throw DataError(kIncorrectFileFormat);
  }
  return stored;
}

PieceLabels ReadLabelContent(const ReadBuffer& content, std::int32_t format_step) {
  PieceLabels labels;
  for (auto& [number, text] : StoredLabels(content)) {
    const std::string problem = PieceLabelProblem(text);
    if (!problem.empty()) {
      throw DataError(std::string(kIncorrectFileFormat) + ": the label of piece format " +
                      FormatNumberText(number, format_step) + " " + problem);
    }
    if (text.empty()) {
      // Keeps empty labels out of the map, and lets a later empty entry cancel an earlier one: 6
      // "A" then 6 "" leaves no label for 6.
      labels.erase(number);
    } else {
      labels[number] = std::move(text);
    }
  }
  return labels;
}

}  // namespace

void WritePieceLabelSection(std::int32_t& offset, std::uint8_t* buffer, const PieceLabels& labels) {
  if (labels.empty()) return;
  WriteInt(offset, buffer, kPieceLabelSectionTag);
  WriteInt(offset, buffer, ContentSize(labels));
  WriteInt(offset, buffer, static_cast<std::int32_t>(labels.size()));
  for (const auto& [number, text] : labels) {
    WriteInt(offset, buffer, number);
    WriteInt(offset, buffer, TextSize(text));
    // With a null buffer only the offset moves, so a size pass ends at the same offset as the real
    // write.
    if (buffer != nullptr) std::memcpy(BufferAt(buffer, offset), text.data(), text.size());
    offset += TextSize(text);
  }
}

PieceLabels ReadPieceLabelSections(std::int32_t offset, const ReadBuffer& buffer, std::int32_t format_step) {
  PieceLabels labels;
  ForEachTaggedSection(offset, buffer, [&labels, format_step](std::int32_t tag, const ReadBuffer& content) {
    if (tag == kPieceLabelSectionTag) labels = ReadLabelContent(content, format_step);
  });
  return labels;
}

void RequireValidLabels(const PieceLabels& labels, std::int32_t format_step) {
  for (const auto& [number, text] : labels) {
    const std::string problem = PieceLabelProblem(text);
    if (!problem.empty()) {
      throw DataError("Can't save the label of piece format " + FormatNumberText(number, format_step) +
                      ": it " + problem);
    }
  }
}
