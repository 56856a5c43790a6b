/*
 * Keeps the one logged-in account, loads its saved values and moves its chapter progress forward.
 * Progress is a table from chapter id to dungeons passed, and a chapter is finished once that
 * number reaches the dungeon count in its config. Passing a dungeon raises the number; finishing a
 * chapter fills it up and may add following chapters at 0. Either step saves the table only when
 * it has changed something.
 */
#include "services/player/player.h"

#include "engine/base/global.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "services/net/save_util.h"

namespace darbi {
namespace {

constexpr std::string_view kProgressTable = "the table of unlocked chapters";

int DungeonCount(int chapterId) {
  return CountOf(ConfigDataMgr::RequireConfigData<DungeonInfo>(chapterId)->Needdungeon);
}

}  // namespace

Player& Player::Inst() { return Global<Player>(); }

Player::SavedValues Player::ReadSaveData(std::string_view saveData) {
  return ReadAt("saveData", [&] {
    const Json parsed = Json::Parse(saveData);
    SavedValues values;
    for (const auto& [key, value] : parsed.AsObject()) {
      // A JSON string is stored without its quotes, while any other kind is kept as JSON text, so
      // 5 becomes "5" and a nested object stays parseable.
      values.emplace_back(key, value.IsText() ? value.AsText() : value.Dump());
    }
    return values;
  });
}

void Player::LoadSaveData(std::string_view saveData) {
  // Clearing before the parse is what leaves no old values behind when the parse raises.
  // `LoadSavedValues` clears again because it can also be called alone, with values parsed
  // beforehand.
  SaveUtil::OnClear();
  LoadSavedValues(ReadSaveData(saveData));
}

void Player::LoadSavedValues(const SavedValues& values) {
  SaveUtil::OnClear();
  for (const auto& [key, stored] : values) SaveUtil::SetValue2(key, stored);
}

int Player::GetSelectHeroIdx(int heroId) const {
  const auto found = std::ranges::find(Data.SelectedHeros, heroId, &HeroData::Id);
  return found == Data.SelectedHeros.end() ? -1 : static_cast<int>(found - Data.SelectedHeros.begin());
}

bool Player::IsFinishChapter(int chapterId) const {
  if (chapterId == 0) return true;
  const int* passed = Data.UnLockChapters.Find(chapterId);
  // A locked chapter has no entry and yields false before its config is looked up.
  return passed && *passed >= DungeonCount(chapterId);
}

int Player::GetdungeonIdx(int chapterId) const {
  const int* passed = Data.UnLockChapters.Find(chapterId);
  // With 5 dungeons, 3 passed gives index 3, the fourth dungeon; 5 passed is capped at index 4.
  return passed ? std::min(*passed, DungeonCount(chapterId) - 1) : -1;
}

void Player::UnLockDungeon() {
  const int next = WrappingAdd(Data.CurDungeonIdx, 1);
  // Progress only rises: replaying index 1 when 4 are passed makes `next` 2 and leaves the 4
  // alone, yet the current index still advances.
  if (int& passed = Data.UnLockChapters.At(Data.CurChapterId(), kProgressTable); passed < next) {
    passed = next;
    SaveProgress();
  }
  Data.CurDungeonIdx = next;
}

void Player::UnLockChapter() {
  const auto chapter = ConfigDataMgr::RequireConfigData<DungeonInfo>(Data.CurChapterId());
  const int dungeons = CountOf(chapter->Needdungeon);
  // Writes the full count and tests the old one in a single step. A chapter that was already
  // finished stops here, so finishing it again neither moves the story nor saves.
  if (std::exchange(Data.UnLockChapters.At(Data.CurChapterId(), kProgressTable), dungeons) == dungeons) return;
  Data.CurDungeonIdx = dungeons;

  for (const int next : chapter->NextChapters) {
    // Skipping chapters already in the table protects their progress from the reset to 0.
    // `MayOpen` can count the current chapter as finished because its full count was written
    // above.
    if (Data.UnLockChapters.Contains(next) || !MayOpen(next)) continue;
    Data.UnLockChapters.Set(next, 0);
    // The first one listed on purpose, whichever was opened: that is where the story goes on.
    Data.SetCurChapterId(chapter->NextChapters.front());
    Data.CurDungeonIdx = 0;
    Data.FightCount = std::max(Data.FightCount, chapter->FightCount);
  }
  SaveProgress();
}

void Player::AddChapterCount(int chapterId) {
  // Works on a copy because the getter is read-only and the setter is what saves the table.
  CountTable counts = Data.ChapterCounts();
  counts.Set(chapterId, WrappingAdd(counts.GetOr(chapterId), 1));
  Data.SetChapterCounts(std::move(counts));
}

bool Player::MayOpen(int chapterId) const {
  const auto chapter = ConfigDataMgr::RequireConfigData<DungeonInfo>(chapterId);
  const std::string what = fmt::format("Dungeonopen of DungeonInfo {}", chapterId);
  // Entry 0 is the least level, entries 1 and 2 are chapters to finish first. {10, 3, 0} asks for
  // level 10 and chapter 3 only.
  const auto condition = [&](int index) { return At(chapter->Dungeonopen, index, what); };
  return Data.Level >= condition(0) && IsFinishChapter(condition(1)) && IsFinishChapter(condition(2));
}

void Player::SaveProgress() const { SaveUtil::SetValue("FinishChapters", Data.UnLockChapters); }

}  // namespace darbi
