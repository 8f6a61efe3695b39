#pragma once

#include <cstddef>
#include <cstdint>

namespace pelmora::platform {

// No picture of ours comes near this; a header claiming more is damaged or hostile,
// and decoding it would take gigabytes.
inline constexpr int kMaxPictureSide = 8192;

// Whether the header of a BMP or PNG (or any picture stb_image reads) names a
// size of at most kMaxPictureSide on each side and, for an uncompressed BMP, the
// data holds every row the header promises. Checked before anything is decoded.
bool PictureHeaderFits(const uint8_t* data, size_t size);

}  // namespace pelmora::platform
