#include "document/FileReferences.h"

namespace {

// The number that stands for the entry at index (0-based) of a list in the file.
ObjectReference FileNumber(std::size_t index) {
  return static_cast<ObjectReference>(4 * (index + 1));
}

}  // namespace

ObjectReference SourceReference(const FormatSource* source) {
  return ReferenceTo(source);
}

PointerReMap PointerReMapForWriting(const std::vector<const FormatSource*>& sources) {
  PointerReMap map;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // A source listed twice keeps its first position, the one a reader finds first.
    if (sources[i] != nullptr) map.emplace(SourceReference(sources[i]), FileNumber(i));
  }
  return map;
}

PointerReMap PointerReMapForReading(const std::vector<const FormatSource*>& sources) {
  PointerReMap map;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (sources[i] != nullptr) map.emplace(FileNumber(i), SourceReference(sources[i]));
  }
  return map;
}

std::vector<const FormatSource*> SourcesOf(const FormatVector& formats) {
  std::vector<const FormatSource*> sources;
  sources.reserve(formats.size());
  for (const GeneralFormat* format : formats) sources.push_back(format != nullptr ? format->Source : nullptr);
  return sources;
}
