#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace darbi::test {

/// A request as it arrived.
struct PeerRequest {
  std::string method;
  /// Decoded and without the query; `target` is both, as they were sent.
  std::string path;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;
  /// The bytes as they were sent, whatever their type.
  std::string body;

  /// Empty when there is no such header.
  std::string Header(std::string_view name) const;
};

/// What the peer does with a request.
struct PeerReply {
  enum class Kind {
    Answer,
    /// Answers without announcing the body's length.
    AnswerWithoutLength,
    /// Hangs up half way through the body.
    Cut,
    /// Hangs up without a word.
    Drop,
    /// Says nothing until `HttpPeer::Release`, and answers then. A frame on the virtual clock waits for the request's
    /// time-out, so lower `settings.longestNetworkWaitSeconds` and `Restart` first.
    Stall,
    /// Sends the head and the first `sent` bytes of the body at once, and the rest only after `HttpPeer::Release`.
    /// The client's silence time-out still runs meanwhile.
    Hold,
  };

  static PeerReply Ok(std::string body) { return {.body = std::move(body)}; }
  static PeerReply Status(int status, std::string body = "") { return {.status = status, .body = std::move(body)}; }
  static PeerReply Drop() { return {.kind = Kind::Drop}; }
  static PeerReply Stall(std::string body = "") { return {.kind = Kind::Stall, .body = std::move(body)}; }
  static PeerReply Hold(std::string body, size_t sent) {
    return {.kind = Kind::Hold, .body = std::move(body), .sent = sent};
  }

  Kind kind = Kind::Answer;
  int status = 200;
  std::string body;
  /// Where a redirection points.
  std::string location;
  /// How much of the body a held reply sends before it waits.
  size_t sent = 0;
};

/// How the peer treats a connection once it has answered on it.
enum class PeerConnections {
  /// Closes it, so that every request comes on a connection of its own.
  OneRequestEach,
  /// Keeps it open for the client's next request, as a proxy or a web server does.
  KeptAlive,
};

/// A real HTTP server on a free port of 127.0.0.1, which keeps every request. Send a host name to it with
/// `Http::Route(name, peer.Url())`.
class HttpPeer {
 public:
  explicit HttpPeer(PeerConnections connections = PeerConnections::OneRequestEach);
  ~HttpPeer();

  /// "http://127.0.0.1:<port>" followed by `path`.
  std::string Url(std::string_view path = "") const;
  /// The same for a port that refuses every connection.
  static std::string RefusingUrl(std::string_view path = "");

  // A request gets the first of these that applies.

  /// For the next request, whatever its path. Several are used in order.
  void ReplyOnce(PeerReply reply);
  /// For every request for that path.
  void Reply(std::string path, PeerReply reply);
  /// For the rest, which otherwise get 404. The function is called on the peer's threads.
  void ReplyToOthers(std::function<PeerReply(const PeerRequest&)> reply);
  void ReplyToOthers(PeerReply reply);

  /// Lets the requests go on that are stalling now.
  void Release();

  /// Those that have arrived so far, for one path or for all.
  std::vector<PeerRequest> Requests(std::string_view path = "") const;
  /// Waits, without running frames, until that many have arrived; false when a few seconds were not enough.
  [[nodiscard]] bool AwaitRequests(size_t count) const;
  /// The same for held replies that have sent their first part, counted since the peer started.
  [[nodiscard]] bool AwaitHeld(size_t count) const;

 private:
  class Server;
  std::unique_ptr<Server> _server;
};

}  // namespace darbi::test
