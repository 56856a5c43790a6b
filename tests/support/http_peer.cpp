/*
 * Runs an HTTP server on a loopback port, whose replies a test sets up in advance. Each connection
 * has a thread, which reads a request, records it, picks a reply and then sends it, waits or hangs
 * up. One mutex guards the replies, the recorded requests and the counters, and one condition
 * variable announces changes to the server's threads and to the test. Shutting down means marking
 * the server as stopping and waking whoever waits before the listener is joined.
 */
#include "tests/support/http_peer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace darbi::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kLoopback = "127.0.0.1";

/// An unbuffered connection, so that the peer can read a body as it is, and hang up when it likes.
class Connection final : public httplib::Stream {
 public:
  explicit Connection(socket_t socket) : _socket(socket) {}
  ~Connection() override { close(_socket); }

  // Claims to be ready without polling, so a read blocks in `recv` until data comes, the client
  // closes or `HangUp` ends it.
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  // `MSG_WAITALL` waits for the full size, so a shorter result means that the connection ended or
  // failed. `Serve` relies on this to read a body in one call.
  ssize_t read(char* data, size_t size) override { return recv(_socket, data, size, MSG_WAITALL); }
  // Without `MSG_NOSIGNAL`, writing to a connection that the client has closed would raise SIGPIPE
  // and end the test program.
  ssize_t write(const char* data, size_t size) override { return send(_socket, data, size, MSG_NOSIGNAL); }
  void get_remote_ip_and_port(std::string&, int&) const override {}
  void get_local_ip_and_port(std::string&, int&) const override {}
  socket_t socket() const override { return _socket; }

  // Wakes a thread that is blocked on the socket, but leaves the descriptor open. Closing it is up
  // to the destructor, so its number cannot be reused while that thread still holds it.
  void HangUp() const { shutdown(_socket, SHUT_RDWR); }

 private:
  socket_t _socket;
};

/// Stalled requests hold their threads, so there can be no fixed number of them.
class ThreadPerTask final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> task) override { _threads.emplace_back(std::move(task)); }
  // Destroying a `jthread` joins it, so this returns only when every connection's task has ended.
  // Stalled ones have to be woken first.
  void shutdown() override { _threads.clear(); }

 private:
  std::vector<std::jthread> _threads;
};

// The connection that this thread is serving. The handler gets only a request and a response, so
// `Serve` reaches the socket through this.
thread_local Connection* threadConnection = nullptr;

/// `hold` is called where a held reply stops, and returns when it may go on.
void Fill(httplib::Response& response, const PeerReply& reply, std::function<void()> hold) {
  response.status = reply.status;
  if (!reply.location.empty()) response.set_header("Location", reply.location);
  const std::string& body = reply.body;
  if (reply.kind == PeerReply::Kind::Hold) {
    const size_t sent = std::min(reply.sent, body.size());
    // The head goes out before the first call.
    response.set_content_provider(body.size(), "application/octet-stream",
                                  [body, sent, hold](size_t offset, size_t, httplib::DataSink& sink) {
                                    // With a body of 10 bytes and `sent` 4, the first call writes
                                    // 4 bytes, and the second, at offset 4, holds and then writes
                                    // the other 6. With `sent` 0 the first call holds; if `sent`
                                    // covers the whole body, nothing is left to hold.
                                    if (offset < sent) return sink.write(body.data(), sent);
                                    hold();
                                    return sink.write(body.data() + offset, body.size() - offset);
                                  });
  } else if (reply.kind == PeerReply::Kind::Cut) {
    // Announces the full length but stops early: of 10 bytes the client gets 5, and returning
    // false makes httplib give up the connection.
    response.set_content_provider(body.size(), "text/plain", [body](size_t, size_t, httplib::DataSink& sink) {
      sink.write(body.data(), body.size() / 2);
      return false;
    });
  } else if (reply.kind == PeerReply::Kind::AnswerWithoutLength) {
    response.set_chunked_content_provider("application/octet-stream", [body](size_t, httplib::DataSink& sink) {
      // A chunk of no length would itself mark the end of a chunked body, so an empty body goes
      // straight to `done`.
      if (!body.empty()) sink.write(body.data(), body.size());
      sink.done();
      return true;
    });
  } else {
    // A stalled reply comes here too, once released, and so does a dropped one, whose connection
    // is already shut down.
    response.body = body;
  }
}

}  // namespace

class HttpPeer::Server final : private httplib::Server {
 public:
  explicit Server(PeerConnections connections) : _isKeptAlive(connections == PeerConnections::KeptAlive) {
    new_task_queue = [] { return new ThreadPerTask; };
    set_tcp_nodelay(true);
    // The default lets several servers share a port.
    set_socket_options([](socket_t) {});
    // This handler runs before httplib looks for a route or reads the body, which is why `Serve`
    // reads the body itself.
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      Serve(request, response);
      return HandlerResponse::Handled;
    });
    port = bind_to_any_port(kLoopback);
    if (port < 0) Fail("the peer found no free port");
    _listener = std::thread([this] { listen_after_bind(); });
    // Stopping does nothing until it runs.
    while (!is_running()) std::this_thread::yield();
  }

  ~Server() override {
    {
      // The flag changes under the mutex, so no waiter can miss it between its check and its
      // sleep. A connection that is accepted later sees the flag and leaves at once; those already
      // listed are hung up, which ends their blocked reads.
      const std::lock_guard lock(mutex);
      _isStopping = true;
      for (const Connection* connection : _connections) connection->HangUp();
    }
    changed.notify_all();
    stop();
    _listener.join();
  }

  int port = 0;

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<PeerReply> once;
  std::map<std::string, PeerReply> byPath;
  std::function<PeerReply(const PeerRequest&)> others = [](const PeerRequest&) { return PeerReply::Status(404); };
  std::vector<PeerRequest> requests;
  // A count instead of a flag: a request compares it with the value at its own arrival, so a
  // release frees those that are waiting and leaves later ones to stall.
  int releases = 0;
  /// Held replies that have sent their first part.
  size_t held = 0;

 private:
  /// Unless it is kept alive, one request a connection.
  bool process_and_close_socket(socket_t socket) override {
    Connection connection(socket);
    std::unique_lock lock(mutex);
    if (_isStopping) return false;
    _connections.push_back(threadConnection = &connection);
    lock.unlock();
    bool isClosed = false;
    bool isServed = false;
    do {
      // Without keep-alive the loop runs once, and the second argument tells httplib that the
      // connection closes after the reply.
      isServed = process_request(connection, !_isKeptAlive, isClosed, nullptr);
    } while (_isKeptAlive && isServed && !isClosed);
    lock.lock();
    // Has to happen under the lock and before `connection` is destroyed, or the destructor of the
    // server could hang up a connection that is gone.
    std::erase(_connections, std::exchange(threadConnection, nullptr));
    return isServed;
  }

  void Serve(const httplib::Request& head, httplib::Response& response) {
    PeerRequest request{head.method, head.path, head.target, {head.headers.begin(), head.headers.end()}};
    // A length that does not parse counts as 0, and then no body is read.
    request.body.resize(Text::ParseInt(request.Header("Content-Length")).value_or(0));
    if (!request.body.empty() &&
        threadConnection->read(request.body.data(), request.body.size()) != std::ssize(request.body)) {
      // A request whose body breaks off is not recorded, so `AwaitRequests` does not count it.
      return;
    }

    std::unique_lock lock(mutex);
    // Taken under the same lock that records the request. A test that has seen the request and
    // then calls `Release` is therefore sure to free it.
    const int releasesBefore = releases;
    requests.push_back(request);
    changed.notify_all();
    const PeerReply reply = ChooseReply(request, lock);
    if (reply.kind == PeerReply::Kind::Stall) AwaitRelease(lock, releasesBefore);
    if (reply.kind == PeerReply::Kind::Drop) threadConnection->HangUp();
    // This runs while httplib writes the reply, after `Serve` has returned and given up its lock,
    // so it takes its own. A release since the request's arrival already lets it pass.
    Fill(response, reply, [this, releasesBefore] {
      std::unique_lock heldLock(mutex);
      ++held;
      changed.notify_all();
      AwaitRelease(heldLock, releasesBefore);
    });
  }

  /// Until a release that came after the request, or the end of the peer.
  void AwaitRelease(std::unique_lock<std::mutex>& lock, int releasesBefore) {
    changed.wait(lock, [&] { return _isStopping || releases > releasesBefore; });
  }

  PeerReply ChooseReply(const PeerRequest& request, std::unique_lock<std::mutex>& lock) {
    PeerReply reply;
    if (!once.empty()) {
      reply = once.front();
      once.pop_front();
    } else if (byPath.contains(request.path)) {
      reply = byPath.at(request.path);
    } else {
      // The function is copied and called without the lock, so it may take its time or ask the
      // peer for its requests without a deadlock, even if the test replaces it meanwhile.
      const auto choose = others;
      lock.unlock();
      reply = choose(request);
      lock.lock();
    }
    return reply;
  }

  const bool _isKeptAlive;
  std::vector<Connection*> _connections;
  bool _isStopping = false;
  std::thread _listener;
};

std::string PeerRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // Header names ignore case in HTTP. Of several with the same name, the first in the list wins.
    if (Text::EqualIgnoringCase(key, name)) return value;
  }
  return "";
}

HttpPeer::HttpPeer(PeerConnections connections) : _server(std::make_unique<Server>(connections)) {}
HttpPeer::~HttpPeer() = default;

std::string HttpPeer::Url(std::string_view path) const {
  return fmt::format("http://{}:{}{}", kLoopback, _server->port, path);
}

std::string HttpPeer::RefusingUrl(std::string_view path) { return fmt::format("http://{}:1{}", kLoopback, path); }

void HttpPeer::ReplyOnce(PeerReply reply) {
  const std::lock_guard lock(_server->mutex);
  _server->once.push_back(std::move(reply));
}

void HttpPeer::Reply(std::string path, PeerReply reply) {
  const std::lock_guard lock(_server->mutex);
  _server->byPath.insert_or_assign(std::move(path), std::move(reply));
}

void HttpPeer::ReplyToOthers(std::function<PeerReply(const PeerRequest&)> reply) {
  const std::lock_guard lock(_server->mutex);
  _server->others = std::move(reply);
}

void HttpPeer::ReplyToOthers(PeerReply reply) {
  ReplyToOthers([reply = std::move(reply)](const PeerRequest&) { return reply; });
}

void HttpPeer::Release() {
  const std::lock_guard lock(_server->mutex);
  ++_server->releases;
  _server->changed.notify_all();
}

std::vector<PeerRequest> HttpPeer::Requests(std::string_view path) const {
  const std::lock_guard lock(_server->mutex);
  std::vector<PeerRequest> requests = _server->requests;
  std::erase_if(requests, [&](const PeerRequest& each) { return !path.empty() && each.path != path; });
  return requests;
}

bool HttpPeer::AwaitRequests(size_t count) const {
  std::unique_lock lock(_server->mutex);
  // The count is checked before waiting, so requests that came earlier satisfy it at once.
  return _server->changed.wait_for(lock, 10s, [&] { return _server->requests.size() >= count; });
}

bool HttpPeer::AwaitHeld(size_t count) const {
  std::unique_lock lock(_server->mutex);
  return _server->changed.wait_for(lock, 10s, [&] { return _server->held >= count; });
}

}  // namespace darbi::test
