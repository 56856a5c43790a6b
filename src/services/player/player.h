#pragma once

#include "services/player/player_data.h"

namespace darbi {

/// The one account that is logged in. A later login overwrites its fields.
class Player : public Tracked {
 public:
  DARBI_RECORD(Player);

  static Player& Inst();

  /// Who every request says it is from.
  DARBI_FIELD_INIT(std::optional<std::string>, Uid) = "0";
  DARBI_FIELD(std::optional<std::string>, LoginToken);
  // Kept for the scripts.
  DARBI_FIELD(std::optional<std::string>, LoginWay);
  DARBI_FIELD(int64_t, CurChatId);
  DARBI_FIELD(int, HeartbeatFail);

  /// The last login answer; null before the first.
  std::shared_ptr<G2CRoleLogin> RoleLoginData;
  PlayerData Data;

  void Init() { Data.InitFromDatabase(); }
  /// Save keys and stored texts, in the order of a login answer.
  using SavedValues = std::vector<std::pair<std::string, std::string>>;
  /// The saved values of a login answer. Text that is no JSON object raises.
  static SavedValues ReadSaveData(std::string_view saveData);
  /// Replaces the saved values by those of a login answer. Text that is no JSON object raises and leaves none.
  static void LoadSaveData(std::string_view saveData);
  static void LoadSavedValues(const SavedValues& values);

  bool IsMe(int64_t roleId) const { return roleId == Data.roleId; }
  /// The hero's place in the squad, or -1.
  int GetSelectHeroIdx(int heroId) const;

  /// Chapter 0 stands for "no condition", and counts as finished.
  bool IsFinishChapter(int chapterId) const;
  /// The dungeon to play next, which is the last one in a finished chapter; -1 in a locked one.
  int GetdungeonIdx(int chapterId) const;
  /// How many of the chapter's dungeons have been passed.
  int GetChapterBestRecord(int chapterId) const { return Data.UnLockChapters.GetOr(chapterId); }
  /// Passes the current dungeon.
  void UnLockDungeon();
  /// Finishes the current chapter, and opens those that follow it as far as their conditions are met.
  void UnLockChapter();
  void ClearChapterFightData() { Data.ResetLastFightData(); }

  int GetChapterCount(int chapterId) const { return Data.ChapterCounts().GetOr(chapterId); }
  void AddChapterCount(int chapterId);

 private:
  bool MayOpen(int chapterId) const;
  void SaveProgress() const;
};

}  // namespace darbi
