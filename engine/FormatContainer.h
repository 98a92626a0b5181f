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
  // candidate buffer with one entry per format.
  explicit FormatContainer(const FormatVector& formats);
  FormatContainer(const FormatContainer&) = delete;
  FormatContainer& operator=(const FormatContainer&) = delete;

  // Candidates := the positions of all formats that predicate accepts, in vector order.
  void Collect(ClassFunction& predicate);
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

 private:
  FormatVector formats_;
  std::unique_ptr<std::int32_t[]> candidates_;
  std::int32_t candidate_count_ = 0;
};
