/*
 * Stores the saw rules as one section of four 32-bit fields and reads them back. Writer and reader
 * share the content size and the stored numbers of the first-cut side, so a change to either must
 * keep both in step. Reading starts from default rules and replaces them as a whole when a section
 * with the right tag turns up.
 */
#include "document/SawRulesSection.h"

#include "document/TaggedSections.h"
#include "document/SchemeFile.h"
#include "engine/DataError.h"

namespace {

constexpr std::int32_t kSawRulesContentSize = 16;

// The stored numbers of FirstCutSide; the enum's own order is no promise to the file.
constexpr std::int32_t kFirstCutEither = 0;
constexpr std::int32_t kFirstCutLength = 1;
constexpr std::int32_t kFirstCutWidth = 2;

// Mapped by hand so that reordering the enum cannot change what existing files mean; Any leaves
// the switch and is stored as 0.
std::int32_t StoredFirstCut(FirstCutSide side) {
  switch (side) {
    case FirstCutSide::Length:
      return kFirstCutLength;
    case FirstCutSide::Width:
      return kFirstCutWidth;
    case FirstCutSide::Any:
      break;
  }
  return kFirstCutEither;
}

FirstCutSide FirstCutOfStored(std::int32_t stored) {
  switch (stored) {
    case kFirstCutEither:
      return FirstCutSide::Any;
    case kFirstCutLength:
      return FirstCutSide::Length;
    case kFirstCutWidth:
      return FirstCutSide::Width;
    default:
      throw DataError(kIncorrectFileFormat);
  }
}

// Takes the fields in the order WriteSawRulesSection puts them. A stored first cut of 2 gives
// Width, while 3 throws.
SawRules ReadSawRulesContent(const ReadBuffer& content) {
  if (content.size != kSawRulesContentSize) throw DataError(kIncorrectFileFormat);
  std::int32_t offset = 0;
  SawRules rules;
  rules.Stages = ReadInt(offset, content);
  const std::int32_t trim_cut = ReadInt(offset, content);
  rules.FirstCut = FirstCutOfStored(ReadInt(offset, content));
  rules.MinWasteStrip = ReadInt(offset, content);
  // The trim flag is checked as an integer, so a stored 2 is refused rather than read as true.
  if (!IsValidStageLimit(rules.Stages) || (trim_cut != 0 && trim_cut != 1) || rules.MinWasteStrip < 0)
    throw DataError(kIncorrectFileFormat);
  rules.TrimCutAllowed = trim_cut == 1;
  return rules;
}

}  // namespace

void WriteSawRulesSection(std::int32_t& offset, std::uint8_t* buffer, const SawRules& rules) {
  if (rules.IsDefault()) return;
  WriteInt(offset, buffer, kSawRulesSectionTag);
  WriteInt(offset, buffer, kSawRulesContentSize);
  WriteInt(offset, buffer, rules.Stages);
  WriteInt(offset, buffer, rules.TrimCutAllowed ? 1 : 0);
  WriteInt(offset, buffer, StoredFirstCut(rules.FirstCut));
  WriteInt(offset, buffer, rules.MinWasteStrip);
}

SawRules ReadSawRulesSections(std::int32_t offset, const ReadBuffer& buffer) {
  SawRules rules;
  try {
    ForEachTaggedSection(offset, buffer, [&rules](std::int32_t tag, const ReadBuffer& content) {
      if (tag == kSawRulesSectionTag) rules = ReadSawRulesContent(content);
    });
  } catch (const DataError&) {
    // Errors of the section walk and of the content parser both leave with the same message.
    throw DataError(kIncorrectFileFormat);
  }
  return rules;
}
