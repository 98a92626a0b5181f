#include "ui/common/ObjectDragData.h"

ObjectDragData::ObjectDragData(QObject* source) : source_(source) {
  setData(kMimeType, QByteArray());
}

QObject* ObjectDragData::SourceOf(const QMimeData* mime) {
  const auto* data = qobject_cast<const ObjectDragData*>(mime);
  return data != nullptr ? data->Source() : nullptr;
}
