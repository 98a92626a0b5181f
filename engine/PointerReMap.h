// PointerReMap: the translation between the references that descriptions hold in memory (the
// source of a format) and the small numbers that a scheme file stores in their place. Built by the
// scheme file in one direction for writing and in the other for reading; the descriptions apply it
// with RemapReferences.
#pragma once

#include <map>

#include "engine/Serialize.h"

// A reference that the map does not hold translates to 0 (none).
using PointerReMap = std::map<ObjectReference, ObjectReference>;

// map[reference], or 0 when the map does not hold the reference.
inline ObjectReference RemapReference(const PointerReMap& map, ObjectReference reference) {
  const auto found = map.find(reference);
  return found == map.end() ? ObjectReference{0} : found->second;
}
