// Object relations: the observer lists that tie the document's sources of change (format panels,
// the width-of-cut box) to whoever must follow them (the main window, the sheets of the main
// scheme, the pieces on them).
//
// A source keeps one Relations list and tells each observer a code when something happened. The
// list survives observers that remove themselves, or remove or add other observers, while a
// notification runs: NotifyRelations walks a snapshot and calls only the observers that are
// still registered at the moment their turn comes.
#pragma once

#include <vector>

// What happened at a source.
enum RelationCode : int {
  kValueCommitted = 1,    // a value of the source was committed or changed
  kSourceDestroyed = 2,   // the source is being destroyed; its values are still readable
  kSelectionChanged = 3,  // the source's select box was clicked or set
  kRotationChanged = 4,   // an output panel's rotate box was clicked or set
};

// An observer. Concrete relations are small objects kept by their owners; the owner adds them to
// sources and must remove them from every source before destroying them.
class ObjectRelation {
 public:
  virtual void Notify(int code) = 0;

 protected:
  ~ObjectRelation() = default;
};

// The observers of one source, in the order they were added. Does not own them.
class Relations {
 public:
  Relations() = default;
  Relations(const Relations&) = delete;
  Relations& operator=(const Relations&) = delete;

  // Appends relation; adding the same relation twice makes it be notified twice.
  void AddRelation(ObjectRelation* relation);
  // Removes the first occurrence; answers whether relation was there.
  bool RemoveRelation(ObjectRelation* relation);
  // Calls Notify(code) on each observer of a snapshot of the list, in order, skipping those that
  // an earlier observer removed meanwhile. Observers added during the call hear the next one.
  // Notifications may nest.
  void NotifyRelations(int code);

  bool Contains(const ObjectRelation* relation) const;
  int Count() const { return static_cast<int>(relations_.size()); }
  // Forgets every observer without calling any (a source at the end of its destruction).
  void Clear() { relations_.clear(); }

 private:
  std::vector<ObjectRelation*> relations_;
};
