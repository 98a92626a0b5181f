#include "ui/common/PanelStack.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

PanelStack::PanelStack(QScrollArea* area, const QString& name, const QMargins& margins, int spacing)
    : area_(area), layout_(new QVBoxLayout(this)) {
  setObjectName(name);
  layout_->setContentsMargins(margins);
  layout_->setSpacing(spacing);
  layout_->addStretch(1);
  area->setWidgetResizable(true);
  area->setWidget(this);
}

void PanelStack::SetPanels(const std::vector<QWidget*>& panels) {
  // Taking an item out of the layout leaves its widget where it is.
  while (QLayoutItem* item = layout_->takeAt(0)) delete item;
  for (QWidget* panel : panels) {
    if (panel != nullptr) layout_->addWidget(panel);
  }
  layout_->addStretch(1);
  LayOutNow();
}

void PanelStack::LayOutNow() {
  layout_->activate();
  // The scroll area answers a layout request by fitting its widget to the visible area and the
  // layout's needs; the content's new size then places the panels.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(area_, &request);
}
