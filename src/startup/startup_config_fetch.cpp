// The remote half of the start-up configuration: asking the servers in turn.
#include "engine/base/text.h"
#include "engine/loop/time.h"
#include "engine/network/http.h"
#include "services/log/client_log_mgr.h"
#include "services/log/log_x_manager.h"
#include "services/net/game_http.h"
#include "startup/path_mgr.h"
#include "startup/startup_config.h"

namespace darbi {
namespace {

constexpr float kConnectSeconds = 10;
constexpr int kRetries = 3;

// Steps of the start-up funnel.
constexpr int kStepDownload = 10100;
constexpr int kStepSuccess = 10101;
constexpr int kStepNoResponse = 10198;
constexpr int kStepFailureStatus = 10199;

/// The remote text as it may be logged.
std::string WithoutSecrets(std::string_view text) {
  // Works on a copy, so the text that is parsed and cached keeps its value.
  std::vector<std::string> lines = Text::Split(Text::WithoutByteOrderMark(text), "\n");
  for (std::string& line : lines) {
    const size_t equals = line.find('=');
    // The key is trimmed so that "obb_key =abc" is masked as well, as "obb_key =***".
    if (equals != std::string::npos && Text::Trim(line.substr(0, equals)) == "obb_key") {
      line.replace(equals + 1, std::string::npos, "***");
    }
  }
  return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace

// The old items go at once, so until an answer or the cache has been parsed, lookups find nothing.
// There is room for one callback: a second call during a fetch replaces the first one's, so
// fetches must not overlap.
void StartupConfig::FetchStartupConfig(std::function<void(int)> callback) {
  _configItems.Clear();
  _serverIndex = 0;
  _fetchCallback = std::move(callback);
  FetchStartupConfig();
}

// The outcome of an attempt comes back through OnConfigServerRes and OnStartupConfigRes, which
// calls this again when there was no text. The index is kept between attempts, and that ends the
// chain: with two servers that both fail, the third call finds the index at 2, reads the cache and
// reports kNoServerAnswered.
void StartupConfig::FetchStartupConfig() {
  ClientLogMgr::Instance().SendClientClickLog("config_download", kStepDownload, "client_open",
                                              "config_download_success");
  const std::optional<std::string> url = GetFetchStartConfigUrl();
  if (!url) {
    ReadCachedConfig();
    return TakeAndCall(_fetchCallback, kNoServerAnswered);
  }

  LogXManager::Log(LogLevel::LogLevelInfo, "Now FetchStartupInfo from url:" + *url);
  try {
    Request(*url);
  } catch (const Error& error) {
    Log::Error("Request StartupConfig Exception:{}", error.what());
    // The index already points past the address that raised, so this goes on to the next server
    // instead of repeating the same one.
    FetchStartupConfig();
  }
  Log::Error("FetchStartupConfig End");
}

std::optional<std::string> StartupConfig::GetFetchStartConfigUrl() {
  // The index counts the servers used so far, as building an address below moves it on by one.
  // With an empty list the very first call ends here.
  if (_serverIndex >= CountOf(_configServerList)) {
    Log::Error("ServerIndex:{},ConfigServerCount:{},No more Server", _serverIndex, _configServerList.size());
    return std::nullopt;
  }
  // The time only makes the address unique, so that no cache on the way answers.
  return fmt::format("{}/{}/{}/{}/config.txt?info={}", _configServerList[_serverIndex++], _packageVersion, _bundleId,
                     PathMgr::Platform(), Text::From(Time::Now()));
}

void StartupConfig::Request(const std::string& url) {
  // Lowered for the test alone; the address is sent as it was written.
  const std::string lowered = Text::ToLower(url);
  if (!lowered.starts_with("http://") && !lowered.starts_with("https://")) Fail("{} is no web address", url);
  // The answer may come after this object is gone; the handle then tests false and the answer is
  // dropped.
  GameHttp::Send({.url = url, .connectSeconds = kConnectSeconds, .retries = kRetries},
                 [self = Handle(this)](const HttpCall& call) {
                   if (self) self->OnConfigServerRes(call.response ? &*call.response : nullptr);
                 });
}

void StartupConfig::OnConfigServerRes(const HttpResponse* response) {
  if (response && response->IsSuccess()) {
    LogXManager::Log(LogLevel::LogLevelDebug, "OnStartupInfo,data:" + WithoutSecrets(response->body));
    ClientLogMgr::Instance().SendClientClickLog("config_download_success", kStepSuccess, "config_download",
                                                "start_patch");
    return OnStartupConfigRes(response->body);
  }
  Log::Error(response ? "OnStartupInfo,Fetch StartupInfo failed" : "OnStartupInfo,response is null");
  // The next attempt is reported before this one's failure, on purpose: the funnel's readers expect that order.
  OnStartupConfigRes("");
  ClientLogMgr::Instance().SendClientClickLog("config_download_fail", response ? kStepFailureStatus : kStepNoResponse,
                                              "config_download", "");
}

void StartupConfig::OnStartupConfigRes(std::string_view text) {
  // Empty text marks a failed attempt, but a successful answer with an empty body lands here too.
  // Either way the next server is asked and the cached copy stays as it was.
  if (text.empty()) return FetchStartupConfig();
  ParseItems(text);
  WriteCache(text);
  // Comes last, so that the callback finds the new items in place.
  TakeAndCall(_fetchCallback, kFetched);
}

}  // namespace darbi
