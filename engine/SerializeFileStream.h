// SerializeFileStream: one Serializable object as the whole content of a file.
// Used by the formats library and the window state files.
#pragma once

#include <string>

#include "engine/Serialize.h"

class SerializeFileStream {
 public:
  enum class OpenMode { Create, Read };

  // Read mode loads the whole file at once and throws DataError("Can't open file") when it
  // cannot. Create mode writes nothing until WriteObject.
  SerializeFileStream(const std::string& file_name, OpenMode mode);

  // Writes the object's record as the file's whole content, replacing any old file safely
  // (see WriteFileAtomically). Throws DataError when the file cannot be written.
  void WriteObject(const Serializable& object);
  // Reads the object from the start of the file; bytes after its record are ignored.
  // Throws DataError when the file is shorter than the record or holds an impossible count.
  void ReadObject(Serializable& object);

  std::int32_t Size() const { return static_cast<std::int32_t>(content_.size()); }

 private:
  std::string file_name_;
  OpenMode mode_;
  std::vector<std::uint8_t> content_;
};
