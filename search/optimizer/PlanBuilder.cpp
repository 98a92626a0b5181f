#include "search/optimizer/PlanBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "search/optimizer/PatternProgram.h"

namespace {

// Share of the new observation in a corrected value.
constexpr double kCorrectionBlend = 0.5;
// Plans without a better one after which the corrections restart from the best plan's.
constexpr std::int64_t kRestartAfter = 40;
// Value factor of required pieces that the sheets left uncut, when gaps are filled.
constexpr double kUncutRequiredFactor = 8.0;

constexpr std::int32_t kCandidateChoices[] = {4, 6, 8, 12, 16};
constexpr double kNoiseChoices[] = {0.0, 0.0, 0.005, 0.01, 0.02, 0.04};
constexpr double kSpreadChoices[] = {0.0, 0.01, 0.03, 0.06, 0.1};
// Share of the possible repetitions of a sheet pattern that a plan takes at once; 0 takes one sheet.
constexpr double kRepeatChoices[] = {0.0, 0.0, 0.25, 0.5, 1.0};
// Share of the plans that follow the table of best trees.
constexpr double kTableShare = 0.75;
// Share of the plans built on the linear relaxation's whole sheets, once it is solved.
constexpr double kLpShare = 0.5;
// Plans built before any rework of the best plan (the run's first plans explore), the share of the
// plans after them that rework the best plan, and the most sheets a rework plans anew (more by
// patterns: a cover or a dive recombines more sheets than the packer's greedy fill gains from).
// Of the reworks, a share covers the pieces by known patterns (the packer takes them when it finds
// no cover), a share dives on the relaxation, and the rest leave them to the packer alone.
constexpr std::int64_t kReworkAfter = 40;
constexpr double kReworkShare = 0.8;
constexpr std::int32_t kMostReworked = 12;
constexpr std::int32_t kMostByPatterns = 16;
constexpr double kRecombineShare = 0.7;
constexpr double kDiveShare = 0.1;
// The nodes a search for a cover may visit.
constexpr std::int64_t kRecombineNodes = 20000;
// The integer search over the known patterns comes again once they have grown by this factor, with
// twice the nodes of the last, from the first to the most. On a job of a few hundred sheets and a
// few hundred patterns a thousand nodes take a few tenths of a second.
constexpr double kProgramPatternGrowth = 1.2;
constexpr std::int64_t kFirstProgramNodes = 2000;
constexpr std::int64_t kMostProgramNodes = 100000;
// The most pieces a sheet may hold for reworks by patterns (covers and dives) on its stock.
constexpr std::int64_t kMostPiecesPerPattern = 2000;
// Under a stage limit a table costs this many placements tried per plan that follows it, about:
// a larger one is built once and followed by the next plans too (with the values it was built for).
constexpr std::int64_t kStagedTableWorkPerPlan = 10'000'000;
// Patterns the relaxation may price before it settles for what it has.
constexpr std::int32_t kLpPatternLimit = 400;

// Bytes a builder holds per piece type: about twenty values and counts of 4 or 8 bytes between the
// builder, its packer, its relaxation and the vectors of a plan's score and gap filling.
constexpr std::int64_t kWorkSpaceBytesPerType = 160;
// Bytes per piece to cut: a plan holds at most a few records per piece (a piece and the empty
// places around it), and a builder a few copies of a plan at a time.
constexpr std::int64_t kWorkSpaceBytesPerPiece = 3 * 3 * static_cast<std::int64_t>(sizeof(PlannedCut));

template <typename T, std::size_t N>
T PickFrom(std::mt19937_64& random, const T (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

}  // namespace

PlanBuilder::PlanBuilder(const PackingInstance& instance, std::uint64_t seed, bool first_greedy)
    : instance_(instance),
      packer_(instance),
      lp_(instance),
      dive_(instance),
      random_(seed),
      first_greedy_(first_greedy),
      correction_(instance.Pieces().size(), 1.0),
      best_correction_(instance.Pieces().size(), 1.0) {
  packer_.Seed(seed ^ 0x9E3779B97F4A7C15ULL);
  // The table's trees repeat pieces without limit; with about one piece per type they would almost
  // never fit what is left, so jobs like that go without.
  std::int64_t demand = 0;
  std::int64_t types = 0;
  for (const PieceType& piece : instance.Pieces()) {
    demand += piece.Demand;
    types += piece.Demand > 0 ? 1 : 0;
  }
  // Under saw rules the table follows them (stages, trim cuts, first cut side), and so do the
  // relaxation's patterns that it prices.
  table_possible_ = demand >= 2 * types;
  if (table_possible_ && !instance.Rules().IsDefault()) {
    // A table under a stage limit costs as much as several plans of the packer: the first plans go
    // without it, so that a short run still has those.
    std::vector<bool> usable(instance.Pieces().size());
    for (std::size_t type = 0; type < usable.size(); ++type) usable[type] = instance.Pieces()[type].Demand > 0;
    const std::int64_t work = RestValueTable::WorkOf(instance, usable, true);
    first_table_plan_ = 1 + std::max<std::int64_t>(work, 0) / kStagedTableWorkPerPlan;
  }
  // Patterns are known and searched (reworks by patterns, the integer search) only where a sheet
  // holds few enough pieces for whole sheet records to be searched and trimmed.
  pattern_pool_ = true;
  std::int64_t smallest_piece = 0;
  for (const PieceType& piece : instance.Pieces()) {
    if (piece.Area > 0 && (smallest_piece == 0 || piece.Area < smallest_piece)) smallest_piece = piece.Area;
  }
  for (const StockType& stock : instance.Stocks()) {
    const std::int64_t usable = static_cast<std::int64_t>(stock.UsableWidth) * stock.UsableHeight;
    if (smallest_piece > 0 && usable / smallest_piece > kMostPiecesPerPattern) pattern_pool_ = false;
  }
  // Reworks by patterns not under saw rules: the covers and the dives take any known pattern,
  // where under rules only those that keep them may be cut; those reworks are left to the packer.
  // The integer search takes only patterns that keep the rules, and a trimmed pattern keeps them
  // too (an empty place needs no cut, and the packer fills it by the stage open on it).
  pattern_reworks_ = pattern_pool_ && instance.Rules().IsDefault();
  settings_.Values.assign(instance.Pieces().size(), 1.0);
}

std::int64_t PlanBuilder::WorkSpaceBytes(const PackingInstance& instance) {
  std::int64_t pieces = 0;
  std::int64_t rows = 0;
  for (const PieceType& piece : instance.Pieces()) {
    pieces += piece.Maximum;
    rows += piece.Demand > 0 ? 1 : 0;
  }
  const std::int64_t types = static_cast<std::int64_t>(instance.Pieces().size());
  std::int64_t bytes = types * kWorkSpaceBytesPerType + pieces * kWorkSpaceBytesPerPiece;
  if (rows <= CuttingStockLp::kMaxRows) bytes += CuttingStockLp::BasisBytes(rows);
  return bytes;
}

void PlanBuilder::EnableProgramSearches() { program_searches_ = true; }

void PlanBuilder::SetStop(const std::atomic<bool>* stop) {
  stop_ = stop;
  packer_.SetStop(stop);
  dive_.SetStop(stop);
}

bool PlanBuilder::Next(CuttingPlan& plan) {
  plan.Sheets.clear();
  ChooseSettings();
  ++iteration_;
  return Build(plan);
}

void PlanBuilder::ChooseSettings() {
  const auto& pieces = instance_.Pieces();
  if (iteration_ == 0) {
    settings_.Candidates = first_greedy_ ? 0 : 8;
    settings_.Noise = 0;
    for (std::size_t type = 0; type < pieces.size(); ++type) settings_.Values[type] = static_cast<double>(pieces[type].Area);
    settings_.Table = nullptr;
    lp_mode_ = false;
    rework_mode_ = false;
    dive_mode_ = false;
    recombine_mode_ = false;
  } else {
    PrepareLp();
    lp_mode_ = lp_ready_ && std::uniform_real_distribution<double>(0, 1)(random_) < kLpShare;
    // Drawn only once reworks may come, so that the plans before them stay the same.
    rework_mode_ = false;
    dive_mode_ = false;
    recombine_mode_ = false;
    if (iteration_ >= kReworkAfter && has_best_) {
      std::uniform_real_distribution<double> share(0, 1);
      rework_mode_ = share(random_) < kReworkShare;
      const double draw = share(random_);
      const bool by_patterns = rework_mode_ && lp_ready_ && pattern_reworks_;
      recombine_mode_ = by_patterns && draw < kRecombineShare;
      dive_mode_ = by_patterns && draw >= kRecombineShare && draw < kRecombineShare + kDiveShare;
      reworked_ = std::uniform_int_distribution<std::int32_t>(1, by_patterns ? kMostByPatterns : kMostReworked)(random_);
    }
    settings_.Candidates = PickFrom(random_, kCandidateChoices);
    repeat_share_ = PickFrom(random_, kRepeatChoices);
    settings_.Noise = PickFrom(random_, kNoiseChoices);
    const double spread = PickFrom(random_, kSpreadChoices);
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    for (std::size_t type = 0; type < pieces.size(); ++type) {
      // In plans on the relaxation's backbone a piece is worth its dual value (what it costs in
      // stock area at best), never quite nothing.
      const double area = static_cast<double>(pieces[type].Area);
      const double base = lp_mode_ ? std::max(lp_.Duals()[type], 1e-3 * area) : area;
      settings_.Values[type] = base * correction_[type] * (1.0 + spread * jitter(random_));
    }
    // Most plans follow the table of best trees.
    settings_.Table = nullptr;
    if (table_possible_ && iteration_ >= first_table_plan_ &&
        std::uniform_real_distribution<double>(0, 1)(random_) < kTableShare) {
      std::vector<bool> usable(pieces.size());
      for (std::size_t type = 0; type < pieces.size(); ++type) usable[type] = pieces[type].Demand > 0;
      if (table_reuses_left_ > 0 && table_.Ready()) {
        --table_reuses_left_;
        settings_.Table = &table_;
      } else if (table_.Build(instance_, settings_.Values, usable, true, stop_)) {
        settings_.Table = &table_;
        table_reuses_left_ = table_.FollowsRules() ? table_.LastWork() / kStagedTableWorkPerPlan : 0;
      } else if (stop_ == nullptr || !stop_->load(std::memory_order_relaxed)) {
        table_possible_ = false;
      }
    }
  }
  // The integer search over the known patterns: first once reworks begin, then whenever the
  // patterns have grown by a fifth (new columns, new best sheets), each time with more nodes. It
  // draws nothing at random, so the plans around it stay those of the same seed.
  program_mode_ = false;
  if (program_searches_ && program_worthwhile_ && iteration_ >= kReworkAfter && has_best_ && lp_ready_ &&
      pattern_pool_ && dive_.KnownPatterns().size() >= next_program_patterns_) {
    program_mode_ = true;
    next_program_patterns_ =
        static_cast<std::size_t>(static_cast<double>(dive_.KnownPatterns().size()) * kProgramPatternGrowth) + 1;
    program_nodes_ = program_nodes_ == 0 ? kFirstProgramNodes : std::min(program_nodes_ * 2, kMostProgramNodes);
  }
  packer_.Configure(settings_);
}

bool PlanBuilder::Build(CuttingPlan& plan) {
  const auto& pieces = instance_.Pieces();
  remaining_.resize(pieces.size());
  for (std::size_t type = 0; type < pieces.size(); ++type) remaining_[type] = pieces[type].Demand;
  stock_left_.resize(instance_.Stocks().size());
  for (std::size_t stock = 0; stock < stock_left_.size(); ++stock) {
    stock_left_[stock] = instance_.Stocks()[stock].Available;
  }
  if (program_mode_) {
    if (!CoverByProgram(plan)) return false;
  } else if (rework_mode_) {
    // The best plan so far without some of its sheets; their pieces are planned anew.
    KeptPart kept = KeepAllBut(best_plan_, instance_, reworked_, lp_ready_ ? lp_.Duals() : std::vector<double>(), random_);
    plan = std::move(kept.Plan);
    remaining_ = std::move(kept.Remaining);
    stock_left_ = std::move(kept.StockLeft);
    if (!Rework(plan, best_plan_.Score(instance_).SheetArea - plan.Score(instance_).SheetArea)) return false;
  } else if (lp_mode_) {
    CutBackbone(plan);
  }
  return PackSheets(plan) && FillGapsWithExtras(plan);
}

bool PlanBuilder::Rework(CuttingPlan& plan, std::int64_t removed_area) {
  if (recombine_mode_) {
    PatternRecombiner recombiner(instance_, dive_.KnownPatterns(), lp_.Duals());
    recombiner.SetStop(stop_);
    // A cover as costly as the sheets taken out is taken too: it moves the plan on.
    const std::vector<PatternRecombiner::Take> cover =
        recombiner.Cover(remaining_, stock_left_, removed_area + 1, kRecombineNodes);
    for (const PatternRecombiner::Take& take : cover) {
      if (!dive_.CutPattern(dive_.KnownPatterns()[take.Pattern], take.Sheets, remaining_, stock_left_, packer_, plan)) {
        return false;
      }
    }
    // Without a cover the packer plans the pieces: a dive would cost more than it promises here.
    return true;
  }
  return !dive_mode_ || dive_.Run(remaining_, stock_left_, AllowedStocks(), packer_, random_, plan);
}

bool PlanBuilder::CoverByProgram(CuttingPlan& plan) {
  // A cover must beat the best plan; one that cuts every piece beats any plan that leaves some.
  const std::int64_t budget =
      best_score_.Shortfall > 0 ? std::numeric_limits<std::int64_t>::max() / 2 : best_score_.SheetArea;
  PatternProgram program(instance_, dive_.KnownPatterns());
  program.SetStop(stop_);
  const std::vector<PatternRecombiner::Take> cover =
      program.Cover(remaining_, stock_left_, AllowedStocks(), budget, program_nodes_);
  for (const PatternRecombiner::Take& take : cover) {
    if (!dive_.CutPattern(dive_.KnownPatterns()[take.Pattern], take.Sheets, remaining_, stock_left_, packer_, plan)) {
      return false;
    }
  }
  return true;
}

std::vector<std::int32_t> PlanBuilder::AllowedStocks() const {
  std::vector<std::int32_t> allowed;
  const auto& stocks = instance_.Stocks();
  for (const bool selected : {true, false}) {
    for (std::size_t stock = 0; stock < stocks.size(); ++stock) {
      // Remnants are laid afterwards (RemnantPlacer), so that the plans on full sheets stay those
      // of the same job without remnants.
      if (stocks[stock].Remnant) continue;
      if (stocks[stock].Selected == selected && stock_left_[stock] > 0) allowed.push_back(static_cast<std::int32_t>(stock));
    }
    // Nonselected stock only once no selected sheet is left.
    if (!allowed.empty()) break;
  }
  return allowed;
}

void PlanBuilder::PrepareLp() {
  if (lp_tried_ || !table_possible_) return;
  CuttingStockLimits limits;
  if (!instance_.Rules().IsDefault()) {
    // Under saw rules the relaxation's tables follow them when they are cheap enough for the many
    // tables it prices: the size of the plans' table tells (the relaxation waits for it). Otherwise
    // it is the relaxation of the job without rules: its duals are still good piece values, and
    // its patterns that keep the rules (CuttingStockLp::Pattern::KeepsRules) still make backbones.
    if (!table_.Ready()) return;
    limits.FollowRules = CuttingStockLp::Affordable(table_.LastWork(), limits);
  }
  lp_tried_ = true;
  stock_left_.resize(instance_.Stocks().size());
  for (std::size_t stock = 0; stock < stock_left_.size(); ++stock) stock_left_[stock] = instance_.Stocks()[stock].Available;
  lp_ready_ = lp_.Solve(AllowedStocks(), kLpPatternLimit, stop_, limits) && !lp_.Solution().empty();
  if (lp_ready_ && pattern_pool_) dive_.SetKnownPatterns(lp_.Patterns());
  // The integer search pays where every piece type repeats over many sheets (the relaxation cuts at
  // least as many sheets as there are types to cut): there a cover of whole sheets comes close to
  // the relaxation. With fewer sheets than types the program is a hard packing of its own, whose
  // nodes each take long, and the plans it would hold up do better.
  if (lp_ready_) {
    double sheets = 0;
    for (const CuttingStockLp::Use& use : lp_.Solution()) sheets += use.Sheets;
    const auto types = std::count_if(instance_.Pieces().begin(), instance_.Pieces().end(),
                                     [](const PieceType& piece) { return piece.Demand > 0; });
    program_worthwhile_ = sheets >= static_cast<double>(types);
  }
}

void PlanBuilder::CutBackbone(CuttingPlan& plan) {
  // The whole sheets of the relaxation's patterns, sometimes one fewer so that the rest is packed
  // with more freedom; never more than the pieces and the stock left allow.
  for (const CuttingStockLp::Use& use : lp_.Solution()) {
    auto sheets = static_cast<std::int32_t>(std::floor(use.Sheets + 1e-9));
    if (sheets > 0 && std::uniform_int_distribution<int>(0, 2)(random_) == 0) --sheets;
    // A pattern that breaks the least waste strip (which the tables leave to the packer) only
    // prices the relaxation; its pieces are packed with the rest.
    if (!use.Of->KeepsRules) continue;
    const auto stock = static_cast<std::size_t>(use.Of->Stock);
    sheets = std::min(sheets, stock_left_[stock]);
    for (std::size_t type = 0; type < remaining_.size(); ++type) {
      if (use.Of->Pieces[type] > 0) sheets = std::min(sheets, remaining_[type] / use.Of->Pieces[type]);
    }
    if (sheets <= 0) continue;
    for (std::size_t type = 0; type < remaining_.size(); ++type) remaining_[type] -= use.Of->Pieces[type] * sheets;
    stock_left_[stock] -= sheets;
    SheetPlan sheet;
    sheet.Stock = use.Of->Stock;
    sheet.Count = sheets;
    sheet.Cuts = use.Of->Cuts;
    MeasureSheet(instance_, sheet);
    plan.Add(std::move(sheet));
  }
}

bool PlanBuilder::PackSheets(CuttingPlan& plan) {
  const auto& stocks = instance_.Stocks();
  while (std::any_of(remaining_.begin(), remaining_.end(), [](std::int32_t left) { return left > 0; })) {
    std::int32_t best_stock = -1;
    double best_ratio = -1;
    for (const std::int32_t stock : AllowedStocks()) {
      const StockType& sheet = stocks[static_cast<std::size_t>(stock)];
      packer_.Remaining() = remaining_;
      trial_cuts_.clear();
      const double value = packer_.Fill(sheet.UsableWidth, sheet.UsableHeight, true, trial_cuts_);
      if (packer_.Aborted()) return false;
      if (trial_cuts_.front().Piece == PlannedCut::kNoPiece) continue;
      const double ratio = value / static_cast<double>(sheet.SheetArea);
      if (ratio > best_ratio) {
        best_ratio = ratio;
        best_stock = stock;
        std::swap(best_cuts_, trial_cuts_);
        best_remaining_ = packer_.Remaining();
      }
    }
    if (best_stock < 0) break;  // nothing left fits the stock on hand

    // The pattern is repeated as often as its pieces and its stock allow.
    std::int32_t repeats = stock_left_[static_cast<std::size_t>(best_stock)];
    for (std::size_t type = 0; type < remaining_.size(); ++type) {
      const std::int32_t used = remaining_[type] - best_remaining_[type];
      if (used > 0) repeats = std::min(repeats, remaining_[type] / used);
    }
    repeats = std::max(1, static_cast<std::int32_t>(repeats * repeat_share_));
    for (std::size_t type = 0; type < remaining_.size(); ++type) {
      remaining_[type] -= (remaining_[type] - best_remaining_[type]) * repeats;
    }
    stock_left_[static_cast<std::size_t>(best_stock)] -= repeats;
    SheetPlan sheet;
    sheet.Stock = best_stock;
    sheet.Count = repeats;
    sheet.Cuts = best_cuts_;
    MeasureSheet(instance_, sheet);
    plan.Add(std::move(sheet));
  }
  return true;
}

bool PlanBuilder::FillGapsWithExtras(CuttingPlan& plan) {
  const auto& pieces = instance_.Pieces();
  const std::vector<std::int64_t> cut = plan.PiecesCut(instance_);
  std::vector<std::int64_t> extras(pieces.size(), 0);
  bool any = false;
  SheetPacker::Settings extra_settings = settings_;
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    extras[type] = std::max<std::int64_t>(0, pieces[type].Maximum - cut[type]);
    any = any || extras[type] > 0;
    const bool required = cut[type] < pieces[type].Demand;
    extra_settings.Values[type] = static_cast<double>(pieces[type].Area) * (required ? kUncutRequiredFactor : 1.0);
  }
  if (!any || plan.Sheets.empty()) return true;
  extra_settings.Noise = 0;
  extra_settings.Table = nullptr;
  packer_.Configure(extra_settings);

  CuttingPlan filled;
  for (SheetPlan& sheet : plan.Sheets) {
    const StockType& stock = instance_.Stocks()[static_cast<std::size_t>(sheet.Stock)];
    std::vector<std::int32_t>& allowed = packer_.Remaining();
    for (std::size_t type = 0; type < pieces.size(); ++type) {
      allowed[type] = static_cast<std::int32_t>(extras[type] / sheet.Count);
    }
    const std::vector<std::int32_t> before = allowed;
    sheet.Cuts = packer_.FillGaps(sheet.Cuts, stock.UsableWidth, stock.UsableHeight);
    if (packer_.Aborted()) return false;
    for (std::size_t type = 0; type < pieces.size(); ++type) {
      extras[type] -= static_cast<std::int64_t>(before[type] - allowed[type]) * sheet.Count;
    }
    MeasureSheet(instance_, sheet);
    filled.Add(std::move(sheet));
  }
  plan = std::move(filled);
  return true;
}

void PlanBuilder::ReportScore(const CuttingPlan& plan, const PlanScore& reported) {
  // The builder's plans hold no remnants; they are ranked as in the job without remnants, so that
  // the same seed builds the same plans with or without remnants on the rack.
  PlanScore score = reported;
  score.RemnantsFirst = false;
  // The plan that reworks start from: the latest of the best, so that reworks move on among
  // plans of equal score.
  if (!has_best_ || !best_score_.BetterThan(score)) {
    best_plan_ = plan;
    if (lp_ready_ && pattern_pool_) dive_.LearnSheets(plan);
  }
  if (!has_best_ || score.BetterThan(best_score_)) {
    has_best_ = true;
    best_score_ = score;
    best_correction_ = correction_;
    since_improvement_ = 0;
  } else {
    ++since_improvement_;
  }
  CorrectValues(plan);
  if (since_improvement_ >= kRestartAfter) {
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    for (std::size_t type = 0; type < correction_.size(); ++type) {
      correction_[type] = best_correction_[type] * (1.0 + 0.2 * jitter(random_));
    }
    since_improvement_ = 0;
  }
}

void PlanBuilder::CorrectValues(const CuttingPlan& plan) {
  const auto& pieces = instance_.Pieces();
  std::vector<double> sum(pieces.size(), 0);
  std::vector<double> count(pieces.size(), 0);
  double worst = 1;
  for (const SheetPlan& sheet : plan.Sheets) {
    if (sheet.UsedArea <= 0) continue;
    const double sheet_area = static_cast<double>(instance_.Stocks()[static_cast<std::size_t>(sheet.Stock)].SheetArea);
    // A piece on a sheet filled to f costs 1 / f of its area.
    const double cost = sheet_area / static_cast<double>(sheet.UsedArea);
    worst = std::max(worst, cost);
    for (const PlannedCut& record : sheet.Cuts) {
      if (record.Piece == PlannedCut::kNoPiece) continue;
      sum[static_cast<std::size_t>(record.Piece)] += cost * sheet.Count;
      count[static_cast<std::size_t>(record.Piece)] += sheet.Count;
    }
  }
  for (std::size_t type = 0; type < pieces.size(); ++type) {
    // Pieces left uncut are worth more than any that was cut.
    const double observed = count[type] > 0 ? sum[type] / count[type] : worst * 1.5;
    correction_[type] = (1 - kCorrectionBlend) * correction_[type] + kCorrectionBlend * observed;
  }
}
