/*
 * Adds and scales counts in place, computing in 64 bits or with a saturating sum so that large
 * counts clamp instead of wrapping.
 */
#include "engine/ObjectsCountMap.h"

#include "engine/Int32Arithmetic.h"

void ObjectsCountMap::Add(const ObjectsCountMap& other) {
  for (const auto& [key, count] : other) {
    std::int32_t& mine = (*this)[key];
    mine = SaturatingSum(mine, count);
  }
}

void ObjectsCountMap::Multiply(std::int32_t k) {
  for (auto& entry : *this) entry.second = SaturatingSum(std::int64_t{entry.second} * k, 0);
}

bool ObjectsCountMap::operator==(const ObjectsCountMap& other) const {
  // Base references select std::map's comparison; comparing the objects themselves would call this
  // operator again without end.
  const std::map<ObjectReference, std::int32_t>& mine = *this;
  const std::map<ObjectReference, std::int32_t>& theirs = other;
  return mine == theirs;
}
