// LargestLeftover: the largest rectangle that a scheme's cut trees leave with nothing cut from it,
// the off-cut a user would most like to keep for a later job. The generator window shows it under
// every found scheme, so that plans of equal waste can be told apart.
//
// A leftover is a remainder of a guillotine split that holds no piece: a rest of the tree without
// a piece, or the side or lower remainder of a placed piece that the tree has no rest for (a
// generated tree drops the remainders it could not fill). Remainders are measured as the split
// makes them, the width of cut taken off: the kerf is lost to the saw. Rests of no area count
// for nothing, and a sheet whose pieces do not fit leaves none (its overhanging pieces cover what
// the tree thinks free). The leftovers are the usable off-cuts of any size (engine/UsableOffcuts.h).
#pragma once

#include "engine/FormatRectangle.h"

class Paper;
class Scheme;

// The leftover of largest area in paper's tree; 0 x 0 when the paper has no tree or none is left.
// Among equal areas the first in the walk's order wins. Reads the current width of cut.
FormatRectangle LargestLeftover(const Paper& paper);
// The largest of the leftovers of scheme's papers whose count is above 0 (0 x 0 with none).
FormatRectangle LargestLeftover(const Scheme& scheme);
