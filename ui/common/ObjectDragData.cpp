/*
 * Carries a dragged object inside mime data, recovers it by the data's class, and answers drag
 * events as moves.
 */
#include "ui/common/ObjectDragData.h"

#include <QDropEvent>

ObjectDragData::ObjectDragData(QObject* source) : source_(source) {
  setData(kMimeType, QByteArray());
}

QObject* ObjectDragData::SourceOf(const QMimeData* mime) {
  // The cast also yields null for a null mime.
  const auto* data = qobject_cast<const ObjectDragData*>(mime);
  return data != nullptr ? data->Source() : nullptr;
}

bool ObjectDragData::AnswerAsMove(QDropEvent* event, bool accepted) {
  if (accepted) {
    // accept() keeps this action; acceptProposedAction() would replace it with the proposed one.
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
  return accepted;
}
