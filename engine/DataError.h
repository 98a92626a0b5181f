// DataError: the one error type that every reader of outside data throws (records, files, CSV).
// Its message is what the user is shown ("Incorrect file format"); callers catch it at the edge
// (a window, the command-line tool) and report it there.
#pragma once

#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
