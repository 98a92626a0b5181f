// Fuzz target of the whole load of a scheme file, as the windows and the command-line tool do it:
// the reader, the document with its models and main-scheme sheets (the cut trees rebuilt), the
// statistics and their tables, each sheet's text and drawing (on a canvas that only checks what
// it is given), then saving the document and reading that file again.
//
// Each input is sealed with the right digest (as SchemeFileFuzzer's second try does), so the
// fuzzer spends its time behind the digest. Invariants: a refusal carries one of the reader's
// messages; a document that loads never takes more than a sheet pattern's count can, draws only
// whole-pixel rectangles, and saves into a file that reads again; and its figures are figures:
// every piece counted as cut lies inside its sheet's usable area, a sheet whose pieces all fit has
// off-cuts from 0 to 100 % and a used format no larger than the sheet, and so has every statistics
// record that no sheet with pieces that do not fit took part in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/Md5.h"
#include "document/SchemeDocument.h"
#include "document/SchemeFile.h"
#include "engine/Canvas.h"
#include "engine/DataError.h"
#include "engine/FormatVector.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"
#include "engine/UnfitPieces.h"
#include "engine/ValueRules.h"
#include "report/FormatStatistics.h"
#include "report/SheetTable.h"
#include "report/StatisticsTables.h"

namespace {

// Takes every call of a drawing and checks nothing but that it can be made.
class NullCanvas final : public Canvas {
 public:
  std::int32_t PenWidth() const override { return pen_width_; }
  void SetPenWidth(std::int32_t width) override { pen_width_ = width; }
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override { ++calls_; }
  void TextOut(std::int32_t, std::int32_t, const std::string& text) override { calls_ += text.size(); }
  std::int32_t TextWidth(const std::string& text) const override {
    return static_cast<std::int32_t>(text.size()) * 7;
  }
  std::int32_t TextHeight(const std::string&) const override { return 12; }

 private:
  std::int32_t pen_width_ = 1;
  std::size_t calls_ = 0;
};

std::vector<std::uint8_t> Sealed(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> image(data, data + size);
  image.resize(size + kDigestTextSize);
  std::uint8_t* text = image.data() + size;
  SwapDigestText(text);
  const std::string digest = DigestText(Md5(image));
  std::memcpy(text, digest.data(), kDigestTextSize);
  return image;
}

bool IsRatio(long double ratio) { return ratio >= 0 && ratio <= 1; }

// The figures of one sheet pattern: see the file's comment.
void CheckSheetFigures(const Paper& paper) {
  if (paper.Format == nullptr || !paper.Root) return;
  const FormatRectangle usable = paper.Format->UsableRect();
  WalkRests(*paper.Root, [&usable](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    if (PieceFits(rest)) {
      const FormatRectangle placed = rest.PlacedRect();
      const std::int64_t right = std::int64_t{rest.Left} + placed.Width;
      const std::int64_t bottom = std::int64_t{rest.Top} + placed.Height;
      if (rest.Left < 0 || rest.Top < 0 || right > usable.Width || bottom > usable.Height) std::abort();
    }
    return true;
  });
  if (CountUnfitPieces(paper) > 0) return;
  if (!IsRatio(paper.FillRatio())) std::abort();
  if (!paper.UsedRect().FitsInto(usable)) std::abort();
}

void CheckRange(const FillRatioRange& range) {
  if (range.IncludesUnfitSheet) return;
  if (!IsRatio(range.Min) || !IsRatio(range.Max)) std::abort();
}

void MeasureAndDraw(const SchemeDocument& document) {
  InFormatInfoMap input_statistics;
  OutFormatInfoMap output_statistics;
  FormatVector inputs;
  FormatVector outputs;
  for (const auto& model : document.Inputs()) inputs.push_back(model->CreateFormat(true).release());
  for (const auto& model : document.Outputs()) outputs.push_back(model->CreateFormat(true).release());
  for (const auto& sheet : document.Sheets()) {
    const Paper& paper = sheet->GetPaper();
    if (paper.Count < 0) std::abort();
    CollectStatistics(paper, input_statistics, output_statistics);
    CheckSheetFigures(paper);
    paper.Text();
    SheetTable(paper, false, 20);
    // As the windows and the printout do: a sheet without a format or of no size is not drawn.
    if (paper.Format != nullptr && !paper.Format->Rect.IsEmpty()) {
      NullCanvas canvas;
      paper.Draw(canvas, 800, 600, 10, 10);
    }
  }
  for (const auto& [source, record] : input_statistics) {
    CheckRange(record.FillRatios);
    const auto* model = dynamic_cast<const InFormatModel*>(source);
    if (record.UnfitPieces == 0 && model != nullptr && !record.UsedFormat.FitsInto(model->Rect)) std::abort();
  }
  for (const auto& [source, record] : output_statistics) CheckRange(record.FillRatios);
  InputStatisticsTable(inputs, input_statistics);
  OutputStatisticsTable(outputs, output_statistics);
  inputs.DeleteAll();
  outputs.DeleteAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SchemeFileContent content;
  try {
    content = SchemeFileFromImage(Sealed(data, size));
  } catch (const DataError& error) {
    const std::string message = error.what();
    if (message != kIncorrectFileFormat && message != kIncorrectFileVersion &&
        message.rfind(kImpossibleFileValue, 0) != 0)
      std::abort();
    return 0;
  }
  if (!IsAllowedValue(ValueField::CutWidth, content.CutWidth, ValueDoor::Stored)) std::abort();

  SchemeDocument document;
  document.Load(content);
  MeasureAndDraw(document);

  // What the program saves from a document it loaded opens again.
  try {
    SchemeFileFromImage(document.FileImage());
    SchemeFileFromImage(document.ExcessesImage());
  } catch (const DataError&) {
    std::abort();
  }
  return 0;
}
