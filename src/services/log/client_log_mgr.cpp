#include "services/log/client_log_mgr.h"

#include "build_settings.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/device/key_value_store.h"
#include "engine/network/http.h"
#include "engine/scene/scene_object.h"
#include "services/log/client_log_records.h"
#include "services/net/messages/script_messages.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {

constexpr char kProject[] = "wux";
constexpr char kChannel[] = "qeb";
constexpr int kAttempts = 10;

constexpr char kStepMainCode[] = "reg_detail";
constexpr char kStepLogName[] = "dynamic_define";
/// Both the key and the value.
constexpr char kFirstOpenMarker[] = "apparatus_firstopen";

struct Statics {
  Handle<ClientLogMgr> instance;
  std::string logServer;
};

}  // namespace

ClientLogMgr& ClientLogMgr::Instance() {
  Handle<ClientLogMgr>& instance = Global<Statics>().instance;
  if (!instance) {
    SetLogServer(StartupConfig::Instance().ConfigItemAsString("log_server", settings::kLogServer));
    const auto object = SceneObject::Create("ClientLogMgr");
    object->KeepAcrossScenes();
    instance = object->AddComponent<ClientLogMgr>();
  }
  return *instance;
}

const std::string& ClientLogMgr::LogServer() { return Global<Statics>().logServer; }

void ClientLogMgr::SetLogServer(std::string url) { Global<Statics>().logServer = std::move(url); }

void ClientLogMgr::SendClientClickLog(std::string_view stepCode, int sequence, std::string_view previousStepCode,
                                      std::string_view nextStepCode) {
  SendLogData(
      ClientLog::GetAccountLoginLog(stepCode, sequence, previousStepCode, nextStepCode, kStepMainCode, kStepLogName));
}

void ClientLogMgr::SendClientLog(std::string_view paramsStr) {
  std::vector<std::string> parts = Text::Split(paramsStr, "|");
  if (parts.size() == 4) parts.emplace_back(kStepMainCode);
  if (parts.size() == 5) parts.emplace_back(kStepLogName);
  if (parts.size() != 6) return;
  const auto sequence = Text::ParseInt(parts[1]);
  if (!sequence) Fail("the step's sequence \"{}\" is not an integer", parts[1]);
  SendLogData(ClientLog::GetAccountLoginLog(parts[0], *sequence, parts[2], parts[3], parts[4], parts[5]));
}

void ClientLogMgr::SendFirstOpenLog() {
  if (!IsFirstOpen()) return;
  KeyValueStore::SetText(kFirstOpenMarker, kFirstOpenMarker);
  SendLogData(ClientLog::GetFirstOpenLog());
}

bool ClientLogMgr::IsFirstOpen() { return KeyValueStore::GetText(kFirstOpenMarker).empty(); }

void ClientLogMgr::SendCommonLog(const std::optional<std::string>& info) {
  if (info) SendLogData(info);
}

void ClientLogMgr::SendLogData(const std::optional<std::string>& logData) {
  SendLogMessage(ClientLogData{{kProject, kChannel}, logData}.ToGzipBytes(), kAttempts);
}

void ClientLogMgr::SendLogMessage(Bytes log, int maxNum) {
  StartRoutine(PostToServer(LogServer(), std::move(log), maxNum));
}

Routine ClientLogMgr::PostToServer(std::string url, Bytes data, int maxNum) {
  const HttpRequest request = {.method = HttpMethod::Post, .url = url, .body = std::move(data)};
  for (int attemptsLeft = maxNum;;) {
    const std::shared_ptr<HttpCall> call = Http::Send(request);
    co_await call;
    if (call->error.empty() || attemptsLeft <= 1) co_return;
    Log::Error("Post: To :{} Failed! remainTime  {}", url, --attemptsLeft);
  }
}

void ClientLogMgr::InitClientData(int id) {
  _dicC2GClientData.Set(std::to_string(id), std::make_shared<C2GClientData>(id));
}

}  // namespace darbi
