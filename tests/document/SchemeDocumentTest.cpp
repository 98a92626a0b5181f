/*
 * Checks the bookkeeping between a document's formats and the sheets of its main scheme. Adding a
 * sheet takes stock and pieces from the remaining quantities of the models; changing its count,
 * removing it or clearing the scheme gives them back, while the totals stay. The fixture works
 * this balance out independently from the sheets' own descriptions, and the tests call it after
 * edits, including random ones. The later tests take the same document through its file image:
 * saving and loading, damaged or unknown references, and the file of excesses.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "Bytes.h"
#include "TempFolder.h"
#include "document/FileReferences.h"
#include "document/SchemeDocument.h"
#include "engine/CutWidth.h"
#include "engine/FileBytes.h"

namespace {

// The reference stands for this very model object, so two cuts are equal only when they name the
// same object, not a model of the same size.
OneCutDescription Cut(const FormatModel* piece) {
  return {SourceReference(piece), false, true};
}
// An empty record marks a leftover that is not cut further. A pattern lists a piece, then
// everything in its side leftover, then everything in its lower leftover, so an uncut leftover
// needs a record too, or the next one would be read in its place.
const OneCutDescription kEmpty;

ShortPaperDescription Sheet(const FormatModel* input, std::int32_t count,
                            std::vector<OneCutDescription> cuts) {
  ShortPaperDescription sheet;
  sheet.Format = SourceReference(input);
  sheet.Count = count;
  sheet.assign(cuts.begin(), cuts.end());
  return sheet;
}

// Total and remaining are set together because their difference is what the sheets hold, and no
// sheet exists yet.
void SetQuantity(InFormatModel& model, std::int32_t quantity) {
  model.TotalQuantity = model.RemainingQuantity = quantity;
}

void SetQuantities(OutFormatModel& model, std::int32_t minimum, std::int32_t quantity, std::int32_t maximum) {
  model.TotalMinQuantity = model.RemainingMinQuantity = minimum;
  model.TotalQuantity = model.RemainingQuantity = quantity;
  model.TotalMaxQuantity = model.RemainingMaxQuantity = maximum;
}

// Stock sheets A (2000 x 1000, 10 on hand) and B (1000 x 500, 2 on hand); pieces P (300 x 200,
// 2-5-8) and Q (100 x 100, 20). Width of cut 4.
class SchemeDocumentTest : public ::testing::Test {
 protected:
  // The order of the calls fixes the positions that the tests and the file rely on: A and P come
  // first in their lists, B and Q second.
  SchemeDocumentTest()
      : a_(document_.AddInput()),
        b_(document_.AddInput()),
        p_(document_.AddOutput()),
        q_(document_.AddOutput()) {
    document_.SetCutWidth(4);
    a_.Rect = {2000, 1000};
    SetQuantity(a_, 10);
    b_.Rect = {1000, 500};
    SetQuantity(b_, 2);
    p_.Rect = {300, 200};
    SetQuantities(p_, 2, 5, 8);
    q_.Rect = {100, 100};
    SetQuantities(q_, 20, 20, 20);
  }

  // Two P and a Q:        +---+--+------
  //                       | P |Q |
  //                       +---+--+
  //                       | P |
  //                       +---+
  ShortPaperDescription TwoPAndQ(std::int32_t count) {
    // Read in order: P at the root, Q beside it with its two empty leftovers, then the second P
    // below the root with its two. One sheet thus uses two P and one Q.
    return Sheet(&a_, count, {Cut(&p_), Cut(&q_), kEmpty, kEmpty, Cut(&p_), kEmpty, kEmpty});
  }

  // What every model must have lent to the sheets: total - remaining, per model, from the sheets'
  // own descriptions.
  void ExpectQuantitiesMatchSheets() {
    // Looking up a model that no sheet uses yields 0, so the checks below also demand that unused
    // models have lent nothing.
    std::map<const FormatModel*, std::int32_t> used;
    for (const auto& sheet : document_.Sheets()) {
      const ShortPaperDescription description = sheet->Describe();
      // A sheet without a stock format takes nothing, whatever its count.
      if (sheet->Input() == nullptr) continue;
      used[sheet->Input()] += sheet->Count();
      for (const auto& [reference, pieces] : description.PieceCounts()) {
        // The reference is the model's address as a number, which makes it usable as the key of
        // the map; 0 belongs to the empty records.
        if (reference != 0)
          used[reinterpret_cast<const OutFormatModel*>(reference)] += pieces * sheet->Count();
      }
    }
    for (const auto& input : document_.Inputs()) {
      EXPECT_EQ(input->TotalQuantity - input->RemainingQuantity, used[input.get()]);
    }
    for (const auto& output : document_.Outputs()) {
      // The minimum, the quantity and the maximum all go down by the same number of pieces.
      EXPECT_EQ(output->TotalQuantity - output->RemainingQuantity, used[output.get()]);
      EXPECT_EQ(output->TotalMinQuantity - output->RemainingMinQuantity, used[output.get()]);
      EXPECT_EQ(output->TotalMaxQuantity - output->RemainingMaxQuantity, used[output.get()]);
    }
  }

  void ExpectEverythingBack() {
    for (const auto& input : document_.Inputs()) EXPECT_EQ(input->RemainingQuantity, input->TotalQuantity);
    for (const auto& output : document_.Outputs()) {
      EXPECT_EQ(output->RemainingMinQuantity, output->TotalMinQuantity);
      EXPECT_EQ(output->RemainingQuantity, output->TotalQuantity);
      EXPECT_EQ(output->RemainingMaxQuantity, output->TotalMaxQuantity);
    }
  }

  // Declared before the document, so it is set up first and destroyed last: the document changes
  // the current width of cut during its life.
  ScopedCutWidth cut_width_{0};
  // Must stand before the four references, which are bound by calls on it; members are initialised
  // in the order of their declaration.
  SchemeDocument document_;
  InFormatModel& a_;
  InFormatModel& b_;
  OutFormatModel& p_;
  OutFormatModel& q_;
};

}  // namespace

TEST_F(SchemeDocumentTest, SheetsTakeAndGiveBack) {
  document_.AddSheet(TwoPAndQ(3));
  EXPECT_EQ(document_.Sheets()[0]->Count(), 3);
  // Three sheets take 3 of A's 10, 6 P and 3 Q. P goes from 2-5-8 to -4, -1 and 2.
  EXPECT_EQ(a_.RemainingQuantity, 7);
  EXPECT_EQ(p_.RemainingMinQuantity, -4);  // output quantities may go below zero
  EXPECT_EQ(p_.RemainingQuantity, -1);
  EXPECT_EQ(p_.RemainingMaxQuantity, 2);
  EXPECT_EQ(q_.RemainingQuantity, 17);

  // B has only 2 sheets: the sheet gets 2, not 5.
  document_.AddSheet(Sheet(&b_, 5, {Cut(&q_), kEmpty, kEmpty}));
  EXPECT_EQ(document_.Sheets()[1]->Count(), 2);
  EXPECT_EQ(b_.RemainingQuantity, 0);
  EXPECT_EQ(q_.RemainingQuantity, 15);
  // Nothing of B is left in stock, but the 2 that this sheet already holds count as available to
  // it.
  EXPECT_EQ(document_.Sheets()[1]->AvailableCount(), 2);

  // Going from 3 sheets to 1 returns 2 of A and 4 P: 7 + 2 = 9 and -1 + 4 = 3.
  document_.SetSheetCount(0, 1);
  EXPECT_EQ(a_.RemainingQuantity, 9);
  EXPECT_EQ(p_.RemainingQuantity, 3);
  ExpectQuantitiesMatchSheets();

  document_.RemoveSheet(1);
  EXPECT_EQ(b_.RemainingQuantity, 2);
  // Q had 17 after the change of count; the 2 from the removed sheets make 19, and the one still
  // missing is on the first sheet.
  EXPECT_EQ(q_.RemainingQuantity, 19);

  document_.ClearMainScheme();
  EXPECT_TRUE(document_.Sheets().empty());
  ExpectEverythingBack();
}

TEST_F(SchemeDocumentTest, DescriptionOfTheMainScheme) {
  document_.LoadMainScheme({}, true);
  ShortSchemeDescription scheme;
  scheme.push_back(TwoPAndQ(2));
  // A single empty record is a whole sheet left uncut. It still takes a sheet of stock and must be
  // described as one record again.
  scheme.push_back(Sheet(&b_, 1, {kEmpty}));
  document_.LoadMainScheme(scheme, true);
  const ShortSchemeDescription described = document_.DescribeMainScheme();
  ASSERT_EQ(described.size(), 2u);
  EXPECT_EQ(described[0].Cuts(), scheme[0].Cuts());
  EXPECT_EQ(described[0].Format, SourceReference(&a_));
  EXPECT_EQ(described[0].Count, 2);
  EXPECT_EQ(described[1].Cuts(), scheme[1].Cuts());
  // The rebuilt paper measures the pattern.
  EXPECT_EQ(document_.Sheets()[0]->GetPaper().UsedArea, 2 * 60000 + 10000);

  // Loading with clearing replaces; without it appends.
  document_.LoadMainScheme(scheme, false);
  EXPECT_EQ(document_.Sheets().size(), 4u);
  document_.LoadMainScheme(scheme, true);
  EXPECT_EQ(document_.Sheets().size(), 2u);
  ExpectQuantitiesMatchSheets();
}

TEST_F(SchemeDocumentTest, ReferencesToOtherSourcesAreNone) {
  OutFormatModel stranger;
  InFormatModel stranger_sheet;
  // The stranger's place becomes empty, so the next empty record is read as the lower leftover of
  // P and the remaining two are surplus. That leaves P with two empty leftovers.
  document_.AddSheet(Sheet(&a_, 1, {Cut(&p_), Cut(&stranger), kEmpty, kEmpty, kEmpty}));
  document_.AddSheet(Sheet(&stranger_sheet, 4, {Cut(&p_), kEmpty, kEmpty}));
  EXPECT_EQ(document_.Sheets()[0]->Describe().Cuts(), (OneCutDescriptions{Cut(&p_), kEmpty, kEmpty}));
  EXPECT_EQ(stranger.RemainingQuantity, 1);
  // A sheet of no input format has no pattern and takes nothing.
  EXPECT_EQ(document_.Sheets()[1]->Input(), nullptr);
  // The count stays as given, since there is no stock to limit it.
  EXPECT_EQ(document_.Sheets()[1]->Count(), 4);
  EXPECT_EQ(stranger_sheet.RemainingQuantity, 1);
  ExpectQuantitiesMatchSheets();
}

TEST_F(SchemeDocumentTest, RemovingAFormatTakesItsSheetsOrPiecesAlong) {
  document_.AddSheet(TwoPAndQ(2));
  document_.AddSheet(Sheet(&b_, 1, {Cut(&q_), kEmpty, kEmpty}));

  document_.RemoveOutput(q_);
  ASSERT_EQ(document_.Outputs().size(), 1u);
  // Only Q's place in the tree is emptied; the second P below the root stays. This differs from an
  // unknown reference in a list of records, where the records after it move up.
  EXPECT_EQ(document_.Sheets()[0]->Describe().Cuts(),
            (OneCutDescriptions{Cut(&p_), kEmpty, Cut(&p_), kEmpty, kEmpty}));
  // The sheet whose only piece was Q stays in the scheme, uncut.
  EXPECT_EQ(document_.Sheets()[1]->Describe().Cuts(), OneCutDescriptions{kEmpty});
  // Two sheets with two P each are still there: 5 - 4 = 1.
  EXPECT_EQ(p_.RemainingQuantity, 1);
  ExpectQuantitiesMatchSheets();

  document_.RemoveInput(a_);
  ASSERT_EQ(document_.Sheets().size(), 1u);
  EXPECT_EQ(document_.Sheets()[0]->Input(), &b_);
  // The removed sheets held 4 P, and 1 + 4 brings back the full 5.
  EXPECT_EQ(p_.RemainingQuantity, 5);
  ExpectQuantitiesMatchSheets();
}

// Sheet counts change at random; after every step each model has lent exactly what the sheets
// hold, and clearing gives everything back.
TEST_F(SchemeDocumentTest, QuantitiesFollowTheSheetsOverManyRuns) {
  OutFormatModel& r = document_.AddOutput();
  r.Rect = {50, 40};
  SetQuantities(r, 0, 3, 9);
  // The last pattern asks for 7 of B, which has 2, so the runs also cover counts that stock cuts
  // down. The patterns refer to the models directly and fit only this document.
  const std::vector<ShortPaperDescription> patterns = {
      TwoPAndQ(2),
      Sheet(&b_, 1, {Cut(&q_), Cut(&r), kEmpty, kEmpty, Cut(&q_), kEmpty, kEmpty}),
      Sheet(&a_, 4, {Cut(&r), kEmpty, Cut(&r), kEmpty, Cut(&p_), kEmpty, kEmpty}),
      Sheet(&b_, 7, {kEmpty}),
  };
  // The seed makes each run repeatable, and the trace names it on failure. All seeds share one
  // document, so a run can start only from the cleared scheme the previous one left.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    for (int step = 0; step < 30; ++step) {
      const std::size_t sheets = document_.Sheets().size();
      switch (random() % 5) {
        case 0:
        case 1:
          document_.AddSheet(patterns[random() % patterns.size()]);
          break;
        case 2:
          // The check also keeps the remainder below from dividing by zero when the scheme is
          // empty.
          if (sheets > 0)
            document_.SetSheetCount(random() % sheets, static_cast<std::int32_t>(random() % 12));
          break;
        case 3:
          if (sheets > 0) document_.RemoveSheet(random() % sheets);
          break;
        default:
          // Widths from 0 to 19 lay the sheets out again in the middle of a run, which must not
          // upset the quantities.
          document_.SetCutWidth(static_cast<std::int32_t>(random() % 20));
          break;
      }
      ExpectQuantitiesMatchSheets();
      // EXPECT does not stop a test, so without this one mistake would be reported again in each
      // later step.
      if (HasFailure()) return;
    }
    document_.ClearMainScheme();
    ExpectEverythingBack();
  }
}

TEST_F(SchemeDocumentTest, WidthOfCutResplitsTheSheets) {
  document_.AddSheet(TwoPAndQ(1));
  const PaperRest& root = *document_.Sheets()[0]->GetPaper().Root;
  ASSERT_NE(root.SideRest, nullptr);
  // P is 300 wide and the cut takes 4, so the side leftover starts at 304.
  EXPECT_EQ(root.SideRest->Left, 304);
  document_.SetCutWidth(10);
  // The width also applies outside the document, to code that asks for the current one.
  EXPECT_EQ(CurrentCutWidth(), 10);
  // The root is fetched anew, because the earlier reference was taken before the sheets were split
  // again. P measures 300 x 200, so a cut of 10 puts the leftovers at 310 and 210.
  EXPECT_EQ(document_.Sheets()[0]->GetPaper().Root->SideRest->Left, 310);
  EXPECT_EQ(document_.Sheets()[0]->GetPaper().Root->LowerRest->Top, 210);
}

TEST_F(SchemeDocumentTest, SavedDocumentReadsBackTheSame) {
  a_.Selected = true;
  a_.EdgeTrim = 10;
  p_.Rotatable = false;
  document_.AddSheet(TwoPAndQ(3));
  document_.AddSheet(Sheet(&b_, 1, {Cut(&q_), kEmpty, kEmpty}));
  const std::vector<std::uint8_t> image = document_.FileImage();

  TempFolder folder;
  const std::string path = folder.File("plan.sch");
  document_.Save(path);
  SchemeDocument loaded;
  loaded.Load(path);

  // Byte for byte the same file again: formats with their totals, width of cut, main scheme.
  EXPECT_EQ(loaded.FileImage(), image);
  EXPECT_EQ(loaded.CutWidth(), 4);
  ASSERT_EQ(loaded.Inputs().size(), 2u);
  ASSERT_EQ(loaded.Outputs().size(), 2u);
  // The loaded sheets took the same quantities again.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The models of the two documents are different objects, so they are compared by position.
    // Remaining quantities follow from the totals and the loaded sheets: A has 10 - 3 = 7 and Q
    // has 20 - 3 - 1 = 16.
    EXPECT_EQ(loaded.Inputs()[i]->RemainingQuantity, document_.Inputs()[i]->RemainingQuantity);
    EXPECT_EQ(loaded.Outputs()[i]->RemainingQuantity, document_.Outputs()[i]->RemainingQuantity);
    EXPECT_EQ(loaded.Outputs()[i]->RemainingMaxQuantity, document_.Outputs()[i]->RemainingMaxQuantity);
  }
  EXPECT_EQ(loaded.Sheets()[0]->Input(), loaded.Inputs()[0].get());
  EXPECT_EQ(loaded.Sheets()[1]->Input(), loaded.Inputs()[1].get());
}

TEST_F(SchemeDocumentTest, FailedLoadLeavesTheDocument) {
  document_.AddSheet(TwoPAndQ(3));
  const std::vector<std::uint8_t> before = document_.FileImage();
  TempFolder folder;
  std::vector<std::uint8_t> damaged = before;
  // One bit changes among the stock formats and the image is not sealed again, so the digest text
  // still belongs to the old bytes.
  damaged[20] ^= 1;
  WriteFileAtomically(folder.File("damaged.sch"), damaged);
  EXPECT_THROW(document_.Load(folder.File("damaged.sch")), DataError);
  EXPECT_THROW(document_.Load(folder.File("missing.sch")), DataError);
  // Neither failure may cost the formats or the sheet that were there before.
  EXPECT_EQ(document_.FileImage(), before);
}

// Sheet references of 0, or numbers that are not 4 x a position of the list, read as no format; so
// do piece references.
TEST_F(SchemeDocumentTest, FileNumbersThatNameNoFormat) {
  document_.AddSheet(TwoPAndQ(3));
  const std::vector<std::uint8_t> image = document_.FileImage();
  // Offsets: inputs 12..60, outputs 60..124, marker 124, sheet count 128, sheet at 132 with its
  // records from 144 on, 12 bytes each with the reference at +4.
  ASSERT_EQ(IntAt(image, 132), 4);
  // These checks guard the offsets: if the layout moves, the test stops here and does not
  // overwrite some other value. A record's reference is at 144 + 12 x index + 4, so the second one
  // is at 160.
  ASSERT_EQ(IntAt(image, 148), 4);  // first record: P
  ASSERT_EQ(IntAt(image, 160), 8);  // second record: Q
  // With two formats in each list only 4 and 8 are valid. The cases are no reference, a number
  // that is not a multiple of 4, the position just past the end, one far past it and a negative
  // one.
  for (const std::int32_t number : {0, 6, 12, 400, -4}) {
    SCOPED_TRACE(number);
    std::vector<std::uint8_t> sheet_reference = image;
    SetIntAt(sheet_reference, 132, number);
    // Without a new digest the image would be refused before the reference was looked at.
    Seal(sheet_reference);
    SchemeDocument loaded;
    loaded.Load(SchemeFileFromImage(sheet_reference));
    ASSERT_EQ(loaded.Sheets().size(), 1u);
    EXPECT_EQ(loaded.Sheets()[0]->Input(), nullptr);
    EXPECT_EQ(loaded.Inputs()[0]->RemainingQuantity, 10);

    std::vector<std::uint8_t> piece_reference = image;
    SetIntAt(piece_reference, 160, number);
    Seal(piece_reference);
    // Loading into the same document replaces the sheet of the first half, so the quantities below
    // come from this image alone.
    loaded.Load(SchemeFileFromImage(piece_reference));
    // Q's place is empty now, so the records that followed it are read as the root's lower rest:
    // Q's two empty children leave the root with P alone.
    EXPECT_EQ(loaded.Sheets()[0]->Describe().Cuts(),
              (OneCutDescriptions{Cut(loaded.Outputs()[0].get()), kEmpty, kEmpty}));
    // One P on each of three sheets leaves 5 - 3 = 2.
    EXPECT_EQ(loaded.Outputs()[0]->RemainingQuantity, 2);
    EXPECT_EQ(loaded.Outputs()[1]->RemainingQuantity, 20);
  }
}

TEST_F(SchemeDocumentTest, SaveExcessesKeepsWhatIsLeft) {
  InFormatModel& none_left = document_.AddInput();  // 0 on hand from the start
  SetQuantity(none_left, 0);
  InFormatModel& negative = document_.AddInput();  // not exactly 0: kept
  SetQuantity(negative, -1);
  OutFormatModel& no_maximum = document_.AddOutput();
  SetQuantities(no_maximum, 0, 0, 0);
  OutFormatModel& one_more = document_.AddOutput();
  SetQuantities(one_more, 1, 1, 1);

  document_.AddSheet(TwoPAndQ(3));                                  // A 7 left, P max 2, Q 17
  // The list ends at the second Q, whose leftovers have no records of their own; both Q still
  // count, so two sheets take 4 of the 17.
  document_.AddSheet(Sheet(&b_, 2, {Cut(&q_), kEmpty, Cut(&q_)}));  // B none left, Q 13
  const std::vector<std::uint8_t> document_before = document_.FileImage();

  const std::vector<std::uint8_t> image = document_.ExcessesImage();
  const SchemeFileContent content = SchemeFileFromImage(image);
  // A and the one with -1 remain; B, used up, and the one that began with 0 are dropped.
  ASSERT_EQ(content.Inputs.size(), 2u);
  EXPECT_EQ(content.Inputs[0]->Rect, a_.Rect);
  EXPECT_EQ(content.Inputs[0]->Quantity, 7);
  EXPECT_EQ(content.Inputs[1]->Quantity, -1);
  // The maximum decides for pieces: P stays with 2 although its quantity is already -1, and the
  // piece with a maximum of 0 is dropped.
  ASSERT_EQ(content.Outputs.size(), 3u);
  EXPECT_EQ(dynamic_cast<const OutFormat&>(*content.Outputs[0]).QuantityText(), "-4--1-2");  // P
  EXPECT_EQ(content.Outputs[1]->Quantity, 13);                                               // Q
  EXPECT_EQ(content.Outputs[2]->Quantity, 1);
  // An empty main scheme: marker 1, count 0.
  EXPECT_TRUE(content.HasMainScheme);
  EXPECT_TRUE(content.MainScheme.empty());
  // The last 32 bytes are the digest text, and the 8 before them are the marker and the count.
  EXPECT_EQ(std::vector<std::uint8_t>(image.end() - 40, image.end() - 32), Ints({1, 0}));
  // The document itself is untouched.
  EXPECT_EQ(document_.FileImage(), document_before);

  // With an empty main scheme every format keeps its full quantity.
  document_.ClearMainScheme();
  const SchemeFileContent full = SchemeFileFromImage(document_.ExcessesImage());
  // B is back with its 2 sheets, but the stock that had 0 from the start is still left out.
  ASSERT_EQ(full.Inputs.size(), 3u);
  EXPECT_EQ(full.Inputs[0]->Quantity, 10);
  EXPECT_EQ(full.Inputs[1]->Quantity, 2);
  EXPECT_EQ(full.Outputs.size(), 3u);
  EXPECT_EQ(full.Outputs[0]->Quantity, 5);
}
