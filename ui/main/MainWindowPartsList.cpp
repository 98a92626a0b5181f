// The main window's parts-list commands: importing a list of pieces or stock sheets from a CSV
// file and exporting one, with the reader and writer of document/csv/ that the command-line tool
// uses too.
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "document/UndoSteps.h"
#include "document/csv/CsvTable.h"
#include "document/csv/FormatExport.h"
#include "document/csv/FormatImport.h"
#include "engine/DataError.h"
#include "engine/FileBytes.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/TranslatedText.h"
#include "ui/main/MainWindow.h"

namespace {

// The formats of the file at path, of the kind of list they go to. Throws DataError.
std::vector<std::unique_ptr<GeneralFormat>> ReadFormatList(MainWindow::FormatKind kind, const QString& path) {
  const CsvTable table = CsvTable::Read(path.toStdString());
  std::vector<std::unique_ptr<GeneralFormat>> formats;
  if (kind == MainWindow::FormatKind::Input) {
    for (const InFormat& sheet : ImportStock(table)) formats.push_back(std::make_unique<InFormat>(sheet));
  } else {
    for (const OutFormat& piece : ImportPieces(table)) formats.push_back(std::make_unique<OutFormat>(piece));
  }
  return formats;
}

bool IsBlankPanel(const FormatPanel* panel) {
  return panel->Model().Rect.Width == 0 && panel->Model().Rect.Height == 0;
}

QString WithCsvExtension(const QString& path) {
  return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".csv");
}

}  // namespace

void MainWindow::ImportFormatList(FormatKind kind, const QString& path) {
  std::vector<std::unique_ptr<GeneralFormat>> formats;
  try {
    formats = ReadFormatList(kind, path);
  } catch (const DataError& error) {
    // The reader names the place (FILE:LINE: column NAME:) in the same words in every language.
    AppDialogs().MessageBox(this, Tr("Can't import the list") + QStringLiteral("\n") + QString::fromStdString(error.what()),
                            Tr("Error"));
    return;
  }
  // A panel whose edit refuses its value keeps the focus: the list stays as it is then.
  if (!FocusSinkEdit->TakeFocus()) return;
  FormatPanels& list = kind == FormatKind::Input ? input_panels_ : output_panels_;
  grouping_changes_ = true;
  std::vector<FormatPanel*> blank;
  std::copy_if(list.begin(), list.end(), std::back_inserter(blank), IsBlankPanel);
  for (FormatPanel* panel : blank) RemovePanel(panel);
  for (const auto& format : formats) {
    FormatPanel* panel = CreateFormatPanel(kind);
    list.push_back(panel);
    panel->LoadFormat(*format);
  }
  LayoutFormatList(list);
  grouping_changes_ = false;
  NameStep(kStepImportList);
  SetModified(true);
}

bool MainWindow::ExportFormatList(FormatKind kind, const QString& path) {
  if (!FocusSinkEdit->TakeFocus()) return false;
  std::string text;
  if (kind == FormatKind::Input) {
    std::vector<InFormat> stock;
    for (const FormatPanel* panel : input_panels_) {
      stock.push_back(static_cast<const InFormat&>(*panel->CreateFormat(true)));
    }
    text = ExportStockCsv(stock);
  } else {
    std::vector<OutFormat> pieces;
    for (const FormatPanel* panel : output_panels_) {
      pieces.push_back(static_cast<const OutFormat&>(*panel->CreateFormat(true)));
    }
    text = ExportPiecesCsv(pieces);
  }
  try {
    WriteFileAtomically(path.toStdString(), std::vector<std::uint8_t>(text.begin(), text.end()));
  } catch (const std::exception& error) {
    AppDialogs().MessageBox(this, CantWriteMessage(path, error), Tr("Error"));
    return false;
  }
  return true;
}

void MainWindow::onImportPieces() {
  const QString path = AppDialogs().OpenFileName(this, CsvFileFilter());
  if (!path.isEmpty()) ImportFormatList(FormatKind::Output, path);
}

void MainWindow::onImportStock() {
  const QString path = AppDialogs().OpenFileName(this, CsvFileFilter());
  if (!path.isEmpty()) ImportFormatList(FormatKind::Input, path);
}

void MainWindow::onExportPieces() {
  const QString path = AppDialogs().SaveFileName(this, CsvFileFilter());
  if (!path.isEmpty()) ExportFormatList(FormatKind::Output, WithCsvExtension(path));
}

void MainWindow::onExportStock() {
  const QString path = AppDialogs().SaveFileName(this, CsvFileFilter());
  if (!path.isEmpty()) ExportFormatList(FormatKind::Input, WithCsvExtension(path));
}
