// Fuzz target of the scheme-file reader and of loading what it reads into a document.
//
// Most inputs fail the digest, which only exercises MD5. So each input is tried twice: as it is,
// and as the body of a file sealed with the right digest (the input followed by the digest text),
// which lets the fuzzer reach the records behind the digest as a file written by a program that
// knows the digest constant would. Whatever reads successfully is loaded into a document, which
// rebuilds the main scheme's sheets and takes their quantities, then saved and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/Md5.h"
#include "document/SchemeDocument.h"
#include "document/SchemeFile.h"
#include "engine/CutWidth.h"
#include "engine/DataError.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void TryImage(const std::vector<std::uint8_t>& image) {
  SchemeFileContent content;
  try {
    content = SchemeFileFromImage(image);
  } catch (const DataError&) {
    return;
  }
  SchemeDocument document;
  document.Load(content);
  // Everything the loaded sheets took is given back when the main scheme is cleared.
  const std::vector<std::uint8_t> saved = document.FileImage();
  SchemeDocument reloaded;
  reloaded.Load(SchemeFileFromImage(saved));
  Check(reloaded.FileImage() == saved);
  document.ClearMainScheme();
  for (const auto& input : document.Inputs()) Check(input->RemainingQuantity == input->TotalQuantity);
  for (const auto& output : document.Outputs()) {
    Check(output->RemainingQuantity == output->TotalQuantity);
    Check(output->RemainingMinQuantity == output->TotalMinQuantity);
    Check(output->RemainingMaxQuantity == output->TotalMaxQuantity);
  }
  (void)document.ExcessesImage();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScopedCutWidth cut_width(0);
  std::vector<std::uint8_t> image(data, data + size);
  TryImage(image);

  image.resize(size + kDigestTextSize);
  std::uint8_t* text = image.data() + size;
  SwapDigestText(text);
  const std::string digest = DigestText(Md5(image));
  std::memcpy(text, digest.data(), kDigestTextSize);
  TryImage(image);
  return 0;
}
