#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/log.h"

// Stand-ins for what only a phone has. Each notes its calls with `Device::RecordCall`, under its namespace's name, and
// gives its answers in the next frame.
namespace darbi {

namespace SystemBrowser {
void Open(std::string_view url);
}

namespace Vibrator {
/// One short buzz.
void Vibrate();
}  // namespace Vibrator

namespace CrashReporter {

void SetDebugMode(bool isOn);
void Configure(std::string_view channel, std::string_view version, std::string_view user, int delayMilliseconds);
/// Log lines of this type are reported by themselves.
void SetAutoReportType(LogType type);
void Start(std::string_view appId);
void EnableExceptionHandler();
void SetUserId(std::string_view user);

}  // namespace CrashReporter

/// The store's downloader of expansion files, which the game reaches through the Java bridge.
namespace StoreDownloader {

/// The messages that answer its "startDownload", for the host to set. There is no store, so by default the one event
/// says that no download is required.
std::vector<std::string>& ScriptedEvents();

}  // namespace StoreDownloader

/// Sign-in, friends, achievements and leaderboards. An answer is dropped when its owner is gone.
namespace Social {

/// For the host to set. By default there is no service, and signing in fails.
struct ScriptedAnswers {
  bool acceptsSignIn = false;
  std::vector<std::string> friends, achievements, achievementDescriptions;
};
ScriptedAnswers& Scripted();

using OnResult = std::function<void(bool success)>;
using OnEntries = std::function<void(const std::vector<std::string>& entries)>;

bool IsSignedIn();
void SignIn(const Tracked& owner, OnResult answer);

void LoadFriends(const Tracked& owner, OnEntries answer);
void LoadAchievements(const Tracked& owner, OnEntries answer);
void LoadAchievementDescriptions(const Tracked& owner, OnEntries answer);

/// These succeed while the player is signed in.
void ReportProgress(std::string_view achievementId, double progress, const Tracked& owner, OnResult answer);
void ReportScore(std::string_view leaderboardId, int64_t score, const Tracked& owner, OnResult answer);

void ShowAchievements();
void ShowLeaderboard();

}  // namespace Social
}  // namespace darbi
