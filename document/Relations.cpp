#include "document/Relations.h"

#include <algorithm>

void Relations::AddRelation(ObjectRelation* relation) {
  relations_.push_back(relation);
}

bool Relations::RemoveRelation(ObjectRelation* relation) {
  auto found = std::find(relations_.begin(), relations_.end(), relation);
  if (found == relations_.end()) return false;
  relations_.erase(found);
  return true;
}

bool Relations::Contains(const ObjectRelation* relation) const {
  return std::find(relations_.begin(), relations_.end(), relation) != relations_.end();
}

void Relations::NotifyRelations(int code) {
  // The live list may change under us (observers remove themselves or others, or add new ones),
  // so walk a copy and ask the live list before each call. A removed observer may already be
  // destroyed: its pointer is only compared, never followed, until it is found registered.
  const std::vector<ObjectRelation*> snapshot = relations_;
  for (ObjectRelation* relation : snapshot) {
    if (Contains(relation)) relation->Notify(code);
  }
}
