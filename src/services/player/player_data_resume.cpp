// What a chapter carries between its dungeons, as far as that needs no live unit.
#include "foundation/config/records/heroes.h"
#include "foundation/toolkits/lookups.h"
#include "services/fight_flow.h"
#include "services/net/save_util.h"
#include "services/player/game_data.h"
#include "services/player/player_data.h"

namespace darbi {
namespace {

constexpr int kMechaHeroType = 99;

// A hero whose Id has no config row counts as no mecha.
bool IsMecha(const std::shared_ptr<FightHeroData>& hero) {
  const auto config = ToolKits::GetHeroConfigByKeys(Require(hero, "a roster's hero").Id);
  return config && config->Type == kMechaHeroType;
}

}  // namespace

// Outside CSPVP every hero of LastSceneHeros takes the field and `teamIndex` is ignored. In CSPVP
// only the heroes of that team do, and _haveMecha stays false.
void PlayerData::SetCurrentSceneHero(int teamIndex) {
  _haveMecha = false;
  if (CurChapterType() != DungeonType::CSPVP) {
    _currentSceneHeros = LastSceneHeros;
    // Gathered over all groups; a plain assignment would keep only the last group's answer.
    for (const auto& [group, roster] : _currentSceneHeros) _haveMecha |= std::ranges::any_of(roster, IsMecha);
    return;
  }
  // The copy below appends, so without this a second call would list the heroes twice. The groups
  // themselves stay, with empty rosters.
  for (auto& [group, roster] : _currentSceneHeros) roster.clear();
  for (const auto& [group, roster] : LastSceneHeros) {
    std::ranges::copy_if(roster, std::back_inserter(_currentSceneHeros.GetOrAdd(group)),
                         [&](const auto& hero) { return Require(hero, "a roster's hero").TeamIndex == teamIndex; });
  }
}

// Searches the master group alone, while _haveMecha covers every group, so a true flag does not
// promise a record here.
std::shared_ptr<FightHeroData> PlayerData::GetMechaHeroData() const {
  if (IsPVPDungeon(CurChapterType())) return nullptr;
  const Roster& squad = _currentSceneHeros.At(GameData::MasterHeroGroupId, "the current roster");
  const auto mecha = std::ranges::find_if(squad, IsMecha);
  return mecha == squad.end() ? nullptr : *mecha;
}

// Rebuilt from nothing, so that heroes who have left LastSceneHeros drop out. AddLastSceneHero
// does not refresh it.
void PlayerData::CacheHeroData() {
  _cachedHeroData.Clear();
  for (const auto& [group, roster] : LastSceneHeros) {
    for (const auto& hero : roster) {
      const FightHeroData& record = Require(hero, "a roster's hero");
      _cachedHeroData.Set(CacheKey(record.Id, record.GroupId), hero);
    }
  }
}

void PlayerData::AddLastSceneHero(std::shared_ptr<FightHeroData> data, bool addFirst) {
  // The group is read before `data` is moved from in the next statement. A group's first hero also
  // creates its roster.
  Roster& roster = LastSceneHeros.GetOrAdd(Require(data, "the hero's record").GroupId);
  roster.insert(addFirst ? roster.begin() : roster.end(), std::move(data));
}

void PlayerData::SetRemainReviveIndex(int revives) {
  _remainReviveIndex = revives;
  SaveUtil::SetValue("RemainReviveCount", revives);
}

void PlayerData::ResetLastFightData() {
  IsFightEnd = 1;
  LastSceneDate = 1;
  // Goes through the setter so that the saved count is reset along with the member.
  SetRemainReviveIndex(1);
  ChooseDic.Clear();
  // New tables rather than emptied ones, since the old ones are shared.
  CurFightRewards = std::make_shared<RewardTable>();
  CurEquipRewards = std::make_shared<std::vector<int>>();
  FightSelectItems = std::make_shared<std::vector<int>>();
  PickePropCount = std::make_shared<CountTable>();
  HeroDieCounter = std::make_shared<CountTable>();
  LastSceneHeros.Clear();
  _currentSceneHeros.Clear();
  HeroBuffs.Clear();
  WinDungeonIds.clear();
  FightFlow::ForgetChapter();
}

void PlayerData::AppendChooseItem(int code, std::vector<int> list) {
  ChooseItems.At(code, "the table of offers").push_back(std::move(list));
  StoreChooseItems();
}

// `offersMade` counts from one: 3 replaces the offer at index 2, and 0 is raised to 1 and replaces
// the one at index 0. A LastBoxId without an entry changes and writes nothing.
void PlayerData::ReplaceChooseItem(std::vector<int> list, int offersMade) {
  auto* offers = ChooseItems.Find(LastBoxId);
  if (!offers) return;
  // A choice that has made no offer yet has none to replace; the offers are still written, as after any draw.
  if (!offers->empty()) At(*offers, std::max(offersMade, 1) - 1, "the list of offers") = std::move(list);
  StoreChooseItems();
}

// Writes the whole table as one text, so it has to follow each change to ChooseItems.
void PlayerData::StoreChooseItems() { SetUserData(GameData::Values().ChooseItemData, ToJsonText(ChooseItems)); }

// Removes the saved entries only; ChooseItems in memory keeps its offers, and the next
// StoreChooseItems writes them again.
void PlayerData::ClearLastDunData() {
  DeleteUserData(GameData::Values().ChooseItemData);
  DeleteUserData(GameData::Values().LastMapID);
}

}  // namespace darbi
