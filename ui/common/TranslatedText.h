// Tr: a text of the language table in the current language, as the windows show it.
#pragma once

#include <QString>

#include "engine/MultiLanguageSupport.h"

inline QString Tr(const char* key) { return QString::fromStdString(Translate(key)); }
inline QString Tr(const QString& key) { return QString::fromStdString(Translate(key.toStdString())); }
