#include "ui/help/ManualWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/TranslatedText.h"

// The manual lives in this library's resources; a static library must register them itself.
static void RegisterManualResource() {
  Q_INIT_RESOURCE(manual);
}

QString ManualWindow::ManualText() {
  static const bool registered = (RegisterManualResource(), true);
  (void)registered;
  QFile file(QStringLiteral(":/help/manual.md"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("ManualWindow");
  setWindowTitle(Tr("User manual"));
  resize(700, 600);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("manualBrowser");
  // Links inside the manual move within it; none leaves the program.
  browser_->setOpenExternalLinks(false);
  browser_->setMarkdown(ManualText());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
}
