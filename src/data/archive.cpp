#include "data/archive.h"

namespace pelmora {

int32_t OpenCombinedFile() { return kArchiveFail; }
int32_t GetArchiveFileSize(const char*) { return kArchiveFail; }
int32_t LoadArchiveFile(const char*, uint8_t*) { return kArchiveFail; }

}  // namespace pelmora
