#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// Every message the game shows the player goes through here: the text is cut
// to a bounded length at a character boundary, and what has been shown once
// for a subject is not shown again for it in this game (a file that cannot be
// read, a folder that cannot be written).

// Longer texts are cut (a script label of any length can reach a message).
inline constexpr size_t kMaxMessageBytes = 1000;

// The UTF-8 text cut to kMaxMessageBytes at a character boundary, marked with "…".
std::string BoundedMessage(std::string_view utf8);

// Shows the message box on the platform's system.
void ShowMessage(std::string_view caption, std::string_view text);
// Shows the message box unless one was already shown for `subject` (a file's
// name, say) since the game started; true when it was shown now.
bool ShowMessageOnce(std::string_view subject, std::string_view caption, std::string_view text);

// Lets the next message about `subject` show again (its file was opened anew).
void ForgetShownMessage(std::string_view subject);
// Forgets the subjects shown, for a game that starts again.
void ResetMessages();

}  // namespace pelmora
