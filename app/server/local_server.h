#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace darbi {

/// A stand-in for the game's servers, over HTTP on 127.0.0.1: start-up configuration, patch files, client log and game
/// server. It serves on threads of its own from its construction to its destruction, and needs no engine.
/// docs/server.md has the protocol.
class LocalServer {
 public:
  struct Options {
    /// Holds "game.json", "config.txt" and "cdn/". Each is optional, and so is the folder.
    std::filesystem::path contentFolder;
    /// Where the roles are kept, for this server alone.
    std::filesystem::path dataFolder;
    /// 0 takes a free one.
    int port = 0;
    /// The battle codes follow from it.
    int seed = 0;
  };

  /// One step of a client's start-up, as its client log reported it.
  struct Step {
    std::string code;
    int sequence;
  };

  /// Raises when the port is taken, a file is damaged, or another process has the data folder.
  explicit LocalServer(const Options& options);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int Port() const;
  /// "http://127.0.0.1:<port>".
  std::string Url() const;
  /// What `GameSetting::ServerUrl` should be. The start-up configuration names it as "game_server".
  std::string GameUrl() const;

  /// In the order of their arrival. Each is posted on its own, so that need not be the order they were sent in.
  std::vector<Step> Steps() const;

 private:
  class Service;
  std::unique_ptr<Service> _service;
};

}  // namespace darbi
