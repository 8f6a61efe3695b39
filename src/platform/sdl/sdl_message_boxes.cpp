/*
 * Gathers the ways to show a message and hands them to PresentMessage in order of preference: over
 * the game window, in a window of its own, then SDL's box. The two sinks defined here start SDL's
 * video for themselves and release it before returning, so they also work before the game has a
 * window. The face and the sinks live for one message only.
 */
#include "platform/sdl/sdl_message_boxes.h"

#include <iostream>
#include <memory>
#include <string>

#include "platform/message_box/message_box_picture.h"
#include "platform/sdl/box_event_loop.h"
#include "platform/sdl/display_check.h"
#include "platform/sdl/game_window_box.h"
#include "platform/text/glyph_rasteriser.h"

namespace pelmora::platform {

namespace {

// The box in a plain window of its own, drawn by the CPU into the window's
// surface: it needs neither OpenGL nor the X server's fonts.
class OwnWindowBox final : public MessageBoxSink {
 public:
  explicit OwnWindowBox(GlyphRasteriser* glyphs) : glyphs_(glyphs) {}

  BoxOutcome Show(std::string_view caption, std::string_view text) override {
    // SDL counts subsystem starts, so the matching quit below leaves the game's own video running.
    // The face is tested first so that no start goes without its quit.
    if (glyphs_ == nullptr || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return BoxOutcome::kNotShown;
    BoxOutcome outcome = BoxOutcome::kNotShown;
    // Asked again because the real driver is known only now that video has started.
    if (!DriverShowsNothing()) outcome = ShowInWindow(caption, text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return outcome;
  }

 private:
  BoxOutcome ShowInWindow(std::string_view caption, std::string_view text) {
    // These values stay when SDL cannot tell the bounds. The box is at most 800 wide: a 1920
    // desktop gives 800, a 640 one gives 640.
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    const MessageBoxLayout layout =
        LayOutMessageBox(caption, text, std::min(usable.w, 800), usable.h, kBoxFontGrid);
    // Four bytes a pixel, multiplied as size_t: 400 by 200 takes 320000 bytes.
    RgbaPicture picture{
        layout.width, layout.height,
        std::vector<uint8_t>(static_cast<size_t>(layout.width) * layout.height * 4)};
    const BoxRect ok = DrawMessageBox(layout, *glyphs_, picture);
    SDL_Window* window =
        SDL_CreateWindow("Pelmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, layout.width,
                         layout.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (window == nullptr) return BoxOutcome::kNotShown;
    // The surface borrows the picture's pixels without copying them, so picture must outlive it.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    BoxWindowView view;
    view.window = window;
    view.draw = [window, source] {
      // Fetched at each draw, since SDL invalidates the window surface when the window changes
      // size.
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (surface == nullptr || source == nullptr) return;
      SDL_BlitSurface(source, nullptr, surface, nullptr);
      SDL_UpdateWindowSurface(window);
    };
    // The window has the layout's size, so window coordinates match those of the picture.
    view.hitsOk = [ok](int x, int y) { return ok.Contains(x, y); };
    const BoxOutcome outcome = WaitForOk(view);
    SDL_FreeSurface(source);
    SDL_DestroyWindow(window);
    return outcome;
  }

  GlyphRasteriser* glyphs_;
};

// The last resort without a Japanese face: legible only where the X server
// has fonts for the text, but it still tells the player something is wrong.
class SdlSimpleBox final : public MessageBoxSink {
 public:
  explicit SdlSimpleBox(SDL_Window* owner) : owner_(owner) {}

  BoxOutcome Show(std::string_view caption, std::string_view text) override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return BoxOutcome::kNotShown;
    // SDL needs zero-terminated strings, which a string_view does not promise.
    const std::string c(caption), t(text);
    const bool shown =
        !DriverShowsNothing() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(), owner_) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown ? BoxOutcome::kAcknowledged : BoxOutcome::kNotShown;
  }

 private:
  SDL_Window* owner_;
};

}  // namespace

BoxOutcome ShowSdlMessage(std::string_view caption, std::string_view text, SDL_Window* gameWindow) {
  if (DriverShowsNothing()) return PresentMessage(caption, text, std::cerr, {});
  std::string fontError;
  const std::unique_ptr<GlyphRasteriser> glyphs =
      GlyphRasteriser::Open(FontDesc{kBoxFontGrid.lineHeight, kBoxFontGrid.cellWidth}, fontError);
  if (!glyphs) std::cerr << "pelmora: " << fontError << '\n';
  GameWindowBox inWindow(gameWindow, glyphs.get());
  OwnWindowBox ownWindow(glyphs.get());
  SdlSimpleBox sdlBox(gameWindow);
  // The last entry is null when the face opened, so the list can hold a null sink.
  return PresentMessage(caption, text, std::cerr,
                        {&inWindow, &ownWindow, glyphs ? nullptr : &sdlBox});
}

}  // namespace pelmora::platform
