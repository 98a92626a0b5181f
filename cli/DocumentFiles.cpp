/*
 * Runs the loading and saving of files and rewords a DataError so that its message names the path.
 * The single-file writers share one wrapper; exceptions of other types pass through unchanged.
 */
#include "cli/DocumentFiles.h"

#include <functional>
#include <string_view>

#include "engine/DataError.h"
#include "engine/FileWriteError.h"

namespace {

void Write(const std::function<void()>& save, const std::string& path) {
  try {
    save();
  } catch (const DataError& error) {
    throw DataError(CantWriteFileMessage(path, error));
  }
}

}  // namespace

void LoadDocument(SchemeDocument& document, const std::string& path) {
  try {
    document.Load(path);
  } catch (const DataError& error) {
    std::string message = std::string(kCantOpenFile) + " \"" + path + "\"";
    // Adds the reason only when it says more than the opening words, which would otherwise appear
    // twice. The string_view makes this a comparison of texts, not of addresses.
    if (error.what() != std::string_view(kCantOpenFile)) message += std::string(": ") + error.what();
    throw DataError(message);
  }
}

void SaveDocument(const SchemeDocument& document, const std::string& path) {
  Write([&] { document.Save(path); }, path);
}

void SaveDocumentExcesses(const SchemeDocument& document, const std::string& path) {
  Write([&] { document.SaveExcesses(path); }, path);
}

void WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  Write([&] { WriteFileAtomically(path, bytes); }, path);
}

void WriteOutputFiles(const std::vector<FileToWrite>& files) {
  std::size_t failed = 0;
  try {
    // On failure the index in failed picks the path for the message.
    WriteFilesTogether(files, &failed);
  } catch (const DataError& error) {
    throw DataError(CantWriteFileMessage(files[failed].Path, error));
  }
}
