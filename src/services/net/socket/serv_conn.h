#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/network/web_socket.h"

namespace darbi {

enum class ServConnType { None = 0, LoginServer = 1, GameServer = 2 };

/// The older way to the game server: text frames of a five-digit command followed by the message, which go to the
/// command handlers of `NetworkMgr`. The game itself opens none.
class ServConn : public Tracked {
 public:
  ServConnType ServType = ServConnType::None;

  void SetUrl(std::string_view ip, std::string_view port);
  void SetUrl(std::string_view url);

  /// Makes a new client for the address.
  virtual void Init();
  /// Does nothing while it is connected.
  virtual void Connect();
  /// Does nothing without a client.
  void Send(int cmd, std::string_view text);
  void Close();
  /// Drops the client without closing it.
  void Destroy();
  /// Closes and drops an open client.
  void OnDestroy();

  bool IsConnected() const { return _webSocket && _webSocket->IsOpen(); }
  /// From `Connect` until the connection's first event.
  bool IsConnecting() const { return _isConnecting; }
  /// False without a client.
  Handle<WebSocket> Client() const { return _webSocket.get(); }

 protected:
  virtual void OnOpen();
  virtual void OnBinaryReceived(std::string_view bytes);
  /// Raises for a frame that does not begin with a command.
  virtual void OnMessageReceived(std::string_view message);
  virtual void OnClosed(int code, std::string_view message);
  /// For subclasses to subscribe; `Init` does not.
  virtual void OnError(std::string_view error);

 private:
  std::string _url;
  std::unique_ptr<WebSocket> _webSocket;
  bool _isConnecting = false;
};

class LoginServConn : public ServConn {
 public:
  void Init() override;
};

class GameServConn : public ServConn {};

}  // namespace darbi
