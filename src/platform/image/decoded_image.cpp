/*
 * Turns picture bytes into RGBA pixels: the header is checked, stb_image expands the data to four
 * channels, and one loop then applies the one-bit alpha and the colour key. Files take the same
 * path after a size-limited read, with full 8-bit channels and no key. Each failure ends in
 * nullopt.
 */
#include "platform/image/decoded_image.h"

#include <stb_image.h>

#include <cstring>
#include <memory>

#include "core/regular_file.h"
#include "platform/image/picture_header.h"

namespace pelmora::platform {

namespace {

// The bits of each channel that survive in the stored layout, alpha first.
struct ChannelMasks {
  uint8_t a, r, g, b;
};

ChannelMasks MasksOf(TextureFormat format) {
  // Five bits per colour keep the top of the byte, 0xF8, and a single alpha bit keeps 0x80.
  if (format == TextureFormat::kA1R5G5B5) return {0x80, 0xF8, 0xF8, 0xF8};
  return {0xFF, 0xFF, 0xFF, 0xFF};
}

}  // namespace

std::optional<DecodedImage> DecodeImage(const void* data, size_t size, TextureFormat format,
                                        uint32_t colorKey) {
  // This has to come first: it refuses null, empty data and sizes above INT_MAX, so the cast of
  // size to int below loses nothing.
  if (!PictureHeaderFits(static_cast<const uint8_t*>(data), size)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &width,
                            &height, &channels, 4),
      stbi_image_free);
  if (!pixels || width <= 0 || height <= 0) return std::nullopt;

  DecodedImage image{width, height, {}};
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  image.rgba.assign(pixels.get(), pixels.get() + bytes);

  const ChannelMasks masks = MasksOf(format);
  // The key loses the same bits as the pixels. With kA1R5G5B5, a key red of 0xFF and a pixel red
  // of 0xFA both become 0xF8 and match.
  const uint8_t keyA = static_cast<uint8_t>(colorKey >> 24) & masks.a;
  const uint8_t keyR = static_cast<uint8_t>(colorKey >> 16) & masks.r;
  const uint8_t keyG = static_cast<uint8_t>(colorKey >> 8) & masks.g;
  const uint8_t keyB = static_cast<uint8_t>(colorKey) & masks.b;
  const bool oneBitAlpha = format == TextureFormat::kA1R5G5B5;
  for (size_t i = 0; i < bytes; i += 4) {
    uint8_t* p = &image.rgba[i];
    // Alpha snaps at the top bit: 0x7F becomes 0x00 and 0x80 becomes 0xFF. The colour bytes keep
    // all eight bits.
    if (oneBitAlpha) p[3] = (p[3] & 0x80) ? 0xFF : 0x00;
    // A key of 0 means no key. Alpha takes part in the match, so an opaque key leaves transparent
    // pixels of the same colour alone.
    if (colorKey != 0 && (p[3] & masks.a) == keyA && (p[0] & masks.r) == keyR &&
        (p[1] & masks.g) == keyG && (p[2] & masks.b) == keyB) {
      std::memset(p, 0, 4);
    }
  }
  return image;
}

std::optional<DecodedImage> DecodeImageFile(const char* path) {
  // The largest picture the header check lets through, uncompressed, with room for its header.
  constexpr uint64_t kMaxFileBytes = uint64_t{kMaxPictureSide} * kMaxPictureSide * 4 + (1u << 20);
  const auto bytes = ReadRegularFile(path, kMaxFileBytes);
  if (!bytes) return std::nullopt;
  return DecodeImage(bytes->data(), bytes->size(), TextureFormat::kA8R8G8B8, 0);
}

}  // namespace pelmora::platform
