// The current width of cut (saw kerf): one program-wide value that every split of a cut tree reads
// at the moment it runs. The main window keeps it equal to its width-of-cut box; the search thread
// reads it while the window may change it, so it is an atomic value.
#pragma once

#include <cstdint>

std::int32_t CurrentCutWidth();
void SetCurrentCutWidth(std::int32_t width);

// Sets the cut width for a scope and puts the old value back at its end (tests, tools).
class ScopedCutWidth {
 public:
  explicit ScopedCutWidth(std::int32_t width) : previous_(CurrentCutWidth()) { SetCurrentCutWidth(width); }
  ~ScopedCutWidth() { SetCurrentCutWidth(previous_); }
  ScopedCutWidth(const ScopedCutWidth&) = delete;
  ScopedCutWidth& operator=(const ScopedCutWidth&) = delete;

 private:
  std::int32_t previous_;
};
