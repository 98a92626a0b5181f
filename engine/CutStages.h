// CutStages: how many stages a beam or panel saw needs for the cuts of one sheet pattern, and in
// which direction the first stage runs. A stage is one pass of parallel cuts: strips across the
// sheet, then cross cuts in each strip, then cuts across those parts, and so on. The count is that
// of the cuts the cut list prints for the tree (report/CutList.h), in the tree's own order;
// docs/cut-stages.md defines it with pictures.
//
// In short: the sheet's usable area starts with no stage open. A cut made on material whose open
// stage runs the same way belongs to that stage; a cut across it opens the next stage; the first
// cut of the sheet opens stage 1. A rest's first cut is made on the rest, its second on the strip
// that holds the piece (the part the first cut left on the piece's side). A cut is made only where
// the rest reaches past the piece. A trim cut is a made cut with nothing but waste on its far side;
// when trim cuts are free, a trim cut of stage s needs only s - 1 stages (the saw trims after the
// last stage). The edge trim is taken off before the first stage and is no stage.
//
// The counter is fed the places of a tree in the order of its cut records (preorder, the side
// place before the lower place, empty places included), so that the engine's trees and plans kept
// as records share one count. CountCutStages feeds it a PaperRest tree.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/FormatRectangle.h"

class PaperRest;

enum class StageDirection {
  None,        // no cut is made
  Vertical,    // cuts running top to bottom, along the sheet's height
  Horizontal,  // cuts running left to right, along the sheet's width
};

struct CutStages {
  // Stages when every cut counts; 0 when no cut is made.
  std::int32_t Stages = 0;
  // Stages when a trim cut may follow the last stage without counting.
  std::int32_t StagesTrimFree = 0;
  // Direction of the cuts of stage 1; None when no cut is made.
  StageDirection FirstStage = StageDirection::None;
  bool operator==(const CutStages&) const = default;
};

// Counts the stages of one tree fed place by place. Every place of the records is fed once, in
// their order: PieceRest for a rest that holds a piece, EmptyPlace for an empty place (a rest
// without a piece, or a remainder the tree has no rest for). After a PieceRest its side place and
// then its lower place follow, each with the places below it. Places the feed leaves out at the end
// count as empty, as records that run out do; places fed after the tree is complete are ignored.
// The counter keeps the places still to come on a stack of its own: any depth can be fed.
class CutStageCounter {
 public:
  CutStageCounter() { Reset(); }

  // Starts a new tree; keeps the stack's memory, so that a warm counter allocates nothing.
  void Reset();
  // The next place holds a piece of placed size piece_width x piece_height in a rest of width x
  // height, cut in the order vertical_first says (see FormatRectangle::Split). A rest of no area
  // (a rebuilt tree whose pieces overhang) is not cut, nor is anything below it.
  void PieceRest(std::int64_t width, std::int64_t height, std::int64_t piece_width, std::int64_t piece_height,
                 bool vertical_first);
  // The next place holds nothing: the cut in front of it, when made, is a trim cut.
  void EmptyPlace();
  // The count of the places fed so far, the missing ones taken as empty.
  CutStages Result() const;

 private:
  // A place still to come: the cut that separates it from its rest's piece, and the stage open on
  // its material (the stage of the last cut that divided it).
  struct Place {
    std::int32_t CutStage = 0;  // 0: no cut is made in front of it
    StageDirection OpenDirection = StageDirection::None;
    std::int32_t OpenStage = 0;  // 0: nothing cut yet (the sheet's usable area)
    bool Uncut = false;          // below a rest of no area: nothing here is cut
  };

  static Place UncutPlace();
  // Takes the next place off the stack; a default place when the tree is already complete.
  Place NextPlace();
  // The stage of a cut running direction on material whose open stage is open.
  std::int32_t StageOfCut(StageDirection direction, const Place& open);
  // Counts the cut in front of a place: free as a trim cut when the place holds nothing.
  static void CountCut(std::int32_t cut_stage, bool waste_beyond, CutStages& count);

  std::vector<Place> pending_;
  CutStages count_;
};

// The stages of the tree below root; all 0 and None for a null root or one without a piece. Reads
// the rests' sizes as they are (the width of cut they were split with is in them).
CutStages CountCutStages(const PaperRest* root);

// Which side of the sheet cuts of a direction run along. The length is the sheet's longer side,
// the width its shorter side; on a square sheet every cut runs along both.
enum class SheetSide { None, Length, Width, Both };
// The side of sheet (the stock's whole size, edge trim included) that cuts of direction run along;
// None for StageDirection::None.
SheetSide CutsAlong(StageDirection direction, const FormatRectangle& sheet);
