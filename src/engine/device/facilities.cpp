/*
 * Stands in for the browser, the vibrator, the crash reporter, the store's downloader and the
 * social service. Requests are noted with `Device::RecordCall`, and those without a callback do
 * nothing more, so the host can check what was asked for. Social requests also get an answer,
 * chosen when the request is made and delivered through `Device::Post` in a later frame. The
 * sign-in state is shared: `SignIn` sets it, and the reports answer by it.
 */
#include "engine/device/facilities.h"

#include "engine/base/global.h"
#include "engine/device/device.h"

namespace darbi {
namespace {

constexpr std::string_view kCrashReporter = "CrashReporter";
constexpr std::string_view kSocial = "Social";

struct StoreScript {
  // Unless the host changes the list, a download sends just this event.
  std::vector<std::string> events{R"({"eventId":2})"};
};

struct SocialState {
  Social::ScriptedAnswers scripted;
  bool isSignedIn = false;
};

// `value` is a copy made at the time of the request, so later changes to the script do not alter
// an answer under way. The owner is only tracked, not kept alive: if it is gone by then, the
// answer is dropped. An empty callback is allowed.
template <class Callback, class Value>
void AnswerLater(const Tracked& owner, Callback answer, Value value) {
  Device::Post([owner = owner.Tracking(), answer = std::move(answer), value = std::move(value)] {
    if (owner.IsAlive() && answer) answer(value);
  });
}

}  // namespace

void SystemBrowser::Open(std::string_view url) { Device::RecordCall("SystemBrowser", "Open", {url}); }

void Vibrator::Vibrate() { Device::RecordCall("Vibrator", "Vibrate"); }

void CrashReporter::SetDebugMode(bool isOn) { Device::RecordCall(kCrashReporter, "SetDebugMode", {isOn}); }

void CrashReporter::Configure(std::string_view channel, std::string_view version, std::string_view user,
                              int delayMilliseconds) {
  Device::RecordCall(kCrashReporter, "Configure", {channel, version, user, delayMilliseconds});
}

void CrashReporter::SetAutoReportType(LogType type) {
  // The type is recorded as its number, so reordering `LogType` would change the recorded text.
  Device::RecordCall(kCrashReporter, "SetAutoReportType", {static_cast<int>(type)});
}

void CrashReporter::Start(std::string_view appId) { Device::RecordCall(kCrashReporter, "Start", {appId}); }
void CrashReporter::EnableExceptionHandler() { Device::RecordCall(kCrashReporter, "EnableExceptionHandler"); }
void CrashReporter::SetUserId(std::string_view user) { Device::RecordCall(kCrashReporter, "SetUserId", {user}); }

// Hands out the list itself for editing; a change counts from the next "startDownload".
std::vector<std::string>& StoreDownloader::ScriptedEvents() { return Global<StoreScript>().events; }

Social::ScriptedAnswers& Social::Scripted() { return Global<SocialState>().scripted; }
bool Social::IsSignedIn() { return Global<SocialState>().isSignedIn; }

void Social::SignIn(const Tracked& owner, OnResult answer) {
  Device::RecordCall(kSocial, "SignIn");
  const bool success = Scripted().acceptsSignIn;
  // Posted before the answer, so the callback already sees the new state in `IsSignedIn`. It does
  // not depend on the owner, so the state changes even if the owner is gone. A refused sign-in
  // also ends an earlier one.
  Device::Post([success] { Global<SocialState>().isSignedIn = success; });
  AnswerLater(owner, std::move(answer), success);
}

void Social::LoadFriends(const Tracked& owner, OnEntries answer) {
  Device::RecordCall(kSocial, "LoadFriends");
  // The friends come from the script whether or not anybody is signed in.
  AnswerLater(owner, std::move(answer), Scripted().friends);
}

void Social::LoadAchievements(const Tracked& owner, OnEntries answer) {
  Device::RecordCall(kSocial, "LoadAchievements");
  AnswerLater(owner, std::move(answer), Scripted().achievements);
}

void Social::LoadAchievementDescriptions(const Tracked& owner, OnEntries answer) {
  Device::RecordCall(kSocial, "LoadAchievementDescriptions");
  AnswerLater(owner, std::move(answer), Scripted().achievementDescriptions);
}

void Social::ReportProgress(std::string_view achievementId, double progress, const Tracked& owner, OnResult answer) {
  Device::RecordCall(kSocial, "ReportProgress", {achievementId, progress});
  // Asks for the state now, not on delivery: a first sign-in in the same frame has not taken
  // effect yet, so the answer is false. The progress itself is only recorded.
  AnswerLater(owner, std::move(answer), IsSignedIn());
}

void Social::ReportScore(std::string_view leaderboardId, int64_t score, const Tracked& owner, OnResult answer) {
  Device::RecordCall(kSocial, "ReportScore", {leaderboardId, score});
  // As with progress, success depends only on the sign-in state, whatever the leaderboard or the
  // score.
  AnswerLater(owner, std::move(answer), IsSignedIn());
}

void Social::ShowAchievements() { Device::RecordCall(kSocial, "ShowAchievements"); }
void Social::ShowLeaderboard() { Device::RecordCall(kSocial, "ShowLeaderboard"); }

}  // namespace darbi
