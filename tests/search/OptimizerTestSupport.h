// Helpers of the optimizer tests: a job whose formats come from sources that hand out real copies
// (so that found schemes rebuild into papers), a run to the end, and an independent check of every
// sheet of a scheme: inside the usable area, no overlap, the cut width between neighbours, counts
// against the quantities and the stock on hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/CutWidth.h"
#include "engine/FormatSource.h"
#include "engine/FormatVector.h"
#include "engine/GeneralFormat.h"
#include "engine/RestWalk.h"
#include "engine/Scheme.h"
#include "search/SchemeOptimizer.h"

// A source that hands out copies of its own format, pointing back at itself.
template <typename Format>
class CopySource final : public FormatSource {
 public:
  explicit CopySource(const Format& format) : format_(format) {}
  std::unique_ptr<GeneralFormat> CreateFormat(bool) const override {
    auto copy = std::make_unique<Format>(format_);
    copy->Source = this;
    return copy;
  }

 private:
  Format format_;
};

// The formats of one job and their sources.
class OptimizerJob {
 public:
  FormatVector Inputs;
  FormatVector Outputs;
  std::int32_t CutWidth = 0;

  OptimizerJob() = default;
  OptimizerJob(const OptimizerJob&) = delete;
  OptimizerJob& operator=(const OptimizerJob&) = delete;
  ~OptimizerJob() {
    Inputs.clear();
    Outputs.clear();
  }

  InFormat* AddStock(std::int32_t width, std::int32_t height, std::int32_t quantity,
                     std::int32_t edge_trim = 0, bool selected = true, bool remnant = false) {
    InFormat format(GeneralFormat({width, height}, quantity, selected, nullptr), edge_trim);
    format.Remnant = remnant;
    auto source = std::make_unique<CopySource<InFormat>>(format);
    format.Source = source.get();
    in_sources_.push_back(std::move(source));
    owned_in_.push_back(std::make_unique<InFormat>(format));
    Inputs.push_back(owned_in_.back().get());
    return owned_in_.back().get();
  }

  OutFormat* AddPiece(std::int32_t width, std::int32_t height, std::int32_t quantity, bool rotatable = true,
                      std::int32_t maximum = -1, bool selected = true) {
    OutFormat format(GeneralFormat({width, height}, quantity, selected, nullptr), quantity,
                     maximum < 0 ? quantity : maximum, rotatable);
    auto source = std::make_unique<CopySource<OutFormat>>(format);
    format.Source = source.get();
    out_sources_.push_back(std::move(source));
    owned_out_.push_back(std::make_unique<OutFormat>(format));
    Outputs.push_back(owned_out_.back().get());
    return owned_out_.back().get();
  }

  const InFormat& Stock(std::size_t index) const { return *owned_in_[index]; }
  const OutFormat& Piece(std::size_t index) const { return *owned_out_[index]; }

 private:
  std::vector<std::unique_ptr<CopySource<InFormat>>> in_sources_;
  std::vector<std::unique_ptr<CopySource<OutFormat>>> out_sources_;
  std::vector<std::unique_ptr<InFormat>> owned_in_;
  std::vector<std::unique_ptr<OutFormat>> owned_out_;
};

// Makes job one whose long runs rework their best plan and search its patterns: six piece types of
// many copies each on two stock sizes, with a width of cut.
inline void MakeManyCopiesOnTwoStockSizes(OptimizerJob& job) {
  job.CutWidth = 2;
  job.AddStock(300, 200, 200, 3);
  job.AddStock(250, 250, 200);
  const std::int32_t sizes[][3] = {{66, 80, 13}, {64, 184, 9}, {121, 86, 11}, {85, 98, 17}, {112, 112, 7}, {71, 71, 19}};
  for (const auto& size : sizes) job.AddPiece(size[0], size[1], size[2]);
}

struct OptimizerRunSettings {
  std::uint32_t Seed = 1;
  std::int32_t Threads = 2;
  std::int64_t Iterations = 8;
  std::int32_t Results = 3;
  bool PostProcessing = false;
  bool NonselectedInputs = false;
  bool NonselectedOutputs = false;
  SawRules Saw{};
};

// Runs the optimizer on job to its end (iteration limit) and answers its kept items.
inline SchemeOptimizer::OptimizedItems RunOptimizer(const OptimizerJob& job, const OptimizerRunSettings& settings) {
  ScopedCutWidth cut_width(job.CutWidth);
  SchemeGenerationParams params;
  params.PostProcessing = settings.PostProcessing;
  params.UseNonselectedInputs = settings.NonselectedInputs;
  params.Sheet.UseNonselectedOutputs = settings.NonselectedOutputs;
  SchemeOptimizer run;
  run.Setup({}, &job.Inputs, &job.Outputs, params, settings.Results, settings.Seed);
  run.SetThreadCount(settings.Threads);
  run.SetIterationLimit(settings.Iterations);
  run.SetSawRules(settings.Saw);
  run.SetFinishDelay(std::chrono::milliseconds(0));
  run.Resume();
  run.WaitFor();
  EXPECT_TRUE(run.Finished());
  EXPECT_FALSE(run.Failure());
  return run.Items();
}

// One placed piece of a rebuilt sheet, in the coordinates of the usable area.
struct PlacedPiece {
  std::int64_t Left, Top, Width, Height;
};

// The pieces of a rebuilt tree; overhangs counts those larger than their rest.
inline void CollectPieces(const PaperRest& root, std::vector<PlacedPiece>& pieces, std::int32_t& overhangs) {
  WalkRests(root, [&pieces, &overhangs](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    const FormatRectangle placed = rest.PlacedRect();
    if (!placed.FitsInto(rest.Size)) ++overhangs;
    pieces.push_back({rest.Left, rest.Top, placed.Width, placed.Height});
    return true;
  });
}

// Geometric check of one rebuilt sheet: every piece inside the usable area and in its rest; between
// any two pieces a gap of at least the cut width along one axis (so no overlap either).
inline void ExpectValidSheet(const Paper& paper, std::int32_t cut_width) {
  ASSERT_NE(paper.Format, nullptr);
  ASSERT_TRUE(paper.Root) << "a planned sheet without pieces";
  const FormatRectangle usable = paper.Format->UsableRect();
  std::vector<PlacedPiece> pieces;
  std::int32_t overhangs = 0;
  CollectPieces(*paper.Root, pieces, overhangs);
  EXPECT_EQ(overhangs, 0) << "a piece larger than its rest";
  EXPECT_TRUE(paper.Root->Piece->Selected) << "the first piece of a sheet must be a selected one";
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    const PlacedPiece& p = pieces[a];
    EXPECT_TRUE(p.Left >= 0 && p.Top >= 0 && p.Left + p.Width <= usable.Width && p.Top + p.Height <= usable.Height)
        << "piece " << a << " at " << p.Left << "," << p.Top << " size " << p.Width << "x" << p.Height
        << " outside the usable " << usable.Text();
  }
  // Pairs from left to right: once a piece starts a cut width or more right of p's right edge, so
  // do all after it, and they keep their distance from p. A strip of 100000 pieces stays quick.
  std::sort(pieces.begin(), pieces.end(),
            [](const PlacedPiece& x, const PlacedPiece& y) { return x.Left < y.Left; });
  for (std::size_t a = 0; a < pieces.size(); ++a) {
    const PlacedPiece& p = pieces[a];
    for (std::size_t b = a + 1; b < pieces.size() && pieces[b].Left - (p.Left + p.Width) < cut_width; ++b) {
      const PlacedPiece& q = pieces[b];
      const std::int64_t gap_x = std::max(q.Left - (p.Left + p.Width), p.Left - (q.Left + q.Width));
      const std::int64_t gap_y = std::max(q.Top - (p.Top + p.Height), p.Top - (q.Top + q.Height));
      EXPECT_TRUE(gap_x >= cut_width || gap_y >= cut_width)
          << "pieces at " << p.Left << "," << p.Top << " and " << q.Left << "," << q.Top
          << " closer than the cut width " << cut_width;
    }
  }
}

// Pieces cut per output format and sheets per input format (by position in the job).
struct SchemeCounts {
  std::vector<std::int64_t> Pieces;
  std::vector<std::int64_t> Sheets;
};

// Rebuilds every sheet of scheme, checks its geometry and counts what it cuts.
inline SchemeCounts CheckScheme(const OptimizerJob& job, const ShortSchemeDescription& scheme) {
  ScopedCutWidth cut_width(job.CutWidth);
  SchemeCounts counts{std::vector<std::int64_t>(job.Outputs.size(), 0),
                      std::vector<std::int64_t>(job.Inputs.size(), 0)};
  std::map<ObjectReference, std::size_t> input_of, output_of;
  for (std::size_t i = 0; i < job.Inputs.size(); ++i) input_of[ReferenceTo(job.Stock(i).Source)] = i;
  for (std::size_t i = 0; i < job.Outputs.size(); ++i) output_of[ReferenceTo(job.Piece(i).Source)] = i;
  for (const ShortPaperDescription& sheet : scheme) {
    EXPECT_GE(sheet.Count, 1);
    Paper paper;
    paper.Rebuild(sheet);
    ExpectValidSheet(paper, job.CutWidth);
    EXPECT_EQ(input_of.count(sheet.Format), 1u);
    counts.Sheets[input_of[sheet.Format]] += sheet.Count;
    for (const OneCutDescription& record : sheet) {
      if (record.Source == 0) continue;
      EXPECT_EQ(output_of.count(record.Source), 1u);
      counts.Pieces[output_of[record.Source]] += sheet.Count;
    }
  }
  for (std::size_t i = 0; i < job.Inputs.size(); ++i) {
    EXPECT_LE(counts.Sheets[i], job.Stock(i).Quantity) << "stock " << i << " used beyond what is on hand";
  }
  return counts;
}
