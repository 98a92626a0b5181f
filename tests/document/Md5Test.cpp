#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/Md5.h"

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// The message of the given length whose byte i is (7 i + 3) mod 256.
std::vector<std::uint8_t> PatternMessage(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 256);
  return bytes;
}

}  // namespace

TEST(Md5Test, TestSuiteOfTheStandard) {
  struct Case {
    std::string message;
    std::string digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(DigestText(Md5(BytesOf(c.message))), c.digest);
  }
}

// Lengths around the padding boundaries: a tail of 55 bytes still takes the length in its own
// block, a tail of 56 to 63 bytes needs a further block.
TEST(Md5Test, PaddingAtEveryBoundary) {
  struct Case {
    std::size_t length;
    std::string digest;  // of that many 'a' bytes
  };
  const Case cases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"},  // last length that fits one padded block
      {56, "3b0c8ac703f828b04c6c197006d17218"},  // 56 + 64 x 0: the further block
      {63, "b06521f39153d618550606be297466d5"},
      {64, "014842d480b571495a4a0363793f7367"},   // whole block, padding alone in the next
      {120, "5f61c0ccad4cac44c75ff505e1f1e537"},  // 56 + 64 x 1
      {184, "63642b027ee89938c922722650f2eb9b"},  // 56 + 64 x 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(DigestText(Md5(std::vector<std::uint8_t>(c.length, 'a'))), c.digest);
  }
  // Varied bytes catch a word loaded in the wrong byte order, which equal bytes would hide.
  EXPECT_EQ(DigestText(Md5(PatternMessage(120))), "e3eb5a6c8669ea01a8c185b8abc8a5dc");
}

TEST(Md5Test, AdditiveConstantsAreTheSineTable) {
  for (std::size_t i = 0; i < kMd5AdditiveConstants.size(); ++i) {
    SCOPED_TRACE(i);
    const long double expected =
        std::floor(4294967296.0L * std::fabs(std::sin(static_cast<long double>(i + 1))));
    EXPECT_EQ(kMd5AdditiveConstants[i], static_cast<std::uint32_t>(expected));
  }
}

// The digest of "" has the state words A = 0xd98c1dd4, ...: its text starts with A's low byte.
TEST(Md5Test, DigestTextTakesTheLowByteOfEachWordFirst) {
  const BitCompressedArray digest = Md5(nullptr, 0);
  ASSERT_EQ(digest.BitLength(), 128);
  ASSERT_EQ(digest.WordCount(), 4);
  EXPECT_EQ(digest.Word(0), 0xd98c1dd4u);
  EXPECT_EQ(digest.Byte(0), 0xd4);
  EXPECT_EQ(digest.Byte(3), 0xd9);

  BitCompressedArray array(128);
  array.SetWord(0, 0x0A0B0C0D);
  array.SetWord(3, 0xF0000001);
  EXPECT_EQ(DigestText(array),
            "0d0c0b0a"
            "00000000"
            "00000000"
            "010000f0");
}

TEST(BitCompressedArrayTest, BytesFillWordsLowByteFirst) {
  const BitCompressedArray array = BitCompressedArray::FromBytes({0x01, 0x02, 0x03, 0x04, 0x05});
  EXPECT_EQ(array.BitLength(), 40);
  EXPECT_EQ(array.WordCount(), 2);
  EXPECT_EQ(array.Word(0), 0x04030201u);
  EXPECT_EQ(array.Word(1), 0x00000005u);
  EXPECT_EQ(array.Bytes(), (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05}));
}
