// Reading and writing the files named on the command line, with the tool's one-line messages: a
// file that cannot be read or written throws DataError naming the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/SchemeDocument.h"
#include "engine/FileBytes.h"

// 'Can't open file "PATH"', followed by ": " and the reader's message for a damaged file or for
// what is not a regular file ("not a regular file", "the file is larger than 256 MB").
void LoadDocument(SchemeDocument& document, const std::string& path);
// 'Can't open file for writing: "PATH" (REASON)' when the file cannot be written: the system's
// reason ("Permission denied"), or "not a regular file" when the target is a folder, FIFO, socket
// or device node; the old file or node survives.
void SaveDocument(const SchemeDocument& document, const std::string& path);
void SaveDocumentExcesses(const SchemeDocument& document, const std::string& path);
// Writes bytes to path (engine/FileBytes.h) with the messages of SaveDocument.
void WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Writes every file or none (WriteFilesTogether), with the messages of SaveDocument naming the
// file that could not be written.
void WriteOutputFiles(const std::vector<FileToWrite>& files);
