// Reading and writing the scheme files named on the command line, with the tool's one-line
// messages: a file that cannot be read or written throws DataError naming the file.
#pragma once

#include <string>

#include "document/SchemeDocument.h"

// 'Can't open file "PATH"', followed by ": " and the reader's message for a damaged file.
void LoadDocument(SchemeDocument& document, const std::string& path);
// 'Can't open file for writing "PATH"' when the file cannot be written; the old file survives.
void SaveDocument(const SchemeDocument& document, const std::string& path);
void SaveDocumentExcesses(const SchemeDocument& document, const std::string& path);
