// The sheets of the printout's long-list tests: 300 x 200 pieces in rows of nine on 2800 x 2070
// stock with a 10 mm edge trim, cut with a kerf of 4 (see report/GridSheet.h). A sheet of n
// pieces has 2 edge-trim cuts, one cut across under each row and one beside each piece:
//   7 pieces -> 10 cuts, 24 pieces -> 29 cuts, 60 pieces -> 69 cuts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "engine/CutWidth.h"
#include "engine/EngineTestSupport.h"
#include "engine/ShortSchemeDescription.h"
#include "report/GridSheet.h"
#include "report/PrintedDocument.h"

class CrowdedSheets {
 public:
  static constexpr std::int32_t kCutWidth = 4;
  static constexpr std::int32_t kColumns = 9;

  TestSource stock{std::make_unique<InFormat>(MakeIn(2800, 2070, 100, 10))};
  TestSource piece{std::make_unique<OutFormat>(MakeOut(300, 200, 6000))};
  // The document's lists for the summary page.
  FormatVector inputs, outputs;

  CrowdedSheets() {
    inputs.push_back(stock.CreateFormat(true).release());
    outputs.push_back(piece.CreateFormat(true).release());
  }
  ~CrowdedSheets() {
    inputs.DeleteAll();
    outputs.DeleteAll();
  }
  CrowdedSheets(const CrowdedSheets&) = delete;
  CrowdedSheets& operator=(const CrowdedSheets&) = delete;

  PrintedDocument Document() const { return {inputs, outputs, kCutWidth, {}, {}, {}}; }
  ShortPaperDescription Sheet(std::int32_t pieces) const { return GridSheet(stock, piece, kColumns, pieces); }
  // One sheet entry per number of pieces, in order.
  ShortSchemeDescription Scheme(std::initializer_list<std::int32_t> pieces) const {
    ShortSchemeDescription scheme;
    for (const std::int32_t count : pieces) scheme.push_back(Sheet(count));
    return scheme;
  }
  static std::int32_t CutsOf(std::int32_t pieces) { return 2 + (pieces + kColumns - 1) / kColumns + pieces; }

 private:
  ScopedCutWidth cut_width_{kCutWidth};
};
