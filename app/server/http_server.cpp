#include "app/server/http_server.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include "engine/base/error.h"

namespace darbi {
namespace {

using Clock = std::chrono::steady_clock;

/// How often a connection that waits for its request looks whether the server is stopping.
constexpr auto kStopCheck = std::chrono::milliseconds(10);
constexpr size_t kReadBufferBytes = 4096;

std::chrono::microseconds Span(time_t seconds, time_t microseconds) {
  return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}

/// Whether the socket is ready for `events` within the time given.
bool IsReady(socket_t socket, short events, std::chrono::microseconds wait) {
  pollfd entry{.fd = socket, .events = events, .revents = 0};
  const auto milliseconds = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
  int result = 0;
  do {
    result = poll(&entry, 1, milliseconds);
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

template <class Ask>
void ReadAddress(socket_t socket, Ask ask, std::string& ip, int& port) {
  sockaddr_in address{};
  socklen_t size = sizeof(address);
  std::array<char, INET_ADDRSTRLEN> text{};
  if (ask(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 || address.sin_family != AF_INET ||
      !inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size())) {
    return;
  }
  ip = text.data();
  port = ntohs(address.sin_port);
}

/// One connection's socket, read through a buffer since the library reads a request's head a byte at a time.
class Connection final : public httplib::Stream {
 public:
  Connection(socket_t socket, std::chrono::microseconds readWait, std::chrono::microseconds writeWait)
      : _socket(socket), _readWait(readWait), _writeWait(writeWait) {}

  bool is_readable() const override { return _start < _end || IsReady(_socket, POLLIN, _readWait); }
  bool is_writable() const override { return IsReady(_socket, POLLOUT, _writeWait); }

  ssize_t read(char* data, size_t size) override {
    if (_start == _end) {
      if (!IsReady(_socket, POLLIN, _readWait)) return -1;
      const ssize_t count = Retried([&] { return recv(_socket, _buffer.data(), _buffer.size(), 0); });
      if (count <= 0) return count;
      _start = 0;
      _end = static_cast<size_t>(count);
    }
    const size_t count = std::min(size, _end - _start);
    std::memcpy(data, _buffer.data() + _start, count);
    _start += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    return Retried([&] { return send(_socket, data, size, MSG_NOSIGNAL); });
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ReadAddress(_socket, getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override { ReadAddress(_socket, getsockname, ip, port); }
  socket_t socket() const override { return _socket; }

 private:
  template <class Call>
  static ssize_t Retried(Call call) {
    ssize_t result = 0;
    do {
      result = call();
    } while (result < 0 && errno == EINTR);
    return result;
  }

  socket_t _socket;
  std::chrono::microseconds _readWait;
  std::chrono::microseconds _writeWait;
  std::array<char, kReadBufferBytes> _buffer{};
  size_t _start = 0;
  size_t _end = 0;
};

/// Serves the connections on threads of its own. A connection that cannot be queued, or finds no thread, is served on
/// the thread that listens.
class Workers final : public httplib::TaskQueue {
 public:
  explicit Workers(size_t count) {
    try {
      _threads.reserve(count);
      while (_threads.size() < count) _threads.emplace_back([this] { Work(); });
    } catch (const std::exception& error) {
      LogQuietly("the local server runs on {} of its {} threads: {}", _threads.size(), count, ExceptionText(error));
    }
  }

  ~Workers() override { shutdown(); }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  void enqueue(std::function<void()> job) override {
    if (Queue(job)) {
      _wake.notify_one();
    } else {
      job();
    }
  }

  void shutdown() override {
    {
      const std::scoped_lock lock(_mutex);
      _isShutDown = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  /// Leaves the job as it was when it answers false.
  bool Queue(std::function<void()>& job) {
    if (_threads.empty()) return false;
    try {
      const std::scoped_lock lock(_mutex);
      _jobs.push_back(std::move(job));
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  void Work() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _isShutDown || !_jobs.empty(); });
        if (_jobs.empty()) return;
        job = std::move(_jobs.front());
        _jobs.pop_front();
      }
      job();
    }
  }

  std::vector<std::thread> _threads;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::list<std::function<void()>> _jobs;
  bool _isShutDown = false;
};

}  // namespace

HttpServer::HttpServer(size_t threads) {
  new_task_queue = [threads] { return new Workers(threads); };
}

// In place of the library's own, which leaves the socket open when the handling raises: its client would wait for an
// answer until it gave up.
bool HttpServer::process_and_close_socket(socket_t socket) {
  bool isServed = false;
  try {
    // Like the library, it waits a while for the request, and not past a stop.
    const auto deadline = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    bool isReadable = false;
    while (!isReadable && svr_sock_ != INVALID_SOCKET && Clock::now() < deadline) {
      isReadable = IsReady(socket, POLLIN, kStopCheck);
    }
    if (isReadable) {
      Connection connection(socket, Span(read_timeout_sec_, read_timeout_usec_),
                            Span(write_timeout_sec_, write_timeout_usec_));
      bool isClosed = false;
      isServed = process_request(connection, /*close_connection=*/true, isClosed, nullptr);
    }
  } catch (const std::exception& error) {
    LogQuietly("the local server gave up a connection: {}", ExceptionText(error));
  }
  shutdown(socket, SHUT_RDWR);
  close(socket);
  return isServed;
}

}  // namespace darbi
