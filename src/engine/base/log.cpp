/*
 * Hands each log line to the registered listeners, one line at a time under a single lock. A
 * listener shares its entry with the list, and the entry's flags tell a delivery whom to skip.
 * Exceptions are split into message and traceback before they take the same path.
 */
#include "engine/base/log.h"

#include <mutex>
#include <new>
#include <vector>

#include "engine/base/error.h"

namespace darbi {

struct LogListener::Entry {
  Callback callback;
  bool isListening = true;
  bool isBusy = false;
};

namespace {

constexpr std::string_view kTraceStart = "\nstack traceback:";

struct Listeners {
  // Recursive, because a listener that logs enters `Deliver` again on the same thread.
  std::recursive_mutex mutex;
  std::vector<std::shared_ptr<LogListener::Entry>> entries;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

/// Logging is what error handlers do, so it never raises: a line for which there is no memory is lost.
void Deliver(const LogLine& line) noexcept {
  Listeners& listeners = TheListeners();
  const std::lock_guard lock(listeners.mutex);
  std::vector<std::shared_ptr<LogListener::Entry>> snapshot;
  try {
    // Walking a copy lets a callback add or remove listeners; `isListening` then skips those
    // removed meanwhile.
    snapshot = listeners.entries;
  } catch (const std::bad_alloc&) {
    return;
  }
  for (const auto& entry : snapshot) {
    if (!entry->isListening || entry->isBusy) continue;
    entry->isBusy = true;
    try {
      entry->callback(line);
    } catch (const std::exception& error) {
      // The entry is still busy here, so the error reaches the other listeners, and nested
      // failures end once all are busy.
      Log::Exception(error);
    }
    entry->isBusy = false;
  }
}

}  // namespace

void Log::Write(LogType type, std::string_view text) { Deliver({type, text, {}}); }

void Log::Exception(const std::exception& error) {
  const std::string_view message = ExceptionText(error);
  const size_t split = message.find(kTraceStart);
  // The added 1 drops the newline, so the trace begins at "stack traceback:".
  const std::string_view trace = split == std::string_view::npos ? "" : message.substr(split + 1);
  Deliver({LogType::Exception, message.substr(0, split), trace});
}

LogListener::LogListener(Callback callback) : _entry(std::make_shared<Entry>(Entry{std::move(callback)})) {
  const std::lock_guard lock(TheListeners().mutex);
  TheListeners().entries.push_back(_entry);
}

LogListener::~LogListener() {
  const std::lock_guard lock(TheListeners().mutex);
  _entry->isListening = false;
  std::erase(TheListeners().entries, _entry);
}

}  // namespace darbi
