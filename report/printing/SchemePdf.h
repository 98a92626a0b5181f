// SchemePdf: the printout of a whole scheme, or of its piece stickers, as a PDF document in memory,
// the very pages the program prints, for the command-line tool and scripts. The header shows no Qt,
// so that callers below the Qt layers can use it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ShortSchemeDescription.h"
#include "report/PieceStickers.h"
#include "report/PrintedDocument.h"
#include "report/StickerLayout.h"

struct PdfDocument {
  std::vector<std::uint8_t> Bytes;
  std::int32_t PageCount = 0;
};

// Prints scheme (summary page and one page per sheet entry) on A4 paper in landscape at 600 dots
// per inch, without an unprintable border, in the current language. Fonts need a Qt GUI
// application: when the process has none, one is made for the call on the offscreen platform
// (no display is needed) and removed again. Throws std::runtime_error when the pages cannot be
// painted. REQUIRES: every reference in scheme names a live format source; no QCoreApplication
// other than a QGuiApplication exists.
PdfDocument PrintSchemeToPdf(const ShortSchemeDescription& scheme, const PrintedDocument& document);

// Prints stickers (see report/printing/StickerPrinting.h) on pages of layout's paper, upright, at
// 600 dots per inch, without an unprintable border, so the stickers stand exactly where layout
// puts them. An empty list prints one empty page. Fonts and errors as for PrintSchemeToPdf.
// REQUIRES: StickerLayoutError(layout) is empty.
PdfDocument PrintStickersToPdf(const std::vector<PieceSticker>& stickers, const StickerLayout& layout);
