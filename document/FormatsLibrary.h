// The formats library: a list of sheet and piece sizes kept beside the program, independent of
// any document. This file holds the list's insertion rule and its file; the library window only
// shows the entries.
//
// Library file ("forlib.kvq"), the FormatRectangles record and nothing else:
// | offset    | size | field                          |
// | 0         | 4    | count n                        |
// | 4 + 8 i   | 4    | width of entry i               |
// | 8 + 8 i   | 4    | height of entry i              |
// | 4 + 8 n   | varies | the labels of the entries, only when some entry has one: a     |
// |           |        | section of document/PieceLabelSection.h, numbered 1 for entry 0 |
// | varies    | varies | the remnant marks, only when some entry is a remnant: the      |
// |           |        | remnant section of document/RemnantSections.h, numbered alike  |
// All fields are 4-byte little-endian signed integers; no header, no check value. A reader that
// knows no labels ignores the bytes after the entries, so a labelled library opens there too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/FormatVector.h"

// The file name of the library, in the folder that holds the program.
inline constexpr const char* kFormatsLibraryFileName = "forlib.kvq";

// Inserts rectangle into entries, which stand in ascending order of width: just before the first
// entry whose width is not less than rectangle's (at the end when there is none), unless that
// entry equals rectangle, in which case nothing is added. Only the first entry of a width is
// compared, so 100 X 50 is added again before an earlier-added 100 X 70.
// Returns whether the rectangle was added.
bool AddToLibrary(FormatRectangles& entries, const FormatRectangle& rectangle);

// The labels that go with entries, one per entry, "" for none (a piece size saved with its name).
using LibraryLabels = std::vector<std::string>;

// AddToLibrary that keeps labels beside the entries: the label goes in at the same place as the
// rectangle; when the rectangle is already there nothing changes, its label included.
// REQUIRES: labels.size() == entries.size().
bool AddToLibrary(FormatRectangles& entries, LibraryLabels& labels, const FormatRectangle& rectangle,
                  const std::string& label);

// Which entries are remnants (InFormat::Remnant), one flag per entry: a stock off-cut kept in the
// library keeps its mark, so that it goes back to the stock as a remnant.
using LibraryRemnants = std::vector<bool>;

// AddToLibrary that keeps labels and remnant marks beside the entries. A remnant and a full sheet
// of the same size are two entries: the first entry of the width counts as equal only when its
// mark is the same. REQUIRES: labels and remnants as long as entries.
bool AddToLibrary(FormatRectangles& entries, LibraryLabels& labels, LibraryRemnants& remnants,
                  const FormatRectangle& rectangle, const std::string& label, bool remnant);

// The library held in bytes. A record that ends early or whose count runs past the end gives an
// empty library; bytes after the record are ignored. An entry with a size that the stored rule of
// ValueRules refuses (below 0) is left out and the others kept; when refusals is given, it gets
// one message per entry left out: "formats library entry 3: width -5, expected a whole number of
// at least 0" (1-based position in the file).
FormatRectangles LibraryFromBytes(const std::vector<std::uint8_t>& bytes,
                                  std::vector<std::string>* refusals = nullptr);

// The labels of the library held in bytes, one per entry of LibraryFromBytes(bytes): labels are
// numbered by the entries' places in the file, and an entry left out takes its label with it. The
// library reports nothing: a damaged label section, or one with a label that breaks the rules of
// engine/PieceLabel.h, gives every entry no label; a label numbering no entry is ignored.
LibraryLabels LibraryLabelsFromBytes(const std::vector<std::uint8_t>& bytes);

// The remnant marks of the library held in bytes, one per entry of LibraryFromBytes(bytes), as the
// labels are read: a damaged section gives every entry no mark.
LibraryRemnants LibraryRemnantsFromBytes(const std::vector<std::uint8_t>& bytes);

// The bytes of a library: the entries, then the label section when some label is not empty, then
// the remnant section when some entry is a remnant. Labels that break the rules are left out.
// REQUIRES: labels and remnants are each empty or as long as entries.
std::vector<std::uint8_t> LibraryBytes(const FormatRectangles& entries, const LibraryLabels& labels,
                                       const LibraryRemnants& remnants = {});

// The library file at path; an empty library when the file is missing, unreadable or damaged,
// without the entries LibraryFromBytes leaves out (their messages go to refusals when given).
// Never throws.
FormatRectangles ReadLibraryFile(const std::string& path, std::vector<std::string>* refusals = nullptr);

// Replaces the library file at path (written whole to a temporary file, then renamed, so the old
// file survives a failure). Throws DataError("Can't open file for writing") on failure; the
// program ignores it when it ends.
void WriteLibraryFile(const std::string& path, const FormatRectangles& entries);
// The same with labels (see LibraryBytes); the labels of the file at path are read with
// LibraryLabelsFromBytes(ReadWholeFile(path)).
void WriteLibraryFile(const std::string& path, const FormatRectangles& entries, const LibraryLabels& labels,
                      const LibraryRemnants& remnants = {});
