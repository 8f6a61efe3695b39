#pragma once

namespace pelmora::platform {

// An auto-reset event: Set wakes one wait, and the wait that takes the signal
// clears it. Several Sets before a wait count as one.
class Event {
 public:
  Event() = default;
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void Set();

 private:
  friend int WaitForEither(Event& first, Event& second);
  friend bool TakeIfSignalled(Event& event);
  bool signalled_ = false;  // guarded by the shared event lock
};

// Blocks until either event is signalled, clears that one and returns 0 for
// `first`, 1 for `second` (first wins when both are set).
int WaitForEither(Event& first, Event& second);

// Clears the event and returns true when it was signalled; never blocks.
bool TakeIfSignalled(Event& event);

// Blocks until every signalled event has been taken by a wait and every thread
// so woken has come back to its next wait (or ended). The headless driver
// calls it after mixing so that the refills the mixer asked for are done
// before the game looks again: runs on the virtual clock stay deterministic.
void WaitUntilEventsSettle();

}  // namespace pelmora::platform
