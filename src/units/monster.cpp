/*
 * Brings a monster into the fight from its config row and its attribute row, and runs its entry on
 * the map. `Init` finds the attribute row first, copies both rows into the unit and then calls the
 * virtual `SetUp`, which counts the monster, joins the arena's lists and takes the group buffs.
 * The random, group and spawn ids have to be set after `Init`, which clears them. `SetBornPos`
 * needs the row, so it follows `Init` too.
 */
#include "units/monster.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/monsters.h"
#include "services/player/game_data.h"
#include "ui/world/blood.h"
#include "ui/world/fight_ui_view_mgr.h"
#include "units/ai/ai_controller.h"
#include "units/control/enemy_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

struct MonsterSwitches {
  bool isInvincible = false;
};

/// A `MonsterAbilityId` that asks for the row to be derived from the type and the level.
constexpr int kDerivedRow = -1;
constexpr int kRowsPerType = 10000;

ConfigRef<MonsterAttConfig> FindAttributeRow(const MonsterConfig& config) {
  // An id other than -1 is used as it is. With -1, type 3, level 12 and a dungeon level of 5 give
  // 3 * 10000 + 17 = 30017. A summed level of 10000 or more would reach into the ids of the next
  // type.
  int id = config.MonsterAbilityId;
  if (id == kDerivedRow) {
    const int level = WrappingAdd(config.AttLv, SceneMgr::inst().DungeonAttLv);
    id = WrappingAdd(WrappingMultiply(config.AttType, kRowsPerType), level);
  }
  if (auto row = ConfigDataMgr::GetConfigData<MonsterAttConfig>(id)) return row;
  Log::Error("MonsterAttConfigData配表中找不到id = {}", id);
  Fail("monster {} cannot be set up without MonsterAttConfig {}", config.MonsterID, id);
}

}  // namespace

bool& Monster::IsInvincible() { return Global<MonsterSwitches>().isInvincible; }

const MonsterConfig& Monster::Row() const { return Require(Data, "the monster's row"); }

void Monster::OnCreate() {
  Battler::OnCreate();
  MyCtrl = MyEnemyCtrl = AddController();
}

Handle<EnemyCtrl> Monster::AddController() { return Object().AddComponent<EnemyCtrl>(); }

// Set-up

void Monster::Init(ConfigRef<MonsterConfig> data) {
  // Looked up before anything changes, because a missing row raises here. `data` is still needed
  // for the lookup, so it is moved only afterwards.
  AttData = FindAttributeRow(Require(data, "the monster's row"));
  Data = std::move(data);
  Battler::Init();
  // Written directly and not through the setters, which would count the monster as alive under id
  // 0.
  _randId = _monsterGroupId = _spawnId = 0;
  ResPath = Data->Model;
  SetUpAttributes(*Data, *AttData);
  EncryAttr();
  SetUp();
}

void Monster::SetUp() {
  ArenaMgr& arena = *ArenaMgr::Instance();
  StatsMgr& stats = *StatsMgr::Instance();
  TakeUid(SpawnMgr::MonsterIdx(), Row().Model);
  BossGroupId = Row().Group;
  stats.AliveMonsterTypeCount.Plus(Row().Type, 1);
  ++stats.AliveMonsterCount;
  ShowBlood();
  if (const auto bar = MyBlood.As<MonsterBlood>()) bar->SetHurtType(Row().MonsterGroup);
  if (IsBoss()) arena.AddBoss(*this);
  InitController();
  SetRimColor(kEnemyRim);

  arena.Monsters.emplace_back(this);
  arena.Battlers.emplace_back(this);
  if (HasArrow()) arena.ArrowMonsters.emplace_back(this);
  // Comes after the row's values are in, as it may replace three of them, and before the group
  // buffs, so that they act on the final numbers.
  FixMonsterAttr();
  BuffMgr::OnRefreshTeamBuff(*this);
  TellScripts(ScriptKind::Monster, ScriptState::Arrived);
}

void Monster::SetUpAttributes(const MonsterConfig& config, const MonsterAttConfig& row) {
  StoreHp(row.MaxHp);
  StoreSpeeds(row.SpeedPer, row.SpeedAtt);
  StoreMoveSpdPct(row.MoveSpdPct);
  Attack = row.Attack;
  Def = row.Defense;
  // The Init value takes `DisplaySpeed`, while the speed stored above and the base that
  // `GetBaseAttribute` answers are `SpeedPer`.
  InitMoveSpeed = row.DisplaySpeed;
  InitAtkSpeed = row.SpeedAtt;
  TurnSpeed = row.TurnSpeed;
  InitCritOdd = CritOdd = FromPercent(row.CritOdd);
  DefCrit = row.DefCrit;
  Crit = row.Crit;
  Dodge = row.Dodge;
  MinusCd = row.MinusCD;
  ExtraGold = row.ExtraGlod;
  ExtraHp = row.ExtraHP;
  SubHurt = row.SubHurt;
  ExtraHurt = row.ExtraHurt;
  AtkExtraHurt = row.AtkExtraHurt;
  AtkDefHurt = row.AtkDefHurt;
  SkillExtraHurt = row.SkillExtraHurt;
  SkillDefHurt = row.SkillDefHurt;

  ID = config.MonsterID;
  BattlerType = config.Type;
  HitCollider = config.Collider;
  MoveCollider = config.Collision;
  FindTargetDis = config.FindTargetDis;
  AttackDistance = config.AttackDistance;
  AiIntervalTime = config.AiInterval;
  Skills = config.Skills;
  SkillEnergy = config.SkillEnergy;
  DeadSkill = config.DieSkill;
  ModelScale = FromPercent(config.ModelScale);
  HitScale = FromPercent(config.HitScale);
}

void Monster::InitController() {
  MyEnemyCtrl->Init(*this);
  if (Row().CanBeSelect == 0) MyCtrl->roleStateCtrl->SetState(RoleStateEnum::NoPick);
}

bool Monster::HasArrow() const {
  using namespace BattlerDefine;
  const int type = BattlerType;
  return type == LittleMonster || type == MidMonster || type == EggMonster || type == ToolMonster;
}

void Monster::FixMonsterAttr() {
  const SpawnMgr& spawner = *SpawnMgr::Instance();
  const std::vector<float>* factors = spawner.IsFixAttr ? spawner.FixAttr.Find(BattlerType) : nullptr;
  if (!factors) return;
  // With fewer than three factors the row's values stand, since the code below reads indexes 0 to
  // 2.
  if (factors->size() < 3) return Log::Error("DungeonConfig: FixAttr needs three factors for type {}", BattlerType);

  // Each hero's base value is cut to a whole number, and the product is cut again. Attacks of
  // 100.7 and 50.5 with a factor of 0.25 give 150 * 0.25 = 37.5, so 37. Buffs on the heroes do not
  // enter into base values, and with no living hero the result is 0.
  const auto squadShare = [](AttributeEnum attribute, double factor) {
    double sum = 0;
    for (const Handle<Hero> hero : ArenaMgr::Instance()->LivingHeros(GameData::MasterHeroGroupId)) {
      sum += std::trunc(hero->GetBaseAttribute(attribute));
    }
    return std::trunc(sum * factor);
  };
  Attack = squadShare(AttributeEnum::ATTACK, (*factors)[0]);
  Def = squadShare(AttributeEnum::DEF, (*factors)[1]);
  StoreHp(squadShare(AttributeEnum::MAXHP, (*factors)[2]));
}

double Monster::GetBaseAttribute(AttributeEnum attType) const {
  using enum AttributeEnum;
  // Answers from the table row, so the values that `FixMonsterAttr` puts in do not show here.
  const MonsterAttConfig& row = Require(AttData, "the monster's attribute row");
  switch (attType) {
    case HP:
    case MAXHP:
      return row.MaxHp;
    case ATTACK:
      return row.Attack;
    case DEF:
      return static_cast<double>(row.Defense);
    case MOVESPD_VAL:
      return row.SpeedPer;
    case TURNSPD:
      return row.TurnSpeed;
    case ATKSPD:
      return row.SpeedAtt;
    case MOVESPD_PCT:
      return 1;
    case DODGE:
      return 0;
    default:
      LogNoBaseAttribute(attType);
      return 0;
  }
}

// What the level script knows it by

void Monster::SetRandId(int value) {
  _randId = value;
  // Each call adds one and takes no earlier count off, so this is meant for one call a life.
  StatsMgr::Instance()->AliveMonsterRandGroupCount.Plus(value, 1);
}

void Monster::SetMonsterGroupId(int value) {
  _monsterGroupId = value;
  StatsMgr::Instance()->AliveMonsterGroupCount.Plus(value, 1);
}

void Monster::SetSpawnId(int value) {
  _spawnId = value;
  // The entry is bound by reference so that the assignment fills the map itself. While the first
  // monster holds the id, a later one does not replace it.
  auto& holder = ArenaMgr::Instance()->SpawnIdMonsters.GetOrAdd(value);
  if (!holder) holder = this;
}

// The entry

void Monster::SetBornPos(Vec3 position) {
  Battler::SetBornPos(position);
  const ConfigRef<MonsterConfig> config = Data;
  if (!Row().Birth.empty()) {
    StartRoutine(
        Enter(PlayBirth(config->Birth, "MonsterConfig", config->MonsterID, "the monster is out of the fight")));
  }
  // Effects and buffs are given at once and do not wait for the birth to end.
  for (const int effectId : config->BornEffect) GetEffect(effectId, true);
  if (!config->BornBuff.empty()) {
    const BuffAsker asker("MonsterConfig", config->MonsterID, "BornBuff");
    for (const int buffId : config->BornBuff) AddOwnBuff(buffId);
  }
  if (const Handle<Leader> leader = Leader::Instance()) Object().LookAt(leader->Object().Position());
}

Routine Monster::Enter(float duration) {
  MyCtrl->MyAiController->SetEnabled(false);
  MyCtrl->roleStateCtrl->SetState(RoleStateEnum::NoPick);
  const float start = Time::Now();
  while (Time::Now() - start < duration) co_await NextFrame();

  // A monster that died during its birth is left as it is; otherwise its AI would be turned on
  // again.
  if (MyCtrl->roleStateCtrl->IsDie()) co_return;
  // A row with `CanBeSelect` 0 has been unpickable since `InitController` and has to stay so,
  // hence the check. A trap's AI stays off after its birth.
  if (Row().CanBeSelect != 0) MyCtrl->roleStateCtrl->RemoveState(RoleStateEnum::NoPick);
  if (BattlerType != BattlerDefine::TrapMonster) MyCtrl->MyAiController->SetEnabled(true);
}

// Looks

void Monster::SetRunAnimBySpeed() { MyCtrl->animationStateCtrl->SetRunAnimBySpeed(Row().SpeedAction); }

void Monster::InitBlood() {
  AttachBlood(FightUIViewMgr::Instance().CreateMonsterBlood(), "MonsterBlood");
  MyBlood->SetFixedUpdate(false);
  // The bar starts hidden; `ShowBlood` brings it up during `SetUp` if the row has one.
  MyBlood->SetActive(false, 1);
}

void Monster::ShowBlood() {
  if (!ArenaMgr::ShowBlood() || !MyBlood) return;
  // A `Blood` of 0 means no bar, so it is hidden and not placed.
  const bool hasBar = Row().Blood != 0;
  if (hasBar) PlaceBlood(Row().Blood, Row().BloodHigh);
  SetBloodActive(hasBar);
}

void Monster::SetBloodActive(bool b) {
  if (MyBlood) MyBlood->SetActive(b, Row().Blood);
}

void Monster::ShowBuffClock(float time, int clockType) {
  Battler::ShowBuffClock(time, clockType);
  RaiseBuffClock(Row().BloodHigh);
}

}  // namespace darbi
