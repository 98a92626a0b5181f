#include "ui/help/ManualWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/TranslatedText.h"

// The manual lives in this library's resources; a static library must register them itself. Out
// of any namespace: the macro declares the resource's function where it stands.
static void RegisterManualResource() {
  Q_INIT_RESOURCE(manual);
}

namespace {

// The resource of the manual in language; the English one for any language without an edition.
QString ManualResource(const std::string& language) {
  if (language == "Ukrainian") return QStringLiteral(":/help/manual.uk.md");
  if (language == "Russian") return QStringLiteral(":/help/manual.ru.md");
  return QStringLiteral(":/help/manual.md");
}

QString ResourceText(const QString& resource) {
  static const bool registered = (RegisterManualResource(), true);
  (void)registered;
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QString ManualWindow::ManualText(const std::string& language) {
  return ResourceText(ManualResource(language));
}

QString ManualWindow::ManualText() {
  return ManualText(Languages().CurrentLanguage());
}

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("ManualWindow");
  resize(700, 600);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("manualBrowser");
  // Links inside the manual move within it; none leaves the program.
  browser_->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  // The listener sets the title and the text at once.
  Languages().AddListener(&language_);
}

ManualWindow::~ManualWindow() {
  Languages().RemoveListener(&language_);
}

void ManualWindow::FormLanguage::LanguageChanged() {
  ManualWindow& form = form_;
  form.setWindowTitle(Tr("User manual"));
  const QString resource = ManualResource(Languages().CurrentLanguage());
  if (resource == form.shown_resource_) return;
  form.shown_resource_ = resource;
  // The editions have the same chapters, but not at the same heights: the reader starts again at
  // the top.
  form.browser_->setMarkdown(ResourceText(resource));
}
