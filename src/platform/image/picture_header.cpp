#include "platform/image/picture_header.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace pelmora::platform {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;  // the old header with 16-bit sizes

uint32_t Little(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// Uncompressed BMP rows, each padded to four bytes; stb_image would fill the rows
// a cut file lacks with black instead of failing.
bool BmpHoldsItsRows(const uint8_t* data, size_t size) {
  if (size < kFileHeaderBytes + 4) return false;
  const uint32_t pixelOffset = Little(data + 10, 4);
  const uint32_t infoBytes = Little(data + 14, 4);
  const bool core = infoBytes == kCoreHeaderBytes;
  if (size < kFileHeaderBytes + (core ? kCoreHeaderBytes : 20)) return false;
  const uint8_t* info = data + kFileHeaderBytes;
  // The old header's sizes are unsigned; the newer ones are signed (a negative height
  // stores the rows top to bottom). Each branch is widened on its own, so a negative
  // size is not read back as a huge unsigned one.
  const int64_t width =
      core ? int64_t{Little(info + 4, 2)} : int64_t{static_cast<int32_t>(Little(info + 4, 4))};
  const int64_t height =
      core ? int64_t{Little(info + 6, 2)} : int64_t{static_cast<int32_t>(Little(info + 8, 4))};
  const uint32_t bitsPerPixel = Little(info + (core ? 10 : 14), 2);
  // Run-length data has no fixed size; stb_image refuses it anyway.
  if (const uint32_t compression = core ? 0 : Little(info + 16, 4);
      compression == 1 || compression == 2) {
    return true;
  }
  const uint64_t rowBytes = (static_cast<uint64_t>(std::abs(width)) * bitsPerPixel + 31) / 32 * 4;
  const uint64_t pixelStart = std::max<uint64_t>(pixelOffset, kFileHeaderBytes + infoBytes);
  return pixelStart + rowBytes * static_cast<uint64_t>(std::abs(height)) <= size;
}

}  // namespace

bool PictureHeaderFits(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0 || size > INT_MAX) return false;
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) == 0) {
    return false;
  }
  const bool bmp = data[0] == 'B' && size > 1 && data[1] == 'M';
  // A BMP stored top row first gives its height negative; the size is its magnitude.
  const int64_t rows = bmp ? std::abs(int64_t{height}) : height;
  if (width <= 0 || rows <= 0 || width > kMaxPictureSide || rows > kMaxPictureSide) return false;
  return !bmp || BmpHoldsItsRows(data, size);
}

}  // namespace pelmora::platform
