// OwnedFormatVector: a FormatVector together with the ownership of its formats, for the places in
// the document layer that build or read a list only for the length of one call.
#pragma once

#include <memory>
#include <vector>

#include "engine/FormatVector.h"

class OwnedFormatVector {
 public:
  OwnedFormatVector() = default;
  ~OwnedFormatVector() { formats_.DeleteAll(); }
  OwnedFormatVector(const OwnedFormatVector&) = delete;
  OwnedFormatVector& operator=(const OwnedFormatVector&) = delete;

  void Add(std::unique_ptr<GeneralFormat> format) { formats_.push_back(format.release()); }

  // The list; its formats stay owned by this object (ReadFrom may refill it).
  FormatVector& Formats() { return formats_; }
  const FormatVector& Formats() const { return formats_; }

  // Hands the formats over to the caller and leaves the list empty.
  std::vector<std::unique_ptr<GeneralFormat>> Release() {
    std::vector<std::unique_ptr<GeneralFormat>> owned;
    owned.reserve(formats_.size());
    for (GeneralFormat* format : formats_) owned.emplace_back(format);
    formats_.clear();
    return owned;
  }

 private:
  FormatVector formats_;
};
