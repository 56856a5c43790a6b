/*
 * Carries a hero through its life in the fight once its rows are known: it joins the arena's lists
 * and the star statistics, shows its skills and blood bar, and leaves again in `RunDeath`. `SetUp`
 * calls `AddStarStats`, `SetActive` and `JoinRosters` in that order, after group, type and id are
 * set. The arena and the statistics are shared state, so death has to take off exactly what
 * arrival added.
 */
#include "units/hero.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/destination_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/skills/skill_controller.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/heroes.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "startup/lua/data_transfer.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/world/blood.h"
#include "ui/world/fight_ui_view_mgr.h"
#include "units/control/friend_ctrl.h"

namespace darbi {
namespace {

struct HeroSwitches {
  bool isInvincible = false;
};

/// Three stars count as four in the statistics.
int StarCount(int starLv) { return starLv == 3 ? 4 : starLv; }

/// The first of the selection is never matched, on purpose: that hero rejoins at the end.
int PlaceInSelection(int heroId) {
  // With a selection of 7, 3, 9, hero 3 answers 1 and hero 9 answers 2. Hero 7 runs to the end and
  // answers 3, as does an id that is not selected.
  const std::vector<HeroData>& selection = Player::Inst().Data.SelectedHeros;
  int place = 1;
  while (place < CountOf(selection) && selection[place].Id != heroId) ++place;
  return place;
}

}  // namespace

bool& Hero::IsInvincible() { return Global<HeroSwitches>().isInvincible; }

void Hero::OnCreate() {
  Battler::OnCreate();
  // Both handles name one controller. `MyBlood` is used unchecked below, so the bar must exist
  // once `Battler::OnCreate` returns.
  MyCtrl = MyFriendCtrl = Object().GetOrAddComponent<FriendCtrl>();
  MyBlood->SetActive(true, 0);
  MyBlood->SetFixedUpdate(false);
}

std::optional<std::string> Hero::GetOwnerName() const { return FightData ? FightData->OwnerName : std::string(); }

int Hero::GetOwnerType() const {
  // The whole condition picks the answer: 1 without fight data, with role 0 or for this player's
  // own hero, and 0 for another player's.
  return !FightData || FightData->RoleId == 0 || Player::Inst().IsMe(FightData->RoleId) ? 1 : 0;
}

// Its place in the fight

void Hero::JoinRosters() {
  ArenaMgr& arena = *ArenaMgr::Instance();
  if (IsPet()) {
    arena.Pet = this;
  } else if (IsSquadMember()) {
    AddHero(HeroId);
  } else {
    arena.Mecha = this;
  }
  // A pet, or a vehicle outside a fight between players, gets no place in `Heros` but is still a
  // battler and a friend.
  arena.Battlers.emplace_back(this);
  arena.AddFriend(*this);
}

bool Hero::IsSquadMember() const { return !IsTank() || SceneMgr::inst().IsPVPChapter(); }

void Hero::AddHero(int id) {
  auto& heroes = ArenaMgr::Instance()->Heros.GetOrAdd(GroupId);
  // The place is cut to the list's length because heroes before it may not have joined yet: place
  // 2 in an empty list inserts at 0. Without the cut the iterator would pass the end.
  heroes.emplace(heroes.begin() + std::min(PlaceInSelection(id), CountOf(heroes)), this);
}

void Hero::AddStarStats() {
  if (IsTank()) return;
  StatsMgr& stats = *StatsMgr::Instance();
  // The amount is kept because `StarLv` can change after this call. `SubStarStats` takes off this
  // very number; working it out again from `StarLv` could take off more than was added.
  _countedStars = StarCount(StarLv);
  stats.HeroTypeStarCount.Plus(HeroType, _countedStars);
  stats.AllHeroTypeStarCount += _countedStars;
  stats.HeroTypeCount.Plus(HeroType, 1);
  ++stats.AllHeroTypeCount;
}

void Hero::SubStarStats() {
  if (IsTank()) return;
  StatsMgr& stats = *StatsMgr::Instance();
  stats.HeroTypeStarCount.Sub(HeroType, _countedStars);
  stats.AllHeroTypeStarCount -= _countedStars;
  stats.HeroTypeCount.Sub(HeroType, 1);
  --stats.AllHeroTypeCount;
}

// Buffs, abilities and skills

void Hero::RefreshTeamBuff() { BuffMgr::OnRefreshTeamBuff(*this); }

void Hero::RefreshOneBuff() {
  if (!FightData) return;
  // A buff carried three times is added one time here, whereas `SetUpFromFightData` adds it three
  // times.
  for (const auto& [buffId, carried] : Snapshot(FightData->BuffData)) AddOwnBuff(buffId);
}

void Hero::InitAbilityPool() {
  const auto dropIds = DataTransfer::GetHeroAbilityPool(HeroId, StarLv);
  if (!dropIds) return;
  for (const int dropId : *dropIds) {
    // A missing row costs its own ability, not the others.
    Guarded([&] {
      const Handle<Prop> prop = SpawnMgr::Instance()->SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(dropId));
      if (prop) prop->PickSuccess(*this, false, false);
    });
  }
}

void Hero::ActiveteSkill(int skillID) {
  const auto view = FightViewCtrl::Instance();
  if (view && GroupId == GameData::MasterHeroGroupId) view->AddSkillItem(skillID, *this);
}

void Hero::UnActiveteSkill(int sillId) {
  const auto view = FightViewCtrl::Instance();
  if (view && GroupId == GameData::MasterHeroGroupId) view->RemoveSkillItem(*this, sillId);
}

// Looks

void Hero::OnEnable() {
  SyncAnimatorMoveSpeed();
  SyncAnimatorAtkSpeed();
}

void Hero::SetActive(bool state) {
  Battler::SetActive(state);
  if (state) return;
  // The cast's emitters stay, but owe no more shots. Breaking the cast then lets go of them and drops its delayed
  // actions.
  for (const auto& [index, emitter] : MyCtrl->MySkillCtrl->EmitterDic()) {
    if (emitter) emitter->StopAllCoroutines();
  }
  MyCtrl->MySkillCtrl->BreakSkill();
  MyCtrl->Target = nullptr;
}

void Hero::SetRunAnimBySpeed() { MyCtrl->animationStateCtrl->SetRunAnimBySpeed(Row().SpeedAction); }

void Hero::InitBlood() { AttachBlood(FightUIViewMgr::Instance().CreateHeroBlood(), "HeroBlood"); }

void Hero::SetBloodActive(bool b) { MyBlood->SetActive(b, Row().Blood); }

void Hero::ShowHeroBlood() {
  if (IsPet()) return;
  SetBloodActive(true);
  PlaceBlood(Row().Blood, Row().BloodHigh);
  MyBlood->SetEnemyBlood(GroupId != GameData::MasterHeroGroupId);
}

void Hero::ShowBuffClock(float time, int clockType) {
  Battler::ShowBuffClock(time, clockType);
  RaiseBuffClock(Row().BloodHigh);
}

// Death

void Hero::RunDeath(bool /*isAddPro*/) {
  // The argument is ignored: the base class is told true either way. The order matters: death
  // buffs fire while the hero is still in the lists, the record is made before
  // `ClearBaseAttributes` zeroes the set-up values, and `RefreshPos` runs once `LeaveRosters` has
  // taken the hero out.
  TellScripts(ScriptKind::Hero, ScriptState::Died);
  BuffMgr::DoDieTriggerBuff(*this);
  LeaveRosters();
  // A suicide leaves no record and drops nothing, but still lowers the star counts and the group's
  // energy.
  if (!IsSuicide() && IsSquadMember()) RecordDeath();
  SubStarStats();
  Destroy(kCorpseSeconds);
  AudioMgr::Play(Row().DieSound1, Position());
  Battler::RunDeath(true);
  DestinationMgr::Inst().RefreshPos();
  if (!IsSuicide()) DropGroups(Row().Drop, {}, "HeroConfig", Row().ID, "Drop");
  for (const int skillId : Snapshot(Skills)) UnActiveteSkill(skillId);
  ClearBaseAttributes();
  CutGroupEnergy();
}

void Hero::LeaveRosters() {
  ArenaMgr& arena = *ArenaMgr::Instance();
  if (auto* heroes = arena.Heros.Find(GroupId)) RemoveFirst(*heroes, this);
  if (auto* friends = arena.Friends.Find(GroupId)) RemoveFirst(*friends, this);
  RemoveFirst(arena.Battlers, this);
}

void Hero::RecordDeath() const {
  const auto record = std::make_shared<FightHeroData>(HeroId, Level, StarLv, 0, MaxHp(), Power, nullptr);
  record->GroupId = GroupId;
  ArenaMgr::Instance()->GetDeadHeros(GroupId).push_back(record);
  ++ArenaMgr::HeroDieCounter().GetOrAdd(HeroId);
}

void Hero::CutGroupEnergy() const {
  // The hero's share leaves the group's capacity, but not below the chapter's second energy
  // figure, or 0 if it has none. From 10, with a share of 3 and a floor of 8, the capacity becomes
  // 8. A current energy of 9 then drops to 8, while one of 5 stays.
  const std::vector<int>& limits = SceneMgr::inst().Chapter().Energy;
  const float lowest = limits.size() > 1 ? static_cast<float>(limits[1]) : 0;
  auto& capacities = ArenaMgr::Instance()->AllGroupEnergy;
  const float share = static_cast<float>(Require(LevelData, "the hero's level row").MaxEnergy);
  const float capacity = std::max(capacities.GetOr(GroupId).GetRawValue() - share, lowest);
  capacities.Set(GroupId, capacity);
  if (GroupEnergyData* energy = Player::Inst().Data.GroupEnergyData.Find(GroupId)) {
    energy->currentEnergy = std::min<float>(energy->currentEnergy, capacity);
  }
}

}  // namespace darbi
