// What a chapter carries between its dungeons, as far as the player data needs the running fight for it.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/known_hero.h"
#include "arena/stats/stats_mgr.h"
#include "combat/attributes/attribute_enum.h"
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/skills.h"
#include "services/player/game_data.h"
#include "services/player/player_data.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

constexpr int kSquad = GameData::MasterHeroGroupId;
/// A buff's `Time`, or its `ContinueSection`, when there is no end to it.
constexpr int kEndless = -1;

ArenaMgr& Arena() { return Require(ArenaMgr::Instance(), "the arena"); }

// Fills in what the unit itself can tell. Lost hit points, buffs and skill cooldowns are left as
// the record had them, which matters for dead heroes, whose records are only touched up with this.
void CopyStanding(const Hero& hero, FightHeroData& record) {
  record.Power = hero.Power;
  record.Level = hero.Level;
  record.StarLv = hero.StarLv;
  record.GroupId = hero.GroupId;
  record.Order = hero.Order;
  record.MaxHp = hero.MaxHp();
  record.Hp = hero.Hp();
}

}  // namespace

int PlayerData::GetCurDungeonId() const { return SceneMgr::inst().DungeonId(); }

// `code` matters only when appending. A replacement finds its place by the box that was opened
// last.
void PlayerData::SaveChooseItem(int code, std::vector<int> list, bool replace) {
  if (replace) {
    ReplaceChooseItem(std::move(list), Arena().chooseItemsIndex.GetOr(LastBoxId));
  } else {
    AppendChooseItem(code, std::move(list));
  }
}

// More than a read: both the heroes' and the squad's buffs are counted down on the way, and squad
// buffs that have run out are removed from the running fight. Call it once for each dungeon that
// ends.
void PlayerData::SaveLastFightData() {
  // Shared and not copied: the items that lie on the map are picked after this.
  const ArenaMgr::ChapterTables& tables = ArenaMgr::Tables();
  CurFightRewards = tables.rewards;
  CurEquipRewards = tables.equipRewards;
  FightSelectItems = tables.selectItems;
  PickePropCount = StatsMgr::PickePropCount().GetData();
  HeroDieCounter = tables.heroDeaths;
  SaveLastSceneHeros();
  SaveHeroBuffs();
}

// Needs the squad to be spawned already: buffs are put on a living hero, and hit points are set on
// units found by id.
void PlayerData::RecoverLastFightData() {
  ArenaMgr& arena = Arena();
  ArenaMgr::Tables() = {CurFightRewards, CurEquipRewards, FightSelectItems, HeroDieCounter};
  RecoverHeroBuffs();
  StatsMgr::PickePropCount().SetData(PickePropCount);
  for (const auto& record : Snapshot(LastSceneHeros.At(kSquad, "the carried roster"))) {
    if (const Handle<Hero> hero = arena.GetHeroById(record->Id, kSquad)) {
      // The damage taken is carried, not the hit points left, and it is subtracted after the buffs
      // are back. If a buff lifts the maximum from 1000 to 1200, a hero who had lost 300 starts
      // with 900.
      hero->SetAttribute(hero, AttributeEnum::HP, hero->MaxHp() - record->TakeOffHp);
    }
  }
}

// Heroes

std::shared_ptr<FightHeroData> PlayerData::SetFightHeroData(Hero& hero, std::shared_ptr<FightHeroData> data) {
  // A record that is passed in is updated in place, so everyone who shares it sees the new values.
  // Only a hero without one gets a new record.
  if (!data) data = std::make_shared<FightHeroData>(hero.HeroId, 0, 0, 0, 0, hero.Power, nullptr);
  data->SetSkillCdTime(hero.MyCtrl->SkillCdTime);
  data->BuffData = GetOneHeroBuff(hero);
  data->TakeOffHp = hero.TakeOffHp();
  CopyStanding(hero, *data);
  // Must follow CopyStanding, which has just written the unit's own Level; the level row's value
  // is the one that is kept.
  data->Level = Require(hero.LevelData, "the hero's level row").HeroLevel;
  return data;
}

void PlayerData::AddLastHeroDataByHero(Hero& hero, bool addFirst) {
  // The vehicle's cached record is not taken out, so it returns to the roster unchanged with the
  // others left over.
  if (hero.IsTank()) return;
  const int key = CacheKey(hero.HeroId, hero.GroupId);
  const auto known = _cachedHeroData.GetOr(key);
  // Taken out of the cache so that the closing loop of SaveLastSceneHeros does not list the hero a
  // second time.
  _cachedHeroData.Remove(key);
  // Only the hero that the player leads at this moment can go to the front.
  AddLastSceneHero(SetFightHeroData(hero, known), addFirst && Leader::Instance()->CurHero == &hero);
}

// Rebuilds the roster from living heroes, then the dead, then the pet, then whoever is left in the
// cache. The cache has to be filled before the roster is cleared, as it is where the earlier
// records come from.
void PlayerData::SaveLastSceneHeros() {
  const ArenaMgr& arena = Arena();
  CacheHeroData();
  LastSceneHeros.Clear();
  for (const auto& [group, heroes] : arena.Heros) {
    for (const Handle<Hero> hero : heroes) AddLastHeroDataByHero(*hero, true);
  }
  for (const auto& [group, dead] : arena.DeadHeros) {
    for (const auto& record : dead) {
      const auto* tookPart = arena.AllHeroDic.Find(Require(record, "a dead hero's record").GroupId);
      // A dead hero who is not listed for this map is passed over here. If the cache holds a
      // record of him, the last loop puts it back untouched.
      if (!tookPart || !tookPart->Contains(record->Id)) continue;
      // When the unit can no longer be found, the record keeps the standing it had before.
      if (const Handle<Hero> hero = KnownHero(arena, record->Id, record->GroupId)) CopyStanding(*hero, *record);
      AddLastSceneHero(record, false);
      _cachedHeroData.Remove(CacheKey(record->Id, record->GroupId));
    }
  }
  if (arena.Pet) AddLastHeroDataByHero(*arena.Pet, false);
  // Those that took no part, the vehicle among them, stay as they came.
  for (const auto& [key, record] : _cachedHeroData) AddLastSceneHero(record, false);
  _cachedHeroData.Clear();
}

// Buffs

std::optional<HeroBuffData> PlayerData::CheckSaveBuff(Buff& buff) {
  const BuffConfig& row = buff.Config();
  // A buff with a time limit ends with its dungeon; only endless ones can be carried.
  if (row.Time != kEndless) return std::nullopt;
  // The check itself uses up a section of the live buff, so asking twice costs two. With a row
  // value of 3, a buff at 3 goes down to 2 and is carried, while one at 1 goes down to 0 and is
  // dropped. A row value of -1 is carried without counting, and 0 is not carried.
  const bool isCarried = row.ContinueSection > 0 ? --buff.ContinueSection > 0 : row.ContinueSection == kEndless;
  if (!isCarried) return std::nullopt;
  return HeroBuffData(row.ID, buff.Count, buff.ContinueSection);
}

// A buff that fails the check is missing from the result but stays on the hero, unlike the squad's
// buffs in SaveHeroBuffs.
CarriedBuffs PlayerData::GetOneHeroBuff(Hero& hero) {
  CarriedBuffs carried;
  for (const auto& [id, buff] : hero.BuffDict) {
    if (const auto kept = CheckSaveBuff(*buff)) carried.Set(id, *kept);
  }
  return carried;
}

void PlayerData::SaveHeroBuffs() {
  const ArenaMgr::BuffTable& teamBuffs = Arena().GetHeroBuffByGroup(kSquad);
  BuffMgr::OnClearTeamBuff(kSquad);
  CarriedBuffs carried;
  // Ids are gathered first and removed after the loop, because removing a buff could change the
  // table that is being walked.
  std::vector<int> dropped;
  for (const auto& [id, buff] : teamBuffs) {
    if (const auto kept = CheckSaveBuff(*buff)) {
      carried.Set(id, *kept);
    } else {
      dropped.push_back(id);
    }
  }
  for (const int id : dropped) BuffMgr::RemoveBuff(*Leader::Instance()->CurHero, id, false);
  HeroBuffs.Set(kSquad, std::move(carried));
}

void PlayerData::RecoverHeroBuffs() {
  const ArenaMgr& arena = Arena();
  for (const auto& [group, buffs] : Snapshot(HeroBuffs)) {
    // Squad buffs need someone to hold them. Going on with an empty group would read the front of
    // an empty list.
    if (arena.LivingHeros(group).empty()) Fail("group {} carries buffs, but has no living hero", group);
    const Handle<Hero> holder = arena.LivingHeros(group).front();
    for (const auto& [id, buff] : buffs) {
      // A teamIndex of 0 suits every team; a 2 is applied only while team 2 fights. A buff with 0
      // sections left is skipped, but the endless -1 passes.
      if ((buff.teamIndex != 0 && buff.teamIndex != arena.TeamIndex) || buff.continueSection == 0) continue;
      // Stacks are rebuilt one at a time: a count of 3 means three AddBuff calls, each with the
      // sections that remain.
      for (int i = 0; i < buff.count; ++i) {
        BuffMgr::AddBuff(holder, *holder, buff.id, nullptr, buff.continueSection, 0);
      }
    }
  }
}

}  // namespace darbi
