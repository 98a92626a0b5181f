// The data of a drag inside the program: the object being dragged (a format panel, the formats
// library's list, a scheme widget of the generator window). Drop handlers look at the object
// itself, as the windows share one process; nothing is offered to other programs.
#pragma once

#include <QMimeData>
#include <QPointer>

class QDropEvent;

class ObjectDragData : public QMimeData {
  Q_OBJECT

 public:
  // The format under which the data announces itself.
  static constexpr const char* kMimeType = "application/x-trimora-object";

  explicit ObjectDragData(QObject* source);

  // The dragged object; null when it was destroyed during the drag.
  QObject* Source() const { return source_.data(); }
  // The dragged object of mime when it is our drag, else null.
  static QObject* SourceOf(const QMimeData* mime);
  // Accepts event (a drag entering, moving or dropping) as a move when accepted, else ignores it;
  // answers accepted. Every drop place of the program moves what is dropped.
  static bool AnswerAsMove(QDropEvent* event, bool accepted);

 private:
  QPointer<QObject> source_;
};
