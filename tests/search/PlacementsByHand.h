// Every way a piece of a job can lie in a rest, for the exhaustive searches of the tests: each
// piece type that fits, as it is and turned where it may turn, cut either way round.
#pragma once

#include <cstddef>
#include <cstdint>

#include "search/optimizer/PackingInstance.h"

// Calls visit(type, w, h, vertical_first) for every placement of a piece of instance in a rest of
// width x height: w x h is the piece's placed size.
template <typename Visit>
void ForEachPlacement(const PackingInstance& instance, std::int64_t width, std::int64_t height, Visit visit) {
  for (std::size_t type = 0; type < instance.Pieces().size(); ++type) {
    const PieceType& piece = instance.Pieces()[type];
    for (const bool rotated : {false, true}) {
      if (rotated && !piece.Rotatable) continue;
      const std::int64_t w = rotated ? piece.Height : piece.Width;
      const std::int64_t h = rotated ? piece.Width : piece.Height;
      if (w > width || h > height) continue;
      for (const bool vertical_first : {false, true}) visit(type, w, h, vertical_first);
    }
  }
}
