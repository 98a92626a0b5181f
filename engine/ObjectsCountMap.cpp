#include "engine/ObjectsCountMap.h"

void ObjectsCountMap::Add(const ObjectsCountMap& other) {
  for (const auto& [key, count] : other) (*this)[key] += count;
}

void ObjectsCountMap::Multiply(std::int32_t k) {
  for (auto& entry : *this) entry.second *= k;
}

bool ObjectsCountMap::operator==(const ObjectsCountMap& other) const {
  const std::map<ObjectReference, std::int32_t>& mine = *this;
  const std::map<ObjectReference, std::int32_t>& theirs = other;
  return mine == theirs;
}
