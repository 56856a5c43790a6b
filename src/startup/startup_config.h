#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/handle.h"

namespace darbi {

struct HttpResponse;

/// The start-up configuration. Its local half, a file in the package, names the package and the configuration servers;
/// its remote half is the items that one of those servers sends: addresses, switches and limits.
class StartupConfig : public Tracked {
 public:
  /// The codes that a fetch ends with.
  static constexpr int kFetched = 0;
  /// The items are then those of the last good answer, if there ever was one.
  static constexpr int kNoServerAnswered = 1;

  static StartupConfig& Instance();

  /// Reads the local half, and answers whether it could.
  bool Init() { return LoadStartupConfig(); }
  bool LoadStartupConfig();

  const std::vector<std::string>& ConfigServers() const { return _configServerList; }
  const std::string& ConfigName() const { return _configName; }
  std::string PackageVersion() const { return _packageVersion.empty() ? "0" : _packageVersion; }

  /// Replaces the items by those of the first server that answers, and then calls back once.
  void FetchStartupConfig(std::function<void(int code)> callback);
  /// One attempt, at the next server.
  void FetchStartupConfig();
  /// Takes the outcome of an attempt; null when no answer came.
  void OnConfigServerRes(const HttpResponse* response);
  /// Adds the items of a remote text, lines of "key=value".
  void ParseItems(std::string_view text);
  /// Deletes the stored copy of the last good answer.
  void ClearCache();

  /// A key may have several values; these read the first.
  std::optional<std::string> ConfigItemAsString(const std::string& key) const;
  std::string ConfigItemAsString(const std::string& key, std::string_view defaultValue) const;
  int ConfigItemAsInt(const std::string& key, int defaultValue) const;
  /// A value that is not a number reads as 0.
  std::optional<std::vector<int>> ConfigItemAsIntArray(const std::string& key) const;
  std::optional<std::vector<std::string>> ConfigItemAsStringArray(const std::string& key) const;

  /// The game server that the scripts have chosen, or else the configured one.
  std::string GetServerId() const;
  void SetServerId(std::string serverId) { _currServerId = std::move(serverId); }

 private:
  void ParseLocalFile(std::string_view text);
  std::optional<std::string> GetFetchStartConfigUrl();
  void Request(const std::string& url);
  void OnStartupConfigRes(std::string_view text);
  static void WriteCache(std::string_view text);
  void ReadCachedConfig();

  std::vector<std::string> _configServerList;
  std::string _configName;
  std::string _packageVersion = "0";
  std::string _bundleId;
  int _serverIndex = 0;
  OrderedMap<std::string, std::vector<std::string>> _configItems;
  std::function<void(int)> _fetchCallback;
  std::string _currServerId;
};

}  // namespace darbi
