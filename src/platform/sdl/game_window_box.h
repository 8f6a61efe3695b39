#pragma once

#include <SDL.h>

#include "platform/message_box/message_router.h"

namespace pelmora::platform {

class GlyphRasteriser;

// The box drawn over the game window, on the game's last picture, through an
// OpenGL context of its own: whatever state the game's context is in when a
// message arises (a loading step inside a frame, a render target bound), it is
// left untouched and made current again afterwards. Not shown without a
// window whose device exists, or without a face.
class GameWindowBox final : public MessageBoxSink {
 public:
  GameWindowBox(SDL_Window* window, GlyphRasteriser* glyphs) : window_(window), glyphs_(glyphs) {}

  BoxOutcome Show(std::string_view caption, std::string_view text) override;

 private:
  SDL_Window* window_;
  GlyphRasteriser* glyphs_;
};

}  // namespace pelmora::platform
