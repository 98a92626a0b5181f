// Sheet and scheme descriptions: their byte records, remapping and equality.
#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>

#include "engine/ShortSchemeDescription.h"

namespace {

// Writes each field as four bytes, lowest first, by shifting, so the expected data is the same
// whatever byte order the test machine has: 3 becomes 3, 0, 0, 0. The cast to unsigned comes first
// so that a negative field keeps its bit pattern; -1 gives four bytes of 0xFF.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::int32_t> fields) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t field : fields) {
    const auto bits = static_cast<std::uint32_t>(field);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return bytes;
}

// The cuts are taken exactly as given; nothing here checks that they form a complete tree. Tests
// below rely on this when they pass a sheet with no records or a strip without its empty places.
ShortPaperDescription Sheet(ObjectReference format, std::int32_t count, OneCutDescriptions cuts) {
  ShortPaperDescription sheet;
  sheet.Format = format;
  sheet.Count = count;
  sheet.assign(cuts.begin(), cuts.end());
  return sheet;
}

TEST(OneCutDescriptionTest, RecordHasTheReferenceAtFourAndTheFlagsAtEightAndNine) {
  struct Case {
    OneCutDescription record;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {{4, true, false}, {0, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0}},
      {{8, false, true}, {0, 0, 0, 0, 8, 0, 0, 0, 0, 1, 0, 0}},
      {{}, std::vector<std::uint8_t>(12, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SerializeToBytes(c.record), c.bytes);
    // Starts with every field different from the default, so a field the reader failed to
    // overwrite would show, above all in the case of the empty record.
    OneCutDescription read(99, true, true);
    DeserializeFromBytes(read, c.bytes);
    EXPECT_EQ(read, c.record);
  }
  // Any flag byte that is not 0 reads as true; the reserved bytes are ignored.
  OneCutDescription read;
  // The flag values 7 and 0x80 differ on purpose: 0x80 has its lowest bit clear, so a reader that
  // tested only that bit would get false.
  DeserializeFromBytes(read, {0xAA, 0xBB, 0xCC, 0xDD, 12, 0, 0, 0, 7, 0x80, 0xEE, 0xFF});
  EXPECT_EQ(read, OneCutDescription(12, true, true));
  // Only remapped (small) references may be stored.
  EXPECT_THROW(SerializeToBytes(OneCutDescription(ObjectReference{1} << 40, false, false)), std::logic_error);
}

TEST(ShortPaperDescriptionTest, RecordRoundTripAndLayout) {
  const ShortPaperDescription sheet = Sheet(8, 3, {{4, true, true}, {}, {}});
  const std::vector<std::uint8_t> bytes = SerializeToBytes(sheet);
  // A head of three 4-byte fields, then 12 bytes for each of the three records, empty ones
  // included: 48 bytes.
  ASSERT_EQ(bytes.size(), 12u + 3 * 12);
  std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 12);
  EXPECT_EQ(head, Bytes({8, 3, 3}));  // Format, Count, number of records
  // The first record starts at byte 12, right after the head, so its reference lies at byte 16 and
  // its flags at 20 and 21.
  EXPECT_EQ(bytes[12 + 4], 4);
  EXPECT_EQ(bytes[12 + 8], 1);
  EXPECT_EQ(bytes[12 + 9], 1);

  // Reading replaces every record, dropping surplus ones.
  ShortPaperDescription read = Sheet(1, 1, OneCutDescriptions(7, OneCutDescription(4, false, false)));
  DeserializeFromBytes(read, bytes);
  // Compares Cuts() because == on sheets looks only at counts and would accept records in another
  // order or with other flags.
  EXPECT_EQ(read.Cuts(), sheet.Cuts());
  EXPECT_EQ(read.Count, 3);
  EXPECT_EQ(read.Format, 8u);
}

TEST(ShortPaperDescriptionTest, DataThatEndsEarlyIsRejected) {
  // The first three cases are prefixes of this valid 48-byte sheet, so their length is all that is
  // wrong with them.
  const std::vector<std::uint8_t> bytes = SerializeToBytes(Sheet(8, 3, {{4, true, true}, {}, {}}));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  } cases[] = {
      {"last record cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)},
      {"only the head", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12)},
      {"head cut short", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10)},
      {"count larger than the data", Bytes({8, 3, 1000000})},
      {"negative count", Bytes({8, 3, -1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShortPaperDescription read;
    EXPECT_THROW(DeserializeFromBytes(read, c.data), DataError);
  }
}

TEST(ShortSchemeDescriptionTest, RecordRoundTripAndRejection) {
  ShortSchemeDescription scheme;
  scheme.push_back(Sheet(4, 2, {{4, false, true}, {}, {}}));
  scheme.push_back(Sheet(8, 1, {{}}));
  const std::vector<std::uint8_t> bytes = SerializeToBytes(scheme);
  // Four bytes for the number of sheets, then each sheet with its own 12-byte head: 4 + 48 + 24 =
  // 76.
  ASSERT_EQ(bytes.size(), 4u + (12 + 36) + (12 + 12));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), Bytes({2}));
  ShortSchemeDescription read;
  DeserializeFromBytes(read, bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Cuts(), scheme[0].Cuts());
  EXPECT_EQ(read[1].Format, 8u);

  // Four bytes less leave the last record of the second sheet with 8 of its 12 bytes; the first
  // sheet is still complete.
  EXPECT_THROW(DeserializeFromBytes(read, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 4)), DataError);
  // Announces three sheets but holds one: format 4, count 1, no records.
  EXPECT_THROW(DeserializeFromBytes(read, Bytes({3, 4, 1, 0})), DataError);
}

TEST(ShortSchemeDescriptionTest, RemapReplacesKnownReferencesAndDropsUnknownOnes) {
  ShortSchemeDescription scheme;
  scheme.push_back(Sheet(0x1000, 1, {{0x2000, true, false}, {0x2008, false, false}, {}, {}, {}}));
  scheme.push_back(Sheet(0x1010, 1, {{0x2000, false, false}, {}, {}}));
  // Sheet formats and pieces are looked up in separate maps, the format in the first and the
  // records in the second.
  const PointerReMap inputs = {{0x1000, 4}, {0, 0}};
  const PointerReMap outputs = {{0x2000, 8}, {0, 0}};
  scheme.RemapReferences(inputs, outputs);
  EXPECT_EQ(scheme[0].Format, 4u);
  EXPECT_EQ(scheme[1].Format, 0u);  // not in the map: none
  // The unknown piece 0x2008 becomes reference 0 but its record stays, so the five records keep
  // their places in the preorder.
  EXPECT_EQ(scheme[0].Cuts(), (OneCutDescriptions{{8, true, false}, {0, false, false}, {}, {}, {}}));
  EXPECT_EQ(scheme[1][0].Source, 8u);
}

TEST(DescriptionEqualityTest, ComparesCountsNotArrangements) {
  // Pieces 4 and 8 on input 4, in two arrangements.
  const ShortPaperDescription side_by_side = Sheet(4, 2, {{4, false, true}, {8, true, true}, {}, {}, {}});
  const ShortPaperDescription stacked = Sheet(4, 2, {{8, false, false}, {}, {4, false, true}, {}, {}});
  EXPECT_EQ(side_by_side, stacked);
  EXPECT_NE(side_by_side, Sheet(8, 2, stacked.Cuts()));                              // other input format
  EXPECT_NE(side_by_side, Sheet(4, 3, stacked.Cuts()));                              // other count
  EXPECT_NE(side_by_side, Sheet(4, 2, {{4, false, true}, {4, true, true}, {}, {}, {}}));  // other pieces

  const ShortPaperDescription other = Sheet(8, 1, {{4, false, false}, {}, {}});
  ShortSchemeDescription forward;
  forward.push_back(side_by_side);
  forward.push_back(other);
  ShortSchemeDescription backward;
  backward.push_back(other);
  backward.push_back(stacked);
  EXPECT_EQ(forward, backward);
  // One pattern cut twice equals the same pattern listed twice once each: only totals count.
  ShortSchemeDescription twice;
  // Two single sheets on input 4 add up to the same two sheets and two each of pieces 4 and 8 as
  // one pattern with count 2.
  twice.push_back(Sheet(4, 1, side_by_side.Cuts()));
  twice.push_back(Sheet(4, 1, stacked.Cuts()));
  twice.push_back(other);
  EXPECT_EQ(forward, twice);
  // The last sheet is the stacked one: a third copy raises piece 4 from 3 to 4 in total and piece
  // 8 from 2 to 3.
  backward.back().Count = 3;
  EXPECT_NE(forward, backward);
}

TEST(DescriptionEqualityTest, TotalsBeyondThirtyTwoBitsAreComparedExactly) {
  // 376 pieces on 6 353 501 sheets: 2 388 916 376 pieces, past the 32-bit range. The same total in
  // another arrangement is equal; one sheet less is not, though both totals are clamped alike.
  const OneCutDescriptions strip(376, OneCutDescription(4, false, false));
  ShortSchemeDescription many;
  many.push_back(Sheet(8, 6353501, strip));
  ShortSchemeDescription split;
  split.push_back(Sheet(8, 3000000, strip));
  split.push_back(Sheet(8, 3353501, strip));
  ShortSchemeDescription fewer;
  fewer.push_back(Sheet(8, 6353500, strip));
  // A sheet without pieces brings the sheets of input 8 back to 6 353 501, so the two schemes
  // differ only in their pieces, by 376.
  fewer.push_back(Sheet(8, 1, {}));
  EXPECT_EQ(many, split);
  EXPECT_NE(many, fewer);
  // PieceTotals clamps both sums to the same maximum, so equality cannot be decided by comparing
  // its results.
  EXPECT_EQ(many.PieceTotals(), fewer.PieceTotals());
  EXPECT_EQ(many.PieceTotals().at(4), std::numeric_limits<std::int32_t>::max());
}

TEST(ObjectsCountMapTest, AddMultiplyAndEquality) {
  ObjectsCountMap counts;
  counts[4] += 2;
  ObjectsCountMap more;
  more[4] = 1;
  more[8] = 3;
  // Key 8 is new to counts and starts from 0: the sums are 4: 2 + 1 = 3 and 8: 3, both doubled to
  // 6 by the next call.
  counts.Add(more);
  counts.Multiply(2);
  EXPECT_EQ(counts, (ObjectsCountMap{{{4, 6}, {8, 6}}}));
  ObjectsCountMap with_zero = counts;
  with_zero[12] = 0;
  EXPECT_FALSE(counts == with_zero);  // a key held with 0 is not a missing key

  // Counts past the 32-bit range are clamped to it instead of overflowing.
  ObjectsCountMap large{{{4, 376}, {8, -376}}};
  large.Multiply(6353501);
  EXPECT_EQ(large, (ObjectsCountMap{{{4, std::numeric_limits<std::int32_t>::max()},
                                     {8, std::numeric_limits<std::int32_t>::min()}}}));
  // The map is its own argument here, so Add must cope with reading the entries it is changing.
  // Maximum plus maximum would wrap to -2 in 32 bits.
  large.Add(large);
  EXPECT_EQ(large.at(4), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
