#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "devtools/console/file_operator.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace darbi {

class DebugConnection;

/// Hands the console's commands to the main thread. When it is destroyed, the connection that it was made for stops.
class MonoDebug final : public Component {
 public:
  /// Whether the runner's object, "MonoDebug", is in the scene.
  static bool HasMonoDebug();

 private:
  void OnFrame() override;
  void OnDestroy() override;
};

/// The remote debug console. It connects to a developers' server, forwards every log line to it, and runs the commands
/// that it relays. There is no login, and the peer may run any Lua: nothing of it runs until it is started.
class DebugManager {
 public:
  DebugManager();
  ~DebugManager();

  static DebugManager& Instance();

  /// `server` is "ip:port".
  void Start(std::string_view server);
  /// While it runs, another call only tells the server of a changed role.
  void Start(std::string ip, int port, std::string roleId, std::string_view roleName);
  void Stop();

  /// The short name by which the server shows this device.
  const std::string& GetDebugId();

 private:
  friend class MonoDebug;

  void DoCommand();
  void DoMessage(const DebugCommand& command);
  void RunCommand(const std::string& id, const DebugCommand& command);
  void RenewDebugId();
  void SendRoleChange();
  /// Sends `_sendData`.
  void SendData();
  /// On the thread that logged.
  void SendLog(DebugConnection& connection, const LogLine& line);

  /// The message being sent from the main thread; emptied and filled anew for each.
  Json _sendData;
  /// The log event, refilled for each line. Its lock lets lines from several threads go out one whole frame at a time.
  Json _logData;
  std::mutex _logLock;
  std::string _roleId;
  std::string _debugId;
  DebugFiles _files;
  Handle<MonoDebug> _runner;
  /// Set while it runs. The listener comes after the connection, so that it goes first.
  std::unique_ptr<DebugConnection> _connection;
  std::optional<LogListener> _logListener;
};

}  // namespace darbi
