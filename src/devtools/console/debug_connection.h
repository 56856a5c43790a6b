#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/json/json_value.h"

namespace darbi {

class TcpSocket;

/// Keeps a connection to the debug server up from a thread of its own, for as long as it exists. Any thread may use it.
class DebugConnection {
 public:
  /// What the worker hands over, in the order it happened.
  struct Arrival {
    /// Otherwise it is a received text.
    bool isDisconnection = false;
    std::string text;
  };

  DebugConnection(std::string ip, int port);
  /// Wakes the worker from whatever it waits for, and joins it.
  ~DebugConnection();

  std::optional<Arrival> Take();

  /// Sends nothing while there is no connection. A message that is too long for a frame is dropped with an error line.
  void SendData(const Json& message);
  /// True from a new connection until `Announce` has sent its first message.
  bool AwaitsAnnounce() const;
  void Announce(const Json& message);
  /// As `SendData`, but only once the connection has been announced.
  void SendAfterAnnounce(const Json& message);

 private:
  void Work();
  bool DoConnect(TcpSocket& socket);
  void ReceiveUntilOver(TcpSocket& socket);
  /// The socket for the next attempt; null once it has been stopped.
  std::shared_ptr<TcpSocket> NextSocket();
  void Send(const Json& message, bool needsAnnounce);

  const std::string _ip;
  const int _port;

  /// Guards all below. Nothing is logged or sent while it is held, because log lines come back here to be sent.
  mutable std::mutex _mutex;
  std::condition_variable _stopSignal;
  std::shared_ptr<TcpSocket> _socket;
  std::deque<Arrival> _queue;
  bool _connected = false;
  bool _inited = false;
  bool _stopped = false;

  std::thread _thread;
};

}  // namespace darbi
