#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/graphics_device.h"

namespace pelmora::platform {

// A picture as tightly packed RGBA rows, top row first.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// BMP or PNG bytes in the layout the texture will be stored in; pixels equal to
// colorKey (ARGB, compared in that layout) become transparent black. Nothing when
// the data is not a picture, is cut short or is larger than any picture of ours.
std::optional<DecodedImage> DecodeImage(const void* data, size_t size, TextureFormat format,
                                        uint32_t colorKey);
// A picture file on disk, as it is stored, without a colour key.
std::optional<DecodedImage> DecodeImageFile(const char* path);

}  // namespace pelmora::platform
