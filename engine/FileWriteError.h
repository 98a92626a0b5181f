// FileWriteError: a write of a file that failed, with the reason the system gave, and the message
// every window and the command-line tool show for it: "Can't open file for writing:
// \"/ro/kitchen.sch\" (Permission denied)". Thrown by the safe whole-file writes of
// engine/FileBytes.h.
#pragma once

#include <exception>
#include <string>

#include "engine/DataError.h"

class FileWriteError : public DataError {
 public:
  // message is what() (kCantOpenFileForWriting, or kNotRegularFile for a target that is no regular
  // file); reason says why in words a user can act on.
  FileWriteError(const std::string& message, std::string reason)
      : DataError(message), reason_(std::move(reason)) {}

  // The system's words for errno ("Permission denied", "No such file or directory"), or one of
  // the program's own reasons (kNotRegularFile, kSaveUnderWay), which are keys of the language
  // table.
  const std::string& Reason() const { return reason_; }

 private:
  std::string reason_;
};

// The reason of a save refused because another save of the same file holds its temporary file.
inline constexpr const char* kSaveUnderWay = "another save of this file is under way";

// A FileWriteError(kCantOpenFileForWriting) with the system's text for error_number.
FileWriteError SystemWriteError(int error_number);

// "Can't open file for writing: \"PATH\" (REASON)" in the current language. The reason is
// FileWriteError::Reason() (translated when it is one of the program's own), else the message of
// any other error (a scheme that cannot be stored says why). The path is shown whole, with
// control characters escaped (engine/QuotedText.h).
std::string CantWriteFileMessage(const std::string& path, const std::exception& error);
