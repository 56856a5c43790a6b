#pragma once

#include <chrono>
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
/// What it sends waits in a queue for a second thread, so that no thread that logs or answers waits for the server.
class DebugConnection {
 public:
  /// What the worker hands over, in the order it happened.
  struct Arrival {
    /// Otherwise it is a received text.
    bool isDisconnection = false;
    std::string text;
  };

  /// Log lines that would make the queue longer are dropped, and counted.
  static constexpr size_t kMostQueuedBytes = 4 << 20;
  /// How long the destruction lets the queue go out before it cuts the connection.
  static constexpr std::chrono::milliseconds kLastSending{1000};

  DebugConnection(std::string ip, int port);
  /// Lets the queue go out for `kLastSending` at most, then wakes the threads from whatever they wait for, and joins
  /// them.
  ~DebugConnection();

  std::optional<Arrival> Take();

  /// Sends nothing while there is no connection. A message that is too long for a frame is dropped with an error line.
  void SendData(const Json& message);
  /// True from a new connection until `Announce` has sent its first message.
  bool AwaitsAnnounce() const;
  void Announce(const Json& message);
  /// As `SendData`, but only once the connection has been announced, and dropped when the queue is full.
  void SendLine(const Json& message);

 private:
  enum class Kind { Answer, Announce, Line };

  void Work();
  bool DoConnect(TcpSocket& socket);
  void ReceiveUntilOver(TcpSocket& socket);
  /// The socket for the next attempt; null once it has been stopped.
  std::shared_ptr<TcpSocket> NextSocket();
  void Send(const Json& message, Kind kind);
  /// The sending thread's loop.
  void SendQueued();
  /// Logs how many lines were dropped since it last did, if any.
  void ReportDropped(std::unique_lock<std::mutex>& lock);

  const std::string _ip;
  const int _port;

  /// Guards all below. Nothing is logged or sent while it is held, because log lines come back here to be sent.
  mutable std::mutex _mutex;
  std::condition_variable _stopSignal;
  /// Wakes the sending thread, and the destruction once the queue is empty.
  std::condition_variable _sendSignal;
  std::shared_ptr<TcpSocket> _socket;
  std::deque<Arrival> _queue;
  /// Frames for the connection of the moment; emptied when it ends.
  std::deque<std::string> _outgoing;
  size_t _outgoingBytes = 0;
  /// A frame has been taken from `_outgoing` and is being sent.
  bool _isSending = false;
  int64_t _droppedLines = 0;
  bool _connected = false;
  bool _inited = false;
  bool _stopped = false;

  std::thread _thread;
  std::thread _sender;
};

}  // namespace darbi
