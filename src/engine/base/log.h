#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include <fmt/format.h>

namespace darbi {

/// The numbers go to the remote console as they are. 1 is not used.
enum class LogType { Error = 0, Warning = 2, Info = 3, Exception = 4 };

/// One line of the log. The texts are valid only during the listener's call.
struct LogLine {
  LogType type;
  std::string_view text;
  /// The script traceback that came with an exception; otherwise empty.
  std::string_view trace;
};

/// The engine's log. It prints nothing itself: the host listens and decides where lines go. Any thread may write.
namespace Log {

void Write(LogType type, std::string_view text);

inline void Info(std::string_view text) { Write(LogType::Info, text); }
inline void Warning(std::string_view text) { Write(LogType::Warning, text); }
inline void Error(std::string_view text) { Write(LogType::Error, text); }

/// Logs an error that was caught and dealt with. `ReportFailure` is for those that were not.
void Exception(const std::exception& error);

template <class First, class... Rest>
void Info(fmt::format_string<First, Rest...> text, First&& first, Rest&&... rest) {
  Info(fmt::format(text, std::forward<First>(first), std::forward<Rest>(rest)...));
}

template <class First, class... Rest>
void Warning(fmt::format_string<First, Rest...> text, First&& first, Rest&&... rest) {
  Warning(fmt::format(text, std::forward<First>(first), std::forward<Rest>(rest)...));
}

template <class First, class... Rest>
void Error(fmt::format_string<First, Rest...> text, First&& first, Rest&&... rest) {
  Error(fmt::format(text, std::forward<First>(first), std::forward<Rest>(rest)...));
}

}  // namespace Log

/// Hears every line for as long as it exists, on the thread that wrote it and one line at a time. A line written
/// from inside a listener reaches the other listeners only, so a listener may log without recursing.
class LogListener {
 public:
  using Callback = std::function<void(const LogLine&)>;

  explicit LogListener(Callback callback);
  /// Waits for a call that is under way on another thread.
  ~LogListener();
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;

  struct Entry;

 private:
  std::shared_ptr<Entry> _entry;
};

}  // namespace darbi
