// Fuzz target of the formats-library reader: any bytes give a library (empty when damaged), and a
// library read from bytes writes back as exactly the bytes of its record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/FormatsLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  FormatRectangles entries = LibraryFromBytes(bytes);
  if (!entries.empty()) {
    const std::vector<std::uint8_t> written = SerializeToBytes(entries);
    if (written.size() > bytes.size() || !std::equal(written.begin(), written.end(), bytes.begin()))
      std::abort();
  }
  AddToLibrary(entries, {100, 50});
  return 0;
}
