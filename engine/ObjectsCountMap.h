// ObjectsCountMap: how many times each object occurs, keyed by the object's identity. The cut tree
// counts its pieces per format object with it, the descriptions count their pieces and sheets per
// format source, and the visual editor counts pieces per output panel.
#pragma once

#include <cstdint>
#include <map>

#include "engine/Serialize.h"

// Key: the object's identity as a reference (ReferenceTo(pointer), or a remapped number); 0 is
// the key of "no object" (empty places). A key read before it was written starts at 0, as
// operator[] gives.
class ObjectsCountMap : public std::map<ObjectReference, std::int32_t> {
 public:
  // this[key] += other[key] for every key of other. A sum beyond the 32-bit range is clamped to it.
  void Add(const ObjectsCountMap& other);
  // Every count times k, clamped to the 32-bit range like Add.
  void Multiply(std::int32_t k);
  // Same number of keys and, in key order, equal keys with equal counts. A key held with count 0
  // differs from a missing key.
  bool operator==(const ObjectsCountMap& other) const;
};
