/*
 * Draws random formats in two steps: a predicate filters the shared formats into a list of
 * positions, then one random draw picks from that list. The list stays until the next collection,
 * so it can be drawn from repeatedly.
 */
#include "engine/FormatContainer.h"

#include <algorithm>
#include <cassert>
#include <limits>

FormatContainer::FormatContainer(const FormatVector& formats)
    : formats_(formats),
      candidates_(std::make_unique<std::int32_t[]>(formats.size() + 1)),
      smallest_side_(std::numeric_limits<std::int32_t>::max()) {
  for (const GeneralFormat* format : formats_) {
    smallest_side_ = std::min({smallest_side_, format->Rect.Width, format->Rect.Height});
  }
}

GeneralFormat* FormatContainer::RandomPick(RandomGenerator& generator, ClassFunction& predicate) {
  Collect(predicate);
  return PickCollected(generator);
}

GeneralFormat* FormatContainer::PickCollected(RandomGenerator& generator) const {
  assert(candidate_count_ >= 1);
  // The draw indexes the candidate list, not the vector: with candidates 1 and 4, a draw of 1
  // gives formats_[4].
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
