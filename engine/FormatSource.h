// FormatSource: whatever a format was built from and can be asked for a fresh copy of it.
//
// In the program the sources are the format panels of the main window; the command-line tool and
// the tests have plain sources of their own. A format keeps its source as a non-owning pointer,
// and two format objects stand for the same user format exactly when their sources are the same
// object. The source must outlive every format and description that refers to it.
#pragma once

#include <memory>

class GeneralFormat;

class FormatSource {
 public:
  // A new format owned by the caller: with the totals the user entered when use_totals, else with
  // what remains after the main scheme. An InFormat from an input source, an OutFormat from an
  // output source. A source that is going away answers a default format with no source.
  virtual std::unique_ptr<GeneralFormat> CreateFormat(bool use_totals) const = 0;

 protected:
  ~FormatSource() = default;
};
