#include "core/messages.h"

#include <set>

#include "core/services.h"
#include "core/system.h"

namespace pelmora {

namespace {

// The subjects a message has been shown for; bounded, so that a game fed
// endless distinct failures does not grow without end (past it, every message shows).
constexpr size_t kMaxRememberedSubjects = 4096;
std::set<std::string, std::less<>> g_shownSubjects;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string BoundedMessage(std::string_view utf8) {
  if (utf8.size() <= kMaxMessageBytes) return std::string(utf8);
  size_t end = kMaxMessageBytes;
  while (end > 0 && IsContinuationByte(utf8[end])) --end;
  return std::string(utf8.substr(0, end)) + "…";
}

void ShowMessage(std::string_view caption, std::string_view text) {
  platform::Sys().ShowMessageBox(caption, BoundedMessage(text));
}

bool ShowMessageOnce(std::string_view subject, std::string_view caption, std::string_view text) {
  if (g_shownSubjects.contains(subject)) return false;
  if (g_shownSubjects.size() < kMaxRememberedSubjects) g_shownSubjects.emplace(subject);
  ShowMessage(caption, text);
  return true;
}

void ForgetShownMessage(std::string_view subject) {
  const auto found = g_shownSubjects.find(subject);
  if (found != g_shownSubjects.end()) g_shownSubjects.erase(found);
}

void ResetMessages() { g_shownSubjects.clear(); }

}  // namespace pelmora
