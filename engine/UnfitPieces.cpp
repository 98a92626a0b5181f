#include "engine/UnfitPieces.h"

#include <memory>
#include <vector>

#include "engine/FormatSource.h"
#include "engine/GeneralFormat.h"

namespace {

// One place of the tree still to be met by the records: a rest of the given size, or a subtree
// that the tree does not have (its records are passed over).
struct Place {
  bool IsRest = false;
  FormatRectangle Rest;
};

template <typename Format>
std::unique_ptr<Format> FormatOf(ObjectReference reference) {
  if (reference == 0) return nullptr;
  std::unique_ptr<GeneralFormat> created =
      reinterpret_cast<const FormatSource*>(reference)->CreateFormat(false);
  auto* format = dynamic_cast<Format*>(created.get());
  if (format == nullptr || format->Source == nullptr) return nullptr;
  created.release();
  return std::unique_ptr<Format>(format);
}

}  // namespace

std::int32_t CountUnfitPieces(const ShortPaperDescription& sheet, std::int32_t cut_width) {
  const std::unique_ptr<InFormat> input = FormatOf<InFormat>(sheet.Format);
  if (input == nullptr) return 0;
  std::int32_t unfit = 0;
  std::vector<Place> places{{true, input->UsableRect()}};
  for (const OneCutDescription& record : sheet.Cuts()) {
    if (places.empty()) break;
    const Place place = places.back();
    places.pop_back();
    if (record.Source == 0) continue;
    const std::unique_ptr<OutFormat> piece = place.IsRest ? FormatOf<OutFormat>(record.Source) : nullptr;
    if (piece == nullptr) {
      // Both subtrees are passed over: the lower one is met after the side one.
      places.push_back({});
      places.push_back({});
      continue;
    }
    const FormatRectangle placed = record.Rotated ? piece->Rect.Rotated() : piece->Rect;
    FormatRectangle side;
    FormatRectangle lower;
    if (!place.Rest.Split(placed, side, lower, record.VerticalFirst, cut_width)) ++unfit;
    places.push_back({!lower.IsEmpty(), lower});
    places.push_back({!side.IsEmpty(), side});
  }
  return unfit;
}
