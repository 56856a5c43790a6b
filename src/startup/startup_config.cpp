/*
 * Reads the local half of the configuration from a package bundle, and stores and answers the
 * items of the remote half. LoadStartupConfig has to succeed before a fetch, because the server
 * list, package version and bundle id that it sets make up the fetch addresses. ParseItems adds to
 * the items already there, so they must be cleared before a new set is read. The cache file holds
 * a remote text as it came and goes through the same ParseItems; errors over that file are logged
 * and do not stop the start.
 */
#include "startup/startup_config.h"

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "services/log/log_x_manager.h"
#include "startup/assets/asset_bundle_loader.h"
#include "startup/path_mgr.h"

namespace darbi {
namespace {

constexpr char kLocalBundle[] = "Config/StartupConfig";
constexpr char kLocalAsset[] = "config";
constexpr std::string_view kDefaultServerId = "10001";

std::string CacheFileName() { return PathMgr::DeviceFilePath() + "/Cache/startup.conf"; }

}  // namespace

StartupConfig& StartupConfig::Instance() { return Global<StartupConfig>(); }

bool StartupConfig::LoadStartupConfig() {
  LogXManager::Log(LogLevel::LogLevelInfo, "StartupConfig Init");
  const std::shared_ptr<Bundle> bundle = AssetBundleLoader::Instance().LoadNow(kLocalBundle);
  if (!bundle) {
    Log::Error("Read config Assetbundle failed");
    return false;
  }
  const std::optional<std::string> text = AssetLoaderUtil::LoadText(*bundle, kLocalAsset);
  if (text) {
    ParseLocalFile(*text);
    _bundleId = Device::Facts().appIdentifier;
    Log::Info("StartupInfo Init OK,BundleId is:{}", _bundleId);
    _serverIndex = 0;
  }
  // Reached whether or not the text was found; what was needed from it has been copied into the
  // fields by now.
  AssetBundleLoader::Instance().UnloadAssetBundle(kLocalBundle, true);
  Bundle::ReleaseUnusedAssets();
  return text.has_value();
}

void StartupConfig::ParseLocalFile(std::string_view text) {
  const std::vector<std::string> lines = Text::Lines(text);
  Log::Info("StartupConfig Line count:{}", lines.size());
  for (const std::string& untrimmed : lines) {
    const std::string_view line = Text::Trim(untrimmed);
    if (line.empty()) continue;
    // The first '=' splits the line, so "name=a=b" gives the value "a=b". Only the ends of the
    // line are trimmed: "name = a" has the key "name ", which matches nothing below.
    const size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos) {
      Log::Error("Config Found Line:{}format error", Text::Escape(line));
      continue;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string value(line.substr(equals + 1));
    // For name and version the last line wins. Server lines add up in file order, the order in
    // which a fetch tries them, and a repeated one is dropped.
    if (key == "name") {
      _configName = value;
      Log::Info("Get ConfigName is:{}", value);
    } else if (key == "server" && !Contains(_configServerList, value)) {
      _configServerList.push_back(value);
      Log::Info("Add ConfigServer:{}", value);
    } else if (key == "version") {
      _packageVersion = value;
      Log::Info("SetPackageVersion:{}", value);
    }
  }
}

void StartupConfig::ParseItems(std::string_view text) {
  for (const std::string& line : Text::Lines(Text::WithoutByteOrderMark(text))) {
    if (const size_t equals = line.find('='); equals != std::string::npos) {
      // "a=1" and then "a=2" give the key a the values 1 and 2. A list receives a value as soon as
      // it is made, so a key that is present has at least one, which front() in ConfigItemAsString
      // relies on.
      _configItems.GetOrAdd(line.substr(0, equals)).push_back(line.substr(equals + 1));
    } else {
      LogXManager::Log(LogLevel::LogLevelWarning, "ConfigLine:" + Text::Escape(line) + ",Format Error");
    }
  }
}

void StartupConfig::WriteCache(std::string_view text) {
  LogXManager::Log(LogLevel::LogLevelInfo, "Cache StartupInfo to file:" + CacheFileName());
  try {
    // The items are already in use by now, so a failed write costs no more than the fallback for a
    // later start.
    Files::Write(CacheFileName(), text);
  } catch (const Error& error) {
    Log::Exception(error);
  }
}

void StartupConfig::ReadCachedConfig() {
  // The items then stay empty, and lookups fall back on their defaults.
  if (!Files::Exists(CacheFileName())) return Log::Error("No Cache StartupInfo");
  try {
    ParseItems(Files::Read(CacheFileName()));
  } catch (const Error& error) {
    Log::Exception(error);
  }
}

// The cache lies outside the folders that VersionManager::ClearAllPack deletes, so a reset to the
// package has to call this as well, or items of an earlier application version could serve as the
// fallback.
void StartupConfig::ClearCache() {
  try {
    if (Files::Exists(CacheFileName())) Files::Remove(CacheFileName());
  } catch (const Error& error) {
    Log::Exception(error);
  }
}

std::optional<std::string> StartupConfig::ConfigItemAsString(const std::string& key) const {
  const std::vector<std::string>* values = _configItems.Find(key);
  return values ? std::optional(values->front()) : std::nullopt;
}

std::string StartupConfig::ConfigItemAsString(const std::string& key, std::string_view defaultValue) const {
  return ConfigItemAsString(key).value_or(std::string(defaultValue));
}

int StartupConfig::ConfigItemAsInt(const std::string& key, int defaultValue) const {
  // With a default of 5, "limit=abc" gives 5 here, while ConfigItemAsIntArray turns the same value
  // into 0.
  return Text::ParseInt(ConfigItemAsString(key, "")).value_or(defaultValue);
}

std::optional<std::vector<int>> StartupConfig::ConfigItemAsIntArray(const std::string& key) const {
  const std::vector<std::string>* values = _configItems.Find(key);
  if (!values) return std::nullopt;
  std::vector<int> numbers;
  // The 0 keeps the later values in their places: 3, x, 7 becomes 3, 0, 7.
  for (const std::string& value : *values) numbers.push_back(Text::ParseInt(value).value_or(0));
  return numbers;
}

std::optional<std::vector<std::string>> StartupConfig::ConfigItemAsStringArray(const std::string& key) const {
  const std::vector<std::string>* values = _configItems.Find(key);
  return values ? std::optional(*values) : std::nullopt;
}

std::string StartupConfig::GetServerId() const {
  // A line "server_id=" counts as present and gives an empty id; the default applies only when the
  // key is missing.
  return _currServerId.empty() ? ConfigItemAsString("server_id", kDefaultServerId) : _currServerId;
}

}  // namespace darbi
