#include "document/SchemeFile.h"

#include <cstring>
#include <limits>

#include "document/FileReferences.h"
#include "document/Md5.h"
#include "document/OwnedFormatVector.h"
#include "document/PieceLabelSection.h"
#include "document/RemnantSections.h"
#include "document/SawRulesSection.h"
#include "engine/FileBytes.h"
#include "engine/UnfitPieces.h"
#include "engine/ValueRules.h"

namespace {

constexpr char kDigestConstantText[] = "Trimora cutting plan, sealed v.1";
static_assert(sizeof(kDigestConstantText) == kDigestTextSize + 1);

// Main-scheme marker as the writer always writes it.
constexpr std::int32_t kMainSchemeFollows = 1;

// Format numbers in the file count in steps of 4 (see the layout above).
constexpr std::int32_t kFormatNumberStep = 4;

// The labels of the output formats by their numbers in the file.
PieceLabels LabelsOf(const FormatVector& outputs) {
  PieceLabels labels;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const auto* piece = dynamic_cast<const OutFormat*>(outputs[i]);
    if (piece != nullptr && !piece->Label.empty()) {
      labels[kFormatNumberStep * static_cast<std::int32_t>(i + 1)] = piece->Label;
    }
  }
  return labels;
}

// The numbers of the input formats marked as remnants.
RemnantNumbers RemnantsOf(const FormatVector& inputs) {
  RemnantNumbers numbers;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const auto* sheet = dynamic_cast<const InFormat*>(inputs[i]);
    if (sheet != nullptr && sheet->Remnant)
      numbers.insert(kFormatNumberStep * static_cast<std::int32_t>(i + 1));
  }
  return numbers;
}

void AttachRemnants(const RemnantNumbers& numbers, SchemeFileContent& content) {
  for (const std::int32_t number : numbers) {
    if (number <= 0 || number % kFormatNumberStep != 0) continue;
    const auto index = static_cast<std::size_t>(number / kFormatNumberStep - 1);
    if (index >= content.Inputs.size()) continue;
    if (auto* sheet = dynamic_cast<InFormat*>(content.Inputs[index].get())) sheet->Remnant = true;
  }
}

// The sections after the main scheme, each written only when it has something to keep.
struct Sections {
  PieceLabels Labels;
  RemnantNumbers Remnants;
  FormatRectangle KeepOffcutsFrom;
  SawRules Rules;
};

// Gives each output format of content the label stored under its number; numbers that name no
// output format are ignored, as references to no format are everywhere in the file.
void AttachLabels(const PieceLabels& labels, SchemeFileContent& content) {
  for (const auto& [number, text] : labels) {
    if (number <= 0 || number % kFormatNumberStep != 0) continue;
    const auto index = static_cast<std::size_t>(number / kFormatNumberStep - 1);
    if (index >= content.Outputs.size()) continue;
    if (auto* piece = dynamic_cast<OutFormat*>(content.Outputs[index].get())) piece->Label = text;
  }
}

// Writes the body from offset 8 on: width of cut, formats, marker, main scheme, then the sections
// that have something to keep.
void WriteBody(std::int32_t& offset, std::uint8_t* buffer, std::int32_t cut_width, const FormatVector& inputs,
               const FormatVector& outputs, const ShortSchemeDescription& main_scheme,
               const Sections& sections) {
  WriteInt(offset, buffer, cut_width);
  inputs.WriteTo(offset, buffer);
  outputs.WriteTo(offset, buffer);
  WriteInt(offset, buffer, kMainSchemeFollows);
  main_scheme.WriteTo(offset, buffer);
  WritePieceLabelSection(offset, buffer, sections.Labels);
  WriteRemnantSection(offset, buffer, sections.Remnants);
  WriteOffcutSection(offset, buffer, sections.KeepOffcutsFrom);
  WriteSawRulesSection(offset, buffer, sections.Rules);
}

void RequireStoredValue(ValueField field, std::int32_t value, const std::string& place) {
  if (IsAllowedValue(field, value, ValueDoor::Stored)) return;
  std::string message = std::string(kImpossibleFileValue) + ": ";
  if (!place.empty()) message += place + ": ";
  throw DataError(message + ValueRefusal(field, value, ValueDoor::Stored));
}

// A list may hold formats of the other kind (its record states the kind); each is checked as what
// it is.
void RequireStoredFormats(const std::vector<std::unique_ptr<GeneralFormat>>& formats,
                          const std::string& list) {
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const std::string place = list + " " + std::to_string(i + 1);
    RequireStoredValue(ValueField::Width, formats[i]->Rect.Width, place);
    RequireStoredValue(ValueField::Height, formats[i]->Rect.Height, place);
    if (const auto* input = dynamic_cast<const InFormat*>(formats[i].get())) {
      RequireStoredValue(ValueField::EdgeTrim, input->EdgeTrim, place);
    }
  }
}

// The values no door lets in make a document that shows nonsense (pieces cut through each other
// by a negative kerf, negative off-cuts), so a file that holds one is refused as a whole.
void RequireStoredValues(const SchemeFileContent& content) {
  RequireStoredValue(ValueField::CutWidth, content.CutWidth, "");
  RequireStoredFormats(content.Inputs, "input format");
  RequireStoredFormats(content.Outputs, "output format");
  for (std::size_t i = 0; i < content.MainScheme.size(); ++i) {
    RequireStoredValue(ValueField::SheetCount, content.MainScheme[i].Count,
                       "main scheme sheet " + std::to_string(i + 1));
  }
}

// The format of a file number (a multiple of kFormatNumberStep counting from 1), or null.
const GeneralFormat* FormatOfNumber(const std::vector<std::unique_ptr<GeneralFormat>>& formats, ObjectReference number) {
  if (number <= 0 || number % kFormatNumberStep != 0) return nullptr;
  const auto index = static_cast<std::size_t>(number / kFormatNumberStep - 1);
  return index < formats.size() ? formats[index].get() : nullptr;
}

// A piece placed where its sheet has no room left (a remainder of width or height 0 or less, once
// the width of cut is taken off) is never written by the program: the sheet editor removes the
// pieces of a remainder that loses its room. Such a file would show pieces that are not on the
// board, so it is refused, naming the sheet and the record.
void RequireRoomForEveryPiece(const SchemeFileContent& content) {
  const auto piece_size = [&content](const OneCutDescription& record) -> std::optional<FormatRectangle> {
    const auto* piece = dynamic_cast<const OutFormat*>(FormatOfNumber(content.Outputs, record.Source));
    if (piece == nullptr) return std::nullopt;
    return piece->Rect;
  };
  for (std::size_t sheet = 0; sheet < content.MainScheme.size(); ++sheet) {
    const ShortPaperDescription& description = content.MainScheme[sheet];
    const auto* input = dynamic_cast<const InFormat*>(FormatOfNumber(content.Inputs, description.Format));
    if (input == nullptr) continue;
    WalkPlacedRecords(description.Cuts(), input->UsableRect(), content.CutWidth, piece_size,
                      [sheet](std::size_t record, bool placed, bool) {
                        if (placed) return;
                        throw DataError(std::string(kImpossibleFileValue) + ": main scheme sheet " +
                                        std::to_string(sheet + 1) + ": cut record " + std::to_string(record + 1) +
                                        ": a piece where no room is left");
                      });
  }
}

}  // namespace

const std::array<std::uint8_t, kDigestTextSize> kDigestConstant = [] {
  std::array<std::uint8_t, kDigestTextSize> bytes{};
  std::memcpy(bytes.data(), kDigestConstantText, kDigestTextSize);
  return bytes;
}();

std::string SwapDigestText(std::uint8_t* digest_text) {
  std::string stored(reinterpret_cast<const char*>(digest_text), kDigestTextSize);
  std::memcpy(digest_text, kDigestConstant.data(), kDigestTextSize);
  return stored;
}

std::vector<std::uint8_t> SchemeFileImage(std::int32_t cut_width, const FormatVector& inputs,
                                          const FormatVector& outputs,
                                          const ShortSchemeDescription& main_scheme,
                                          const FormatRectangle& keep_offcuts_from, const SawRules& rules) {
  // The file stores numbers, not addresses; the size pass needs neither, since every reference
  // takes 4 bytes whatever its value.
  ShortSchemeDescription stored = main_scheme;
  stored.RemapReferences(PointerReMapForWriting(SourcesOf(inputs)),
                         PointerReMapForWriting(SourcesOf(outputs)));

  const Sections sections{LabelsOf(outputs), RemnantsOf(inputs), keep_offcuts_from, rules};
  RequireValidLabels(sections.Labels, kFormatNumberStep);

  std::int32_t size = kSchemeFileHeaderSize;
  WriteBody(size, nullptr, cut_width, inputs, outputs, stored, sections);
  size += kDigestTextSize;

  std::vector<std::uint8_t> image(static_cast<std::size_t>(size), 0);
  std::int32_t offset = 0;
  WriteInt(offset, image.data(), kSchemeFileSignature);
  WriteInt(offset, image.data(), kSchemeFileVersion);
  WriteBody(offset, image.data(), cut_width, inputs, outputs, stored, sections);

  std::uint8_t* digest_text = image.data() + (size - kDigestTextSize);
  SwapDigestText(digest_text);
  const std::string text = DigestText(Md5(image));
  std::memcpy(digest_text, text.data(), kDigestTextSize);
  return image;
}

void WriteSchemeFile(const std::string& path, std::int32_t cut_width, const FormatVector& inputs,
                     const FormatVector& outputs, const ShortSchemeDescription& main_scheme,
                     const FormatRectangle& keep_offcuts_from, const SawRules& rules) {
  WriteFileAtomically(path,
                      SchemeFileImage(cut_width, inputs, outputs, main_scheme, keep_offcuts_from, rules));
}

SchemeFileContent SchemeFileFromImage(std::vector<std::uint8_t> image) {
  if (image.size() < static_cast<std::size_t>(kSchemeFileHeaderSize + kDigestTextSize)) {
    throw DataError(kIncorrectFileFormat);
  }
  // ReadWholeFile keeps files to kMaxStoredFileBytes; a larger image cannot be one of ours either.
  if (image.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw DataError(kIncorrectFileFormat);
  const auto size = static_cast<std::int32_t>(image.size());

  const std::string stored_text = SwapDigestText(image.data() + (size - kDigestTextSize));
  if (LoadInt32(image.data()) != kSchemeFileSignature || DigestText(Md5(image)) != stored_text) {
    throw DataError(kIncorrectFileFormat);
  }
  if (LoadInt32(image.data() + 4) != kSchemeFileVersion) throw DataError(kIncorrectFileVersion);

  // The body ends where the digest text starts, so no count can carry reading into it.
  const ReadBuffer body(image.data(), size - kDigestTextSize);
  SchemeFileContent content;
  std::int32_t offset = kSchemeFileHeaderSize;
  try {
    content.CutWidth = ReadInt(offset, body);
    OwnedFormatVector inputs;
    inputs.Formats().ReadFrom(offset, body);
    OwnedFormatVector outputs;
    outputs.Formats().ReadFrom(offset, body);
    content.HasMainScheme = ReadInt(offset, body) != 0;
    if (content.HasMainScheme) content.MainScheme.ReadFrom(offset, body);
    content.Inputs = inputs.Release();
    content.Outputs = outputs.Release();
  } catch (const DataError&) {
    throw DataError(kIncorrectFileFormat);
  }
  RequireStoredValues(content);
  RequireRoomForEveryPiece(content);
  // Outside the block above: a bad label has a message of its own.
  AttachLabels(ReadPieceLabelSections(offset, body, kFormatNumberStep), content);
  const RemnantSectionsContent remnants = ReadRemnantSections(offset, body);
  AttachRemnants(remnants.Remnants, content);
  content.KeepOffcutsFrom = remnants.KeepOffcutsFrom;
  content.Rules = ReadSawRulesSections(offset, body);
  return content;
}

SchemeFileContent ReadSchemeFile(const std::string& path) {
  return SchemeFileFromImage(ReadWholeFile(path));
}
