// FormatVector: the ordered, non-owning list in which formats travel (to the search, into files,
// into the engine). All elements are of one kind, all InFormat or all OutFormat.
#pragma once

#include <vector>

#include "engine/FormatRectangle.h"
#include "engine/GeneralFormat.h"

// Record (8 bytes + the element records):
// | offset | size   | field                                                     |
// | 0      | 4      | count of elements                                         |
// | 4      | 4      | ElementKind: 1 when the first element is an OutFormat, else 0 |
// | 8      | varies | the elements' records, back to back                       |
//
// Copying copies the pointers; destroying does not destroy the formats. The owner calls DeleteAll
// before it drops or refills the vector.
class FormatVector : public std::vector<GeneralFormat*>, public Serializable {
 public:
  using std::vector<GeneralFormat*>::vector;

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override;
  // DeleteAll, then fills the vector with new formats of the stored kind; the caller owns them.
  // On DataError the formats read so far are owned by the vector's owner as usual (the slots not
  // yet read are null), so DeleteAll stays safe.
  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override;

  // Destroys every element. The slots are left as they are: clear, refill or discard the vector.
  void DeleteAll();
};

// The list of plain rectangles kept by the formats library.
using FormatRectangles = SerializableVector<FormatRectangle>;
