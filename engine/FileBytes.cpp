#include "engine/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/DataError.h"

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw DataError("Can't open file");
  const std::streamoff size = in.tellg();
  if (size < 0) throw DataError("Can't open file");
  if (size > std::numeric_limits<std::int32_t>::max()) throw DataError("The file is too large");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw DataError("Can't open file");
  return bytes;
}

namespace {

bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(step);
  }
  return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target(path);
  std::filesystem::path pattern = target;
  pattern += ".tmp-XXXXXX";
  std::string temporary = pattern.string();
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) throw DataError("Can't open file for writing");
  // mkstemp creates the file 0600; a document should get the usual permissions.
  ::fchmod(
      descriptor, 0666 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
      }());
  const bool ok = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  const bool closed = ::close(descriptor) == 0;
  if (!ok || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw DataError("Can't open file for writing");
  }
}
