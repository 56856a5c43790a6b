/*
 * Wraps one blocking IPv4 socket so that a thread may receive while others send or end the
 * connection. A mutex keeps each message in one piece, and an atomic flag carries a shutdown to a
 * connect that has yet to begin or has just returned. Failures while connecting raise, while later
 * ones show in the return values.
 */
#include "engine/network/tcp_socket.h"

#include <cerrno>
#include <system_error>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/error.h"

namespace darbi {
namespace {

/// Bounds connecting as well as sending.
constexpr timeval kPatience{.tv_sec = 5};

// Linux reports a connect that outlasts the send timeout as EINPROGRESS, which would read as if it
// were still going on.
std::string LastError() { return std::generic_category().message(errno == EINPROGRESS ? ETIMEDOUT : errno); }

template <class Call>
auto Uninterrupted(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

}  // namespace

TcpSocket::TcpSocket() : _descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  if (_descriptor < 0) Fail("cannot make a socket: {}", LastError());
  setsockopt(_descriptor, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof(kPatience));
}

TcpSocket::~TcpSocket() { close(_descriptor); }

void TcpSocket::Connect(const std::string& ip, int port) {
  sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  if (inet_pton(AF_INET, ip.c_str(), &peer.sin_addr) != 1) Fail("\"{}\" is not an IPv4 address", ip);
  if (!std::in_range<uint16_t>(port)) Fail("{} is not a port", port);
  const auto attempt = [&] { return connect(_descriptor, reinterpret_cast<const sockaddr*>(&peer), sizeof(peer)); };
  // The flag is read on both sides of the connect, since a shutdown that came before it has no
  // connection to end.
  if (!_isShutDown && Uninterrupted(attempt) != 0) Fail("cannot connect to {}:{}: {}", ip, port, LastError());
  if (_isShutDown) Fail("the socket has been shut down");
}

bool TcpSocket::Send(std::string_view bytes) {
  const std::lock_guard lock(_sending);
  while (!bytes.empty()) {
    const ssize_t count = Uninterrupted([&] { return send(_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); });
    if (count <= 0) {
      Shutdown();
      return false;
    }
    // The kernel may take only a part: of 10 bytes it takes 4, and the next round offers the other
    // 6.
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  return true;
}

size_t TcpSocket::Receive(std::span<char> buffer) {
  const ssize_t count = Uninterrupted([&] { return recv(_descriptor, buffer.data(), buffer.size(), 0); });
  return count > 0 ? static_cast<size_t>(count) : 0;
}

void TcpSocket::Shutdown() {
  _isShutDown = true;
  shutdown(_descriptor, SHUT_RDWR);
}

}  // namespace darbi
