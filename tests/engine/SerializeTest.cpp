// Byte layouts of the stored records, and readers that must stop at the end of their data.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/FileBytes.h"
#include "engine/FormatVector.h"
#include "engine/SerializeFileStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian bytes of 4-byte fields.
Bytes Fields(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (std::int32_t value : values) {
    // The lowest byte goes first. The cast to unsigned keeps the bit pattern of a negative value,
    // so -3 becomes FD FF FF FF.
    for (int shift = 0; shift < 32; shift += 8) {
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    }
  }
  return bytes;
}

FormatRectangles Rectangles(std::initializer_list<FormatRectangle> rectangles) {
  FormatRectangles list;
  list.assign(rectangles.begin(), rectangles.end());
  return list;
}

}  // namespace

TEST(SerializeTest, RecordLayouts) {
  InFormat sheet(GeneralFormat({2500, 1250}, 3, true, nullptr), 10);
  OutFormat piece(GeneralFormat({600, 400}, 5, false, nullptr), 2, 8, true);
  FormatVector no_formats;
  FormatVector pieces{&piece};
  FormatVector sheets{&sheet};
  struct Case {
    const char* name;
    // A reference, because the cases hold objects of different classes. Brace initialization keeps
    // the temporaries in the table alive as long as the array itself; the named objects must be
    // declared before it.
    const Serializable& object;
    Bytes expected;
  };
  // A rectangle list is a count followed by its records, while a format vector puts a kind between
  // the two. Flags take a full four-byte field like the numbers, so one output format is 7 fields,
  // or 28 bytes.
  const Case cases[] = {
      {"rectangle 7 x 9", FormatRectangle(7, 9), {7, 0, 0, 0, 9, 0, 0, 0}},
      {"negative size", FormatRectangle(-4, 1), {0xFC, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}},
      {"two rectangles", Rectangles({{100, 50}, {30, 20}}), Fields({2, 100, 50, 30, 20})},
      {"no rectangles", FormatRectangles(), Fields({0})},
      {"input format", sheet, Fields({2500, 1250, 3, 1, 10})},
      {"output format", piece, Fields({600, 400, 5, 0, 2, 8, 1})},
      {"empty vector has kind 0", no_formats, Fields({0, 0})},
      {"output vector has kind 1", pieces, Fields({1, 1, 600, 400, 5, 0, 2, 8, 1})},
      {"input vector has kind 0", sheets, Fields({1, 0, 2500, 1250, 3, 1, 10})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SerializeToBytes(c.object), c.expected);
  }
}

TEST(SerializeTest, FormatVectorOfKindOneReadsBackOutputFormats) {
  OutFormat first(GeneralFormat({600, 400}, 5, true, nullptr), 2, 8, false);
  OutFormat second(GeneralFormat({300, 200}, -3, false, nullptr), 0, 0, true);
  FormatVector written{&first, &second};
  FormatVector read;
  DeserializeFromBytes(read, SerializeToBytes(written));
  ASSERT_EQ(read.size(), 2u);
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    // The records carry no type of their own, so the cast succeeds only if the reader built output
    // formats from the vector's kind.
    const auto* format = dynamic_cast<const OutFormat*>(read[i]);
    const auto* original = static_cast<const OutFormat*>(written[i]);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(SerializeToBytes(*format), SerializeToBytes(*original));
    EXPECT_EQ(format->Source, nullptr);
  }
  // Frees the formats that reading created. The written vector points at locals and must not get
  // the same call.
  read.DeleteAll();
}

TEST(SerializeTest, AnyNonZeroFlagReadsAsTrue) {
  OutFormat piece;
  // The flags are the fourth and seventh fields. -7 would fail a test for values above zero, and
  // 256 has a zero low byte, so a reader looking at one byte would take it for false.
  DeserializeFromBytes(piece, Fields({1, 1, 1, -7, 0, 0, 256}));
  EXPECT_TRUE(piece.Selected);
  EXPECT_TRUE(piece.Rotatable);
}

TEST(SerializeTest, ReadingReplacesTheListAndIgnoresTrailingBytes) {
  FormatRectangles list = Rectangles({{1, 1}, {2, 2}, {3, 3}});
  Bytes bytes = Fields({1, 40, 50});
  bytes.push_back(0xAA);  // a tail after the record is not looked at
  DeserializeFromBytes(list, bytes);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], FormatRectangle(40, 50));
}

// Every prefix of a valid record is refused, as are counts that promise more than the data holds;
// run under the address sanitizer this also shows that no read passes the end.
TEST(SerializeTest, ShortDataAndImpossibleCountsAreRefused) {
  const Bytes whole = Fields({2, 100, 50, 30, 20});
  // Lengths 0 to 19 of a 20-byte record: under 4 the count itself is cut off, and at 12 the count
  // says 2 but only one rectangle is there.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    FormatRectangles list;
    EXPECT_THROW(DeserializeFromBytes(list, prefix), DataError);
  }
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Both readers get each case. With {3, 0, 1, 1, 1} the list needs 24 bytes after its count and
  // finds 16; the vector takes 0 as the kind and has 3 fields left where one input format needs 5.
  // The huge count times 8 bytes exceeds 32 bits.
  const Case cases[] = {
      {"negative count", Fields({-1})},
      {"huge count", Fields({0x7FFFFFFF, 1, 2})},
      {"count beyond its records", Fields({3, 0, 1, 1, 1})},
      {"negative vector count", Fields({-5, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FormatRectangles list;
    FormatVector vector;
    EXPECT_THROW(DeserializeFromBytes(list, c.bytes), DataError);
    EXPECT_THROW(DeserializeFromBytes(vector, c.bytes), DataError);
    // Releases any formats created before the read was refused.
    vector.DeleteAll();
  }
}

TEST(SerializeTest, ReferencesMustBeNumbersWhenWritten) {
  std::int32_t offset = 0;
  std::uint8_t buffer[4] = {};
  WriteReference(offset, buffer, 12);
  EXPECT_EQ(buffer[0], 12);
  offset = 0;
  WriteReference(offset, nullptr, ~ObjectReference{0});  // the size pass does not look at it
  EXPECT_EQ(offset, 4);
  // Only a reference wider than the 4-byte field can hold a value that does not fit. The low 32
  // bits of 1 << 40 are all zero, so plain truncation would store 0 unnoticed.
  if constexpr (sizeof(ObjectReference) > 4) {
    offset = 0;
    EXPECT_THROW(WriteReference(offset, buffer, ObjectReference{1} << 40), std::logic_error);
  }
}

TEST(SerializeTest, FileStreamWritesTheRecordAsTheWholeFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "trimora-serialize-test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "rect.bin").string();
  // The stream is a temporary, destroyed at the end of this statement, before the file is read
  // back.
  SerializeFileStream(path, SerializeFileStream::OpenMode::Create).WriteObject(FormatRectangle(7, 9));
  EXPECT_EQ(ReadWholeFile(path), Bytes({7, 0, 0, 0, 9, 0, 0, 0}));

  FormatRectangles empty;
  SerializeFileStream(path, SerializeFileStream::OpenMode::Create).WriteObject(empty);
  // Starts with one element, so an empty result proves that the read replaced the contents.
  FormatRectangles read = Rectangles({{1, 2}});
  SerializeFileStream(path, SerializeFileStream::OpenMode::Read).ReadObject(read);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);  // no temporary left

  EXPECT_THROW(SerializeFileStream((folder / "missing.bin").string(), SerializeFileStream::OpenMode::Read),
               DataError);
  std::filesystem::remove_all(folder);
}
