/*
 * A vertically scrolling area whose one content widget is kept as wide as the viewport and at
 * least as tall, so the tooltip background fills it and no horizontal bar is needed.
 */
#include "ui/ResultScrollBox.h"

#include <QScrollBar>
#include <algorithm>

ResultScrollBox::ResultScrollBox(const QString& name, QWidget* parent) : QScrollArea(parent) {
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

int ResultScrollBox::ContentWidth() const { return Content()->width(); }

void ResultScrollBox::SetContentHeight(int height) {
  Content()->resize(viewport()->width(), std::max(height, viewport()->height()));
}

int ResultScrollBox::Position() const { return verticalScrollBar()->value(); }

int ResultScrollBox::Range() const { return verticalScrollBar()->maximum(); }

void ResultScrollBox::ScrollTo(int position) { verticalScrollBar()->setValue(position); }

double ResultScrollBox::RelativePosition() const {
  // With nothing to scroll the range is 0 and 0.0 is returned instead of dividing by it; position
  // 50 of 200 gives 0.25.
  const int range = Range();
  return range == 0 ? 0.0 : static_cast<double>(Position()) / range;
}

void ResultScrollBox::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  // The height only grows here: content 300 high becomes 400 in a viewport of 400, and keeps that
  // until SetContentHeight sets another.
  Content()->resize(viewport()->width(), std::max(Content()->height(), viewport()->height()));
  if (Resized) Resized();
}
