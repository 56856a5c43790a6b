/*
 * Exchanges text frames with a server over a web socket. The address has to be set before
 * `Connect`, because `Init` builds the client from the stored address and subscribes the handlers
 * before the client is opened. An incoming frame is split into its command number and its message,
 * which go on to `NetworkMgr`. A closed connection drops its client, so the next `Connect` starts
 * with a new one.
 */
#include "services/net/socket/serv_conn.h"

#include "engine/base/text.h"
#include "services/net/network_mgr.h"

namespace darbi {
namespace {

constexpr size_t kCommandDigits = 5;

}  // namespace

void ServConn::SetUrl(std::string_view ip, std::string_view port) { SetUrl(fmt::format("{}:{}", ip, port)); }

void ServConn::SetUrl(std::string_view url) { _url = fmt::format("ws://{}/vorn2/ws", url); }

void ServConn::Init() {
  _webSocket = WebSocket::Create(_url);
  _webSocket->OnOpen.Add(*this, &ServConn::OnOpen);
  _webSocket->OnText.Add(*this, &ServConn::OnMessageReceived);
  _webSocket->OnBinary.Add(*this, &ServConn::OnBinaryReceived);
  _webSocket->OnClosed.Add(*this, &ServConn::OnClosed);
}

void ServConn::Connect() {
  if (IsConnected()) return;
  Init();
  Client()->Open();
  _isConnecting = true;
}

// Nothing separates the two: command 10001 with the text "abc" goes out as "10001abc".
void ServConn::Send(int cmd, std::string_view text) {
  if (_webSocket) _webSocket->Send(fmt::format("{}{}", cmd, text));
}

void ServConn::Close() {
  if (_webSocket) _webSocket->Close();
  _isConnecting = false;
}

void ServConn::Destroy() { _webSocket.reset(); }

void ServConn::OnDestroy() {
  if (!IsConnected()) return;
  Close();
  Destroy();
}

void ServConn::OnOpen() { _isConnecting = false; }

void ServConn::OnBinaryReceived(std::string_view) { _isConnecting = false; }

void ServConn::OnMessageReceived(std::string_view message) {
  const auto cmd = Text::ParseInt(message.substr(0, kCommandDigits));
  // The length is tested as well as the number, because "12" parses but is no whole command, and
  // the `substr` below would throw for it.
  if (message.size() < kCommandDigits || !cmd) Fail("a frame does not begin with a command number");
  const Handle<ServConn> self = this;
  NetworkMgr::Inst()->Receive(*cmd, message.substr(kCommandDigits));
  // A command handler may destroy this connection, so the handle is asked before the member is
  // written.
  if (self) _isConnecting = false;
}

void ServConn::OnClosed(int, std::string_view) {
  Destroy();
  _isConnecting = false;
}

void ServConn::OnError(std::string_view) {
  Destroy();
  _isConnecting = false;
}

void LoginServConn::Init() {
  ServConn::Init();
  ServType = ServConnType::LoginServer;
}

}  // namespace darbi
