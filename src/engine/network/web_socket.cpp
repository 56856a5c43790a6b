/*
 * Imitates a connection in memory: `Open` and `Close` change the state at once and post the event,
 * so that no subscriber runs inside the call.
 */
#include "engine/network/web_socket.h"

#include "engine/device/device.h"

namespace darbi {
namespace {
constexpr int kNormalClosure = 1000;
}  // namespace

std::unique_ptr<WebSocket> WebSocket::Create(std::string url) {
  return std::make_unique<MemoryWebSocket>(std::move(url));
}

void MemoryWebSocket::Open() {
  if (_state != State::Closed) return;
  _state = State::Opening;
  Device::Post([self = Handle(this)] {
    // A `Close` in the meantime has left the state at Closed, so the opening is not announced.
    if (!self || self->_state != State::Opening) return;
    self->_state = State::Open;
    self->OnOpen.Raise();
  });
}

void MemoryWebSocket::Send(std::string_view text) {
  if (IsOpen()) Sent.emplace_back(text);
}

void MemoryWebSocket::Close() {
  if (std::exchange(_state, State::Closed) == State::Closed) return;
  Device::Post([self = Handle(this)] {
    if (self) self->OnClosed.Raise(kNormalClosure, "");
  });
}

}  // namespace darbi
