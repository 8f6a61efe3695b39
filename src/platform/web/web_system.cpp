#include "platform/web/web_system.h"

#include <emscripten.h>

#include <string>

// The browser hands a frame one pointer event, which holds every motion since
// the last one (a quick stroke's turns, a touch drag's samples): each goes on,
// oldest first, in CSS pixels of the canvas.
EM_JS(void, ListenToEveryPointerMotion, (), {
  const canvas = Module.canvas;
  canvas.addEventListener(
      "pointermove", function(event) {
        const rect = canvas.getBoundingClientRect();
        const motions = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
        for (const motion of motions.length ? motions : [event]) {
          _pelmora_page_motion(motion.clientX - rect.left, motion.clientY - rect.top, rect.width,
                               rect.height);
        }
      });
});

namespace pelmora::platform {

namespace {

// The page's one game system, for the pointer listener to reach.
WebSystem* g_pageSystem = nullptr;

}  // namespace

}  // namespace pelmora::platform

// Called by the canvas's pointer listener for each motion of a pointer event,
// its coalesced ones included, oldest first.
extern "C" EMSCRIPTEN_KEEPALIVE void pelmora_page_motion(double x, double y, double width,
                                                         double height) {
  if (pelmora::platform::g_pageSystem != nullptr) {
    pelmora::platform::g_pageSystem->AddPageMotion(x, y, width, height);
  }
}

namespace pelmora::platform {

WebSystem::WebSystem() { g_pageSystem = this; }

WebSystem::~WebSystem() {
  if (g_pageSystem == this) g_pageSystem = nullptr;
}

bool WebSystem::CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) {
  if (!SdlSystem::CreateGameWindow(utf8Title, clientWidth, clientHeight)) return false;
  const std::string title(utf8Title);
  EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
  ListenToEveryPointerMotion();
  return true;
}

void WebSystem::AddPageMotion(double x, double y, double canvasWidth, double canvasHeight) {
  if (canvasWidth <= 0 || canvasHeight <= 0) return;
  // SDL's browser backend scales the canvas's CSS pixels to the window's size
  // and cuts them to whole units; the trail does the same, so that it and the
  // pointer's position agree to the pixel.
  const WindowSize window = CurrentWindowSize();
  const PointerPosition point{static_cast<int>(x * window.width / canvasWidth),
                              static_cast<int>(y * window.height / canvasHeight)};
  lastMotion_ = InGamePixels(point);
  Trail().Add(lastMotion_->y);
}

PointerPosition WebSystem::PointerInClient() {
  return lastMotion_ ? *lastMotion_ : SdlSystem::PointerInClient();
}

uint32_t WebSystem::TickMs() {
  const double ms = EM_ASM_DOUBLE({ return performance.timeOrigin + performance.now(); });
  // Milliseconds since 1970 do not fit 32 bits. Going through uint64_t keeps the low 32 bits,
  // where a direct cast from double would be undefined; the tick therefore wraps about every 49.7
  // days.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void WebSystem::ShowMessageBox(std::string_view caption, std::string_view text) {
  const std::string c(caption), t(text);
  // The page's own function draws the box; a page without it still logs.
  EM_ASM(
      {
        const caption = UTF8ToString($0);
        const text = UTF8ToString($1);
        console.log("message box: " + caption + ": " + text);
        if (Module.showMessageBox) Module.showMessageBox(caption, text);
      },
      c.c_str(), t.c_str());
}

void WebSystem::Log(std::string_view line) {
  const std::string l(line);
  EM_ASM({ console.log(UTF8ToString($0)); }, l.c_str());
}

}  // namespace pelmora::platform
