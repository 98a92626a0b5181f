#include "ui/generator/ResultList.h"

#include <QScrollBar>

#include "ui/common/PanelStack.h"

namespace {

// The panels' distance from the content's top, left and bottom edge and from each other, and what
// the content's width leaves out beside them (left and right together).
constexpr int kPanelGap = 15;
constexpr int kWidthReserve = 50;

}  // namespace

ResultList::ResultList(const QString& name, QWidget* parent) : QScrollArea(parent) {
  setObjectName(name);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setBackgroundRole(QPalette::ToolTipBase);
  viewport()->setBackgroundRole(QPalette::ToolTipBase);
  viewport()->setAutoFillBackground(true);
  stack_ = new PanelStack(this, name + "Content",
                          QMargins(kPanelGap, kPanelGap, kWidthReserve - kPanelGap, kPanelGap), kPanelGap);
  stack_->setBackgroundRole(QPalette::ToolTipBase);
  stack_->setAutoFillBackground(true);
}

int ResultList::ContentWidth() const { return Content()->width(); }

void ResultList::SetPanels(const std::vector<QWidget*>& panels) { stack_->SetPanels(panels); }

int ResultList::Position() const { return verticalScrollBar()->value(); }

int ResultList::Range() const { return verticalScrollBar()->maximum(); }

void ResultList::ScrollTo(int position) { verticalScrollBar()->setValue(position); }

double ResultList::RelativePosition() const {
  const int range = Range();
  return range == 0 ? 0.0 : static_cast<double>(Position()) / range;
}

void ResultList::resizeEvent(QResizeEvent* event) {
  const double relative = RelativePosition();
  // The scroll area fits the content to the new visible area, and the content's layout the panels.
  QScrollArea::resizeEvent(event);
  ScrollTo(static_cast<int>(relative * Range()));
  if (Resized) Resized();
}
