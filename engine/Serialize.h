// The two-pass serialisation that every stored object uses.
//
// A record is a run of 4-byte little-endian fields. WriteTo walks an object's fields twice: once
// with a null buffer, which only advances the offset and so measures the record (size pass), and
// once into a zero-filled buffer of exactly that size (write pass). ReadFrom walks the same fields
// over a buffer that holds the whole record. Readers never touch a byte outside the data they were
// given: a field past the end, or a count larger than the remaining bytes can hold, throws
// DataError.
//
// Object references. A record stores an object reference in 4 bytes. In memory a reference is a
// pointer-sized value (ObjectReference) so that descriptions can name live objects (the panel a
// format came from). A 64-bit pointer cannot be stored in 4 bytes, so a container that stores
// references first replaces every pointer by a small number of its own (the scheme file uses
// 4 x the format's position, 0 for none) and maps the numbers back after reading. WriteReference
// therefore accepts only values that fit in 32 bits and throws std::logic_error for anything
// else: storing a raw pointer is a programming error, never silent truncation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/DataError.h"

// A pointer-sized reference to an object, or a file number after remapping; 0 means none.
using ObjectReference = std::uintptr_t;

template <typename T>
ObjectReference ReferenceTo(const T* object) {
  return reinterpret_cast<ObjectReference>(object);
}

// The bytes a read pass may touch.
struct ReadBuffer {
  const std::uint8_t* data = nullptr;
  std::int32_t size = 0;

  ReadBuffer() = default;
  ReadBuffer(const std::uint8_t* bytes, std::int32_t length) : data(bytes), size(length) {}
  explicit ReadBuffer(const std::vector<std::uint8_t>& bytes)
      : data(bytes.data()), size(static_cast<std::int32_t>(bytes.size())) {}
};

class Serializable {
 public:
  virtual ~Serializable() = default;
  // Advances offset by the record's size; stores the fields when buffer is not null.
  // REQUIRES: a non-null buffer has room for the record at offset (it was sized by a size pass).
  virtual void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const = 0;
  // Loads the fields from offset on and advances offset by the same amount as WriteTo.
  // Throws DataError when the record does not fit in buffer.
  virtual void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) = 0;
};

// The address offset bytes into a write buffer.
std::uint8_t* BufferAt(std::uint8_t* buffer, std::int32_t offset);
// The address of byte_count bytes at offset in a read buffer; throws DataError when they do not
// all lie inside it.
const std::uint8_t* BufferAt(const ReadBuffer& buffer, std::int32_t offset, std::int32_t byte_count);

void WriteInt(std::int32_t& offset, std::uint8_t* buffer, std::int32_t value);
std::int32_t ReadInt(std::int32_t& offset, const ReadBuffer& buffer);

// Throws std::logic_error in the write pass when reference does not fit in 32 bits (see above).
void WriteReference(std::int32_t& offset, std::uint8_t* buffer, ObjectReference reference);
ObjectReference ReadReference(std::int32_t& offset, const ReadBuffer& buffer);

// Little-endian access to one 4-byte field at a fixed address; for records laid out with BufferAt.
void StoreInt32(std::uint8_t* at, std::int32_t value);
std::int32_t LoadInt32(const std::uint8_t* at);

// Checks a list count read at offset: it must not be negative, and count elements of at least
// min_element_size bytes each must fit in what remains of buffer. Throws DataError otherwise, so
// a damaged count never makes a reader allocate or walk past the data.
void RequireElementCount(const ReadBuffer& buffer, std::int32_t offset, std::int32_t count,
                         std::int32_t min_element_size = 4);

// Writes an object into a new zero-filled buffer of exactly its size (both passes).
std::vector<std::uint8_t> SerializeToBytes(const Serializable& object);
// Reads an object from the start of bytes; bytes after its record are ignored.
void DeserializeFromBytes(Serializable& object, const std::vector<std::uint8_t>& bytes);

// A list of serialisable values: the count, then each element's record.
//
// | offset | size   | field                            |
// | 0      | 4      | count of elements                |
// | 4      | varies | each element's record, in order  |
template <typename T>
class SerializableVector : public std::vector<T>, public Serializable {
 public:
  using std::vector<T>::vector;

  void WriteTo(std::int32_t& offset, std::uint8_t* buffer) const override {
    WriteInt(offset, buffer, static_cast<std::int32_t>(this->size()));
    for (const T& element : *this) element.WriteTo(offset, buffer);
  }

  void ReadFrom(std::int32_t& offset, const ReadBuffer& buffer) override {
    const std::int32_t count = ReadInt(offset, buffer);
    RequireElementCount(buffer, offset, count);
    this->resize(static_cast<std::size_t>(count));
    for (T& element : *this) element.ReadFrom(offset, buffer);
  }
};
