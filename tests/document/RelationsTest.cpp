/*
 * Checks how a list of observers is notified, above all while a call is changing that list. The
 * tests add recorders to a Relations object, and some let a recorder add, remove or notify again
 * when a code arrives. The shared log is then compared with the expected calls. Its entries have
 * the form name:code, so it shows both who was called and in which round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/Relations.h"

namespace {

// An observer that logs its calls and runs an optional action on each of them.
class Recorder : public ObjectRelation {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void Notify(int code) override {
    // Logged before the action runs, so whatever the action triggers appears after this entry.
    log_.push_back(name_ + ":" + std::to_string(code));
    if (on_notify) on_notify(code);
  }
  std::function<void(int)> on_notify;

 private:
  std::string name_;
  // Held by reference so that several recorders write to one log, which must outlive them.
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(RelationsTest, NotifiesInOrderOfAddingAndTwiceWhenAddedTwice) {
  Log log;
  Recorder a("a", log), b("b", log);
  Relations relations;
  relations.AddRelation(&a);
  relations.AddRelation(&b);
  relations.AddRelation(&a);
  relations.NotifyRelations(kValueCommitted);
  EXPECT_EQ(log, (Log{"a:1", "b:1", "a:1"}));
}

TEST(RelationsTest, ObserverRemovedDuringNotificationIsNotCalled) {
  Log log;
  Recorder a("a", log), b("b", log), c("c", log);
  Relations relations;
  // The removal happens while the walk stands at a; c must still get its turn although b's place
  // before it is gone.
  a.on_notify = [&](int) { EXPECT_TRUE(relations.RemoveRelation(&b)); };
  relations.AddRelation(&a);
  relations.AddRelation(&b);
  relations.AddRelation(&c);
  relations.NotifyRelations(kValueCommitted);
  EXPECT_EQ(log, (Log{"a:1", "c:1"}));
}

TEST(RelationsTest, ObserverThatRemovesItselfOnDestructionCodeHearsItOnce) {
  Log log;
  Recorder a("a", log), b("b", log);
  Relations relations;
  a.on_notify = [&](int code) {
    if (code == kSourceDestroyed) relations.RemoveRelation(&a);
  };
  relations.AddRelation(&a);
  relations.AddRelation(&b);
  relations.NotifyRelations(kSourceDestroyed);
  // The second round shows that the removal lasted: only b hears it.
  relations.NotifyRelations(kSourceDestroyed);
  EXPECT_EQ(log, (Log{"a:2", "b:2", "b:2"}));
  EXPECT_EQ(relations.Count(), 1);
}

TEST(RelationsTest, ObserverAddedDuringNotificationIsCalledOnlyByTheNext) {
  Log log;
  Recorder a("a", log), added("added", log);
  Relations relations;
  a.on_notify = [&](int code) {
    if (code == kSelectionChanged) relations.AddRelation(&added);
  };
  relations.AddRelation(&a);
  relations.NotifyRelations(kSelectionChanged);
  EXPECT_EQ(log, (Log{"a:3"}));
  relations.NotifyRelations(kRotationChanged);
  EXPECT_EQ(log, (Log{"a:3", "a:4", "added:4"}));
}

TEST(RelationsTest, RemovingAnAbsentObserverAnswersFalseAndChangesNothing) {
  Log log;
  Recorder a("a", log), absent("absent", log);
  Relations relations;
  relations.AddRelation(&a);
  EXPECT_FALSE(relations.RemoveRelation(&absent));
  EXPECT_EQ(relations.Count(), 1);
  EXPECT_TRUE(relations.RemoveRelation(&a));
  EXPECT_FALSE(relations.RemoveRelation(&a));
  relations.NotifyRelations(kValueCommitted);
  EXPECT_TRUE(log.empty());
}

TEST(RelationsTest, NestedNotificationOfTheSameSourceRunsInsideTheOuterOne) {
  Log log;
  Recorder a("a", log), b("b", log);
  Relations relations;
  a.on_notify = [&](int code) {
    // Reacting to one code only ends the recursion: the inner round calls a with code 4, which
    // starts no further round.
    if (code == kValueCommitted) relations.NotifyRelations(kRotationChanged);
  };
  relations.AddRelation(&a);
  relations.AddRelation(&b);
  relations.NotifyRelations(kValueCommitted);
  EXPECT_EQ(log, (Log{"a:1", "a:4", "b:4", "b:1"}));
}
