#include "ui/TForm3.h"

#include <QPushButton>

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TForm3");
  resize(420, 360);
  Button1 = new QPushButton(this);
  Button1->setObjectName("Button1");
  Button1->hide();
  Button2 = new QPushButton(this);
  Button2->setObjectName("Button2");
  Button2->hide();
  Languages().AddListener(&language_);
}

TForm3::~TForm3() { Languages().RemoveListener(&language_); }

void TForm3::FormLanguage::LanguageChanged() {
  form_.setWindowTitle(QString::fromStdString(Translate("Scheme Generator")));
}
