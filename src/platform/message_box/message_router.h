#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "core/messages.h"

namespace pelmora::platform {

// How a shown message box ended.
enum class BoxOutcome {
  kAcknowledged,  // OK, Enter or the box's own close button
  kQuitAsked,     // the game window was closed or the process was asked to end
  kNotShown,      // this way of showing boxes is not available here
};

// One way of putting a message box in front of the player.
class MessageBoxSink {
 public:
  virtual ~MessageBoxSink() = default;
  virtual BoxOutcome Show(std::string_view caption, std::string_view text) = 0;
};

// Writes the message to `err` as one UTF-8 line block, then offers it to each
// sink in turn until one shows it: the player sees it wherever it can be drawn
// and whoever started the game from a terminal reads it there too.
BoxOutcome PresentMessage(std::string_view caption, std::string_view text, std::ostream& err,
                          std::initializer_list<MessageBoxSink*> sinks);

}  // namespace pelmora::platform
