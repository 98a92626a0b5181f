/*
 * Builds write errors from system error numbers and words a failed write for the user.
 */
#include "engine/FileWriteError.h"

#include <cstring>

#include "engine/FileBytes.h"
#include "engine/MultiLanguageSupport.h"
#include "engine/QuotedText.h"
#include "engine/TextPattern.h"

FileWriteError SystemWriteError(int error_number) {
  return FileWriteError(kCantOpenFileForWriting, std::strerror(error_number));
}

std::string CantWriteFileMessage(const std::string& path, const std::exception& error) {
  // An exception of another type carries no separate reason, so its what() text stands in.
  const auto* write_error = dynamic_cast<const FileWriteError*>(&error);
  const std::string reason = write_error != nullptr ? write_error->Reason() : error.what();
  // The reason is translated on its own before it fills %2.
  return FillPattern(Translate("Can't open file for writing: %1 (%2)"),
                     {"\"" + EscapedText(path) + "\"", Translate(reason)});
}
