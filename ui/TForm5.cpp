#include "ui/TForm5.h"

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("TForm5");
  setWindowTitle("Scheme Info");
  resize(480, 320);
}

void TForm5::ShowScheme(const QString& caption) {
  setWindowTitle(caption);
  ++show_count_;
}
