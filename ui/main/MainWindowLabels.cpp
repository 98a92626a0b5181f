// The main window's "Labels..." command: the piece stickers of the main scheme, one per piece in
// cutting order, on the sticker sheet the user picks, printed through the print dialog (a
// printer, or a PDF file on any machine).
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <memory>

#include "report/PieceStickers.h"
#include "report/printing/PagedPrintTarget.h"
#include "report/printing/StickerPrinting.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintDialog.h"
#include "ui/labels/StickerSheetDialog.h"
#include "ui/main/MainWindow.h"

namespace {

// Prints stickers on layout after the print dialog, over parent; the paper is set to the
// layout's, upright and to its edges, before the dialog shows it.
void PrintStickersOnPrinter(const std::vector<PieceSticker>& stickers, const StickerLayout& layout,
                            QWidget* parent, const QString& document_path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& dialog_printer = *printer;
  const QSizeF paper(layout.PaperWidth / double{kStickerUnitsPerMillimetre},
                     layout.PaperHeight / double{kStickerUnitsPerMillimetre});
  printer->setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  printer->setFullPage(true);
  ProposeOutputFile(*printer, document_path, QStringLiteral("-labels"));
  StickerPrinting printing(std::make_unique<PagedPrintTarget>(std::move(printer)),
                           [&dialog_printer, parent] { return RunPrintDialog(dialog_printer, parent); });
  if (!printing.BeginPrinting()) return;
  printing.PrintStickers(stickers, layout);
  printing.EndPrinting();
}

}  // namespace

void MainWindow::onPrintLabels() {
  const ShortSchemeDescription scheme = DescribeMainScheme();
  // The job is named by its file; a job never saved has no name to print.
  const std::string job = QFileInfo(document_name_).completeBaseName().toStdString();
  const std::vector<PieceSticker> stickers = SchemeStickers(scheme, job);
  if (stickers.empty() || !ConfirmUnfitSheets(scheme, "Print anyway?")) return;
  const FocusReturn focus_return;
  StickerSheetDialog dialog(sticker_layout_, DialogOwner(this));
  PlaceInFront(dialog);
  if (dialog.exec() != QDialog::Accepted) return;
  sticker_layout_ = dialog.Layout();
  PrintStickersOnPrinter(stickers, sticker_layout_, this, document_name_);
}
