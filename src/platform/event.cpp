#include "platform/event.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace pelmora::platform {

namespace {

// All events share one lock and one condition: few threads ever wait (one per
// music stream), so waking them all on a Set costs nothing worth a finer scheme.
struct EventHub {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<Event*, Event*>> waits;  // the events of every thread now waiting
  int busyThreads = 0;                           // woken, not yet waiting again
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

}  // namespace

void Event::Set() {
  EventHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  signalled_ = true;
  hub.changed.notify_all();
}

int WaitForEither(Event& first, Event& second) {
  EventHub& hub = Hub();
  std::unique_lock lock(hub.mutex);
  t_busy.Set(false);
  const auto entry = std::pair{&first, &second};
  hub.waits.push_back(entry);
  hub.changed.notify_all();
  hub.changed.wait(lock, [&] { return first.signalled_ || second.signalled_; });
  hub.waits.erase(std::find(hub.waits.begin(), hub.waits.end(), entry));
  t_busy.Set(true);
  Event& woken = first.signalled_ ? first : second;
  woken.signalled_ = false;
  return &woken == &first ? 0 : 1;
}

bool EventsSettled() {
  const EventHub& hub = Hub();
  if (hub.busyThreads != 0) return false;
  return std::none_of(hub.waits.begin(), hub.waits.end(), [](const auto& wait) {
    return wait.first->signalled_ || wait.second->signalled_;
  });
}

void WaitUntilEventsSettle() {
  EventHub& hub = Hub();
  std::unique_lock lock(hub.mutex);
  hub.changed.wait(lock, EventsSettled);
}

}  // namespace pelmora::platform
