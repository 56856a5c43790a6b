// Loading, the heroes and the chapter progress.
#include "services/player/player_data.h"

#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/settings.h"
#include "services/net/messages/answers.h"
#include "services/net/save_util.h"
#include "services/player/game_data.h"
#include "services/player/garden_mgr.h"
#include "services/player/player.h"
#include "startup/lua/data_transfer.h"

namespace darbi {
namespace {

// Loading and saving share this key; if they differed, the saved counts would not be found again.
constexpr char kChapterCountsKey[] = "ChapterCounts";

// Rows of `Commondefine`.
constexpr int kAddPowerIntervalRow = 6;
constexpr int kAddPowerValueRow = 7;

/// The ids of the story's chapters are below this.
constexpr int kFirstSpecialChapter = 100;

// The config holds the number as text. Text that is no integer fails with the row's number instead
// of turning into a default.
int CommonInteger(int row) {
  const auto value = Text::ParseInt(ConfigDataMgr::RequireConfigData<Commondefine>(row)->value);
  if (!value) Fail("value of Commondefine {} is not an integer", row);
  return *value;
}

/// Sets each member of a JSON object in the table. Those before a bad one stay.
template <class Value>
void SetEach(OrderedMap<int, Value>& table, std::string_view json) {
  const Json members = Json::Parse(json);
  // The scripts write an empty table as a list.
  if (members.IsArray() && members.AsArray().empty()) return;
  for (const auto& [key, value] : members.AsObject()) {
    // Each value is built anew from its JSON and replaces the whole entry, so members that the
    // JSON omits are not carried over from the old one. Ids that the object does not name keep
    // their entries.
    table.Set(JsonConverter<int>::ReadKey(key), FromJson<Value>(value));
  }
}

}  // namespace

bool PlayerData::IsPVPDungeon(int chapterType) {
  return chapterType == DungeonType::PVP || chapterType == DungeonType::GuildBattle ||
         chapterType == DungeonType::CSPVP || chapterType == DungeonType::Mine;
}

// The chapter counts come from the saved values, so those have to be loaded before this runs.
// Without a login answer the role's state stays as it was. The old level and hero count are taken
// last, so that they record the state just loaded.
void PlayerData::InitFromDatabase() {
  LoadSettings();
  _chapterCounts = SaveUtil::GetValueOrFallback(kChapterCountsKey, CountTable());
  if (const auto answer = Player::Inst().RoleLoginData) TakeLoginAnswer(*answer);
  OldLevel = Level;
  OldHeroCount = CountOf(UnLockHeros);
}

void PlayerData::TakeLoginAnswer(const G2CRoleLogin& answer) {
  Exp = answer.exp;
  Level = answer.level;
  UnLockHeros = OrEmpty(answer.unLockHeros);
  // Goes through the setter because the garden's effects have to be derived from its plants.
  SetGarden(answer.gardenData);
  FightCount = answer.fightCount;
  IsFightEnd = answer.isFightEnd;
  // Written directly, like the revives below, since the setters would notify the scripts or save
  // to the server a value that has just come from it.
  _curChapterId = answer.curChapterId;
  CurDungeonIdx = answer.curDungeonIdx;
  UnLockChapters = OrEmpty(answer.unLockChapters);
  WinDungeonIds = OrEmpty(answer.winDungeonIds);
  // The shared tables are taken by pointer, not copied. What the fight adds to them later also
  // shows in the stored login answer.
  CurFightRewards = OrEmpty(answer.curFightRewards);
  CurEquipRewards = OrEmpty(answer.curEquipRewards);
  FightSelectItems = OrEmpty(answer.fightSelectItems);
  HeroBuffs = OrEmpty(answer.heroBuffs);
  PickePropCount = OrEmpty(answer.pickePropCount);
  LastSceneHeros = OrEmpty(answer.lastSceneHeros);
  SelectedHeros = OrEmpty(answer.selectedHeros);
  HeroDieCounter = OrEmpty(answer.heroDieCounter);
  LastChapterId = answer.lastChapterId;
  LastChpaterFail = answer.lastChpaterFail;
  _remainReviveIndex = answer.remainReviveIndex;
  ChooseDic = OrEmpty(answer.chooseDic);
  CurChooseAgainIndex = answer.curChooseAgainIndex;
  GameData::Values().IsDebug = answer.isOpenGM;
}

void PlayerData::InitConfigData() {
  // Level 0 means that no level was loaded. Setting both values keeps the start at level 1 from
  // looking like a level gained since login.
  if (Level == 0) Level = OldLevel = 1;
  AddPowerInterval = CommonInteger(kAddPowerIntervalRow);
  AddPowerValue = CommonInteger(kAddPowerValueRow);
}

void PlayerData::Reset() {
  Level = 1;
  Exp = 0;
  FightCount = 1;
  IsFightEnd = 1;
  Name = "";
  SetRemainReviveIndex(1);
  ChooseDic.Clear();
  SetCurChapterId(1);
  CurDungeonIdx = 0;
  // The squad's only hero must also be in the unlocked table below, with the same level and stars.
  SelectedHeros = {HeroData(1, 1, 1, 0, 0)};
  UnLockHeros = {{1, HeroInfo{.level = 1, .starLv = 1}}};
  // Chapter 1 has to be listed because it is now the current chapter, and `Player::UnLockDungeon`
  // looks the current chapter up in this table.
  UnLockChapters = {{1, 0}};
  ResetLastFightData();
}

void PlayerData::SetUnlockHero(std::string_view json) { SetEach(UnLockHeros, json); }

int PlayerData::GetHeroStarLv(int heroId) const { return UnLockHeros.GetOr(heroId).starLv; }

int PlayerData::GetHeroBreakLv(int heroId) const { return UnLockHeros.GetOr(heroId).breakLv; }

void PlayerData::SetBuffExtraHurtData(std::string_view json) {
  // Clearing first drops the factors of types that the new JSON does not name, which then read as
  // 0. If the JSON turns out bad, the old factors are gone as well, and those set before the bad
  // member remain.
  _buffExtraHurtDynData.Clear();
  try {
    SetEach(_buffExtraHurtDynData, json);
  } catch (const Error& error) {
    Log::Error("SetBuffExtraHurtData: {}", error.what());
  }
}

void PlayerData::SetGarden(std::shared_ptr<GardenData> garden) {
  // `GardenMgr` reaches the garden through `Player::Inst()` and not through an argument, so the
  // new one must be in place before the rebuild. Replacing null here also keeps its dereference
  // valid.
  _garden = OrEmpty(std::move(garden));
  GardenMgr::ResetGardenEffects();
}

void PlayerData::SetCurChapterId(int chapterId) {
  // The new id is stored before the scripts are told, so a script that reads it back during the
  // call sees the new chapter. Setting the same id again tells them nothing.
  if (std::exchange(_curChapterId, chapterId) == chapterId) return;
  DataTransfer::OnDataChanged(DataTransferDefine::DataTypeChapterId, chapterId);
}

void PlayerData::SetChapterCounts(CountTable counts) {
  _chapterCounts = std::move(counts);
  SaveUtil::SetValue(kChapterCountsKey, _chapterCounts);
}

int PlayerData::CurChapterType() const {
  // An id without a config row gives `None` here, so the type can be asked for before a valid
  // chapter is set.
  const auto chapter = ConfigDataMgr::GetConfigData<DungeonInfo>(_curChapterId);
  return chapter ? chapter->Type : DungeonType::None;
}

int PlayerData::GetMaxUnLockMainChapter() const {
  int highest = 0;
  for (const auto& [chapterId, passed] : UnLockChapters) {
    const auto chapter = ConfigDataMgr::GetConfigData<DungeonInfo>(chapterId);
    // Compares `ChapterIndex` and not the id, and passes over chapters of other types or without a
    // config row.
    if (chapter && chapter->Type == DungeonType::Main) highest = std::max(highest, chapter->ChapterIndex);
  }
  return highest;
}

std::string PlayerData::GetMaxChapterId() const {
  if (UnLockChapters.empty()) Fail("no chapter is unlocked");
  // Pairs compare by chapter id first, and ids are unique, so progress never decides: {3: 9, 12:
  // 3} gives "12_3". Special chapters take part too. The check above is needed because an empty
  // table has no element to dereference.
  const auto& [chapterId, passed] = *std::max_element(UnLockChapters.begin(), UnLockChapters.end());
  return fmt::format("{}_{}", chapterId, passed);
}

int PlayerData::MaxChapterIdToInt() const {
  int highest = 0;
  for (const auto& [chapterId, passed] : UnLockChapters) {
    // Special chapters are left out, since their high ids would otherwise hide the story's
    // progress.
    if (chapterId < kFirstSpecialChapter) highest = std::max(highest, chapterId);
  }
  // Each chapter before the highest counts for 100, whatever its real number of dungeons. {4: 7,
  // 101: 2} gives 3 * 100 + 7 = 307, and chapter 1 gives just its dungeons passed.
  return WrappingAdd(UnLockChapters.At(highest, "the table of unlocked chapters"), (highest - 1) * 100);
}

}  // namespace darbi
