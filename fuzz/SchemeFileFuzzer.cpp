// Fuzz target of the scheme-file reader.
//
// Most inputs fail the digest, which only exercises MD5. So each input is tried twice: as it is,
// and as the body of a file sealed with the right digest (the input followed by the digest text),
// which lets the fuzzer reach the records behind the digest as a file written by a program that
// knows the digest constant would. A refusal must carry one of the reader's messages; a file
// that reads has its main scheme's numbers mapped to stand-in sources, as a window does next.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/FileReferences.h"
#include "document/FormatModel.h"
#include "document/Md5.h"
#include "document/SchemeFile.h"
#include "engine/DataError.h"

namespace {

void TryImage(const std::vector<std::uint8_t>& image) {
  SchemeFileContent content;
  try {
    content = SchemeFileFromImage(image);
  } catch (const DataError& error) {
    const std::string message = error.what();
    if (message != kIncorrectFileFormat && message != kIncorrectFileVersion &&
        message.rfind(kImpossibleFileValue, 0) != 0)
      std::abort();
    return;
  }
  std::vector<InFormatModel> inputs(content.Inputs.size());
  std::vector<OutFormatModel> outputs(content.Outputs.size());
  std::vector<const FormatSource*> input_sources, output_sources;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    inputs[i].LoadFormat(*content.Inputs[i]);
    input_sources.push_back(&inputs[i]);
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    outputs[i].LoadFormat(*content.Outputs[i]);
    output_sources.push_back(&outputs[i]);
  }
  content.MainScheme.RemapReferences(PointerReMapForReading(input_sources), PointerReMapForReading(output_sources));
  // Every reference now names a stand-in or none.
  for (const ShortPaperDescription& sheet : content.MainScheme) {
    if (sheet.Format != 0 && (sheet.Format < SourceReference(inputs.data()) ||
                              sheet.Format >= SourceReference(inputs.data() + inputs.size()))) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
