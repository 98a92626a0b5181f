#include "engine/UnfitPieces.h"

#include <memory>
#include <vector>

#include "engine/FormatSource.h"
#include "engine/GeneralFormat.h"
#include "engine/Paper.h"
#include "engine/PaperRest.h"
#include "engine/RestWalk.h"

namespace {

// One place of the tree still to be met by the records: a rest of the given size, a remainder
// with no room (no rest: nothing is placed there), or a subtree that the tree does not have.
// The records of the last two are passed over.
struct Place {
  enum class Kind { Rest, NoRoom, PassedOver };
  Kind What = Kind::PassedOver;
  FormatRectangle Rest;
};

Place PlaceOf(const FormatRectangle& remainder) {
  return {remainder.IsEmpty() ? Place::Kind::NoRoom : Place::Kind::Rest, remainder};
}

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

bool PieceFits(const PaperRest& rest) {
  return rest.PlacedRect().FitsInto(rest.Size);
}

std::int32_t CountUnfitPieces(const Paper& paper) {
  std::int32_t unfit = 0;
  if (!paper.Root) return unfit;
  WalkRests(*paper.Root, [&unfit](const PaperRest& rest) {
    if (rest.Piece == nullptr) return false;
    if (!PieceFits(rest)) ++unfit;
    return true;
  });
  return unfit;
}

void WalkPlacedRecords(const OneCutDescriptions& records, const FormatRectangle& usable, std::int32_t cut_width,
                       const PieceSizeOf& piece_size, const PlacedRecordVisit& visit) {
  std::vector<Place> places{{Place::Kind::Rest, usable}};
  for (std::size_t index = 0; index < records.size() && !places.empty(); ++index) {
    const OneCutDescription& record = records[index];
    const Place place = places.back();
    places.pop_back();
    if (record.Source == 0) continue;
    const std::optional<FormatRectangle> size =
        place.What == Place::Kind::PassedOver ? std::nullopt : piece_size(record);
    if (!size || place.What == Place::Kind::NoRoom) {
      if (size) visit(index, false, false);
      // Both subtrees are passed over: the lower one is met after the side one.
      places.push_back({});
      places.push_back({});
      continue;
    }
    const FormatRectangle placed = record.Rotated ? size->Rotated() : *size;
    FormatRectangle side;
    FormatRectangle lower;
    visit(index, true, place.Rest.Split(placed, side, lower, record.VerticalFirst, cut_width));
    places.push_back(PlaceOf(lower));
    places.push_back(PlaceOf(side));
  }
}

std::int32_t CountUnfitPieces(const ShortPaperDescription& sheet, std::int32_t cut_width) {
  const std::unique_ptr<InFormat> input = FormatOf<InFormat>(sheet.Format);
  if (input == nullptr) return 0;
  std::int32_t unfit = 0;
  const auto piece_size = [](const OneCutDescription& record) -> std::optional<FormatRectangle> {
    const std::unique_ptr<OutFormat> piece = FormatOf<OutFormat>(record.Source);
    if (piece == nullptr) return std::nullopt;
    return piece->Rect;
  };
  WalkPlacedRecords(sheet.Cuts(), input->UsableRect(), cut_width, piece_size,
                    [&unfit](std::size_t, bool placed, bool fits) {
                      if (placed && !fits) ++unfit;
                    });
  return unfit;
}
