#include "cli/DocumentFiles.h"

#include <functional>
#include <string_view>

#include "engine/DataError.h"

namespace {

// The message of a file that cannot be written: the reason is added when it says more.
std::string CantWrite(const std::string& path, std::string_view reason) {
  std::string message = std::string(kCantOpenFileForWriting) + " \"" + path + "\"";
  if (reason != kCantOpenFileForWriting) message += ": " + std::string(reason);
  return message;
}

void Write(const std::function<void()>& save, const std::string& path) {
  try {
    save();
  } catch (const DataError& error) {
    throw DataError(CantWrite(path, error.what()));
  }
}

}  // namespace

void LoadDocument(SchemeDocument& document, const std::string& path) {
  try {
    document.Load(path);
  } catch (const DataError& error) {
    std::string message = std::string(kCantOpenFile) + " \"" + path + "\"";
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
    WriteFilesTogether(files, &failed);
  } catch (const DataError& error) {
    throw DataError(CantWrite(files[failed].Path, error.what()));
  }
}
