#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/FileReferences.h"
#include "document/FormatModel.h"
#include "document/OwnedFormatVector.h"
#include "document/SchemeFile.h"
#include "engine/FileBytes.h"

namespace {

// Expects body to throw DataError with exactly message.
template <typename Body>
void ExpectDataError(Body body, const std::string& message) {
  try {
    body();
    ADD_FAILURE() << "no DataError; expected \"" << message << "\"";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}

// A document of two stock sheets and three pieces, with a main scheme of two sheets:
//
//   sheet 1: input 2, count 2     sheet 2: input 1, count 1, nothing placed
//   +------+-----+---------+
//   | out1 | out3|         |      records: out1 (turned, vertical first), out3, empty, empty,
//   +------+-----+         |               empty
//   |                      |
//   +----------------------+
//
// Its file, offset by offset:
//   0 signature, 4 version, 8 cut width, 12 input vector (8 + 2 x 20), 60 output vector
//   (8 + 3 x 28), 152 marker, 156 sheet count, 160 sheet 1 (12 + 5 x 12), 232 sheet 2 (12 + 12),
//   256 digest text; 288 bytes in all.
class SchemeFileTest : public ::testing::Test {
 protected:
  SchemeFileTest() {
    for (int i = 0; i < 2; ++i) {
      inputs_.push_back(std::make_unique<InFormatModel>());
      inputs_.back()->Rect = {2000 + i, 1000 + i};
      inputs_.back()->TotalQuantity = 5 + i;
      inputs_.back()->EdgeTrim = i;
      inputs_.back()->Selected = i == 0;
      input_formats_.Add(inputs_.back()->CreateFormat(true));
    }
    for (int i = 0; i < 3; ++i) {
      outputs_.push_back(std::make_unique<OutFormatModel>());
      outputs_.back()->Rect = {300 + i, 200 + i};
      outputs_.back()->TotalMinQuantity = 1 + i;
      outputs_.back()->TotalQuantity = 4 + i;
      outputs_.back()->TotalMaxQuantity = -7 - i;
      outputs_.back()->Rotatable = i != 1;
      output_formats_.Add(outputs_.back()->CreateFormat(true));
    }
    ShortPaperDescription first;
    first.Format = SourceReference(inputs_[1].get());
    first.Count = 2;
    first.push_back({SourceReference(outputs_[0].get()), true, true});
    first.push_back({SourceReference(outputs_[2].get()), false, false});
    first.resize(5);
    ShortPaperDescription second;
    second.Format = SourceReference(inputs_[0].get());
    second.Count = 1;
    second.resize(1);
    scheme_.push_back(first);
    scheme_.push_back(second);
  }

  std::vector<std::uint8_t> Image() const {
    return SchemeFileImage(4, input_formats_.Formats(), output_formats_.Formats(), scheme_);
  }

  std::vector<std::unique_ptr<InFormatModel>> inputs_;
  std::vector<std::unique_ptr<OutFormatModel>> outputs_;
  OwnedFormatVector input_formats_;
  OwnedFormatVector output_formats_;
  ShortSchemeDescription scheme_;
};

constexpr std::size_t kImageSize = 288;
constexpr std::size_t kBodySize = kImageSize - kDigestTextSize;

}  // namespace

TEST(SwapDigestTextTest, ReturnsTheTextAndLeavesTheConstant) {
  std::vector<std::uint8_t> tail(kDigestTextSize, 'x');
  tail[0] = 'a';
  EXPECT_EQ(SwapDigestText(tail.data()), "a" + std::string(31, 'x'));
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), kDigestConstant.begin()));
}

TEST_F(SchemeFileTest, Layout) {
  const std::vector<std::uint8_t> image = Image();
  ASSERT_EQ(image.size(), kImageSize);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin(), image.begin() + 4),
            (std::vector<std::uint8_t>{'T', 'C', 'E', 'R'}));
  EXPECT_EQ(IntAt(image, 4), 1);
  EXPECT_EQ(IntAt(image, 8), 4);
  EXPECT_EQ(IntAt(image, 12), 2);   // inputs
  EXPECT_EQ(IntAt(image, 16), 0);   // of kind InFormat
  EXPECT_EQ(IntAt(image, 60), 3);   // outputs
  EXPECT_EQ(IntAt(image, 64), 1);   // of kind OutFormat
  EXPECT_EQ(IntAt(image, 152), 1);  // marker
  EXPECT_EQ(IntAt(image, 156), 2);  // sheets
  // References are 4 x the position in the list.
  EXPECT_EQ(IntAt(image, 160), 8);   // sheet 1 cuts input 2
  EXPECT_EQ(IntAt(image, 164), 2);   // count
  EXPECT_EQ(IntAt(image, 168), 5);   // records
  EXPECT_EQ(IntAt(image, 172), 0);   // reserved
  EXPECT_EQ(IntAt(image, 176), 4);   // out1
  EXPECT_EQ(image[180], 1);          // rotated
  EXPECT_EQ(image[181], 1);          // vertical first
  EXPECT_EQ(IntAt(image, 188), 12);  // out3
  EXPECT_EQ(IntAt(image, 200), 0);   // empty place
  EXPECT_EQ(IntAt(image, 232), 4);   // sheet 2 cuts input 1

  // The digest text is the MD5 of the image with the constant in its place.
  std::vector<std::uint8_t> sealed_with_constant = image;
  const std::string text = SwapDigestText(sealed_with_constant.data() + kBodySize);
  EXPECT_EQ(text, DigestText(Md5(sealed_with_constant)));
  EXPECT_TRUE(
      std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
}

TEST_F(SchemeFileTest, RoundTrip) {
  const SchemeFileContent content = SchemeFileFromImage(Image());
  EXPECT_EQ(content.CutWidth, 4);
  ASSERT_EQ(content.Inputs.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* read = dynamic_cast<const InFormat*>(content.Inputs[i].get());
    const auto* written = dynamic_cast<const InFormat*>(input_formats_.Formats()[i]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *written);
    EXPECT_EQ(read->Quantity, written->Quantity);
    EXPECT_EQ(read->Selected, written->Selected);
    EXPECT_EQ(read->Source, nullptr);
  }
  ASSERT_EQ(content.Outputs.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto* read = dynamic_cast<const OutFormat*>(content.Outputs[i].get());
    const auto* written = dynamic_cast<const OutFormat*>(output_formats_.Formats()[i]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Rect, written->Rect);
    EXPECT_EQ(read->QuantityText(), written->QuantityText());
    EXPECT_EQ(read->Rotatable, written->Rotatable);
  }

  // The numbers map back to whatever stands for the formats now.
  ASSERT_TRUE(content.HasMainScheme);
  ShortSchemeDescription scheme = content.MainScheme;
  scheme.RemapReferences(PointerReMapForReading(SourcesOf(input_formats_.Formats())),
                         PointerReMapForReading(SourcesOf(output_formats_.Formats())));
  ASSERT_EQ(scheme.size(), scheme_.size());
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(scheme[i].Format, scheme_[i].Format);
    EXPECT_EQ(scheme[i].Count, scheme_[i].Count);
    EXPECT_EQ(scheme[i].Cuts(), scheme_[i].Cuts());
  }
}

TEST(SchemeFileEmptyTest, EmptyListsAndSchemeRoundTrip) {
  const std::vector<std::uint8_t> image =
      SchemeFileImage(0, FormatVector(), FormatVector(), ShortSchemeDescription());
  ASSERT_EQ(image.size(), 68u);
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 8, image.begin() + 36), Ints({0, 0, 0, 0, 0, 1, 0}));
  const SchemeFileContent content = SchemeFileFromImage(image);
  EXPECT_TRUE(content.Inputs.empty());
  EXPECT_TRUE(content.Outputs.empty());
  EXPECT_TRUE(content.HasMainScheme);
  EXPECT_TRUE(content.MainScheme.empty());
}

TEST_F(SchemeFileTest, WriteAndReadAFile) {
  TempFolder folder;
  const std::string path = folder.File("plan.sch");
  WriteSchemeFile(path, 4, input_formats_.Formats(), output_formats_.Formats(), scheme_);
  EXPECT_EQ(ReadWholeFile(path), Image());
  EXPECT_EQ(ReadSchemeFile(path).Inputs.size(), 2u);
  ExpectDataError([&] { ReadSchemeFile(folder.File("missing.sch")); }, "Can't open file");
}

TEST_F(SchemeFileTest, AnyChangedByteIsRefused) {
  const std::vector<std::uint8_t> image = Image();
  for (std::size_t position = 0; position < image.size(); ++position) {
    SCOPED_TRACE(position);
    std::vector<std::uint8_t> changed = image;
    changed[position] ^= 0x01;
    ExpectDataError([&] { SchemeFileFromImage(changed); }, kIncorrectFileFormat);
  }
}

TEST_F(SchemeFileTest, RefusedHeadersAndDigests) {
  const std::vector<std::uint8_t> image = Image();

  std::vector<std::uint8_t> uppercase = image;
  ASSERT_TRUE(
      std::any_of(uppercase.begin() + kBodySize, uppercase.end(), [](std::uint8_t c) { return c >= 'a'; }));
  std::transform(uppercase.begin() + kBodySize, uppercase.end(), uppercase.begin() + kBodySize,
                 [](std::uint8_t c) { return static_cast<std::uint8_t>(std::toupper(c)); });

  std::vector<std::uint8_t> signature = image;
  signature[3] = 'S';
  Seal(signature);  // a correct digest does not make up for the signature

  std::vector<std::uint8_t> version_two = image;
  SetIntAt(version_two, 4, 2);
  std::vector<std::uint8_t> version_two_sealed = version_two;
  Seal(version_two_sealed);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"digest in capitals", uppercase, kIncorrectFileFormat},
      {"wrong signature", signature, kIncorrectFileFormat},
      {"version 2, correct digest", version_two_sealed, kIncorrectFileVersion},
      // The version is looked at only once the digest is accepted.
      {"version 2, wrong digest", version_two, kIncorrectFileFormat},
      {"sealed with another constant", std::vector<std::uint8_t>(image.begin(), image.end() - 1),
       kIncorrectFileFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDataError([&] { SchemeFileFromImage(c.bytes); }, c.message);
  }
}

// Cut short at every length, with the digest that the cut file would have and without: reading
// must stop at the end of the data (the address sanitizer watches each exact-size image).
TEST_F(SchemeFileTest, FileCutShortAtEveryLength) {
  const std::vector<std::uint8_t> image = Image();
  for (std::size_t length = 0; length < image.size(); ++length) {
    SCOPED_TRACE(length);
    ExpectDataError(
        [&] { SchemeFileFromImage(std::vector<std::uint8_t>(image.begin(), image.begin() + length)); },
        kIncorrectFileFormat);
  }
  for (std::size_t body = kSchemeFileHeaderSize; body < kBodySize; ++body) {
    SCOPED_TRACE(body);
    std::vector<std::uint8_t> cut(image.begin(), image.begin() + body);
    cut.resize(body + kDigestTextSize);
    Seal(cut);
    ExpectDataError([&] { SchemeFileFromImage(cut); }, kIncorrectFileFormat);
  }
}

TEST_F(SchemeFileTest, CountsThatRunIntoTheDigestAreRefused) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::int32_t value;
  };
  const Case cases[] = {
      {"input count", 12, 20},
      {"negative input count", 12, -1},
      {"output count", 60, 0x7FFFFFFF},
      {"sheet count", 156, 3},
      {"record count of the last sheet", 240, 2},
      {"record count of the first sheet", 168, 0x10000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> image = Image();
    SetIntAt(image, c.offset, c.value);
    Seal(image);
    ExpectDataError([&] { SchemeFileFromImage(image); }, kIncorrectFileFormat);
  }
}

TEST_F(SchemeFileTest, MarkerZeroMeansNoMainScheme) {
  std::vector<std::uint8_t> image = Image();
  SetIntAt(image, 152, 0);
  Seal(image);
  const SchemeFileContent content = SchemeFileFromImage(image);
  EXPECT_FALSE(content.HasMainScheme);
  EXPECT_TRUE(content.MainScheme.empty());
  EXPECT_EQ(content.Outputs.size(), 3u);
}

// A reference to a source that is not among the written formats cannot be stored as a position:
// it is written as none.
TEST_F(SchemeFileTest, UnlistedSourcesAreWrittenAsNone) {
  OutFormatModel stranger;
  scheme_[0][1].Source = SourceReference(&stranger);
  InFormatModel stranger_sheet;
  scheme_[1].Format = SourceReference(&stranger_sheet);
  const std::vector<std::uint8_t> image = Image();
  EXPECT_EQ(IntAt(image, 188), 0);
  EXPECT_EQ(IntAt(image, 232), 0);
}

TEST(PointerReMapTest, BothDirections) {
  InFormatModel first, second;
  const std::vector<const FormatSource*> sources = {&first, nullptr, &second};
  const PointerReMap writing = PointerReMapForWriting(sources);
  EXPECT_EQ(RemapReference(writing, SourceReference(&first)), 4u);
  EXPECT_EQ(RemapReference(writing, SourceReference(&second)), 12u);
  EXPECT_EQ(RemapReference(writing, 0), 0u);

  const PointerReMap reading = PointerReMapForReading(sources);
  EXPECT_EQ(RemapReference(reading, 4), SourceReference(&first));
  EXPECT_EQ(RemapReference(reading, 12), SourceReference(&second));
  for (const ObjectReference none : {0u, 1u, 6u, 8u, 16u, 0xFFFFFFFCu}) {
    SCOPED_TRACE(none);
    EXPECT_EQ(RemapReference(reading, none), 0u);
  }
}

// A sound file (right digest) that holds a value no door lets in is refused with the value and
// its place; what the program itself writes (a panel never filled in is 0 x 0, an edge trim as
// large as a side, a minimum above the maximum) still reads.
TEST_F(SchemeFileTest, ImpossibleValuesAreRefusedWithTheirPlace) {
  constexpr const char* kAtLeastZero = ", expected a whole number of at least 0";
  struct Case {
    const char* name;
    std::size_t offset;
    std::int32_t value;
    std::string message;  // empty: the file reads
  };
  const Case cases[] = {
      {"negative width of cut", 8, -5, "width of cut -5"},
      // Printing this value once overflowed a signed integer.
      {"width of cut near -2^31", 8, INT32_MIN, "width of cut -2147483648"},
      {"negative height of input 2", 44, -1, "input format 2: height -1"},
      {"negative edge trim", 36, -4, "input format 1: edge trim -4"},
      {"negative width of output 3", 124, -300, "output format 3: width -300"},
      {"negative count of sheet 2", 236, -2, "main scheme sheet 2: sheet count -2"},
      {"blank width of a panel", 20, 0, ""},
      {"edge trim as large as the sheet", 36, 5000, ""},
      {"width of cut 0", 8, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> image = Image();
    SetIntAt(image, c.offset, c.value);
    Seal(image);
    if (c.message.empty()) {
      EXPECT_NO_THROW(SchemeFileFromImage(image));
    } else {
      ExpectDataError([&] { SchemeFileFromImage(image); },
                      std::string(kImpossibleFileValue) + ": " + c.message + kAtLeastZero);
    }
  }
}

// A piece where the sheet has no room left is not a piece of the board: such a file is refused,
// naming the sheet and the record. Sheet 1 is input 2 (2001 x 1001 less a trim of 1) with out1
// turned (200 x 300) and, in the side rest beside it, out3 (302 x 202).
TEST_F(SchemeFileTest, PiecesWhereNoRoomIsLeftAreRefused) {
  struct Case {
    const char* name;
    std::size_t offset;
    std::int32_t value;
    bool refused;
  };
  const Case cases[] = {
      {"as written", 8, 4, false},
      // 2000 - 200 - 1795 leaves a side rest 5 wide: out3 does not fit there, but the rest exists.
      {"a side rest too narrow", 8, 1795, false},
      {"a width of cut that takes the side rest", 8, 1800, true},
      {"a stock too narrow for the side rest", 40, 204, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> image = Image();
    SetIntAt(image, c.offset, c.value);
    Seal(image);
    if (c.refused) {
      ExpectDataError([&] { SchemeFileFromImage(image); },
                      std::string(kImpossibleFileValue) +
                          ": main scheme sheet 1: cut record 2: a piece where no room is left");
    } else {
      EXPECT_NO_THROW(SchemeFileFromImage(image));
    }
  }
}
