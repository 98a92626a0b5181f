// Writes a few valid inputs for each fuzz target into the folder given as the first argument:
// scheme/ (bodies of scheme files, without their digest text, as SchemeFileFuzzer seals them),
// library/ and state/.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/ControlSave.h"
#include "document/FileReferences.h"
#include "document/FormatsLibrary.h"
#include "document/SchemeDocument.h"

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
