// The scheme file ("Scheme files|*.sch"): one document, that is the width of cut, the input and
// output formats and the main scheme, closed by the MD5 digest text. The main window and the
// command-line tool both read and write documents through these functions.
//
// | offset   | size   | field                                                          |
// | 0        | 4      | signature 0x52454354 (the bytes "TCER")                        |
// | 4        | 4      | version, 1                                                     |
// | 8        | 4      | width of cut                                                   |
// | 12       | varies | input formats: a FormatVector record of InFormat records       |
// | varies   | varies | output formats: a FormatVector record of OutFormat records     |
// | varies   | 4      | main-scheme marker: written as 1; 0 means no main scheme follows |
// | varies   | varies | main scheme: a ShortSchemeDescription record                   |
// | varies   | varies | sections (document/PieceLabelSection.h): the piece labels, only |
// |          |        | when some output format has one; older readers stop before them |
// | varies   | varies | the remnant section, only when some input format is a remnant,   |
// |          |        | then the off-cut section, only when the job keeps off-cuts       |
// |          |        | (document/RemnantSections.h)                                     |
// | varies   | varies | the saw-rules section, only when the job's saw rules differ from  |
// |          |        | the defaults (document/SawRulesSection.h)                        |
// | size-32  | 32     | digest text: 32 lowercase hexadecimal characters, no terminator |
// All fields are 4-byte little-endian signed integers. In the main scheme a sheet's input format
// and a piece's output format are stored as 4 x the format's position in its list, 0 for none.
//
// The digest is the MD5 of the whole file with kDigestConstant standing in place of the digest
// text. It detects damage, and a file sealed with another constant is refused like a damaged one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FormatVector.h"
#include "engine/SawRules.h"
#include "engine/ShortSchemeDescription.h"

inline constexpr std::int32_t kSchemeFileSignature = 0x52454354;
inline constexpr std::int32_t kSchemeFileVersion = 1;
// The signature and the version.
inline constexpr std::int32_t kSchemeFileHeaderSize = 8;
inline constexpr std::int32_t kDigestTextSize = 32;

// The messages of a file that is not one of ours, and of one from a later version.
inline constexpr const char* kIncorrectFileFormat = "Incorrect file format";
inline constexpr const char* kIncorrectFileVersion = "Incorrect file version, maybe you need latest version";
// The start of the message of a sound file that holds a value no door lets in (ValueRules.h):
// "Impossible value in the file: input format 2: height -5, expected a whole number of at least 0".
inline constexpr const char* kImpossibleFileValue = "Impossible value in the file";

// The program's own 32 bytes that stand in for the digest text while the digest is computed. Every
// scheme file ever written depends on this value: changing it makes all of them unreadable.
extern const std::array<std::uint8_t, kDigestTextSize> kDigestConstant;

// Returns the 32 bytes at digest_text as a text and writes kDigestConstant over them. Writer and
// reader both call it on the last 32 bytes of a file image before computing the digest.
std::string SwapDigestText(std::uint8_t* digest_text);

// What a scheme file holds, as the reader gives it.
struct SchemeFileContent {
  std::int32_t CutWidth = 0;
  // The formats in file order; each was read with the kind its list's record states (an
  // InFormat or an OutFormat) and has no Source.
  std::vector<std::unique_ptr<GeneralFormat>> Inputs;
  std::vector<std::unique_ptr<GeneralFormat>> Outputs;
  // False when the marker was 0; MainScheme is then empty.
  bool HasMainScheme = false;
  // References are still the file's numbers: map them to the sources made for the formats with
  // PointerReMapForReading before rebuilding anything from them.
  ShortSchemeDescription MainScheme;
  // The job's "Keep off-cuts from W x H" setting; 0 x 0 (off) when the file has no off-cut section.
  FormatRectangle KeepOffcutsFrom;
  // The job's saw rules; the defaults when the file has no saw-rules section.
  SawRules Rules;
};

// The image of a scheme file. inputs and outputs are written in order; the main scheme's
// references are taken as sources (SourceReference) and stored as the position of the format
// with that Source in inputs (a sheet's Format) or outputs (a piece's Source), 0 when no format
// of the lists has it. Output formats with a Label get a label section, numbered like the
// references; throws DataError("Can't save the label of piece format K: ...") for a label that
// breaks the rules of engine/PieceLabel.h. Input formats marked Remnant get a remnant section, and
// a keep_offcuts_from that is on (engine/UsableOffcuts.h) an off-cut section, saw rules that are
// not the defaults a saw-rules section. Without labels, remnants and these settings the image is
// exactly what a program that knew none of them wrote.
std::vector<std::uint8_t> SchemeFileImage(std::int32_t cut_width, const FormatVector& inputs,
                                          const FormatVector& outputs,
                                          const ShortSchemeDescription& main_scheme,
                                          const FormatRectangle& keep_offcuts_from = {},
                                          const SawRules& rules = {});

// Writes SchemeFileImage to path. The file is replaced only once the new one is complete, so a
// failure never destroys the previous file. Throws DataError("Can't open file for writing").
void WriteSchemeFile(const std::string& path, std::int32_t cut_width, const FormatVector& inputs,
                     const FormatVector& outputs, const ShortSchemeDescription& main_scheme,
                     const FormatRectangle& keep_offcuts_from = {}, const SawRules& rules = {});

// Reads a file image (the image's last 32 bytes are overwritten while checking). Throws
// DataError(kIncorrectFileFormat) for a wrong signature, a digest that differs in any character
// (the comparison is case-sensitive), an image too short for header and digest, or a body whose
// records would run into the digest text; DataError(kIncorrectFileVersion) for a version other
// than 1 in an image whose digest is right; DataError(kImpossibleFileValue + ": PLACE: FIELD VALUE,
// expected ...") for the first value that the stored rule of ValueRules refuses (a negative width
// of cut, size or edge trim, or a main-scheme sheet count below 0), PLACE naming the format or
// sheet by its 1-based position ("input format 2", "main scheme sheet 1"); and
// DataError(kImpossibleFileValue + ": main scheme sheet S: cut record R: a piece where no room is
// left") for a record that places a piece in a remainder with no room (see engine/UnfitPieces.h),
// which the program never writes.
// Sections after the main scheme are read as ReadPieceLabelSections does (a bad label throws its
// own message); each output format gets its label, each input format the remnant section names
// its mark (numbers that name no input format are ignored), KeepOffcutsFrom the setting and Rules
// the saw rules (a saw-rules section with a value its layout does not allow is refused with
// kIncorrectFileFormat).
SchemeFileContent SchemeFileFromImage(std::vector<std::uint8_t> image);

// Reads the file at path as SchemeFileFromImage does. Throws DataError("Can't open file") when the
// file cannot be read.
SchemeFileContent ReadSchemeFile(const std::string& path);
