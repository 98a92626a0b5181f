// PrintTarget: the printer as the printout sees it: a device to paint pages on, the values it
// reports about its paper, and the step to the next page. The program prints on the system printer
// (or a PDF file chosen in the print dialog), the command-line tool on a PDF writer, and tests on
// a device that records what is painted.
#pragma once

#include <QPaintDevice>

#include "report/PageMetrics.h"

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;

  // The device pages are painted on; a painter is open on it for the length of a print job.
  virtual QPaintDevice& Device() = 0;
  // The device's resolutions, paper and printable area as they are now (read at the start of a
  // job, after the print dialog may have changed them).
  virtual DeviceValues Values() const = 0;
  // Ends the current page and starts a fresh one. REQUIRES: a painter is open on Device().
  // Answers false when the device could not start the page.
  virtual bool NewPage() = 0;
  // Pages are printed across (landscape) from now on.
  virtual void SetLandscape() = 0;
};
