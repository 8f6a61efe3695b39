// pelmora-png2bmp IN.png OUT.bmp — turns a rasterised picture into the 24-bit BMP
// the game loads with magenta as its transparent colour.
//
// Pixels that are mostly transparent become exact magenta (255, 0, 255), so the
// key catches every one of them; the others keep their own colour, without the
// pink fringe that blending an edge over magenta would leave. Near-magenta pixels
// are snapped to the exact key as well.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Rgba {
  unsigned char r, g, b, a;
};

bool IsNearMagenta(const Rgba& p) { return p.r >= 240 && p.g <= 15 && p.b >= 240; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pelmora-png2bmp IN.png OUT.bmp\n");
    return 2;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels(
      stbi_load(argv[1], &width, &height, &channels, 4), &stbi_image_free);
  if (!pixels) {
    std::fprintf(stderr, "%s: cannot decode (%s)\n", argv[1], stbi_failure_reason());
    return 1;
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  const Rgba* source = reinterpret_cast<const Rgba*>(pixels.get());
  std::vector<unsigned char> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    Rgba p = source[i];
    if (p.a < 128 || IsNearMagenta(p)) p = {255, 0, 255, 255};
    rgb[3 * i] = p.r;
    rgb[3 * i + 1] = p.g;
    rgb[3 * i + 2] = p.b;
  }
  if (!stbi_write_bmp(argv[2], width, height, 3, rgb.data())) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
