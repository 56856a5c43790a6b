#pragma once

#include <utility>

#include <httplib.h>

#include "engine/base/log.h"

namespace darbi {

/// The HTTP library's server, made to stand a shortage of memory or of threads. Whatever goes wrong with one
/// connection costs that connection alone: it is closed, so that its client learns at once that no answer will come,
/// an error line names the fault, and the server goes on. Each connection carries one request.
class HttpServer : public httplib::Server {
 public:
  /// Serves as many connections at once as it gets threads, up to `threads`; with none, it serves them one by one on
  /// the thread that listens.
  explicit HttpServer(size_t threads);

 private:
  bool process_and_close_socket(socket_t socket) override;
};

/// Logs an error, unless there is no memory even for the line.
template <class... Args>
void LogQuietly(fmt::format_string<Args...> text, Args&&... args) noexcept {
  try {
    Log::Error(fmt::format(text, std::forward<Args>(args)...));
  } catch (const std::exception&) {
  }
}

}  // namespace darbi
