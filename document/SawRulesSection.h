// SawRulesSection: the job's saw rules (engine/SawRules.h) as a section of the scheme file, after
// the remnant and off-cut sections (the layout of a section, its tag and size, is that of
// document/PieceLabelSection.h; readers skip tags they do not know).
//
// | offset | size | field                                                          |
// | 0      | 4    | tag: the bytes "SAWR" (53 41 57 52)                            |
// | 4      | 4    | size of the rest: 16                                           |
// | 8      | 4    | cut stages: 2, 3 or 4, or 0 for unlimited                      |
// | 12     | 4    | trim cut allowed: 1 yes, 0 no                                  |
// | 16     | 4    | first cuts: 0 either way, 1 along the length, 2 along the width |
// | 20     | 4    | minimal waste strip, 0 and up (0 for none)                     |
// Written only when the rules differ from the defaults (SawRules::IsDefault), so that a job
// without rules is written byte for byte as before the section existed.
#pragma once

#include <cstdint>

#include "engine/SawRules.h"
#include "engine/Serialize.h"

// "SAWR" read as a little-endian integer.
inline constexpr std::int32_t kSawRulesSectionTag = 0x52574153;

// Writes the section at offset (a size pass when buffer is null); nothing for default rules.
void WriteSawRulesSection(std::int32_t& offset, std::uint8_t* buffer, const SawRules& rules);

// Reads the sections from offset to the end of buffer, skipping other tags (the last saw-rules
// section counts), and returns the rules; the defaults when the file has no such section. Throws
// DataError(kIncorrectFileFormat) when a section's header or size runs past the end, the section's
// content is not exactly 16 bytes, or a field holds a value the layout above does not allow.
SawRules ReadSawRulesSections(std::int32_t offset, const ReadBuffer& buffer);
