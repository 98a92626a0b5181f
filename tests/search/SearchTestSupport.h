// Helpers of the search tests: a store of formats with plain sources, a thread that lets tests
// reach the ranking, and a run that waits for the completion notification.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "engine/FormatSource.h"
#include "engine/FormatVector.h"
#include "engine/GeneralFormat.h"
#include "search/SchemeSearch.h"

// A source that only gives formats an identity; the search never asks it for a format.
class PlainSource final : public FormatSource {
 public:
  std::unique_ptr<GeneralFormat> CreateFormat(bool) const override { return std::make_unique<GeneralFormat>(); }
};

// Owns the formats of a run and their sources, and the two vectors the thread is given.
class TestFormats {
 public:
  FormatVector Inputs;
  FormatVector Outputs;

  InFormat* AddInput(std::int32_t width, std::int32_t height, std::int32_t quantity, std::int32_t edge_trim = 0,
                     bool selected = true) {
    auto format = std::make_unique<InFormat>(GeneralFormat({width, height}, quantity, selected, NewSource()), edge_trim);
    InFormat* raw = format.get();
    Inputs.push_back(raw);
    owned_.push_back(std::move(format));
    return raw;
  }

  OutFormat* AddOutput(std::int32_t width, std::int32_t height, std::int32_t quantity, bool rotatable = true) {
    return AddOutput(std::make_unique<OutFormat>(GeneralFormat({width, height}, quantity, true, nullptr), quantity,
                                                 quantity, rotatable));
  }
  // Adds a prepared output format (for example one whose Consume misbehaves) and gives it a source.
  template <typename Format>
  Format* AddOutput(std::unique_ptr<Format> format) {
    format->Source = NewSource();
    Format* raw = format.get();
    Outputs.push_back(raw);
    owned_.push_back(std::move(format));
    return raw;
  }

  // Quantity, and for output formats minimum and maximum, of every format in vector order.
  std::vector<std::array<std::int32_t, 3>> Quantities() const {
    std::vector<std::array<std::int32_t, 3>> all;
    for (const GeneralFormat* format : Inputs) all.push_back({format->Quantity, 0, 0});
    for (const GeneralFormat* format : Outputs) {
      const auto* out = static_cast<const OutFormat*>(format);
      all.push_back({out->Quantity, out->MinQuantity, out->MaxQuantity});
    }
    return all;
  }

 private:
  const FormatSource* NewSource() {
    sources_.push_back(std::make_unique<PlainSource>());
    return sources_.back().get();
  }

  std::vector<std::unique_ptr<PlainSource>> sources_;
  std::vector<std::unique_ptr<GeneralFormat>> owned_;
};

// Reaches the ranking operations that only the search loop calls.
class RankingThread : public SchemeSearch {
 public:
  using SchemeSearch::AddFounded;
  using SchemeSearch::UpdateBounds;
};

// Settings of a test run.
struct RunSettings {
  bool SchemeMode = true;
  long double MinFillRatio = 0;  // both thresholds
  bool PostProcessing = false;
  std::int32_t ResultQuantity = 5;
  bool StopIfFound = false;
  std::uint32_t Seed = 1;
  std::int64_t IterationLimit = 0;
};

// A search thread with its notification counted.
struct TestRun {
  std::atomic<int> Notifications{0};  // declared first: the search's destructor may still notify
  SchemeSearch Search;

  // Sets the search up on formats (the first input is the sheet format in sheet mode) without
  // the finish delay.
  void Setup(TestFormats& formats, const RunSettings& settings) {
    SchemeGenerationParams params;
    params.MinFillRatio = settings.MinFillRatio;
    params.PostProcessing = settings.PostProcessing;
    params.Sheet.MinFillRatio = settings.MinFillRatio;
    InFormat sheet_format;
    if (!formats.Inputs.empty()) sheet_format = *static_cast<InFormat*>(formats.Inputs.front());
    Search.Setup([this] { Notifications.fetch_add(1); }, &formats.Inputs, &formats.Outputs, params,
                 settings.ResultQuantity, settings.StopIfFound, settings.SchemeMode, sheet_format, settings.Seed);
    Search.SetFinishDelay(std::chrono::milliseconds(0));
    Search.SetIterationLimit(settings.IterationLimit);
  }

  // Resumes the search and waits until it has ended.
  void RunToEnd() {
    Search.Resume();
    Search.WaitFor();
  }
};
