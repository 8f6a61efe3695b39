/*
 * Carries the window title, clock and message calls that need the page's own JavaScript. Text is
 * copied into a std::string first, because UTF8ToString reads up to a terminating zero and a
 * string_view need not have one.
 */
#include "platform/web/web_system.h"

#include <emscripten.h>

#include <string>

namespace pelmora::platform {

bool WebSystem::CreateGameWindow(std::string_view utf8Title, int clientWidth, int clientHeight) {
  if (!window_.CreateGameWindow(utf8Title, clientWidth, clientHeight)) return false;
  const std::string title(utf8Title);
  EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
  return true;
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
