// RemnantSections: the sections of the scheme file and the formats library file that keep what
// the remnants need, beside the records older readers know (the layout of a section, its tag and
// size, is that of document/PieceLabelSection.h; readers skip tags they do not know).
//
// Remnant section: which stock formats are off-cuts of an earlier job put back on the rack.
// | offset | size  | field                                                   |
// | 0      | 4     | tag: the bytes "RMNT" (52 4D 4E 54)                     |
// | 4      | 4     | size s of the rest of the section: 4 + 4 n              |
// | 8      | 4     | number of remnants n                                    |
// | 12     | 4 n   | the remnants' format numbers, ascending                 |
// Written only when some stock format is a remnant.
//
// Off-cut section: the job's "Keep off-cuts from W x H" setting.
// | offset | size | field                                 |
// | 0      | 4    | tag: the bytes "OFCT" (4F 46 43 54)   |
// | 4      | 4    | size of the rest: 8                   |
// | 8      | 4    | minimal width W of a kept off-cut     |
// | 12     | 4    | minimal height H                      |
// Written only when the setting is on (W and H above 0).
#pragma once

#include <cstdint>
#include <set>

#include "engine/FormatRectangle.h"
#include "engine/Serialize.h"

// "RMNT" and "OFCT" read as little-endian integers.
inline constexpr std::int32_t kRemnantSectionTag = 0x544E4D52;
inline constexpr std::int32_t kOffcutSectionTag = 0x5443464F;

// The format numbers of the remnants, in the numbering of the file.
using RemnantNumbers = std::set<std::int32_t>;

// Writes the remnant section at offset (a size pass when buffer is null); nothing when numbers is
// empty.
void WriteRemnantSection(std::int32_t& offset, std::uint8_t* buffer, const RemnantNumbers& numbers);
// Writes the off-cut section; nothing when the setting is off (KeepsOffcuts).
void WriteOffcutSection(std::int32_t& offset, std::uint8_t* buffer, const FormatRectangle& keep_offcuts_from);

// What the two sections of a file say: no remnant and the setting off when a file has neither.
struct RemnantSectionsContent {
  RemnantNumbers Remnants;
  FormatRectangle KeepOffcutsFrom;
};

// Reads the sections from offset to the end of buffer, skipping other tags (the last section of a
// tag counts). Throws DataError(kIncorrectFileFormat) when a section's header or size runs past the
// end, a remnant or off-cut section's content does not fill its size exactly, or the off-cut
// section holds a size below 0.
RemnantSectionsContent ReadRemnantSections(std::int32_t offset, const ReadBuffer& buffer);
