// Fuzz target of the formats-library reader: any bytes give a library (empty when damaged), no
// entry it keeps has a size the value rule refuses, and a library read from bytes without a
// refusal writes back as exactly the bytes of its record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/FormatsLibrary.h"
#include "engine/ValueRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<std::string> refusals;
  FormatRectangles entries = LibraryFromBytes(bytes, &refusals);
  for (const FormatRectangle& entry : entries) {
    if (!IsAllowedValue(ValueField::Width, entry.Width, ValueDoor::Stored) ||
        !IsAllowedValue(ValueField::Height, entry.Height, ValueDoor::Stored))
      std::abort();
  }
  if (!entries.empty() && refusals.empty()) {
    const std::vector<std::uint8_t> written = SerializeToBytes(entries);
    if (written.size() > bytes.size() || !std::equal(written.begin(), written.end(), bytes.begin()))
      std::abort();
  }
  AddToLibrary(entries, {100, 50});
  return 0;
}
