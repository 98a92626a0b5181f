// PieceLabelSection: the piece labels of a file as a section that follows the file's own records,
// where a reader that does not know labels has already stopped reading. The scheme file and the
// formats library file both keep their labels this way, so that a file without labels stays byte
// for byte what it was and a file with labels still opens, labels ignored, in an older reader.
//
// A section (all integers 4-byte little-endian):
// | offset | size | field                                                      |
// | 0      | 4    | tag: the bytes "LABL" (4C 41 42 4C)                         |
// | 4      | 4    | size s of the rest of the section, in bytes                |
// | 8      | 4    | number of labels n                                         |
// | 12     | ...  | n labels: number (4), byte length L (4), L bytes of UTF-8   |
// The number says which format the label belongs to; what it counts is the file's business. Only
// formats with a label are listed, in the order of their numbers, and a file whose formats have no
// labels has no section at all.
//
// Sections of other tags may follow one another the same way (tag, size, content); a reader skips
// the ones it does not know, so later versions can add their own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "document/TaggedSections.h"
#include "engine/Serialize.h"

// The 4 bytes "LABL" read as a little-endian integer.
inline constexpr std::int32_t kPieceLabelSectionTag = 0x4C42414C;

// Labels by format number; no empty label.
using PieceLabels = std::map<std::int32_t, std::string>;

// Writes the section of labels at offset (a size pass when buffer is null); writes nothing when
// labels is empty. REQUIRES: every label passes PieceLabelProblem (see RequireValidLabels).
void WritePieceLabelSection(std::int32_t& offset, std::uint8_t* buffer, const PieceLabels& labels);

// Reads the sections from offset to the end of buffer and returns the labels of a label section
// (the last one counts when there are several; a number listed twice keeps its later label).
// Sections of other tags are skipped. Throws DataError(kIncorrectFileFormat) when a section's
// header or its size runs past the end or the label section's content does not fill it exactly,
// and DataError("Incorrect file format: the label of piece format K <problem>") for a label that
// breaks the rules of engine/PieceLabel.h, K counting from 1 (format_step is what the file's
// numbers count in: the number divided by it is K).
PieceLabels ReadPieceLabelSections(std::int32_t offset, const ReadBuffer& buffer, std::int32_t format_step);

// Throws DataError("Can't save the label of piece format K: it <problem>") for the first label that
// breaks the rules, so that nothing is written that could not be read back.
void RequireValidLabels(const PieceLabels& labels, std::int32_t format_step);
