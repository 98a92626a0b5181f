// Alt mnemonics for menus in every language. The language table holds the plain texts; when a
// menu is shown (or the menu bar gets its titles) each entry gets an underlined letter that no
// other entry of the same menu has, chosen from its own text, so the keys of the table stay as
// they are and a new language needs no work.
#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

// The texts with one "&" each (before the letter Alt picks), in the same order. A text keeps the
// first letter that is still free, trying the first letters of its words before its other
// letters and digits; a text with no free character gets none. "&" already in a text is dropped
// first (a literal "&&" stays), so giving the result back yields it again.
QStringList WithMnemonics(const QStringList& texts);

// Gives the menu's entries (separators aside) mnemonics each time it is about to show, so texts
// set at any time (a language change, an item that names the step to undo) have them on screen;
// its submenus too. Calling it again for the same menu changes nothing.
void KeepMnemonics(QMenu* menu);
// Gives the titles of the bar's menus mnemonics and keeps those of their entries (KeepMnemonics),
// also for menus added to the bar later; called after the titles were (re)set.
void SetMenuBarMnemonics(QMenuBar* bar);
