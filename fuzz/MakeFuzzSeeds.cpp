// Writes a few valid inputs for each fuzz target into the folder given as the first argument:
// scheme/ and document/ (bodies of scheme files, without their digest text, as SchemeFileFuzzer
// and SchemeDocumentFuzzer seal them), library/, state/ and csv/. The inputs of the hostile-input
// run that once got through (a negative width of cut, impossible sizes, a negative sheet count,
// strange CSV) are among them, so every run starts from them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/ControlSave.h"
#include "document/FileReferences.h"
#include "document/FormatsLibrary.h"
#include "document/OwnedFormatVector.h"
#include "document/SchemeDocument.h"
#include "engine/SawRules.h"

namespace {

void WriteSeed(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> Body(std::vector<std::uint8_t> image) {
  image.resize(image.size() - kDigestTextSize);
  return image;
}

class Fixed final : public StateControl {
 public:
  explicit Fixed(StateControlKind kind) : kind_(kind) {}
  StateControlKind Kind() const override { return kind_; }
  ControlGeometry Geometry() const override { return {10, 20, 300, 200}; }
  std::string Text() const override { return "English"; }
  bool Checked() const override { return true; }
  std::int32_t ColumnCount() const override { return 3; }
  std::int32_t ColumnWidth(std::int32_t column) const override { return 40 + column; }

 private:
  StateControlKind kind_;
};

// One 10 x 10 sheet and fifty 3 x 3 pieces, a main scheme of one sheet, with the values that the
// hostile-input run found accepted: each file must now be refused.
void WriteDocumentSeeds(const std::filesystem::path& folder) {
  struct Seed {
    const char* name;
    std::int32_t cut_width;
    FormatRectangle sheet;
    std::int32_t edge_trim;
    std::int32_t count;
  };
  const Seed seeds[] = {
      {"kerf-minus-5", -5, {10, 10}, 0, 1},
      {"kerf-minus-1000", -1000, {2800, 2070}, 0, 1},
      {"kerf-near-minus-2-31", INT32_MIN + 1, {10, 10}, 0, 1},
      {"negative-sheet-width", 4, {-10, 10}, 0, 1},
      {"negative-edge-trim", 4, {10, 10}, -1, 1},
      {"negative-sheet-count", 4, {10, 10}, 0, -2},
      {"trim-as-large-as-the-sheet", 0, {10, 10}, 10, 1},
  };
  for (const Seed& seed : seeds) {
    SchemeDocument document;
    InFormatModel& sheet = document.AddInput();
    sheet.Rect = seed.sheet;
    sheet.EdgeTrim = seed.edge_trim;
    OutFormatModel& piece = document.AddOutput();
    piece.Rect = {3, 3};
    piece.TotalQuantity = piece.TotalMinQuantity = piece.TotalMaxQuantity = 50;
    ShortPaperDescription pattern;
    pattern.Format = SourceReference(&sheet);
    pattern.Count = seed.count;
    for (int i = 0; i < 5; ++i) pattern.push_back({SourceReference(&piece), false, i % 2 == 0});
    pattern.resize(11);
    ShortSchemeDescription scheme;
    scheme.push_back(pattern);
    OwnedFormatVector inputs;
    inputs.Add(sheet.CreateFormat(true));
    OwnedFormatVector outputs;
    outputs.Add(piece.CreateFormat(true));
    WriteSeed(folder / seed.name,
              Body(SchemeFileImage(seed.cut_width, inputs.Formats(), outputs.Formats(), scheme)));
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteSeed(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void WriteCsvSeeds(const std::filesystem::path& folder) {
  WriteText(folder / "stock",
            "width,height,quantity,edge_trim,selected\n2500,1250,6,10,yes\n1830,915,4,0,no\n");
  WriteText(folder / "pieces",
            "label;width;height;quantity;min;max;rotatable\r\n\"door; oak\";600;400;8;6;10;yes\r\n"
            "shelf;800;300;6;;;no\r\n");
  WriteText(folder / "quote-inside-digits", "width,height,quantity\n\"20\"00,10,1\n");
  WriteText(folder / "two-signs", "width,height,quantity\n5,10,+-5\n");
  WriteText(folder / "duplicated-column", "width,height,quantity,width\n5,10,1,6\n");
  WriteText(folder / "semicolon-in-label", "width,height,quantity,note (oak; birch)\n5,10,1,x\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path folder = argv[1];

  SchemeDocument document;
  document.SetCutWidth(4);
  InFormatModel& sheet = document.AddInput();
  sheet.Rect = {2000, 1000};
  sheet.TotalQuantity = sheet.RemainingQuantity = 10;
  OutFormatModel& piece = document.AddOutput();
  piece.Rect = {300, 200};
  OutFormatModel& small = document.AddOutput();
  small.Rect = {100, 100};
  WriteSeed(folder / "scheme" / "empty", Body(document.FileImage()));
  ShortPaperDescription pattern;
  pattern.Format = SourceReference(&sheet);
  pattern.Count = 2;
  pattern.push_back({SourceReference(&piece), false, true});
  pattern.push_back({SourceReference(&small), true, false});
  pattern.resize(5);
  pattern.push_back({SourceReference(&piece), false, false});
  pattern.resize(7);
  document.AddSheet(pattern);
  WriteSeed(folder / "scheme" / "one-sheet", Body(document.FileImage()));
  // The same job with every tagged section after the main scheme: a piece label, a remnant in the
  // stock, the off-cut setting and the saw rules.
  piece.Label = "door";
  sheet.Remnant = true;
  document.SetKeepOffcutsFrom({200, 100});
  SawRules rules;
  rules.Stages = 3;
  rules.TrimCutAllowed = false;
  rules.FirstCut = FirstCutSide::Length;
  rules.MinWasteStrip = 5;
  document.SetRules(rules);
  WriteSeed(folder / "scheme" / "tagged-sections", Body(document.FileImage()));
  for (const char* name : {"empty", "one-sheet", "tagged-sections"}) {
    std::filesystem::create_directories(folder / "document");
    std::filesystem::copy_file(folder / "scheme" / name, folder / "document" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  WriteDocumentSeeds(folder / "document");
  WriteCsvSeeds(folder / "csv");

  FormatRectangles library;
  AddToLibrary(library, {100, 50});
  AddToLibrary(library, {300, 200});
  WriteSeed(folder / "library" / "two", SerializeToBytes(library));

  std::vector<Fixed> controls = {
      Fixed(StateControlKind::Other),    Fixed(StateControlKind::Edit),     Fixed(StateControlKind::Grid),
      Fixed(StateControlKind::CheckBox), Fixed(StateControlKind::MenuItem), Fixed(StateControlKind::Edit),
  };
  ControlSave save("seed.kvq");
  for (Fixed& control : controls) save.RegisterControl(&control);
  WriteSeed(folder / "state" / "all-kinds", SerializeToBytes(save));
  return 0;
}
