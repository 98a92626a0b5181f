#include "report/printing/SchemePdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QtGlobal>
#include <memory>
#include <stdexcept>

#include "report/printing/PagedPrintTarget.h"
#include "report/printing/SchemePrinting.h"
#include "report/printing/StickerPrinting.h"

namespace {

// The resolution of the pages: fine enough for the drawings, as a laser printer has.
constexpr int kPdfResolution = 600;

// A GUI application for the length of a print when the process has none: fonts are only there
// with one. Its arguments must outlive it, so it keeps them.
class PrintingApplication {
 public:
  PrintingApplication() {
    if (QCoreApplication::instance() != nullptr) {
      if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::runtime_error("printing needs a Qt GUI application, and a non-GUI one is running");
      }
      return;
    }
    // A tool run from a plain shell has no session folder, which Qt remarks on while it starts;
    // pages need no such folder, so that remark is kept off the user's screen.
    previous_handler_ = qInstallMessageHandler(FilterStartRemarks);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    qInstallMessageHandler(previous_handler_);
  }

 private:
  char program_[12] = "trimora-cli";
  char platform_option_[10] = "-platform";
  // Pages need no display.
  char platform_[10] = "offscreen";
  char* argv_[4] = {program_, platform_option_, platform_, nullptr};
  int argc_ = 3;
  std::unique_ptr<QGuiApplication> application_;

  static void FilterStartRemarks(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
    if (previous_handler_ != nullptr) {
      previous_handler_(type, context, message);
    } else {
      // Qt's own output when no handler was installed before.
      qInstallMessageHandler(nullptr);
      qt_message_output(type, context, message);
      qInstallMessageHandler(FilterStartRemarks);
    }
  }
  static inline QtMessageHandler previous_handler_ = nullptr;
};

// Prints through a PrintingKind (a Printing) on PDF pages of the given layout: print(printing)
// draws the pages. Answers the PDF's bytes and its number of pages.
template <typename PrintingKind, typename Print>
PdfDocument PrintToPdf(const QPageLayout& page_layout, const Print& print) {
  const PrintingApplication application;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  PdfDocument pdf;
  {
    auto writer = std::make_unique<QPdfWriter>(&buffer);
    writer->setResolution(kPdfResolution);
    writer->setCreator("Trimora");
    writer->setPageLayout(page_layout);
    PrintingKind printing(std::make_unique<PagedPrintTarget>(std::move(writer)), {});
    if (!printing.BeginPrinting()) throw std::runtime_error("the PDF pages could not be started");
    print(printing);
    pdf.PageCount = printing.PageNumber();
    printing.EndPrinting();
  }
  const QByteArray& bytes = buffer.data();
  pdf.Bytes.assign(bytes.begin(), bytes.end());
  return pdf;
}

}  // namespace

PdfDocument PrintSchemeToPdf(const ShortSchemeDescription& scheme, const PrintedDocument& document) {
  const QPageLayout landscape_a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                 QPageLayout::Inch);
  return PrintToPdf<SchemePrinting>(
      landscape_a4, [&](SchemePrinting& printing) { printing.PrintScheme(scheme, document); });
}

PdfDocument PrintStickersToPdf(const std::vector<PieceSticker>& stickers, const StickerLayout& layout) {
  const QSizeF paper(layout.PaperWidth / double{kStickerUnitsPerMillimetre},
                     layout.PaperHeight / double{kStickerUnitsPerMillimetre});
  const QPageLayout sticker_paper(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  return PrintToPdf<StickerPrinting>(
      sticker_paper, [&](StickerPrinting& printing) { printing.PrintStickers(stickers, layout); });
}
