#include "engine/CutWidth.h"

#include <atomic>

namespace {
// Relaxed order is enough: the value is a single integer and no other data is published with it.
std::atomic<std::int32_t> current_cut_width{0};
}  // namespace

std::int32_t CurrentCutWidth() {
  return current_cut_width.load(std::memory_order_relaxed);
}

void SetCurrentCutWidth(std::int32_t width) {
  current_cut_width.store(width, std::memory_order_relaxed);
}
