#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace pelmora {

// Data files are opened without blocking (a FIFO or a device named like a data
// file would otherwise hang the open or the first read) and used only when they
// are regular files. Each returns nothing and leaves errno set on failure; a file
// that is not regular gives EINVAL (EISDIR for a folder).

// A read-only descriptor, or -1.
int OpenRegularFile(const char* path);
// A read-only stream, or null.
std::FILE* OpenRegularFileStream(const char* path);
// The whole file, or nothing when it cannot be read or is larger than maxBytes
// (EFBIG).
std::optional<std::vector<uint8_t>> ReadRegularFile(const char* path, uint64_t maxBytes);

}  // namespace pelmora
