#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace darbi {

/// One blocking IPv4 client connection; a new attempt takes a new socket. One thread may connect and receive while
/// others send or shut it down.
class TcpSocket {
 public:
  TcpSocket();
  /// What is still queued goes on being sent.
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  /// `ip` is a literal address: no name is looked up. Raises with the reason, after five seconds at the latest.
  void Connect(const std::string& ip, int port);

  /// Sends all the bytes, unmixed with those of other threads. When the connection is lost, or the peer takes nothing
  /// for five seconds, it shuts down and answers false.
  bool Send(std::string_view bytes);
  /// Waits for some bytes and answers how many; 0 once the connection is over, for whatever reason.
  size_t Receive(std::span<char> buffer);

  /// Ends the connection, and wakes the threads that wait on it.
  void Shutdown();

 private:
  int _descriptor;
  std::atomic<bool> _isShutDown = false;
  std::mutex _sending;
};

}  // namespace darbi
