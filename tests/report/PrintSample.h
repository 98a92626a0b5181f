// A small document for the tests of the printed tables and pages: two stock formats, three piece
// formats (sources that hand out fresh copies, as panels do), their formats built with the totals,
// and a scheme of three sheet entries over them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/ShortSchemeDescription.h"
#include "report/PrintedDocument.h"

class PrintSample {
 public:
  TestSource stock_a{std::make_unique<InFormat>(MakeIn(2500, 1250, 6, 10))};
  TestSource stock_b{std::make_unique<InFormat>(MakeIn(1830, 915, 4))};
  TestSource door{std::make_unique<OutFormat>(MakeOut(600, 400, 8, true, true, 6, 10))};
  TestSource shelf{std::make_unique<OutFormat>(MakeOut(800, 300, 6, false))};
  TestSource square{std::make_unique<OutFormat>(MakeOut(450, 450, 4))};
  // One piece format that no sheet of the scheme uses.
  TestSource unused{std::make_unique<OutFormat>(MakeOut(100, 100, 1))};

  // The document's lists as the printout receives them: every format built with its totals.
  FormatVector inputs, outputs;
  static constexpr std::int32_t kCutWidth = 4;

  PrintSample() {
    for (const TestSource* source : {&stock_a, &stock_b})
      inputs.push_back(source->CreateFormat(true).release());
    for (const TestSource* source : {&door, &shelf, &square, &unused}) {
      outputs.push_back(source->CreateFormat(true).release());
    }
  }
  ~PrintSample() {
    inputs.DeleteAll();
    outputs.DeleteAll();
  }
  PrintSample(const PrintSample&) = delete;
  PrintSample& operator=(const PrintSample&) = delete;

  PrintedDocument Document() const { return {inputs, outputs, kCutWidth, {}, {}, {}}; }

  // Stock A cut 3 times, a door with a shelf beside it and a door below:
  //   +------+-------+---
  //   | door | shelf |
  //   +------+-------+
  //   | door |
  //   +------+
  ShortPaperDescription DoorsAndShelf(std::int32_t count) const {
    return Sheet(stock_a, count, {Cut(door), Cut(shelf), {}, {}, Cut(door), {}, {}});
  }
  // Stock B cut once, one square.
  ShortPaperDescription OneSquare() const { return Sheet(stock_b, 1, {Cut(square), {}, {}}); }
  // Stock A cut twice with nothing on it.
  ShortPaperDescription Empty() const { return Sheet(stock_a, 2, {{}}); }

  ShortSchemeDescription ThreeSheets() const {
    ShortSchemeDescription scheme;
    scheme.push_back(DoorsAndShelf(3));
    scheme.push_back(OneSquare());
    scheme.push_back(Empty());
    return scheme;
  }

 private:
  static OneCutDescription Cut(const TestSource& piece) {
    return {ReferenceTo<FormatSource>(&piece), false, false};
  }
  static ShortPaperDescription Sheet(const TestSource& stock, std::int32_t count, OneCutDescriptions cuts) {
    ShortPaperDescription sheet;
    sheet.Format = ReferenceTo<FormatSource>(&stock);
    sheet.Count = count;
    sheet.assign(cuts.begin(), cuts.end());
    return sheet;
  }
};

// Puts the program-wide language back after a test.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const std::string& language) : previous_(Languages().CurrentLanguage()) {
    Languages().SetLanguage(language);
  }
  ~ScopedLanguage() { Languages().SetLanguage(previous_); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  std::string previous_;
};
