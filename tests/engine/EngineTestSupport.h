// Helpers shared by the engine tests: format sources that hand out fresh copies, a scripted and a
// seeded random generator, a canvas that records what is drawn, and a small owner of formats.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/FormatSource.h"
#include "engine/FormatVector.h"
#include "engine/RandomGenerator.h"

// A source that answers copies of its prototype with itself as Source, as a panel would.
class TestSource : public FormatSource {
 public:
  explicit TestSource(std::unique_ptr<GeneralFormat> prototype) : prototype_(std::move(prototype)) {}
  virtual ~TestSource() = default;

  std::unique_ptr<GeneralFormat> CreateFormat(bool /*use_totals*/) const override {
    std::unique_ptr<GeneralFormat> copy;
    if (auto* in = dynamic_cast<const InFormat*>(prototype_.get())) {
      copy = std::make_unique<InFormat>(*in);
    } else {
      copy = std::make_unique<OutFormat>(static_cast<const OutFormat&>(*prototype_));
    }
    copy->Source = gone_ ? nullptr : this;
    return copy;
  }
  // A source that is going away answers formats without a source.
  void SetGone() { gone_ = true; }
  GeneralFormat& Prototype() { return *prototype_; }

 private:
  std::unique_ptr<GeneralFormat> prototype_;
  bool gone_ = false;
};

inline InFormat MakeIn(std::int32_t width, std::int32_t height, std::int32_t quantity, std::int32_t trim = 0,
                       bool selected = true) {
  return InFormat(GeneralFormat({width, height}, quantity, selected, nullptr), trim);
}

inline OutFormat MakeOut(std::int32_t width, std::int32_t height, std::int32_t quantity, bool rotatable = true,
                         bool selected = true, std::int32_t minimum = -1, std::int32_t maximum = -1) {
  return OutFormat(GeneralFormat({width, height}, quantity, selected, nullptr), minimum < 0 ? quantity : minimum,
                   maximum < 0 ? quantity : maximum, rotatable);
}

// Owns the format objects of a test and their sources; the vectors share them as the engine expects.
class FormatSet {
 public:
  InFormat* AddIn(const InFormat& format) {
    sources_.push_back(std::make_unique<TestSource>(std::make_unique<InFormat>(format)));
    auto* owned = new InFormat(format);
    owned->Source = sources_.back().get();
    formats_.emplace_back(owned);
    inputs.push_back(owned);
    return owned;
  }
  OutFormat* AddOut(const OutFormat& format) {
    sources_.push_back(std::make_unique<TestSource>(std::make_unique<OutFormat>(format)));
    auto* owned = new OutFormat(format);
    owned->Source = sources_.back().get();
    formats_.emplace_back(owned);
    outputs.push_back(owned);
    return owned;
  }
  TestSource& SourceOf(const GeneralFormat* format) {
    return *const_cast<TestSource*>(static_cast<const TestSource*>(format->Source));
  }

  FormatVector inputs;
  FormatVector outputs;

 private:
  std::vector<std::unique_ptr<TestSource>> sources_;
  std::vector<std::unique_ptr<GeneralFormat>> formats_;
};

// The quantities of a format, for before/after comparisons.
struct Quantities {
  std::int32_t min = 0, norm = 0, max = 0;
  bool operator==(const Quantities&) const = default;
};

inline Quantities QuantitiesOf(const GeneralFormat* format) {
  if (auto* out = dynamic_cast<const OutFormat*>(format)) return {out->MinQuantity, out->Quantity, out->MaxQuantity};
  return {0, format->Quantity, 0};
}

inline std::vector<Quantities> SnapshotQuantities(const FormatSet& set) {
  std::vector<Quantities> all;
  for (const GeneralFormat* format : set.inputs) all.push_back(QuantitiesOf(format));
  for (const GeneralFormat* format : set.outputs) all.push_back(QuantitiesOf(format));
  return all;
}

// Answers a script of values and records every n it is asked for. Running past the script is a
// test failure (and answers 0).
class ScriptedRandom : public RandomGenerator {
 public:
  explicit ScriptedRandom(std::deque<std::int32_t> script = {}) : script_(std::move(script)) {}
  void Randomize() override {}
  std::int32_t Next(std::int32_t n) override {
    requests.push_back(n);
    EXPECT_GE(n, 1) << "Next needs n >= 1";
    if (script_.empty()) {
      ADD_FAILURE() << "random script ran out at Next(" << n << ")";
      return 0;
    }
    const std::int32_t value = script_.front();
    script_.pop_front();
    EXPECT_LT(value, n) << "scripted value out of range";
    return value;
  }
  bool Exhausted() const { return script_.empty(); }

  std::vector<std::int32_t> requests;

 private:
  std::deque<std::int32_t> script_;
};

// Answers 0 for every draw; records the requests.
class ZeroRandom : public RandomGenerator {
 public:
  void Randomize() override {}
  std::int32_t Next(std::int32_t n) override {
    requests.push_back(n);
    return 0;
  }
  std::vector<std::int32_t> requests;
};

// A small seeded generator (splitmix64) for property tests.
class SeededRandom : public RandomGenerator {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  void Randomize() override {}
  std::int32_t Next(std::int32_t n) override {
    EXPECT_GE(n, 1);
    if (n < 1) return 0;
    return static_cast<std::int32_t>(NextWord() % static_cast<std::uint64_t>(n));
  }
  std::uint64_t NextWord() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::int32_t Between(std::int32_t low, std::int32_t high) { return low + Next(high - low + 1); }

 private:
  std::uint64_t state_;
};

// Records the drawing calls as text lines.
class RecordingCanvas : public Canvas {
 public:
  std::int32_t PenWidth() const override { return pen_; }
  void SetPenWidth(std::int32_t width) override {
    pen_ = width;
    calls.push_back("pen " + std::to_string(width));
  }
  void Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override {
    calls.push_back("rect " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
                    std::to_string(bottom));
  }
  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
    calls.push_back("text " + std::to_string(x) + " " + std::to_string(y) + " " + text);
  }
  std::int32_t TextWidth(const std::string& text) const override { return static_cast<std::int32_t>(text.size()); }
  std::int32_t TextHeight(const std::string&) const override { return 1; }

  std::vector<std::string> calls;

 private:
  std::int32_t pen_ = 1;
};
