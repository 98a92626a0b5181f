// Scheme: a whole cutting scheme, an ordered list of sheet patterns (papers) that it owns, and the
// random generation of schemes for the search. Destroying a scheme gives back every quantity its
// papers took from the formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/FormatContainer.h"
#include "engine/FormatVector.h"
#include "engine/Paper.h"
#include "engine/RandomGenerator.h"
#include "engine/SchemeGenerationParams.h"
#include "engine/ShortSchemeDescription.h"

using PapersVector = std::vector<std::unique_ptr<Paper>>;

// The area limit factor used when the scheme threshold is 0: exactly 100000 - 1151 x 2^-47.
inline constexpr long double kUnboundedAreaLimitFactor = 100000.0L - 1151.0L * 0x1p-47L;

class Scheme {
 public:
  // The sheet patterns, in order; owned.
  PapersVector Papers;
  // Stored sum of the papers' TotalSheetArea; kept by Recompute (RandomGenerate also sets it while
  // it runs, see there).
  long double SheetArea = 0;
  // Stored sum of the papers' TotalUsedArea; kept by Recompute.
  long double UsedArea = 0;

  Scheme() = default;
  // Destroys every paper, which gives its quantities back.
  ~Scheme();
  Scheme(const Scheme&) = delete;
  Scheme& operator=(const Scheme&) = delete;

  // Destroys every paper and empties Papers; the stored areas are not touched.
  void Clear();
  // Appends; the scheme owns the paper from then on.
  void Add(std::unique_ptr<Paper> paper);
  // SheetArea and UsedArea := the sums over all papers.
  void Recompute();
  // UsedArea / SheetArea, or 0 when SheetArea is 0.
  long double FillRatio() const;
  // One Describe of each paper, in order.
  ShortSchemeDescription Describe() const;
  // Clear; one new paper per sheet description, rebuilt from it; then Recompute.
  // REQUIRES: as Paper::Rebuild.
  void Rebuild(const ShortSchemeDescription& description);
  // "Quantity of Sheets: 2\nBoards to cut: 5\nOff-cuts: 12,5%" in the current language (see
  // SchemeFigures.h): the papers, the sheets they cut, and the off-cuts, which read "—" with the
  // number of pieces that do not fit when some do not.
  std::string Text() const;

  // Which input formats may be drawn for the next sheet: those with quantity left that are
  // selected, or not selected once the settings allow it and no selected one is left.
  // Only a quantity above 0 counts as left: a negative quantity (a main scheme that overuses the
  // stock) could never give a sheet count above 0, and drawing it would keep the generation going
  // for ever.
  class AvailableToUse : public FormatContainer::ClassFunction {
   public:
    AvailableToUse(const Scheme& scheme, const SchemeGenerationParams& params) : scheme_(scheme), params_(params) {}
    bool Accepts(const GeneralFormat& format) override;
    // False at the start of each generation; set once no selected input format is left.
    bool AllowNonselected = false;

   private:
    // The scheme being built; the test needs only the parameters today.
    [[maybe_unused]] const Scheme& scheme_;
    const SchemeGenerationParams& params_;
  };

  // The shortfall that a scheme leaves: sums over every output format (selected or not) of the
  // area still to cut by the minimal, normal and maximal quantities, each format adding at least 0.
  // As a predicate it adds the format it visits and answers false, so AnyOf visits every format.
  class RandomGenerateSchemeResult : public FormatContainer::ClassFunction {
   public:
    long double MinShortfall = 0;
    long double NormShortfall = 0;
    long double MaxShortfall = 0;
    // REQUIRES: format is an OutFormat.
    bool Accepts(const GeneralFormat& format) override;
  };

  // Builds one random scheme: draws input formats, fills sheets with an adaptive threshold that
  // starts at best_sheet_ratio x [0.95, 1.05] and is relaxed after each budget of failed tries,
  // repeats each accepted pattern as often as the normal quantities allow, and goes on until no
  // selected output format has quantity left or no input format is available (or, without
  // post-processing, until one pattern's sheet area passes the area limit). best_sheet_ratio is
  // raised (never lowered) by the accepted sheets. On return the papers hold their shares of the
  // quantities (destroying the scheme gives them back), formats set aside during the run have
  // their quantities back, the stored areas are recomputed, and the result holds the shortfalls.
  // One generation can take long (seconds on large problems, when the last pieces cannot reach the
  // sheet threshold and a whole budget of failed sheets must pass before each relaxation), so the
  // caller may give stop_requested: it is asked once per sheet try, during each sheet's fill (see
  // PaperRest::Fill) and once per post-processing step; when it answers true, the generation ends as
  // if no input format were left (the quantities are handled as always) and the scheme is unfinished.
  // While no sheet can reach the threshold (the pieces still wanted cover less of the smallest
  // drawable sheet), the threshold is relaxed at once as far as whole budgets of failed tries would
  // have relaxed it, without making those tries: the work of a generation does not grow with the
  // ratio of sheet area to piece area.
  // REQUIRES: inputs holds InFormats, outputs OutFormats; at least one of each has quantity > 0.
  RandomGenerateSchemeResult RandomGenerate(RandomGenerator& generator, const FormatVector& inputs,
                                            const FormatVector& outputs, const SchemeGenerationParams& params,
                                            long double& best_sheet_ratio,
                                            const std::function<bool()>& stop_requested = {});
  // Moves the counts of adjustable papers towards their limits, one random paper per step, until
  // no paper is adjustable: a paper at least as good as the scheme's stored fill ratio is raised to
  // its count by maximum, a worse one lowered to its count by minimum (and removed at count 0).
  // stop_requested (may be empty) is asked before each step; a true answer ends it there.
  void PostProcess(RandomGenerator& generator, const std::function<bool()>& stop_requested = {});
};

// Whether a scheme is still unfinished: accepts an output format that is selected and still has
// quantity above 0. Nonselected output formats never keep the generation going.
class CheckIfFinished : public FormatContainer::ClassFunction {
 public:
  bool Accepts(const GeneralFormat& format) override;
};

// How many failed sheet tries in a row are allowed before the sheet threshold is relaxed: a random
// whole number in 1 .. 32 x nIn x nOut x (A / a), with nIn, nOut the numbers of formats whose
// quantity is not 0, A the largest such input area and a the smaller of A and the smallest such
// output area. The upper end is at least 1 and at most INT32_MAX (a ratio that cannot be formed,
// because an area is 0 or negative, counts as 1). One RandomInt draw.
std::int32_t SheetTryBudget(RandomGenerator& generator, const FormatVector& inputs, const FormatVector& outputs);
