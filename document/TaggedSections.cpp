/*
 * Walks tag, size and content records to the end of the buffer, passing each content to the
 * visitor with its own bounds.
 */
#include "document/TaggedSections.h"

#include "document/SchemeFile.h"
#include "engine/DataError.h"

void ForEachTaggedSection(std::int32_t offset, const ReadBuffer& buffer,
                          const std::function<void(std::int32_t tag, const ReadBuffer& content)>& visit) {
  while (offset < buffer.size) {
    if (buffer.size - offset < kSectionHeaderSize) throw DataError(kIncorrectFileFormat);
    const std::int32_t tag = ReadInt(offset, buffer);
    const std::int32_t size = ReadInt(offset, buffer);
    // Comparing size with the bytes left, rather than adding it to offset, cannot overflow for a
    // huge size.
    if (size < 0 || size > buffer.size - offset) throw DataError(kIncorrectFileFormat);
    visit(tag, ReadBuffer(buffer.data + offset, size));
    offset += size;
  }
}
