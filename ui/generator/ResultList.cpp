#include "ui/generator/ResultList.h"

#include <QScrollBar>
#include <algorithm>

ResultList::ResultList(const QString& name, QWidget* parent) : QScrollArea(parent) {
  setObjectName(name);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setBackgroundRole(QPalette::ToolTipBase);
  viewport()->setBackgroundRole(QPalette::ToolTipBase);
  viewport()->setAutoFillBackground(true);
  auto* content = new QWidget;
  content->setObjectName(name + "Content");
  content->setBackgroundRole(QPalette::ToolTipBase);
  content->setAutoFillBackground(true);
  setWidget(content);
  content->resize(viewport()->width(), viewport()->height());
}

int ResultList::ContentWidth() const { return Content()->width(); }

void ResultList::SetContentHeight(int height) {
  Content()->resize(viewport()->width(), std::max(height, viewport()->height()));
}

int ResultList::Position() const { return verticalScrollBar()->value(); }

int ResultList::Range() const { return verticalScrollBar()->maximum(); }

void ResultList::ScrollTo(int position) { verticalScrollBar()->setValue(position); }

double ResultList::RelativePosition() const {
  const int range = Range();
  return range == 0 ? 0.0 : static_cast<double>(Position()) / range;
}

void ResultList::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Content()->resize(viewport()->width(), std::max(Content()->height(), viewport()->height()));
  if (Resized) Resized();
}
