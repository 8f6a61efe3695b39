#include "platform/gl/gl_text_font.h"

namespace pelmora::platform {

namespace {

// Holds the place of the glyph renderer until text drawing lands.
class PendingTextFont final : public TextFont {
 public:
  void DrawText(std::string_view, const IntRect&, uint32_t) override {}
};

}  // namespace

std::unique_ptr<TextFont> CreateGlTextFont(GlDevice&, const FontDesc&) {
  return std::make_unique<PendingTextFont>();
}

}  // namespace pelmora::platform
