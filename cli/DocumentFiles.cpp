#include "cli/DocumentFiles.h"

#include <functional>

#include "engine/DataError.h"

namespace {

const std::string kCantOpen = "Can't open file";

void Write(const std::function<void()>& save, const std::string& path) {
  try {
    save();
  } catch (const DataError&) {
    throw DataError("Can't open file for writing \"" + path + "\"");
  }
}

}  // namespace

void LoadDocument(SchemeDocument& document, const std::string& path) {
  try {
    document.Load(path);
  } catch (const DataError& error) {
    std::string message = kCantOpen + " \"" + path + "\"";
    if (error.what() != kCantOpen) message += std::string(": ") + error.what();
    throw DataError(message);
  }
}

void SaveDocument(const SchemeDocument& document, const std::string& path) {
  Write([&] { document.Save(path); }, path);
}

void SaveDocumentExcesses(const SchemeDocument& document, const std::string& path) {
  Write([&] { document.SaveExcesses(path); }, path);
}
