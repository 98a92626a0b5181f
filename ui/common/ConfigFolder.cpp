/*
 * Asks Qt for the application's own configuration location and joins file names to it, making the
 * folder only on request.
 */
#include "ui/common/ConfigFolder.h"

#include <QDir>
#include <QStandardPaths>

std::string ConfigFolder(bool create) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  if (create) QDir().mkpath(folder);
  return QDir::cleanPath(folder).toStdString();
}

std::string ConfigFilePath(const std::string& file_name, bool create) {
  return ConfigFolder(create) + "/" + file_name;
}
