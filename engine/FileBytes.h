// Whole-file reads and safe whole-file writes, used by every stored file of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole content of a file. Throws DataError("Can't open file") when it cannot be read, and
// DataError when it is too large for a 32-bit record offset.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// Replaces the file at path with bytes without ever leaving a half-written file behind: the bytes
// go to the save's temporary file (SaveTemporaryPath) in the target's folder, which is flushed and
// then renamed over the target; then the folder is flushed, so that the rename itself survives a
// power cut. When path is a symbolic link (or a chain of them) the file it names is replaced and
// the link stays; a dangling link creates the file it names. The new file keeps the permission
// bits (and, where the system allows, owner and group) of the file it replaces; a new file gets
// 0666 less the umask. A temporary file left by a save that was killed is reused and so cleaned
// up by the next save of the same target. On failure the old file is untouched, the temporary
// file is removed, and DataError("Can't open file for writing") is thrown; so it is while another
// process is saving the same target.
void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The temporary file a save of target writes first: hidden, beside target, named after it and
// ending in ".trimora-partial", so that no file dialog or filter takes it for a document:
// "/home/u/.plan.sch.trimora-partial" for "/home/u/plan.sch". target is taken as it is; symbolic
// links are resolved by WriteFileAtomically before it asks.
std::string SaveTemporaryPath(const std::string& target);
