// FormatContainer: the engine's working view of a FormatVector. It shares the format objects (never
// owns them) and keeps a scratch buffer of candidate positions, allocated once, from which random
// picks are made without allocating in the inner loop of the search.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/FormatVector.h"
#include "engine/RandomGenerator.h"

class FormatContainer {
 public:
  // A predicate (or an accumulator) over formats. The engine's predicates are small objects made on
  // the stack; Accepts is not const so that an accumulator may sum what it visits.
  class ClassFunction {
   public:
    virtual ~ClassFunction() = default;
    // The format is one element of the container's vector, so of the kind that vector holds.
    virtual bool Accepts(const GeneralFormat& format) = 0;
  };

  // Copies the pointers (the formats stay shared and must outlive the container) and allocates the
  // candidate buffer with one entry per format. The sizes of the formats must not change while the
  // container lives (their quantities may).
  explicit FormatContainer(const FormatVector& formats);
  FormatContainer(const FormatContainer&) = delete;
  FormatContainer& operator=(const FormatContainer&) = delete;

  // Candidates := the positions of all formats that predicate accepts, in vector order.
  void Collect(ClassFunction& predicate) { CollectWith(predicate); }
  // The same for a predicate whose type is known here: with a final class the test is inlined,
  // which matters in the innermost loop of the search.
  template <typename Predicate>
  void CollectWith(Predicate& predicate);
  // Collect, then the format at candidate generator.Next(CandidateCount()).
  // REQUIRES: some format is accepted (check with AnyOf first).
  GeneralFormat* RandomPick(RandomGenerator& generator, ClassFunction& predicate);
  // The second half of RandomPick on the candidates of the last Collect: one Next(CandidateCount())
  // draw. REQUIRES: CandidateCount() >= 1.
  GeneralFormat* PickCollected(RandomGenerator& generator) const;
  // Whether predicate accepts some format; formats are tried in vector order and the search stops
  // at the first accepted one (an accumulator that always answers false visits every format).
  bool AnyOf(ClassFunction& predicate) const;
  // Sum of TotalArea (Area x Quantity) of all formats, selected or not.
  long double TotalArea() const;

  std::int32_t CandidateCount() const { return candidate_count_; }
  const FormatVector& Formats() const { return formats_; }
  // The shortest side of any format, selected or not, whatever its quantity; INT32_MAX for an empty
  // container. A free rectangle with a side shorter than this takes no format in either orientation.
  std::int32_t SmallestSide() const { return smallest_side_; }

 private:
  FormatVector formats_;
  std::unique_ptr<std::int32_t[]> candidates_;
  std::int32_t candidate_count_ = 0;
  std::int32_t smallest_side_ = 0;
};

template <typename Predicate>
void FormatContainer::CollectWith(Predicate& predicate) {
  std::int32_t count = 0;
  const auto size = static_cast<std::int32_t>(formats_.size());
  for (std::int32_t i = 0; i < size; ++i) {
    if (predicate.Accepts(*formats_[static_cast<std::size_t>(i)])) candidates_[count++] = i;
  }
  candidate_count_ = count;
}
