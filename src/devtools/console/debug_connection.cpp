#include "devtools/console/debug_connection.h"

#include "devtools/console/debug_frames.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/network/tcp_socket.h"

namespace darbi {
namespace {

constexpr std::chrono::milliseconds kRetryDelay{5000};
constexpr size_t kReceiveSize = 2048;

}  // namespace

DebugConnection::DebugConnection(std::string ip, int port) : _ip(std::move(ip)), _port(port) {
  _thread = std::thread([this] { Guarded([this] { Work(); }); });
  try {
    _sender = std::thread([this] { Guarded([this] { SendQueued(); }); });
  } catch (...) {
    // Without a thread to stand for, the worker must not outlive the connection.
    {
      const std::lock_guard lock(_mutex);
      _stopped = true;
      if (_socket) _socket->Shutdown();
    }
    _stopSignal.notify_all();
    _thread.join();
    throw;
  }
}

DebugConnection::~DebugConnection() {
  std::unique_lock lock(_mutex);
  _stopped = true;
  _sendSignal.notify_all();
  _stopSignal.notify_all();
  _sendSignal.wait_for(lock, kLastSending, [this] { return _outgoing.empty() && !_isSending; });
  _outgoing.clear();
  if (_socket) _socket->Shutdown();
  lock.unlock();
  _sendSignal.notify_all();
  _sender.join();
  _thread.join();
}

std::optional<DebugConnection::Arrival> DebugConnection::Take() {
  const std::lock_guard lock(_mutex);
  if (_queue.empty()) return std::nullopt;
  Arrival next = std::move(_queue.front());
  _queue.pop_front();
  return next;
}

void DebugConnection::SendData(const Json& message) { Send(message, Kind::Answer); }

bool DebugConnection::AwaitsAnnounce() const {
  const std::lock_guard lock(_mutex);
  return _connected && !_inited;
}

void DebugConnection::Announce(const Json& message) { Send(message, Kind::Announce); }

void DebugConnection::SendLine(const Json& message) { Send(message, Kind::Line); }

void DebugConnection::Send(const Json& message, Kind kind) {
  {
    const std::lock_guard lock(_mutex);
    if (!_connected || (kind == Kind::Line && !_inited)) return;
  }
  std::optional<std::string> frame = FrameDebugMessage(message.Dump());
  if (!frame) {
    Log::Error("a message for the debug server is too long, and was dropped");
    return;
  }
  {
    const std::lock_guard lock(_mutex);
    // The connection may have ended, and another begun, while the frame was made.
    if (!_connected || (kind == Kind::Line && !_inited)) return;
    if (kind == Kind::Announce) _inited = true;
    if (kind == Kind::Line && _outgoingBytes + frame->size() > kMostQueuedBytes) {
      ++_droppedLines;
      return;
    }
    _outgoingBytes += frame->size();
    _outgoing.push_back(std::move(*frame));
  }
  _sendSignal.notify_all();
}

void DebugConnection::SendQueued() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _sendSignal.wait(lock, [this] { return _stopped || !_outgoing.empty() || _droppedLines > 0; });
    if (_outgoing.empty()) {
      ReportDropped(lock);
      if (_stopped) return;
      continue;
    }
    std::string frame = std::move(_outgoing.front());
    _outgoing.pop_front();
    _outgoingBytes -= frame.size();
    const std::shared_ptr<TcpSocket> socket = _socket;
    _isSending = true;
    lock.unlock();
    // A send that fails ends the connection, and the worker makes a new one.
    socket->Send(frame);
    lock.lock();
    _isSending = false;
    if (_outgoing.empty()) _sendSignal.notify_all();
  }
}

void DebugConnection::ReportDropped(std::unique_lock<std::mutex>& lock) {
  const int64_t dropped = std::exchange(_droppedLines, 0);
  if (dropped == 0) return;
  lock.unlock();
  // Once the queue has room again, so that the server hears of it too while it is there.
  Log::Warning("the debug console dropped {} log lines, which the server did not take in time", dropped);
  lock.lock();
}

void DebugConnection::Work() {
  while (const std::shared_ptr<TcpSocket> socket = NextSocket()) {
    if (DoConnect(*socket)) {
      ReceiveUntilOver(*socket);
    } else {
      Log::Info("Connect Failed,Sleep 5000");
      std::unique_lock lock(_mutex);
      _stopSignal.wait_for(lock, kRetryDelay, [this] { return _stopped; });
    }
  }
}

std::shared_ptr<TcpSocket> DebugConnection::NextSocket() {
  const std::lock_guard lock(_mutex);
  _socket = _stopped ? nullptr : std::make_shared<TcpSocket>();
  return _socket;
}

bool DebugConnection::DoConnect(TcpSocket& socket) {
  Log::Info("Try To Connect To DebugServer:{},port:{}", _ip, _port);
  try {
    socket.Connect(_ip, _port);
  } catch (const Error& error) {
    Log::Error("Connect Failed:{}", error.what());
    return false;
  }
  const std::lock_guard lock(_mutex);
  _connected = true;
  return true;
}

void DebugConnection::ReceiveUntilOver(TcpSocket& socket) {
  // Made once for the connection, and used for every receive.
  DebugFrameCutter cutter;
  char buffer[kReceiveSize];
  std::vector<std::string> texts;
  for (bool isSound = true; isSound;) {
    const size_t size = socket.Receive(buffer);
    isSound = size > 0 && cutter.OnData({buffer, size}, texts);
    const std::lock_guard lock(_mutex);
    for (std::string& text : texts) _queue.push_back({.text = std::move(text)});
    texts.clear();
  }
  socket.Shutdown();
  {
    const std::lock_guard lock(_mutex);
    _connected = _inited = false;
    _queue.push_back({.isDisconnection = true});
    _outgoing.clear();
    _outgoingBytes = 0;
  }
  _sendSignal.notify_all();
}

}  // namespace darbi
