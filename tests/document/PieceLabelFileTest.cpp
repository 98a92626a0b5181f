// Piece labels in the scheme file and the formats library file: round trips, the place of the
// label section where older readers have stopped, byte-identical files without labels, and the
// messages for bad labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/FormatsLibrary.h"
#include "document/PieceLabelSection.h"
#include "document/SchemeDocument.h"
#include "engine/FileBytes.h"
#include "engine/PieceLabel.h"

namespace {

template <typename Body>
void ExpectDataError(Body body, const std::string& message) {
  try {
    body();
    ADD_FAILURE() << "no DataError; expected \"" << message << "\"";
  } catch (const DataError& error) {
    EXPECT_EQ(std::string(error.what()), message);
  }
}

std::vector<std::uint8_t> Text(const std::string& text) {
  return {text.begin(), text.end()};
}

// One labelled entry of a section: number, byte length, bytes.
std::vector<std::uint8_t> Entry(std::int32_t number, const std::string& text) {
  return Concat(Ints({number, static_cast<std::int32_t>(text.size())}), Text(text));
}

const std::string kLeftSide = "Left side";
const std::string kShelf = "Полиця 2";  // two bytes a letter: lengths are in bytes

// Stock A 2000 x 1000; pieces P 300 x 200 "Left side", Q 100 x 100 without label, R 400 x 100
// "Полиця 2"; one sheet of A with a P. Width of cut 4.
class PieceLabelFileTest : public ::testing::Test {
 protected:
  PieceLabelFileTest()
      : a_(document_.AddInput()),
        p_(document_.AddOutput()),
        q_(document_.AddOutput()),
        r_(document_.AddOutput()) {
    document_.SetCutWidth(4);
    a_.Rect = {2000, 1000};
    p_.Rect = {300, 200};
    q_.Rect = {100, 100};
    r_.Rect = {400, 100};
    ShortPaperDescription sheet;
    sheet.Format = ReferenceTo<FormatSource>(&a_);
    sheet.Count = 1;
    sheet.push_back({ReferenceTo<FormatSource>(&p_), false, true});
    sheet.resize(3);
    document_.AddSheet(sheet);
  }

  std::vector<std::uint8_t> UnlabelledImage() {
    p_.Label = r_.Label = "";
    return document_.FileImage();
  }
  std::vector<std::uint8_t> LabelledImage() {
    p_.Label = kLeftSide;
    r_.Label = kShelf;
    return document_.FileImage();
  }

  // The unlabelled file with extra bytes between the main scheme and the digest, sealed.
  std::vector<std::uint8_t> WithSections(const std::vector<std::uint8_t>& sections) {
    return ::WithSections(UnlabelledImage(), sections);
  }

  SchemeDocument document_;
  InFormatModel& a_;
  OutFormatModel& p_;
  OutFormatModel& q_;
  OutFormatModel& r_;
};

TEST_F(PieceLabelFileTest, SectionFollowsTheMainSchemeInsideTheDigest) {
  const std::vector<std::uint8_t> plain = UnlabelledImage();
  const std::vector<std::uint8_t> labelled = LabelledImage();
  // Everything an older reader reads is unchanged; the section stands where it stops.
  const std::vector<std::uint8_t> body(plain.begin(), plain.end() - kDigestTextSize);
  const std::vector<std::uint8_t> section =
      Section(kPieceLabelSectionTag, Concat(Concat(Ints({2}), Entry(4, kLeftSide)), Entry(12, kShelf)));
  std::vector<std::uint8_t> expected =
      Concat(Concat(body, section), std::vector<std::uint8_t>(kDigestTextSize));
  Seal(expected);
  EXPECT_EQ(labelled, expected);
  EXPECT_EQ(std::string(labelled.begin() + static_cast<std::ptrdiff_t>(body.size()),
                        labelled.begin() + static_cast<std::ptrdiff_t>(body.size()) + 4),
            "LABL");
  // A label is covered by the digest like every other byte.
  std::vector<std::uint8_t> changed = labelled;
  changed[body.size() + section.size() - 1] ^= 0x01;
  ExpectDataError([&] { SchemeFileFromImage(changed); }, kIncorrectFileFormat);
}

TEST_F(PieceLabelFileTest, LabelsComeBackOnTheirPieces) {
  TempFolder folder;
  const std::string path = folder.File("labelled.sch");
  LabelledImage();
  document_.Save(path);
  SchemeDocument loaded;
  loaded.Load(path);
  ASSERT_EQ(loaded.Outputs().size(), 3u);
  EXPECT_EQ(loaded.Outputs()[0]->Label, kLeftSide);
  EXPECT_EQ(loaded.Outputs()[1]->Label, "");
  EXPECT_EQ(loaded.Outputs()[2]->Label, kShelf);
  // The pieces of the rebuilt sheets carry the label of their format.
  const std::unique_ptr<GeneralFormat> piece = loaded.Outputs()[0]->CreateFormat(false);
  EXPECT_EQ(dynamic_cast<const OutFormat&>(*piece).Label, kLeftSide);
  EXPECT_EQ(loaded.FileImage(), ReadWholeFile(path));
}

// Save excesses leaves out pieces with nothing left: the labels follow their pieces' new numbers.
TEST_F(PieceLabelFileTest, ExcessesRenumberTheLabels) {
  LabelledImage();
  p_.TotalQuantity = p_.RemainingQuantity = p_.TotalMaxQuantity = p_.RemainingMaxQuantity = 0;
  q_.Label = "Q";
  const SchemeFileContent content = SchemeFileFromImage(document_.ExcessesImage());
  ASSERT_EQ(content.Outputs.size(), 2u);
  EXPECT_EQ(dynamic_cast<const OutFormat&>(*content.Outputs[0]).Label, "Q");
  EXPECT_EQ(dynamic_cast<const OutFormat&>(*content.Outputs[1]).Label, kShelf);
}

TEST_F(PieceLabelFileTest, SectionsAsRead) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> sections;
    std::string message;      // empty: the file opens
    std::string first_label;  // of P, when it opens
  };
  const std::string too_long(kMaxPieceLabelCharacters + 1, 'x');
  const std::string longest(kMaxPieceLabelCharacters, 'x');
  const std::string bad_label = std::string(kIncorrectFileFormat) + ": the label of piece format ";
  const std::vector<Case> cases = {
      {"longest label", Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(4, longest))), "", longest},
      {"not UTF-8", Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(4, "a\xC3("))),
       bad_label + "1 is not UTF-8 text", ""},
      {"overlong form of '/'", Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(8, "\xC0\xAF"))),
       bad_label + "2 is not UTF-8 text", ""},
      {"line break", Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(12, "a\nb"))),
       bad_label + "3 contains a control character", ""},
      {"too long", Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(4, too_long))),
       bad_label + "1 is longer than 100 characters", ""},
      // Numbers that name no piece are ignored, as references to no format are.
      {"number of no piece",
       Section(kPieceLabelSectionTag, Concat(Ints({2}), Concat(Entry(40, "x"), Entry(5, "y")))), "", ""},
      // A later version's section is skipped.
      {"unknown section",
       Concat(Section(0x5A5A5A5A, Text("abc")),
              Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(4, "P")))),
       "", "P"},
      {"label runs past its section", Section(kPieceLabelSectionTag, Concat(Ints({1}), Ints({4, 50}))),
       kIncorrectFileFormat, ""},
      {"section runs past the digest", Concat(Ints({kPieceLabelSectionTag, 100}), Ints({0})),
       kIncorrectFileFormat, ""},
      {"bytes left in the section", Section(kPieceLabelSectionTag, Concat(Ints({0}), Text("zz"))),
       kIncorrectFileFormat, ""},
      {"half a section header", Ints({kPieceLabelSectionTag}), kIncorrectFileFormat, ""},
      {"negative count", Section(kPieceLabelSectionTag, Ints({-1})), kIncorrectFileFormat, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<std::uint8_t> image = WithSections(test.sections);
    if (!test.message.empty()) {
      ExpectDataError([&] { SchemeFileFromImage(image); }, test.message);
      continue;
    }
    const SchemeFileContent content = SchemeFileFromImage(image);
    ASSERT_EQ(content.Outputs.size(), 3u);
    EXPECT_EQ(dynamic_cast<const OutFormat&>(*content.Outputs[0]).Label, test.first_label);
    EXPECT_EQ(dynamic_cast<const OutFormat&>(*content.Outputs[1]).Label, "");
  }
}

TEST_F(PieceLabelFileTest, BadLabelIsNotSaved) {
  q_.Label = "a\tb";
  ExpectDataError([&] { document_.FileImage(); },
                  "Can't save the label of piece format 2: it contains a control character");
}

TEST(LibraryLabelsTest, LabelsAfterTheEntries) {
  FormatRectangles entries;
  LibraryLabels labels;
  EXPECT_TRUE(AddToLibrary(entries, labels, {300, 200}, "Door"));
  EXPECT_TRUE(AddToLibrary(entries, labels, {100, 50}, ""));
  EXPECT_TRUE(AddToLibrary(entries, labels, {200, 70}, "Shelf"));
  EXPECT_FALSE(AddToLibrary(entries, labels, {300, 200}, "Other"));
  EXPECT_EQ(labels, (LibraryLabels{"", "Shelf", "Door"}));

  const std::vector<std::uint8_t> bytes = LibraryBytes(entries, labels);
  // The entries as before, then the section; a reader that knows no labels reads the same entries.
  const std::vector<std::uint8_t> plain = SerializeToBytes(entries);
  EXPECT_EQ(
      std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(plain.size())),
      plain);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(plain.size()), bytes.end()),
            Section(kPieceLabelSectionTag, Concat(Concat(Ints({2}), Entry(2, "Shelf")), Entry(3, "Door"))));
  EXPECT_EQ(LibraryFromBytes(bytes), entries);
  EXPECT_EQ(LibraryLabelsFromBytes(bytes), labels);
  // Without labels the file is what it always was.
  EXPECT_EQ(LibraryBytes(entries, LibraryLabels(3)), plain);
  EXPECT_EQ(LibraryLabelsFromBytes(plain), LibraryLabels(3));

  TempFolder folder;
  const std::string path = folder.File("forlib.kvq");
  WriteLibraryFile(path, entries, labels);
  EXPECT_EQ(ReadLibraryFile(path), entries);
  EXPECT_EQ(LibraryLabelsFromBytes(ReadWholeFile(path)), labels);
}

// The library reports nothing: a bad label section costs the labels, never the entries.
TEST(LibraryLabelsTest, BadSectionLosesOnlyTheLabels) {
  const FormatRectangles entries = {{100, 50}, {300, 200}};
  const std::vector<std::uint8_t> plain = SerializeToBytes(entries);
  for (const std::vector<std::uint8_t>& section :
       {Section(kPieceLabelSectionTag, Concat(Ints({1}), Entry(1, "a\nb"))),
        Ints({kPieceLabelSectionTag, 99})}) {
    const std::vector<std::uint8_t> bytes = Concat(plain, section);
    EXPECT_EQ(LibraryFromBytes(bytes), entries);
    EXPECT_EQ(LibraryLabelsFromBytes(bytes), LibraryLabels(2));
  }
}

}  // namespace
