#include "devtools/console/debug_manager.h"

#include "devtools/console/debug_connection.h"
#include "devtools/console/folder_commands.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/generic_json.h"
#include "foundation/util/base64.h"
#include "services/game_setting.h"
#include "startup/lua/lua_manager.h"

namespace darbi {
namespace {

constexpr std::string_view kDebugIdKey = "debug_id";
constexpr size_t kShortestDebugId = 4;
constexpr char kNoRole[] = "000000";
constexpr std::string_view kRunnerName = "MonoDebug";

}  // namespace

void GameSetting::StartDebug(std::string_view server) { DebugManager::Instance().Start(server); }

void GameSetting::StartDebug(std::string ip, int port, std::string roleId, std::string_view roleName) {
  DebugManager::Instance().Start(std::move(ip), port, std::move(roleId), roleName);
}

void GameSetting::StopDebug() { DebugManager::Instance().Stop(); }

bool MonoDebug::HasMonoDebug() { return static_cast<bool>(SceneObject::FindActive(kRunnerName)); }

void MonoDebug::OnFrame() {
  if (DebugManager::Instance()._runner == this) DebugManager::Instance().DoCommand();
}

void MonoDebug::OnDestroy() {
  if (DebugManager::Instance()._runner == this) DebugManager::Instance().Stop();
}

DebugManager::DebugManager() : _logData(Json::Object{{"message_id", "gm_event"}, {"event_id", "log"}}) {}
DebugManager::~DebugManager() = default;

DebugManager& DebugManager::Instance() { return Global<DebugManager>(); }

void DebugManager::Start(std::string_view server) {
  const size_t colon = server.find(':');
  if (colon == 0 || colon == server.npos) return;
  Start(std::string(server.substr(0, colon)), Text::ParseInt(server.substr(colon + 1)).value_or(0), kNoRole, kNoRole);
}

// No message carries the role's name: the server's "role_name" is the role id, and its "role_id" the device's.
void DebugManager::Start(std::string ip, int port, std::string roleId, std::string_view /*roleName*/) {
  GameSetting::IsDebug() = true;
  const bool isAnotherRole = std::exchange(_roleId, roleId) != roleId;
  if (_connection) {
    if (isAnotherRole) SendRoleChange();
    return;
  }
  // The connection comes first: a runner without one would have nothing to run.
  _connection = std::make_unique<DebugConnection>(std::move(ip), port);
  _runner = SceneObject::Create(std::string(kRunnerName))->AddComponent<MonoDebug>();
  _runner->Object().KeepAcrossScenes();
  _logListener.emplace([this, &connection = *_connection](const LogLine& line) { SendLog(connection, line); });
}

void DebugManager::Stop() {
  GameSetting::IsDebug() = false;
  Log::Info("Stop DebugManager");
  if (const auto runner = std::exchange(_runner, nullptr)) Destroy(runner->Object());
  _logListener.reset();
  _sendData.Clear().Set("message_id", "echo");
  SendData();
  _connection.reset();
  Log::Info("Debug Manager Stopped");
  _files.CloseAllFile();
}

const std::string& DebugManager::GetDebugId() {
  if (!_debugId.empty()) return _debugId;
  _debugId = KeyValueStore::GetText(kDebugIdKey);
  if (_debugId.size() < kShortestDebugId) {
    _debugId = std::to_string(Random::Range(1000, 9999));
    _debugId += static_cast<char>(Random::Range('A', 'Z'));
    KeyValueStore::SetText(kDebugIdKey, _debugId);
  }
  Log::Info("DebugId:{}", _debugId);
  return _debugId;
}

void DebugManager::DoCommand() {
  if (_connection->AwaitsAnnounce()) {
    _sendData.Clear().Set("message_id", "game_init").Set("role_id", GetDebugId()).Set("role_name", _roleId);
    _connection->Announce(_sendData);
  }
  // A command may stop the console, and a new connection is announced before its first command is run.
  while (_connection && !_connection->AwaitsAnnounce()) {
    const auto arrival = _connection->Take();
    if (!arrival) return;
    if (arrival->isDisconnection) {
      _files.CloseAllFile();
      continue;
    }
    Json message = GenericJson::FromJson(arrival->text).ToJson();
    if (!message.IsObject()) return;
    DoMessage(DebugCommand(std::move(message)));
  }
}

void DebugManager::DoMessage(const DebugCommand& command) {
  const auto kind = command.ArgumentAsString("message_id");
  if (kind == "gm_status" && command.ArgumentAsInt("status", 0) == 0) _files.CloseFileOperator(command.ClientId());
  if (kind == "gm_command") RunCommand(command.ArgumentAsString("command_id").value_or(""), command);
}

void DebugManager::RunCommand(const std::string& id, const DebugCommand& command) {
  if (id == "do_string") {
    if (const auto lua = command.ArgumentAsString("lua")) LuaManager::Instance().DoString(Base64::Decode(*lua));
  } else if (id == "exit") {
    LuaManager::Instance().DoString("os.exit()");
  } else if (id == "ls") {
    if (FolderCommands::List(command, _sendData.Clear())) SendData();
  } else if (id == "rm") {
    FolderCommands::Remove(command);
  } else if (id == "md5") {
    FolderCommands::LogDigest(command);
  } else if (id == "version") {
    FolderCommands::EditVersion(command);
  } else if (id == "file") {
    if (_files.Handle(command, _sendData.Clear())) SendData();
  } else if (id == "debugid") {
    RenewDebugId();
  } else {
    Log::Error("Unknown Command:{}", id);
  }
}

void DebugManager::RenewDebugId() {
  KeyValueStore::SetText(kDebugIdKey, "");
  _debugId.clear();
  SendRoleChange();
}

void DebugManager::SendRoleChange() {
  _sendData.Clear().Set("message_id", "game_info").Set("role_name", _roleId).Set("role_id", GetDebugId());
  SendData();
}

void DebugManager::SendData() {
  if (_connection) _connection->SendData(_sendData);
}

void DebugManager::SendLog(DebugConnection& connection, const LogLine& line) {
  const std::lock_guard lock(_logLock);
  _logData.Set("data", Base64::Encode(line.text)).Set("stack", Base64::Encode(line.trace));
  _logData.Set("type", static_cast<int>(line.type));
  connection.SendLine(_logData);
}

}  // namespace darbi
