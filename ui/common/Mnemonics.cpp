#include "ui/common/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

// text without its mnemonic markers: "&" before a character goes, "&&" stays.
QString WithoutMarkers(const QString& text) {
  QString plain;
  for (int index = 0; index < text.size(); ++index) {
    if (text[index] == '&' && index + 1 < text.size()) {
      if (text[index + 1] != '&') continue;  // a marker: the character after it is kept next
      plain += QStringLiteral("&&");
      ++index;
      continue;
    }
    plain += text[index];
  }
  return plain;
}

// The index of the character text's mnemonic goes before, or -1.
int ChooseMnemonic(const QString& text, const QSet<QChar>& taken) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int index = 0; index < text.size(); ++index) {
      // The "&" of a literal "&&" is no letter, so it is never chosen.
      if (!text[index].isLetterOrNumber() || taken.contains(text[index].toLower())) continue;
      const bool word_start = index == 0 || !text[index - 1].isLetterOrNumber();
      if (pass == 1 || word_start) return index;
    }
  }
  return -1;
}

void ApplyTo(const QList<QAction*>& actions) {
  QList<QAction*> entries;
  QStringList texts;
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    entries << action;
    texts << action->text();
  }
  const QStringList marked = WithMnemonics(texts);
  for (int index = 0; index < entries.size(); ++index) {
    if (entries[index]->text() != marked[index]) entries[index]->setText(marked[index]);
  }
}

}  // namespace

QStringList WithMnemonics(const QStringList& texts) {
  QSet<QChar> taken;
  QStringList marked;
  for (const QString& text : texts) {
    QString plain = WithoutMarkers(text);
    const int index = ChooseMnemonic(plain, taken);
    if (index >= 0) {
      taken.insert(plain[index].toLower());
      plain.insert(index, '&');
    }
    marked << plain;
  }
  return marked;
}

void KeepMnemonics(QMenu* menu) {
  // Once per menu: a second connection would only mark the texts twice.
  constexpr const char* kKept = "trimoraMnemonicsKept";
  if (menu->property(kKept).toBool()) return;
  menu->setProperty(kKept, true);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
    ApplyTo(menu->actions());
    for (QAction* action : menu->actions()) {
      if (action->menu() != nullptr) KeepMnemonics(action->menu());
    }
  });
}

void SetMenuBarMnemonics(QMenuBar* bar) {
  ApplyTo(bar->actions());
  for (QAction* action : bar->actions()) {
    if (action->menu() != nullptr) KeepMnemonics(action->menu());
  }
}
