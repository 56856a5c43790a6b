/*
 * Runs the social platform's test panel. Starting it requests a sign-in; a success fills the three
 * lists, and a failure schedules another attempt. The buttons lead to the same public functions
 * that scripts can call, and these check the sign-in state first. The panel in use is remembered
 * in a global handle that `OnCreate` sets and `OnDestroy` clears.
 */
#include "devtools/social/game_center_mgr.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/facilities.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

/// A failing service is asked again after this much game time, so that one that answers at once is not asked in
/// every frame.
constexpr float kSignInRetrySeconds = 1;
constexpr std::string_view kRetryCall = "SignIn";

/// How an answer of entries is written into its widget and into the log.
struct EntryListing {
  std::string_view heading;
  std::string_view separator;
  std::string_view logPrefix;
};

constexpr EntryListing kFriends{"HandleFriendsLoaded: ", "    ", "      HandleFriendsLoaded     "};
constexpr EntryListing kAchievements{"HandleAchievementsLoad: ", "    ", "HandleAchievementsLoad      "};
constexpr EntryListing kDescriptions{"achievementDescription: ", "     ", "achievementDescription       "};

struct Present {
  Handle<GameCenterMgr> instance;
};

// Replaces the widget's whole text, so an answer without entries leaves just the heading. The
// entries are logged even when there is no widget to show them.
void Show(const Handle<gui::PlainText>& widget, const EntryListing& listing, const std::vector<std::string>& entries) {
  std::string text(listing.heading);
  for (const std::string& entry : entries) {
    text += entry;
    text += listing.separator;
    Log::Error("{}{}", listing.logPrefix, entry);
  }
  if (widget) widget->text = std::move(text);
}

std::string TypedText(const Handle<gui::PlainInput>& input) { return input ? input->Value() : std::string(); }

}  // namespace

GameCenterMgr& GameCenterMgr::Instance() {
  if (const Handle<GameCenterMgr> present = Global<Present>().instance) return *present;
  // A panel made this way has had no widgets assigned, so the code here tests each widget handle
  // before using it.
  return *SceneObject::Create("GameCenterMgr")->AddComponent<GameCenterMgr>();
}

void GameCenterMgr::OnCreate() {
  // The first panel keeps the place, and a later one does not take it over.
  if (!Global<Present>().instance) Global<Present>().instance = Handle<GameCenterMgr>(this);
}

void GameCenterMgr::OnDestroy() {
  // Without the comparison, destroying a second panel would make the first one unreachable through
  // `Instance`.
  if (Global<Present>().instance == this) Global<Present>().instance = nullptr;
}

void GameCenterMgr::OnStart() {
  SignIn();
  if (BtnProgress) BtnProgress->OnClick.Add(*this, &GameCenterMgr::OnProgressClick);
  if (BtnShowUI) BtnShowUI->OnClick.Add(*this, &GameCenterMgr::ShowAchievements);
  if (BtnScore) BtnScore->OnClick.Add(*this, &GameCenterMgr::OnScoreClick);
  if (BtnScoreUI) BtnScoreUI->OnClick.Add(*this, &GameCenterMgr::ShowLeaderboard);
}

void GameCenterMgr::SignIn() {
  // A button press may ask for sign-in while a retry is waiting. Dropping the retry keeps it from
  // starting a second request soon after this one.
  CancelCall(kRetryCall);
  Social::SignIn(*this, [this](bool success) { HandleAuthenticated(success); });
}

void GameCenterMgr::HandleAuthenticated(bool success) {
  if (!success) {
    if (connectStr) connectStr->text = "fail";
    // Two requests may fail one after the other, and the check lets them share a single retry.
    // `SignIn` cancels by the same name, so both places must use `kRetryCall`.
    if (!IsCallScheduled(kRetryCall)) ScheduleCall(kRetryCall, kSignInRetrySeconds, [this] { SignIn(); });
    return;
  }
  if (connectStr) connectStr->text = "success";
  Social::LoadAchievementDescriptions(
      *this, [this](const std::vector<std::string>& entries) { Show(achevementDesList, kDescriptions, entries); });
  Social::LoadFriends(*this, [this](const std::vector<std::string>& entries) { Show(friendList, kFriends, entries); });
  Social::LoadAchievements(
      *this, [this](const std::vector<std::string>& entries) { Show(achevementList, kAchievements, entries); });
}

void GameCenterMgr::ReportProgress(const std::string& achievementId, double progress) {
  // The report is not kept for later: after the sign-in it has to be sent again.
  if (!Social::IsSignedIn()) return SignIn();
  Social::ReportProgress(achievementId, progress, *this,
                         [](bool success) { Log::Error("      HandleReportProgressed    {}", Text::From(success)); });
}

void GameCenterMgr::ShowAchievements() {
  if (!Social::IsSignedIn()) return SignIn();
  Social::ShowAchievements();
}

void GameCenterMgr::ShowLeaderboard() {
  if (!Social::IsSignedIn()) return SignIn();
  Social::ShowLeaderboard();
}

void GameCenterMgr::ReportScore(const std::string& leaderboardId, int64_t score) {
  if (!Social::IsSignedIn()) return;
  Social::ReportScore(leaderboardId, score, *this,
                      [](bool success) { Log::Error("      HandleScoreProgressed    {}", Text::From(success)); });
}

void GameCenterMgr::OnProgressClick() {
  const std::string typed = TypedText(Progress);
  // Text that does not parse is logged and goes no further, so it does not trigger a sign-in
  // either.
  if (const auto progress = Text::ParseDouble(typed)) {
    ReportProgress(TypedText(AchievementId), *progress);
  } else {
    Log::Error("the progress to report is not a number: \"{}\"", typed);
  }
}

void GameCenterMgr::OnScoreClick() {
  const std::string typed = TypedText(LeaderScore);
  if (const auto score = Text::ParseLong(typed)) {
    ReportScore(TypedText(LeaderboardId), *score);
  } else {
    Log::Error("the score to report is not a whole number: \"{}\"", typed);
  }
}

}  // namespace darbi
