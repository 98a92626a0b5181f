// The main window's scheme-file commands: Save, Save as, Save excesses and opening a file. The
// main scheme is read into and written from the sheets of the main-scheme column.
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "document/FileReferences.h"
#include "document/OwnedFormatVector.h"
#include "document/RemnantStock.h"
#include "document/SchemeFile.h"
#include "engine/DataError.h"
#include "engine/MultiLanguageSupport.h"
#include "report/UnfitSheets.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FocusSinkLineEdit.h"
#include "ui/common/TranslatedText.h"
#include "ui/formats/CutWidthBox.h"
#include "ui/main/MainWindow.h"

// The example lives in this library's resources; a static library must register them itself.
static void RegisterExampleResource() {
  Q_INIT_RESOURCE(example);
}

namespace {

// A scheme file written by the program itself (ui/example/).
const QString kExampleResource = QStringLiteral(":/example/kitchen.sch");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Saving

QString MainWindow::WithSchemeExtension(const QString& path) {
  // Exactly ".sch": a name ending in ".SCH" gets a second extension.
  return path.endsWith(QStringLiteral(".sch"), Qt::CaseSensitive) ? path : path + QStringLiteral(".sch");
}

void MainWindow::CollectFormats(bool use_totals, OwnedFormatVector& inputs, OwnedFormatVector& outputs) const {
  // The panels' remaining quantities are what the sheets of the main scheme leave.
  for (const FormatPanel* panel : input_panels_) {
    std::unique_ptr<GeneralFormat> format = panel->CreateFormat(use_totals);
    if (use_totals || format->Quantity != 0) inputs.Add(std::move(format));
  }
  for (const FormatPanel* panel : output_panels_) {
    std::unique_ptr<GeneralFormat> format = panel->CreateFormat(use_totals);
    if (use_totals || static_cast<const OutFormat&>(*format).MaxQuantity > 0) outputs.Add(std::move(format));
  }
}

bool MainWindow::WriteDocument(const QString& path, bool use_totals) {
  OwnedFormatVector inputs;
  OwnedFormatVector outputs;
  ShortSchemeDescription main_scheme;
  CollectFormats(use_totals, inputs, outputs);
  if (use_totals) {
    main_scheme = DescribeMainScheme();
  } else {
    // The excesses: the usable off-cuts go back on the rack beside the stock that is left.
    AddRemnantStock(inputs,
                    MainSchemeOffcuts(DescribeMainScheme(), KeepOffcutsFrom(), split_width_->Value()));
  }
  try {
    WriteSchemeFile(path.toStdString(), split_width_->Value(), inputs.Formats(), outputs.Formats(),
                    main_scheme, KeepOffcutsFrom(), saw_rules_);
  } catch (const std::exception& error) {
    // A folder or a FIFO chosen as the file is left as it is, and the message says why.
    AppDialogs().MessageBox(this, CantWriteMessage(path, error), Tr("Error"));
    return false;
  }
  return true;
}

bool MainWindow::ConfirmUnfitSheets(const ShortSchemeDescription& scheme, const char* question) {
  const std::vector<UnfitSheet> unfit = FindUnfitSheets(scheme, split_width_->Value());
  if (unfit.empty()) return true;
  return AppDialogs().YesNo(this, QString::fromStdString(UnfitSheetsWarning(unfit, question)), Tr("Warning")) ==
         Dialogs::Answer::Yes;
}

bool MainWindow::SaveDocumentAs(const QString& path) {
  // A panel whose edit refuses its value keeps the focus: then nothing is saved.
  if (!FocusSinkEdit->TakeFocus()) return false;
  CommitStep();
  if (!ConfirmUnfitSheets(DescribeMainScheme(), "Save anyway?")) return false;
  // A failed write leaves name, caption and mark as they were.
  if (!WriteDocument(path, true)) return false;
  document_name_ = path;
  RememberRecentFile(document_name_);
  history_.MarkSaved();
  SetModified(false);
  return true;
}

void MainWindow::onSave() {
  if (document_name_.isEmpty()) {
    onSaveAs();
    return;
  }
  SaveDocumentAs(document_name_);
}

void MainWindow::onSaveAs() {
  const QString path = AppDialogs().SaveFileName(this, SchemeFileFilter());
  if (path.isEmpty()) return;
  SaveDocumentAs(WithSchemeExtension(path));
}

void MainWindow::onSaveExcesses() {
  const QString path = AppDialogs().SaveFileName(this, SchemeFileFilter());
  if (path.isEmpty()) return;
  WriteDocument(WithSchemeExtension(path), false);
}

// ---------------------------------------------------------------------------------------------
// Opening

void MainWindow::ReadSchemeFile(const QString& file_name) {
  SchemeFileContent content;
  try {
    content = ::ReadSchemeFile(file_name.toStdString());
  } catch (const DataError& error) {
    // An unreadable file names itself; a file of the wrong kind gives the reader's message, which
    // is the same English text in every language.
    QString reason = QString::fromStdString(error.what());
    if (reason == QLatin1String("Can't open file")) reason = file_name;
    if (const QString refusal = FileRefusalLine(file_name, error.what()); !refusal.isEmpty())
      reason = refusal;
    AppDialogs().MessageBox(this, Tr("Can't open file") + QStringLiteral("\n") + reason, Tr("Error"));
    return;
  }
  if (!CloseDocument()) return;
  LoadDocumentContent(content, StoredCount::UpToStock);
  document_name_ = QFileInfo(file_name).absoluteFilePath();
  RememberRecentFile(document_name_);
  SetModified(false);
  ResetHistory();
}

void MainWindow::onOpenExample() {
  static const bool registered = (RegisterExampleResource(), true);
  (void)registered;
  SchemeFileContent content;
  try {
    QFile file(kExampleResource);
    if (!file.open(QIODevice::ReadOnly)) throw DataError("Can't open file");
    const QByteArray bytes = file.readAll();
    content = SchemeFileFromImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } catch (const DataError& error) {
    // Only a broken build can get here.
    AppDialogs().MessageBox(
        this, Tr("Can't open file") + QStringLiteral("\n") + QString::fromStdString(error.what()),
        Tr("Error"));
    return;
  }
  if (!CloseDocument()) return;
  LoadDocumentContent(content, StoredCount::UpToStock);
  // Untitled, so that Save asks where to put the user's copy; the resource is never written.
  document_name_.clear();
  SetModified(false);
  ResetHistory();
}

void MainWindow::LoadDocumentContent(const SchemeFileContent& content, StoredCount stored_count) {
  split_width_->SetValue(content.CutWidth);
  ShowKeepOffcutsFrom(content.KeepOffcutsFrom);
  ShowSawRules(content.Rules);
  std::vector<const FormatSource*> input_sources;
  for (const auto& format : content.Inputs) {
    FormatPanel* panel = CreateFormatPanel(FormatKind::Input);
    input_panels_.push_back(panel);
    panel->LoadFormat(*format);
    input_sources.push_back(&panel->Model());
  }
  LayoutFormatList(input_panels_);
  std::vector<const FormatSource*> output_sources;
  for (const auto& format : content.Outputs) {
    FormatPanel* panel = CreateFormatPanel(FormatKind::Output);
    output_panels_.push_back(panel);
    panel->LoadFormat(*format);
    output_sources.push_back(&panel->Model());
  }
  LayoutFormatList(output_panels_);
  if (content.HasMainScheme) {
    ShortSchemeDescription scheme = content.MainScheme;
    scheme.RemapReferences(PointerReMapForReading(input_sources), PointerReMapForReading(output_sources));
    LoadMainScheme(scheme, true, stored_count);
  }
}
