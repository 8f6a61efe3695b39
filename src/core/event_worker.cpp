/*
 * Runs each worker's handler either on a thread blocked in WaitForEither or, in polled mode,
 * inside ServeEventWorkers on its caller's thread. Start reads the mode once, so switching it
 * later leaves running workers as they are, and Join undoes whichever form Start chose.
 */
#include "core/event_worker.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

namespace pelmora::platform {

struct PolledWorker {
  Event* wake;
  Event* stop;
  std::function<void()> handler;
  bool stopped = false;
};

namespace {

struct PolledWorkers {
  std::mutex mutex;
  bool enabled = false;
  std::vector<std::shared_ptr<PolledWorker>> list;
};

PolledWorkers& Polled() {
  static PolledWorkers workers;
  return workers;
}

}  // namespace

bool EventWorker::Start(Event& wake, Event& stop, std::function<void()> handler) {
  PolledWorkers& polled = Polled();
  {
    std::lock_guard lock(polled.mutex);
    if (polled.enabled) {
      polled_ =
          std::make_shared<PolledWorker>(PolledWorker{&wake, &stop, std::move(handler), false});
      // The list and the EventWorker share ownership, so the record outlives Join while a
      // ServeEventWorkers pass still holds its copy.
      polled.list.push_back(polled_);
      return true;
    }
  }
  try {
    thread_ = std::thread([&wake, &stop, handler = std::move(handler)] {
      while (WaitForEither(wake, stop) == 0) handler();
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void EventWorker::Join() {
  // Only the threaded form blocks here; a polled worker is simply taken off the list.
  if (thread_.joinable()) thread_.join();
  if (polled_ == nullptr) return;
  PolledWorkers& polled = Polled();
  std::lock_guard lock(polled.mutex);
  std::erase(polled.list, polled_);
  polled_.reset();
}

void ServeEventWorkersFromFrameLoop(bool on) {
  std::lock_guard lock(Polled().mutex);
  Polled().enabled = on;
}

void ServeEventWorkers() {
  // The lock covers just the copying, so a handler can call Start or Join, which take the same
  // non-recursive mutex.
  std::vector<std::shared_ptr<PolledWorker>> workers;
  {
    std::lock_guard lock(Polled().mutex);
    workers = Polled().list;
  }
  // A handler may end its own worker; the copy keeps the list walk valid.
  for (const auto& worker : workers) {
    if (worker->stopped) continue;
    // As on a thread: a wake signalled with the stop is handled first.
    if (TakeIfSignalled(*worker->wake)) worker->handler();
    if (TakeIfSignalled(*worker->stop)) worker->stopped = true;
  }
}

}  // namespace pelmora::platform
