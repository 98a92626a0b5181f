// Whole-file reads and safe whole-file writes, used by every stored file of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole content of a file. Throws DataError("Can't open file") when it cannot be read, and
// DataError when it is too large for a 32-bit record offset.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// Replaces the file at path with bytes without ever leaving a half-written file behind: the bytes
// go to a temporary file in the same folder, which is flushed and then renamed over the old file.
// On failure the old file is untouched, the temporary file is removed, and
// DataError("Can't open file for writing") is thrown.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);
