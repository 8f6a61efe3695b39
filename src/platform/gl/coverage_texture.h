#pragma once

#include <cstdint>

namespace pelmora::platform {

// Gives the bound 2D texture `size` × `size` texels of zero coverage that
// sample as white with the coverage as alpha, the way glyphs are drawn.
void DefineCoverageTexture(int size);
// Writes one coverage byte a texel (rows packed, top row first) into the
// bound coverage texture.
void UploadCoverage(int x, int y, int width, int height, const uint8_t* coverage);

}  // namespace pelmora::platform
