#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace darbi {

/// A client connection that carries frames. Its events are raised on the main thread, and a subscriber may destroy it.
class WebSocket : public Tracked {
 public:
  /// No transport is built in, so this gives a `MemoryWebSocket`.
  static std::unique_ptr<WebSocket> Create(std::string url);

  virtual void Open() = 0;
  virtual bool IsOpen() const = 0;
  /// Does nothing unless it is open.
  virtual void Send(std::string_view text) = 0;
  virtual void Close() = 0;

  Event<> OnOpen;
  Event<std::string_view> OnText;
  Event<std::string_view> OnBinary;
  /// With the closing code and the reason.
  Event<int, std::string_view> OnClosed;
  Event<std::string_view> OnError;
};

/// A connection to nobody: it opens and closes in the next frame and keeps what is sent. Whoever plays the server
/// raises its events.
class MemoryWebSocket final : public WebSocket {
 public:
  explicit MemoryWebSocket(std::string url) : Url(std::move(url)) {}

  void Open() override;
  bool IsOpen() const override { return _state == State::Open; }
  void Send(std::string_view text) override;
  void Close() override;

  const std::string Url;
  std::vector<std::string> Sent;

 private:
  enum class State { Closed, Opening, Open };

  State _state = State::Closed;
};

}  // namespace darbi
