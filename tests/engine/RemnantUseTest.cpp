// How much of a scheme is cut from remnants: only the papers whose stock is a remnant count, with
// their counts, and the text reads in the current language.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/Paper.h"
#include "engine/RemnantUse.h"
#include "engine/Scheme.h"

namespace {

// A paper of one piece on the stock of format, count times.
ShortPaperDescription OnePieceOn(const InFormat* format, const OutFormat* piece, std::int32_t count) {
  ShortPaperDescription paper;
  paper.Format = ReferenceTo(format->Source);
  paper.Count = count;
  paper.emplace_back(ReferenceTo(piece->Source), false, false);
  return paper;
}

}  // namespace

TEST(RemnantUseTest, CountsOnlyTheRemnantPapers) {
  ScopedCutWidth kerf(0);
  FormatSet set;
  const InFormat* full = set.AddIn(MakeIn(1000, 1000, 10));
  InFormat remnant_format = MakeIn(600, 450, 5, 10);
  remnant_format.Remnant = true;
  const InFormat* remnant = set.AddIn(remnant_format);
  const OutFormat* piece = set.AddOut(MakeOut(300, 200, 20));

  ShortSchemeDescription description;
  description.push_back(OnePieceOn(full, piece, 4));
  Scheme scheme;
  scheme.Rebuild(description);
  EXPECT_EQ(RemnantUseOf(scheme).Sheets, 0);
  EXPECT_EQ(RemnantUseOf(scheme).Area, 0);

  // The edge trim is part of the remnant's area, as of every sheet's.
  description.push_back(OnePieceOn(remnant, piece, 3));
  scheme.Rebuild(description);
  const RemnantUse use = RemnantUseOf(scheme);
  EXPECT_EQ(use.Sheets, 3);
  EXPECT_EQ(use.Area, 3 * 600 * 450);
  EXPECT_EQ(RemnantUseText(use), "Remnants used: 3, area: 810000");

  const std::string saved = Languages().CurrentLanguage();
  Languages().SetLanguage("Ukrainian");
  EXPECT_EQ(RemnantUseText(use), "Використано залишків: 3, площа: 810000");
  Languages().SetLanguage(saved);
}
