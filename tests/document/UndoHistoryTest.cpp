#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/FileReferences.h"
#include "document/FormatEntry.h"
#include "document/SchemeDocument.h"
#include "document/UndoHistory.h"
#include "document/UndoSteps.h"
#include "engine/CutWidth.h"
#include "engine/MultiLanguageSupport.h"

namespace {

// An image that stands for a document state: a few bytes that differ per number.
DocumentImage State(std::uint8_t number, std::size_t size = 4) {
  return DocumentImage(size, number);
}

// ---------------------------------------------------------------------------------------------
// The history on its own

TEST(UndoHistoryTest, UndoAndRedoWalkTheStates) {
  UndoHistory history;
  history.Reset(State(0));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoStep(), "");

  EXPECT_TRUE(history.Commit(kStepChangeSize, State(1)));
  EXPECT_TRUE(history.Commit(kStepDeletePiece, State(2)));
  EXPECT_EQ(history.UndoStep(), "Delete piece");

  EXPECT_EQ(history.Undo(), State(1));
  EXPECT_EQ(history.UndoStep(), "Change size");
  EXPECT_EQ(history.RedoStep(), "Delete piece");
  EXPECT_EQ(history.Undo(), State(0));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Current(), State(0));

  EXPECT_EQ(history.Redo(), State(1));
  EXPECT_EQ(history.Redo(), State(2));
  EXPECT_FALSE(history.CanRedo());

  // A new step after an undo forgets what could be redone.
  history.Undo();
  EXPECT_TRUE(history.Commit(kStepTurnPiece, State(3)));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(), State(1));
  EXPECT_EQ(history.RedoStep(), "Turn piece");
}

TEST(UndoHistoryTest, AStepThatChangedNothingIsNotRecorded) {
  UndoHistory history;
  history.Reset(State(0));
  EXPECT_FALSE(history.Commit(kStepChangeQuantity, State(0)));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Modified());

  // Nor does it forget the redo steps: the user typed the value that was already there.
  history.Commit(kStepChangeQuantity, State(1));
  history.Undo();
  EXPECT_FALSE(history.Commit(kStepChangeQuantity, State(0)));
  EXPECT_TRUE(history.CanRedo());
}

// The saved marker, scripted: c<n> commits State(n), u undoes, r redoes, s saves (the write
// succeeded), R resets to State(0) as an opened file, N resets as a document not yet saved.
TEST(UndoHistoryTest, ModifiedFollowsTheSavedState) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    bool modified;
  };
  const Case cases[] = {
      {"fresh document", {}, false},
      {"one step", {"c1"}, true},
      {"undo back to the opened file", {"c1", "c2", "u", "u"}, false},
      {"redo after that", {"c1", "u", "r"}, true},
      {"save moves the marker", {"c1", "s"}, false},
      {"undo past the save", {"c1", "s", "u"}, true},
      {"redo back to the save", {"c1", "s", "u", "r"}, false},
      {"save in the middle, undo to start", {"c1", "c2", "u", "s", "u"}, true},
      {"save in the middle, walk back to it", {"c1", "c2", "u", "s", "u", "r"}, false},
      // Equal bytes reached by other steps are still another state: the marker is not a
      // comparison of images.
      {"the saved bytes again by a new step", {"c1", "s", "c2", "c1"}, true},
      // The saved state was on the redo side when a new step forgot that side.
      {"saved state forgotten", {"c1", "c2", "s", "u", "c3", "u"}, true},
      {"saved state on the undo side survives a new step", {"c1", "s", "c2", "u", "c3", "u"}, false},
      {"document never saved", {"N"}, true},
      {"never saved, step and undo", {"N", "c1", "u"}, true},
      {"never saved, then saved", {"N", "c1", "s"}, false},
      {"opened again after edits", {"c1", "c2", "R"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHistory history;
    history.Reset(State(0));
    for (const std::string& action : c.script) {
      switch (action[0]) {
        case 'c':
          history.Commit(kStepChangeSize, State(static_cast<std::uint8_t>(action[1] - '0')));
          break;
        case 'u':
          history.Undo();
          break;
        case 'r':
          history.Redo();
          break;
        case 's':
          history.MarkSaved();
          break;
        case 'R':
          history.Reset(State(0));
          break;
        case 'N':
          history.Reset(State(0), false);
          break;
      }
    }
    EXPECT_EQ(history.Modified(), c.modified);
  }
}

TEST(UndoHistoryTest, ResetForgetsEverything) {
  UndoHistory history;
  history.Reset(State(0));
  history.Commit(kStepAddRow, State(1));
  history.Commit(kStepAddRow, State(2));
  history.Undo();
  history.Reset(State(7));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Current(), State(7));
  EXPECT_EQ(history.StoredBytes(), 0u);
}

TEST(UndoHistoryTest, OldestStepsGoFirstBeyondTheBounds) {
  struct Case {
    const char* name;
    UndoHistory::Limits limits;
    std::size_t image_size;
    int commits;
    int undoable;
  };
  const Case cases[] = {
      {"step bound", {3, 1 << 20}, 10, 6, 3},
      {"byte bound", {100, 250}, 100, 6, 2},
      {"both within", {10, 1000}, 10, 6, 6},
      // An image larger than the whole byte bound: the last step can still be undone.
      {"one huge image", {100, 50}, 100, 3, 1},
      {"no steps allowed still keeps one", {0, 1000}, 10, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UndoHistory history(c.limits);
    history.Reset(State(0, c.image_size));
    for (int i = 1; i <= c.commits; ++i)
      history.Commit(kStepChangeSize, State(static_cast<std::uint8_t>(i), c.image_size));
    int undone = 0;
    while (history.CanUndo()) {
      history.Undo();
      ++undone;
    }
    EXPECT_EQ(undone, c.undoable);
    // The oldest state still held is the one before the last steps kept.
    EXPECT_EQ(history.Current(), State(static_cast<std::uint8_t>(c.commits - c.undoable), c.image_size));
    // Every step can be redone, and the bytes held are exactly those of the other images.
    EXPECT_EQ(history.StoredBytes(), static_cast<std::size_t>(undone) * c.image_size);
    while (history.CanRedo()) history.Redo();
    EXPECT_EQ(history.Current(), State(static_cast<std::uint8_t>(c.commits), c.image_size));
    // A state dropped off the bottom cannot be reached: the opened file is gone.
    EXPECT_EQ(history.Modified(), true);
  }
}

TEST(UndoHistoryTest, BytesHeldFollowUndoRedoAndNewSteps) {
  UndoHistory history;
  history.Reset(State(0, 10));
  history.Commit(kStepChangeSize, State(1, 20));
  history.Commit(kStepChangeSize, State(2, 30));
  EXPECT_EQ(history.StoredBytes(), 30u);  // the images before the two steps
  history.Undo();
  EXPECT_EQ(history.StoredBytes(), 40u);  // State 0 to undo, State 2 to redo
  history.Commit(kStepChangeSize, State(3, 5));
  EXPECT_EQ(history.StoredBytes(), 30u);  // State 0 and State 1
}

// ---------------------------------------------------------------------------------------------
// Step names in the three languages

class UndoMenuTextTest : public ::testing::Test {
 protected:
  ~UndoMenuTextTest() override { Languages().SetLanguage(saved_); }
  std::string saved_ = Languages().CurrentLanguage();
};

TEST_F(UndoMenuTextTest, MenuItemsNameTheStep) {
  struct Case {
    const char* language;
    const char* undo;
    const char* redo;
    const char* undo_nothing;
  };
  const Case cases[] = {
      {"English", "Undo Delete piece", "Redo Delete piece", "Undo"},
      {"Ukrainian", "Скасувати видалення формату", "Повторити видалення формату", "Скасувати"},
      {"Russian", "Отменить удаление формата", "Повторить удаление формата", "Отменить"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Languages().SetLanguage(c.language);
    EXPECT_EQ(UndoMenuText(kStepDeletePiece), c.undo);
    EXPECT_EQ(RedoMenuText(kStepDeletePiece), c.redo);
    EXPECT_EQ(UndoMenuText(""), c.undo_nothing);
  }
}

TEST_F(UndoMenuTextTest, EveryStepHasItsOwnTextInEveryLanguage) {
  for (const char* language : {"Ukrainian", "Russian"}) {
    Languages().SetLanguage(language);
    std::vector<std::string> texts;
    for (const char* step : kUndoSteps) {
      SCOPED_TRACE(std::string(language) + " / " + step);
      const std::string text = Translate(step);
      EXPECT_NE(text, step) << "no row in the language table";
      // Two steps with one text would make the menu ambiguous.
      EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 0);
      texts.push_back(text);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Round trips of a real document through its images

// A kitchen job: stock 2800 x 2070, edge trim 10, 10 on hand; pieces 720 x 560 x 6,
// 560 x 300 x 8 and 1200 x 600 x 2; width of cut 4.
class DocumentUndoTest : public ::testing::Test {
 protected:
  DocumentUndoTest() {
    document_.SetCutWidth(4);
    InFormatModel& stock = document_.AddInput();
    stock.Rect = {2800, 2070};
    stock.EdgeTrim = 10;
    stock.Selected = true;
    EnterQuantity(stock, 10);
    AddPiece({720, 560}, 6);
    AddPiece({560, 300}, 8);
    AddPiece({1200, 600}, 2);
    history_.Reset(document_.FileImage());
  }

  OutFormatModel& AddPiece(FormatRectangle size, std::int32_t quantity) {
    OutFormatModel& piece = document_.AddOutput();
    piece.Rect = size;
    piece.Selected = true;
    EnterOutFormatFigures(piece, {quantity, quantity, quantity});
    return piece;
  }

  InFormatModel& Stock(std::size_t i = 0) { return *document_.Inputs()[i]; }
  OutFormatModel& Piece(std::size_t i) { return *document_.Outputs()[i]; }

  // A sheet of the stock: two 720 x 560 side by side, a 560 x 300 below the first.
  ShortPaperDescription KitchenSheet(std::int32_t count, std::size_t stock = 0) {
    ShortPaperDescription sheet;
    sheet.Format = SourceReference(&Stock(stock));
    sheet.Count = count;
    const ObjectReference big = SourceReference(&Piece(0));
    const ObjectReference small = SourceReference(&Piece(1));
    sheet.assign({{big, false, true}, {big, false, false}, {}, {}, {small, false, false}, {}, {}});
    return sheet;
  }

  // A hand edit of sheet index: the sheet is replaced by its description after edit.
  void EditSheet(std::size_t index, const std::function<void(ShortPaperDescription&)>& edit) {
    ShortPaperDescription description = document_.Sheets()[index]->Describe();
    edit(description);
    document_.RemoveSheet(index);
    document_.AddSheet(description);
  }

  // Performs a step, commits the image, and keeps the image the document had before it. A step of
  // a random sequence may change nothing (a count set to what it was); the listed steps must not.
  void Step(const char* name, const std::function<void()>& change) {
    const DocumentImage before = document_.FileImage();
    change();
    if (history_.Commit(name, document_.FileImage())) {
      befores_.push_back(before);
    } else if (!random_steps_) {
      ADD_FAILURE() << name << " changed nothing";
    }
  }

  // Undoes every step, checking after each that the document writes the very bytes it wrote
  // before that step; then redoes them all, checking the bytes after each.
  void ExpectExactRoundTrip() {
    std::vector<DocumentImage> afters;
    while (history_.CanUndo()) {
      afters.push_back(document_.FileImage());
      document_.LoadImage(history_.Undo());
      ASSERT_FALSE(befores_.empty());
      EXPECT_EQ(document_.FileImage(), befores_.back()) << "undo of " << history_.RedoStep();
      befores_.pop_back();
    }
    EXPECT_FALSE(history_.Modified());
    while (history_.CanRedo()) {
      document_.LoadImage(history_.Redo());
      EXPECT_EQ(document_.FileImage(), afters.back()) << "redo of " << history_.UndoStep();
      afters.pop_back();
    }
  }

  ScopedCutWidth cut_width_{0};
  SchemeDocument document_;
  UndoHistory history_;
  std::vector<DocumentImage> befores_;
  bool random_steps_ = false;
};

TEST_F(DocumentUndoTest, EveryKindOfStepComesBackExactly) {
  Step(kStepSetMainScheme, [&] {
    ShortSchemeDescription scheme;
    scheme.push_back(KitchenSheet(2));
    document_.LoadMainScheme(scheme, true);
  });
  Step(kStepChangeSheetCount, [&] { document_.SetSheetCount(0, 3); });
  Step(kStepAddToMainScheme, [&] { document_.AddSheet(KitchenSheet(1)); });
  Step(kStepChangeCutOrder, [&] { EditSheet(0, [](auto& d) { d[0].VerticalFirst = !d[0].VerticalFirst; }); });
  Step(kStepTurnPiece, [&] { EditSheet(1, [](auto& d) { d[4].Rotated = true; }); });
  Step(kStepSwapPieces, [&] { EditSheet(0, [](auto& d) { std::swap(d[1].Source, d[4].Source); }); });
  Step(kStepDeletePiece, [&] { EditSheet(1, [](auto& d) { d[1] = OneCutDescription(); }); });
  // Pieces that no longer fit stay on the sheet, and so in the image.
  Step(kStepChangeWidthOfCut, [&] { document_.SetCutWidth(900); });
  Step(kStepChangeWidthOfCut, [&] { document_.SetCutWidth(4); });
  Step(kStepChangeSize, [&] {
    Piece(0).Rect = {730, 560};
    document_.RebuildSheets();
  });
  Step(kStepChangeEdgeTrim, [&] {
    Stock().EdgeTrim = 20;
    document_.RebuildSheets();
  });
  Step(kStepChangeQuantity, [&] { EnterQuantity(Stock(), 2); });
  // A stock quantity typed below what the main scheme uses: the sheets keep their counts and the
  // stock shows a negative remainder, and so must every image given back.
  Step(kStepChangeQuantity, [&] { EnterQuantity(Stock(), -1); });
  Step(kStepSetQuantities, [&] { EnterOutFormatFigures(Piece(1), {1, 4, 9}); });
  Step(kStepChangeSelection, [&] { Piece(2).Selected = false; });
  Step(kStepChangeRotation, [&] { Piece(2).Rotatable = false; });
  Step(kStepAddRow, [&] { AddPiece({400, 560}, 4); });
  Step(kStepAddRow, [&] {
    InFormatModel& offcut = document_.AddInput();
    offcut.Rect = {1000, 700};
  });
  Step(kStepDeleteRow, [&] { document_.RemoveOutput(Piece(1)); });
  Step(kStepRemoveSheet, [&] { document_.RemoveSheet(0); });
  Step(kStepAddToMainScheme, [&] { document_.AddSheet(KitchenSheet(1)); });
  // Deleting a stock row deletes the sheets cut from it.
  Step(kStepDeleteRow, [&] { document_.RemoveInput(Stock()); });
  Step(kStepAddToMainScheme, [&] {
    InFormatModel& stock = document_.AddInput();
    stock.Rect = {2800, 2070};
    EnterQuantity(stock, 3);
    document_.AddSheet(KitchenSheet(2, 1));
  });
  Step(kStepClearMainScheme, [&] { document_.ClearMainScheme(); });
  ExpectExactRoundTrip();
}

// Random sequences of steps over many seeds: whatever the order, undo gives back the very bytes.
TEST_F(DocumentUndoTest, RandomStepSequencesComeBackExactly) {
  const DocumentImage start = document_.FileImage();
  random_steps_ = true;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    document_.LoadImage(start);
    history_.Reset(start);
    befores_.clear();
    std::mt19937 random(seed);
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int i = 0; i < 25; ++i) {
      const std::size_t sheets = document_.Sheets().size();
      switch (below(8)) {
        case 0:
          Step(kStepAddToMainScheme,
               [&] { document_.AddSheet(KitchenSheet(static_cast<std::int32_t>(below(3)) + 1)); });
          break;
        case 1:
          if (sheets > 0) Step(kStepRemoveSheet, [&] { document_.RemoveSheet(below(sheets)); });
          break;
        case 2:
          if (sheets > 0)
            Step(kStepChangeSheetCount,
                 [&] { document_.SetSheetCount(below(sheets), static_cast<std::int32_t>(below(4))); });
          break;
        case 3:
          if (sheets > 0) {
            Step(kStepDeletePiece, [&] {
              EditSheet(below(sheets), [&](auto& d) { d[below(d.size())] = OneCutDescription(); });
            });
          }
          break;
        case 4:
          if (sheets > 0) {
            Step(kStepTurnPiece, [&] {
              EditSheet(below(sheets), [&](auto& d) {
                OneCutDescription& cut = d[below(d.size())];
                cut.Rotated = !cut.Rotated;
                cut.VerticalFirst = below(2) == 1;
              });
            });
          }
          break;
        case 5:
          // The stock too: a value below what the main scheme uses leaves it a negative remainder.
          Step(kStepChangeQuantity, [&] {
            const std::size_t row = below(4);
            FormatModel& model = row < 3 ? static_cast<FormatModel&>(Piece(row)) : Stock();
            EnterQuantity(model, static_cast<std::int32_t>(below(12)) - 2);
          });
          break;
        case 6:
          // Stock only ever typed as 0 or more: see the report on overused stock.
          Step(kStepChangeQuantity, [&] { EnterQuantity(Stock(), static_cast<std::int32_t>(below(6))); });
          break;
        case 7:
          Step(kStepChangeWidthOfCut,
               [&] { document_.SetCutWidth(static_cast<std::int32_t>(below(3)) * 300); });
          break;
      }
    }
    ExpectExactRoundTrip();
    if (HasFailure()) return;
  }
}

}  // namespace
