/*
 * Converts the remnant numbers and the off-cut setting to tagged sections and back. Both writers
 * put out tag, content size and content, and write nothing when there is nothing to keep. The
 * reader walks the sections in one pass and hands the content of the two known tags to a parser
 * that insists on an exact size.
 */
#include "document/RemnantSections.h"

#include "document/PieceLabelSection.h"
#include "document/TaggedSections.h"
#include "document/SchemeFile.h"
#include "engine/DataError.h"
#include "engine/UsableOffcuts.h"

namespace {

RemnantNumbers ReadRemnantContent(const ReadBuffer& content) {
  RemnantNumbers numbers;
  std::int32_t offset = 0;
  const std::int32_t count = ReadInt(offset, content);
  RequireElementCount(content, offset, count, 4);
  for (std::int32_t i = 0; i < count; ++i) numbers.insert(ReadInt(offset, content));
  // The count must use up the content exactly: a count of 2 needs 4 + 8 = 12 bytes, and 12 bytes
  // with a count of 1 are refused.
  if (offset != content.size) throw DataError(kIncorrectFileFormat);
  return numbers;
}

FormatRectangle ReadOffcutContent(const ReadBuffer& content) {
  if (content.size != 8) throw DataError(kIncorrectFileFormat);
  std::int32_t offset = 0;
  FormatRectangle minimum;
  minimum.ReadFrom(offset, content);
  // Zero passes here and only negative sizes are refused.
  if (minimum.Width < 0 || minimum.Height < 0) throw DataError(kIncorrectFileFormat);
  return minimum;
}

}  // namespace

void WriteRemnantSection(std::int32_t& offset, std::uint8_t* buffer, const RemnantNumbers& numbers) {
  if (numbers.empty()) return;
  const auto count = static_cast<std::int32_t>(numbers.size());
  WriteInt(offset, buffer, kRemnantSectionTag);
  // The size leaves out the tag and itself: three remnants give 16, the count and three numbers.
  WriteInt(offset, buffer, 4 + 4 * count);
  WriteInt(offset, buffer, count);
  for (const std::int32_t number : numbers) WriteInt(offset, buffer, number);
}

void WriteOffcutSection(std::int32_t& offset, std::uint8_t* buffer,
                        const FormatRectangle& keep_offcuts_from) {
  if (!KeepsOffcuts(keep_offcuts_from)) return;
  WriteInt(offset, buffer, kOffcutSectionTag);
  WriteInt(offset, buffer, 8);
  keep_offcuts_from.WriteTo(offset, buffer);
}

RemnantSectionsContent ReadRemnantSections(std::int32_t offset, const ReadBuffer& buffer) {
  RemnantSectionsContent content;
  try {
    ForEachTaggedSection(offset, buffer, [&content](std::int32_t tag, const ReadBuffer& section) {
      if (tag == kRemnantSectionTag) content.Remnants = ReadRemnantContent(section);
      if (tag == kOffcutSectionTag) content.KeepOffcutsFrom = ReadOffcutContent(section);
    });
  } catch (const DataError&) {
    throw DataError(kIncorrectFileFormat);
  }
  return content;
}
