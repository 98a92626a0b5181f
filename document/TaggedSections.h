// The tagged sections that may follow the main scheme in a scheme file: each a 4-byte tag, a 4-byte
// size and that many bytes of content. A reader walks all of them and takes the ones whose tag it
// knows, so an older reader skips the sections of a newer one.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Serialize.h"

// The tag and the size field.
inline constexpr std::int32_t kSectionHeaderSize = 8;

// Calls visit(tag, content) for every section from offset to the end of buffer, in file order.
// Throws DataError(kIncorrectFileFormat) when a header or a section's content runs past the end.
void ForEachTaggedSection(std::int32_t offset, const ReadBuffer& buffer,
                          const std::function<void(std::int32_t tag, const ReadBuffer& content)>& visit);
