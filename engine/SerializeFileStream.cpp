/*
 * Moves one whole object between memory and a file; reading and writing each need the stream
 * opened in the matching mode.
 */
#include "engine/SerializeFileStream.h"

#include <cassert>

#include "engine/FileBytes.h"

SerializeFileStream::SerializeFileStream(const std::string& file_name, OpenMode mode)
    : file_name_(file_name), mode_(mode) {
  // Create mode leaves content_ empty, so Size() is 0 there, even after WriteObject.
  if (mode_ == OpenMode::Read) content_ = ReadWholeFile(file_name_);
}

void SerializeFileStream::WriteObject(const Serializable& object) {
  assert(mode_ == OpenMode::Create);
  WriteFileAtomically(file_name_, SerializeToBytes(object));
}

void SerializeFileStream::ReadObject(Serializable& object) {
  assert(mode_ == OpenMode::Read);
  DeserializeFromBytes(object, content_);
}
