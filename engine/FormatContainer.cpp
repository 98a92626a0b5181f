#include "engine/FormatContainer.h"

#include <cassert>

FormatContainer::FormatContainer(const FormatVector& formats)
    : formats_(formats), candidates_(std::make_unique<std::int32_t[]>(formats.size() + 1)) {}

void FormatContainer::Collect(ClassFunction& predicate) {
  std::int32_t count = 0;
  const std::int32_t size = static_cast<std::int32_t>(formats_.size());
  for (std::int32_t i = 0; i < size; ++i) {
    if (predicate.Accepts(*formats_[static_cast<std::size_t>(i)])) candidates_[count++] = i;
  }
  candidate_count_ = count;
}

GeneralFormat* FormatContainer::RandomPick(RandomGenerator& generator, ClassFunction& predicate) {
  Collect(predicate);
  return PickCollected(generator);
}

GeneralFormat* FormatContainer::PickCollected(RandomGenerator& generator) const {
  assert(candidate_count_ >= 1);
  const std::int32_t index = generator.Next(candidate_count_);
  return formats_[static_cast<std::size_t>(candidates_[index])];
}

bool FormatContainer::AnyOf(ClassFunction& predicate) const {
  for (const GeneralFormat* format : formats_) {
    if (predicate.Accepts(*format)) return true;
  }
  return false;
}

long double FormatContainer::TotalArea() const {
  long double total = 0;
  for (const GeneralFormat* format : formats_) total += format->TotalArea();
  return total;
}
