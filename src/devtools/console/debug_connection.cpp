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

DebugConnection::DebugConnection(std::string ip, int port)
    : _ip(std::move(ip)), _port(port), _thread([this] { Guarded([this] { Work(); }); }) {}

DebugConnection::~DebugConnection() {
  {
    const std::lock_guard lock(_mutex);
    _stopped = true;
    if (_socket) _socket->Shutdown();
  }
  _stopSignal.notify_all();
  _thread.join();
}

std::optional<DebugConnection::Arrival> DebugConnection::Take() {
  const std::lock_guard lock(_mutex);
  if (_queue.empty()) return std::nullopt;
  Arrival next = std::move(_queue.front());
  _queue.pop_front();
  return next;
}

void DebugConnection::SendData(const Json& message) { Send(message, false); }

bool DebugConnection::AwaitsAnnounce() const {
  const std::lock_guard lock(_mutex);
  return _connected && !_inited;
}

void DebugConnection::Announce(const Json& message) {
  std::unique_lock lock(_mutex);
  const std::shared_ptr<TcpSocket> announced = _connected ? _socket : nullptr;
  lock.unlock();
  SendData(message);
  lock.lock();
  _inited = _connected && _socket == announced;
}

void DebugConnection::SendAfterAnnounce(const Json& message) { Send(message, true); }

void DebugConnection::Send(const Json& message, bool needsAnnounce) {
  std::unique_lock lock(_mutex);
  if (!_connected || (needsAnnounce && !_inited)) return;
  const std::shared_ptr<TcpSocket> socket = _socket;
  lock.unlock();

  if (const auto frame = FrameDebugMessage(message.Dump())) {
    // A send that fails ends the connection, and the worker makes a new one.
    socket->Send(*frame);
  } else {
    Log::Error("a message for the debug server is too long, and was dropped");
  }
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
  const std::lock_guard lock(_mutex);
  _connected = _inited = false;
  _queue.push_back({.isDisconnection = true});
}

}  // namespace darbi
