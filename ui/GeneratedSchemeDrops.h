// GeneratedSchemeDrops: what the main window does with a found scheme or sheet that the generator
// window sends it ("Set as main Scheme", "Add to main Scheme"), for as long as the main window keeps
// its main scheme as a plain description without sheet widgets. A whole scheme dropped on the
// column replaces the main scheme, after asking when the main scheme is not empty; a scheme dropped
// on the strip appends its sheets, and a single sheet is appended with at least 1 sheet cut to it.
// Both mark the document modified. The main-scheme column replaces these handlers with its own.
#pragma once

class TForm1;

// Sets main_window's Panel2Drop and ScrollBox3Drop hooks. main_window must outlive its hooks (they
// are its members).
void InstallGeneratedSchemeDrops(TForm1& main_window);
