// Tr: a text of the language table in the current language, as the windows show it.
#pragma once

#include <QString>
#include <exception>
#include <string_view>

#include "engine/FileBytes.h"
#include "engine/FileWriteError.h"
#include "engine/MultiLanguageSupport.h"

inline QString Tr(const char* key) { return QString::fromStdString(Translate(key)); }
inline QString Tr(const QString& key) { return QString::fromStdString(Translate(key.toStdString())); }

// A file dialog's filter in Qt's form: the current language's text of key, then the name patterns
// in brackets ("Файли схем (*.sch)").
inline QString FileFilter(const char* key, const char* patterns) {
  return Tr(key) + QStringLiteral(" (") + QString::fromLatin1(patterns) + QStringLiteral(")");
}
inline QString SchemeFileFilter() { return FileFilter("Scheme files", "*.sch"); }
inline QString CsvFileFilter() { return FileFilter("CSV files", "*.csv"); }

// The line a window shows under its message when the file at path was refused for not being a
// regular file (engine/FileBytes.h): "PATH: not a regular file" in the current language; empty
// for any other reason.
inline QString FileRefusalLine(const QString& path, std::string_view reason) {
  if (reason != kNotRegularFile) return {};
  return path + QStringLiteral(": ") + Tr(kNotRegularFile);
}

// The message of a file that could not be written: "Can't open file for writing: \"PATH\"
// (REASON)" in the current language (engine/FileWriteError.h).
inline QString CantWriteMessage(const QString& path, const std::exception& error) {
  return QString::fromStdString(CantWriteFileMessage(path.toStdString(), error));
}
