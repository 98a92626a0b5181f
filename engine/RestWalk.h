// RestWalk: the one way every cut-tree walk of the engine and the reports visits its rests. A tree
// can be as deep as it has pieces (a strip of 1 x 1 pieces on a 100000 x 1 sheet nests 100000
// rests), so the walk keeps the rests still to visit on a stack of its own instead of recursing:
// the call stack stays the same whatever the depth.
#pragma once

#include <vector>

// Visits root and the rests below it in preorder, the side subtree before the lower subtree (the
// order of the cut records and of filling). visit(rest) answers whether to go on into the rest's
// children. Rest is PaperRest or const PaperRest; the tree must not change during the walk
// except in the rest being visited, whose children are read after visit returns.
template <typename Rest, typename Visit>
void WalkRests(Rest& root, Visit&& visit) {
  std::vector<Rest*> pending{&root};
  while (!pending.empty()) {
    Rest* rest = pending.back();
    pending.pop_back();
    if (!visit(*rest)) continue;
    if (rest->LowerRest) pending.push_back(rest->LowerRest.get());
    if (rest->SideRest) pending.push_back(rest->SideRest.get());
  }
}
