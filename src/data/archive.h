#pragma once

#include <cstdint>

namespace pelmora {

inline constexpr int32_t kArchiveFail = -1;

// Opens "VAZ.dat" and reads its directory; kArchiveFail when the file cannot be read.
int32_t OpenCombinedFile();
// Bytes a caller must allocate for LoadArchiveFile (four times the plain length),
// or kArchiveFail for a name that is not in the archive.
int32_t GetArchiveFileSize(const char* name);
// Fills buffer with the plain bytes of the entry followed by a zero byte.
int32_t LoadArchiveFile(const char* name, uint8_t* buffer);

}  // namespace pelmora
