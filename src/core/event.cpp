#include "core/event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pelmora::platform {

namespace {

// All events share one lock and one condition: few threads ever wait (one per
// music stream), so waking them all on a Set costs nothing worth a finer scheme.
struct EventHub {
  std::mutex mutex;
  std::condition_variable changed;
  int signalledEvents = 0;  // set and not yet taken by a wait
  int busyThreads = 0;      // woken by an event, not yet waiting again
};

// Never destroyed: worker threads of static objects still wait at exit.
EventHub& Hub() {
  static EventHub* hub = new EventHub;
  return *hub;
}

// Counts the calling thread as busy from its wake-up to its next wait or its end.
struct BusyMark {
  bool busy = false;
  void Set(bool value) {
    if (busy == value) return;
    busy = value;
    Hub().busyThreads += value ? 1 : -1;
  }
  ~BusyMark() {
    std::lock_guard lock(Hub().mutex);
    Set(false);
    Hub().changed.notify_all();
  }
};

thread_local BusyMark t_busy;

// If a signal is never taken (a worker that could not start), the driver must
// not hang on it for ever.
constexpr auto kSettleLimit = std::chrono::seconds(2);

}  // namespace

Event::~Event() {
  EventHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  if (signalled_) --hub.signalledEvents;
  hub.changed.notify_all();
}

void Event::Set() {
  EventHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  if (!signalled_) ++hub.signalledEvents;
  signalled_ = true;
  hub.changed.notify_all();
}

int WaitForEither(Event& first, Event& second) {
  EventHub& hub = Hub();
  std::unique_lock lock(hub.mutex);
  t_busy.Set(false);
  hub.changed.notify_all();
  hub.changed.wait(lock, [&] { return first.signalled_ || second.signalled_; });
  t_busy.Set(true);
  Event& woken = first.signalled_ ? first : second;
  woken.signalled_ = false;
  --hub.signalledEvents;
  return &woken == &first ? 0 : 1;
}

bool TakeIfSignalled(Event& event) {
  EventHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  if (!event.signalled_) return false;
  event.signalled_ = false;
  --hub.signalledEvents;
  hub.changed.notify_all();
  return true;
}

void WaitUntilEventsSettle() {
  EventHub& hub = Hub();
  std::unique_lock lock(hub.mutex);
  // The caller is not handling an event while it waits here.
  t_busy.Set(false);
  hub.changed.wait_for(lock, kSettleLimit,
                       [&] { return hub.signalledEvents == 0 && hub.busyThreads == 0; });
}

}  // namespace pelmora::platform
