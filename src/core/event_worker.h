#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "core/event.h"

namespace pelmora::platform {

struct PolledWorker;

// Runs a handler each time its wake event is signalled, until its stop event
// is: on a thread of its own, or, on a platform without threads, from the
// frame loop (see ServeEventWorkersFromFrameLoop).
class EventWorker {
 public:
  EventWorker() = default;
  EventWorker(const EventWorker&) = delete;
  EventWorker& operator=(const EventWorker&) = delete;
  ~EventWorker() { Join(); }

  // False when the worker cannot be started. The events must outlive it.
  bool Start(Event& wake, Event& stop, std::function<void()> handler);
  // Waits until the worker has taken its stop event (signal that first).
  void Join();

 private:
  std::thread thread_;
  std::shared_ptr<PolledWorker> polled_;
};

// For a platform without threads (on), or back to threads (off): workers
// started from now on run their handlers inside ServeEventWorkers, which the
// frame loop calls.
void ServeEventWorkersFromFrameLoop(bool on);
// Runs the handler of every such worker whose wake event is signalled.
void ServeEventWorkers();

}  // namespace pelmora::platform
