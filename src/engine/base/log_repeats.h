#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace darbi {

/// Hands the lines of the log on to where a host writes them, but a line that comes again, with the same type and
/// text, only as a count: "<text> (repeated N times)", at most once a second at first, then ever less often (after
/// 2, 4, ... up to 60 seconds) while it goes on. A line that has not come again for as long is written anew the next
/// time. What other listeners hear is not changed.
class RepeatedLines {
 public:
  /// Seconds on a clock that does not jump.
  using Clock = std::function<double()>;

  explicit RepeatedLines(LogListener::Callback out);
  RepeatedLines(LogListener::Callback out, Clock now);
  /// Writes the counts that are still due.
  ~RepeatedLines();
  RepeatedLines(const RepeatedLines&) = delete;
  RepeatedLines& operator=(const RepeatedLines&) = delete;

  /// Any thread may call it.
  void Hear(const LogLine& line);

 private:
  struct Seen {
    LogType type;
    std::string text;
    std::string trace;
    int64_t count = 0;
    double interval;
    double due;
    double lastSeen;
  };

  /// Writes the counts that are due, and forgets the lines that have been quiet.
  void WriteDue(double now);
  void WriteCount(Seen& seen);

  LogListener::Callback _out;
  Clock _now;
  std::mutex _mutex;
  std::vector<Seen> _seen;
};

}  // namespace darbi
