/*
 * Records each box in shown with its resolved owner before an answer is taken from the front of a
 * queue, so boxes the script did not foresee are recorded too. Both file dialogs draw on the same
 * queue, so a script lists open and save paths in the order the dialogs appear. ScopedAppDialogs
 * swaps the program-wide dialogs object for its own lifetime.
 */
#include "ui/common/ScriptedDialogs.h"

#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace {

template <typename T>
T TakeFirst(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  T value = queue.front();
  queue.pop_front();
  return value;
}

}  // namespace

void ScriptedDialogs::MessageBox(QWidget* parent, const QString& text, const QString& caption) {
  shown.push_back({Shown::Kind::Message, text, caption, DialogOwner(parent)});
}

Dialogs::Answer ScriptedDialogs::YesNoCancel(QWidget* parent, const QString& text, const QString& caption) {
  shown.push_back({Shown::Kind::YesNoCancel, text, caption, DialogOwner(parent)});
  return TakeFirst(answers, Answer::Cancel);
}

Dialogs::Answer ScriptedDialogs::YesNo(QWidget* parent, const QString& text, const QString& caption) {
  shown.push_back({Shown::Kind::YesNo, text, caption, DialogOwner(parent)});
  const Answer answer = TakeFirst(answers, Answer::No);
  // The answers queue also serves YesNoCancel, so a Cancel may come up here; it is used up and
  // turned into No.
  return answer == Answer::Cancel ? Answer::No : answer;
}

int ScriptedDialogs::Choose(QWidget* parent, const QString& text, const QString& caption,
                            const QStringList& choices_shown) {
  shown.push_back({Shown::Kind::Choice, text, caption, DialogOwner(parent)});
  last_choices = choices_shown;
  // With three choices last is 2, so a scripted 5 or -1 answers 2; with an empty list the answer
  // is -1.
  const int last = static_cast<int>(choices_shown.size()) - 1;
  const int answer = TakeFirst(choices, last);
  return answer >= 0 && answer <= last ? answer : last;
}

QString ScriptedDialogs::OpenFileName(QWidget* parent, const QString& filter) {
  shown.push_back({Shown::Kind::OpenFile, filter, QString(), DialogOwner(parent)});
  return TakeFirst(file_names, QString());
}

QString ScriptedDialogs::SaveFileName(QWidget* parent, const QString& filter) {
  shown.push_back({Shown::Kind::SaveFile, filter, QString(), DialogOwner(parent)});
  return TakeFirst(file_names, QString());
}

QStringList ScriptedDialogs::Messages() const {
  QStringList texts;
  for (const Shown& box : shown) {
    if (box.kind == Shown::Kind::Message) texts << box.text;
  }
  return texts;
}

int ScriptedDialogs::CountOf(Shown::Kind kind) const {
  return static_cast<int>(
      std::count_if(shown.begin(), shown.end(), [kind](const Shown& box) { return box.kind == kind; }));
}

// The previous object is noted before the swap and must still exist when this one ends; nested
// scopes have to end in reverse order.
ScopedAppDialogs::ScopedAppDialogs(Dialogs& dialogs) : previous_(&AppDialogs()) {
  SetAppDialogs(&dialogs);
}

ScopedAppDialogs::~ScopedAppDialogs() {
  SetAppDialogs(previous_);
}
