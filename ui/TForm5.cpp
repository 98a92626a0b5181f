#include "ui/TForm5.h"

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TForm5");
  resize(480, 320);
  Languages().AddListener(&language_);
}

TForm5::~TForm5() { Languages().RemoveListener(&language_); }

void TForm5::FormLanguage::LanguageChanged() {
  form_.setWindowTitle(QString::fromStdString(Translate("Scheme Info")));
}

void TForm5::ShowScheme(const QString& caption) {
  setWindowTitle(caption);
  ++show_count_;
}
