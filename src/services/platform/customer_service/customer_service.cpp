/*
 * Sends the scripts' customer-service requests one by one and reports their outcomes to a single
 * receiver. `Init` stores the player, the server address and the receiver, and `Access` then
 * obtains the token that `Start` adds to the other requests. `Start` posts the request and
 * subscribes `Update` to the frame event, which polls it until `OnAnswer` unsubscribes, clears it
 * and tells the receiver. All of this shares one global `ServiceState`, where a set `http` means
 * busy and a missing `userInfo` means not initialised.
 */
#include "services/platform/customer_service/customer_service.h"

#include "build_settings.h"
#include "engine/base/global.h"
#include "engine/media/render/texture.h"
#include "foundation/runtime/union_mono_mgr.h"
#include "foundation/util/md5_util.h"
#include "services/log/client_log_records.h"
#include "services/log/log_x_manager.h"
#include "services/platform/customer_service/customer_records.h"
#include "services/platform/customer_service/thread_http.h"
#include "services/platform/outside_text.h"
#include "startup/startup_config.h"

namespace darbi::CustomerService {
namespace {

constexpr int kAndroidSystemType = 4;
constexpr float kNoProgressYet = -1;
// The share sent has to move by more than this before it is reported again, which keeps the
// receiver from being called in every frame.
constexpr double kProgressStep = 0.05;

struct ServiceState {
  /// Shared with the poll, because the answer's handler clears it in the middle of its `Update`.
  std::shared_ptr<ThreadHttp> http;
  std::optional<UserInformation> userInfo;
  std::string serverUrl;
  Receiver func;
  OptionalText token;
  OptionalText genericSignData;
  // Starts at -1, so that even a share of 0 differs by more than the step and is reported at once.
  float lastProgress = kNoProgressYet;
};

ServiceState& State() { return Global<ServiceState>(); }

// The key is appended to the text before hashing, and the hex digits are made lower-case.
std::string Sign(std::string_view text) {
  return Text::ToLower(MD5Util::GetMD5(fmt::format("{}{}", text, settings::kCustomerServiceKey)));
}

void Tell(ServiceAction action, bool success, OptionalText data, OptionalText cacheData) {
  // Calls a copy, because the receiver may replace itself through `SetLuaFunction` while it runs.
  // An empty receiver is skipped.
  if (const Receiver func = State().func) func(action, success, std::move(data), std::move(cacheData));
}

void Update() {
  ServiceState& state = State();
  // The local copy keeps the request alive while its own callback runs, although `OnAnswer` clears
  // the shared pointer.
  if (const auto http = state.http) http->Update();
  // Asked anew after the poll: the request may be gone by now, or the receiver may have started
  // the next one.
  if (!state.http) return;
  const float progress = state.http->GetProgress();
  // For example, after a report of 0.00 a share of 0.04 stays quiet and 0.06 is told as "0.06".
  // Progress carries no cache data.
  if (std::abs(progress - state.lastProgress) > kProgressStep) {
    state.lastProgress = progress;
    Tell(ServiceActionUpload, true, Text::Fixed(progress, 2), std::nullopt);
  }
}

// Checks the answer from the outside in: the transport, the JSON, the status, then the token. Each
// refusal logs a line and tells the receiver a reason, which is the server's own message for a bad
// status.
void OnResAccess(bool success, const std::string& data, const OptionalText& cacheData) {
  // The log lines use this text, whereas the receiver gets the answer as it came.
  const std::string loggable = WithoutSecret(data, "token");
  const auto refuse = [&](std::string_view line, OptionalText reason) {
    Log::Error(line);
    Tell(ServiceActionAccess, false, std::move(reason), cacheData);
  };
  LogXManager::Log(LogLevel::LogLevelInfo, "OnResAccess:" + loggable);
  if (!success) return refuse("Access Failed", "network failed");
  AccessData answer;
  try {
    answer = ParseRecord<AccessData>(data);
  } catch (const Error&) {
    return refuse("Access Invalid Json:" + loggable, "json invalid");
  }
  if (answer.status != 0 || !answer.result) return refuse("Access Status Error:" + loggable, answer.msg);
  if (!answer.result->token) return refuse("Access No Token:" + loggable, "no token");

  // Reached only after every check, so a refused access leaves the former token and signature in
  // place as a pair.
  State().token = answer.result->token;
  State().genericSignData = Sign(*answer.result->token);
  Tell(ServiceActionAccess, true, data, cacheData);
}

void OnAnswer(ServiceAction action, bool success, const std::string& data, const OptionalText& cacheData) {
  // Unsubscribing and clearing come before the receiver is told. It may start the next request at
  // once, which `Start` would refuse while `http` is set, and a later `Remove` would cancel that
  // request's polling.
  UnionMonoMgr::Instance().OnUpdate.Remove(Update);
  State().http = nullptr;
  if (action == ServiceActionAccess) {
    OnResAccess(success, data, cacheData);
  } else {
    Tell(action, success, data, cacheData);
  }
}

/// The service turns busy only after `fill` has returned, so an error in there leaves it idle.
bool Start(ServiceAction action, std::string_view path, OptionalText cacheData,
           const std::function<void(ThreadHttp&)>& fill) {
  ServiceState& state = State();
  if (!state.userInfo || state.http) {
    Log::Error(state.userInfo ? "CustomerService is Busy" : "CustomerService Not Init");
    return false;
  }
  auto http = std::make_shared<ThreadHttp>(state.serverUrl + std::string(path), std::bind_front(OnAnswer, action));
  // Access is what obtains the token, so it goes without one and puts its own signature in. The
  // others send "" for both values if no access has succeeded yet.
  if (action != ServiceActionAccess) {
    http->PutData("token", state.token);
    http->PutData("sign", state.genericSignData);
  }
  fill(*http);
  http->CacheData = std::move(cacheData);
  http->Post();
  state.http = std::move(http);

  Event<>& hub = UnionMonoMgr::Instance().OnUpdate;
  // Removing first keeps `Update` from being subscribed twice.
  hub.Remove(Update);
  hub.Add(Update);
  return true;
}

}  // namespace

void Init(std::string_view info, Receiver func) {
  ServiceState& state = State();
  // Parsing comes first, so text that raises leaves the former player, address and receiver
  // untouched.
  state.userInfo = ParseRecord<UserInformation>(info);
  state.userInfo->SystemType = kAndroidSystemType;
  state.serverUrl = StartupConfig::Instance().ConfigItemAsString("customer_url", settings::kCustomerServiceServer);
  state.func = std::move(func);
}

void SetLuaFunction(Receiver func) { State().func = std::move(func); }

bool Access(int level, int vipLevel, OptionalText cacheData) {
  // Capturing by reference is sound because `Start` runs the function before it returns. It also
  // runs it only when `userInfo` is set, which the dereference below relies on.
  return Start(ServiceActionAccess, "/SDKServer/SDK/access", std::move(cacheData), [&](ThreadHttp& http) {
    UserInformation& user = *State().userInfo;
    user.Level = level;
    user.VipLevel = vipLevel;
    const OptionalText deviceId = ClientLog::GetIMEI();
    http.PutData("gameId", user.GameId);
    http.PutData("serverId", user.ServerId);
    http.PutData("roleId", user.RoleId);
    http.PutData("channelId", user.ChannelId);
    http.PutData("systemType", user.SystemType);
    http.PutData("history", "false");
    http.PutData("idfa", deviceId);
    // Joined without separators, and a missing value counts as empty, just as `PutData` sends it.
    // Game 12, channel 3, server "s1", role "77" and no device id give "123s177" before the key is
    // added.
    http.PutData("sign", Sign(fmt::format("{}{}{}{}{}", user.GameId, user.ChannelId, user.ServerId.value_or(""),
                                          user.RoleId.value_or(""), deviceId.value_or(""))));
  });
}

bool StatusQuery(const OptionalText& feedBackId, OptionalText cacheData) {
  return Start(ServiceActionStatusQuery, "/SDKServer/SDK/feedBack/statusQuery", std::move(cacheData),
               [&](ThreadHttp& http) {
                 // A missing id leaves the field out altogether, whereas `FeedbackQuery` sends it
                 // as "".
                 if (feedBackId) http.PutData("feedBackId", feedBackId);
               });
}

bool FeedbackQuery(const OptionalText& feedbackId, OptionalText cacheData) {
  return Start(ServiceActionFbQuery, "/SDKServer/SDK/feedBack/feedBackQuery", std::move(cacheData),
               [&](ThreadHttp& http) { http.PutData("feedBackId", feedbackId); });
}

bool RobotAnswer(const OptionalText& data, OptionalText cacheData) {
  return Start(ServiceActionRobot, "/SDKServer/SDK/robot/answer", std::move(cacheData),
               [&](ThreadHttp& http) { http.PutData("message", data); });
}

bool FeedbackAdd(std::string_view data, int type, const OptionalText& content, OptionalText cacheData,
                 const OptionalText& filePaths) {
  return Start(ServiceActionFbAdd, "/SDKServer/SDK/feedBack/feedBackAdd", std::move(cacheData), [&](ThreadHttp& http) {
    // The sender is taken from this call's own JSON and not from the player given to `Init`, which
    // stays unchanged.
    const auto sender = ParseRecord<UserInformation>(data);
    http.PutData("type", type);
    http.PutData("account", sender.AccountId);
    http.PutData("roleName", sender.RoleName);
    http.PutData("content", content);
    http.PutData("phone", sender.PhoneNumber);
    http.PutData("model", ClientLog::GetPhoneModel());
    http.PutData("vipLev", sender.VipLevel);
    Log::Error("FeedbackAdd:{}", filePaths.value_or(""));
    http.SetFilePaths(filePaths);
    // A new upload begins its reports afresh, wherever the last one ended.
    State().lastProgress = kNoProgressYet;
  });
}

std::shared_ptr<Texture> CreateTexture(const std::string& file) { return Texture::Decode(Files::Read(file)); }

}  // namespace darbi::CustomerService
