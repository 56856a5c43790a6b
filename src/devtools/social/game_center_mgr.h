#pragma once

#include <string>
#include <vector>

#include "engine/widgets/plain_widgets.h"

namespace darbi {

/// A developers' panel that tries the device's social platform: it signs the player in, lists friends, achievements
/// and their descriptions, reports progress and scores, and opens the platform's own views.
class GameCenterMgr final : public Component {
 public:
  DARBI_RECORD(GameCenterMgr);
  DARBI_FIELD(Handle<gui::PlainText>, connectStr);
  DARBI_FIELD(Handle<gui::PlainText>, friendList);
  DARBI_FIELD(Handle<gui::PlainText>, achevementList);
  DARBI_FIELD(Handle<gui::PlainText>, achevementDesList);
  DARBI_FIELD(Handle<gui::PlainInput>, AchievementId);
  DARBI_FIELD(Handle<gui::PlainInput>, Progress);
  DARBI_FIELD(Handle<gui::PlainInput>, LeaderboardId);
  DARBI_FIELD(Handle<gui::PlainInput>, LeaderScore);
  DARBI_FIELD(Handle<gui::PlainButton>, BtnProgress);
  DARBI_FIELD(Handle<gui::PlainButton>, BtnShowUI);
  DARBI_FIELD(Handle<gui::PlainButton>, BtnScore);
  DARBI_FIELD(Handle<gui::PlainButton>, BtnScoreUI);

  /// The one in the scene, made on an object of its own when there is none.
  static GameCenterMgr& Instance();

  /// These ask for sign-in instead while the player is not signed in.
  void ReportProgress(const std::string& achievementId, double progress);
  void ShowAchievements();
  void ShowLeaderboard();
  /// Does nothing while the player is not signed in.
  void ReportScore(const std::string& leaderboardId, int64_t score);

  void HandleAuthenticated(bool success);

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void SignIn();
  void OnProgressClick();
  void OnScoreClick();
};

}  // namespace darbi
