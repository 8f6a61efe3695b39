/*
 * Writes a message to a stream and then tries the sinks in order until one answers something other
 * than kNotShown. The text is shortened once, so stream and sinks get the same words.
 */
#include "platform/message_box/message_router.h"

namespace pelmora::platform {

namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string BoundedMessage(std::string_view utf8) {
  if (utf8.size() <= kMaxMessageBytes) return std::string(utf8);
  // utf8[end] is the first byte dropped; while it continues a character, the cut moves back to
  // that character's lead.
  size_t end = kMaxMessageBytes;
  while (end > 0 && IsContinuationByte(utf8[end])) --end;
  return std::string(utf8.substr(0, end)) + "…";
}

BoxOutcome PresentMessage(std::string_view caption, std::string_view text, std::ostream& err,
                          std::initializer_list<MessageBoxSink*> sinks) {
  const std::string bounded = BoundedMessage(text);
  // Flushed first, because Show may wait for the player.
  err << "pelmora: " << caption << (caption.empty() ? "" : ": ") << bounded << '\n' << std::flush;
  for (MessageBoxSink* sink : sinks) {
    if (sink == nullptr) continue;
    const BoxOutcome outcome = sink->Show(caption, bounded);
    if (outcome != BoxOutcome::kNotShown) return outcome;
  }
  return BoxOutcome::kNotShown;
}

}  // namespace pelmora::platform
