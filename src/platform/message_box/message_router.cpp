/*
 * Bounds a message once, writes it to a stream, then tries the sinks in order until one reports an
 * outcome other than kNotShown.
 */
#include "platform/message_box/message_router.h"

namespace pelmora::platform {

BoxOutcome PresentMessage(std::string_view caption, std::string_view text, std::ostream& err,
                          std::initializer_list<MessageBoxSink*> sinks) {
  const std::string bounded = BoundedMessage(text);
  // Flushed before any sink runs, so the text is readable while a box waits.
  err << "pelmora: " << caption << (caption.empty() ? "" : ": ") << bounded << '\n' << std::flush;
  for (MessageBoxSink* sink : sinks) {
    if (sink == nullptr) continue;
    const BoxOutcome outcome = sink->Show(caption, bounded);
    if (outcome != BoxOutcome::kNotShown) return outcome;
  }
  return BoxOutcome::kNotShown;
}

}  // namespace pelmora::platform
