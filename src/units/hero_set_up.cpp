/*
 * Builds a hero from its config row and, if there is any, the data that the chapter carries of it.
 * Both `Init` forms go through `FindRows`, which gathers and checks the rows before the hero is
 * changed, and then `SetUp`, which joins the fight and fills the values from the tables or from
 * the carried data. Either way the Init values are written first, and `ApplyBaseAttributes` copies
 * them to the live ones.
 */
#include "arena/arena_mgr.h"
#include "arena/spawning/destination_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "foundation/config/records/heroes.h"
#include "foundation/toolkits/lookups.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "units/control/friend_ctrl.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// One of a hero's three main values. It is computed in single precision on purpose.
int64_t TableValue(float ratio, float starFactor, int64_t levelValue, int starBonus) {
  // A ratio of 1.25, a star factor of 1.5, a level value of 101 and a bonus of 10 give 1.25 *
  // (151.5 + 10) = 201.875, stored as 201. The ratio applies to the bonus too. Double precision
  // could land on another whole number.
  return Truncate<int64_t>(ratio * (starFactor * static_cast<float>(levelValue) + static_cast<float>(starBonus)));
}

/// Carried data holds a bonus to a multiplying attribute as a share, and a change takes it as a factor.
float ChangeFor(AttributeEnum attribute, float bonus) {
  // A bonus of 0.2 becomes 1.2 for a multiplying attribute and 0.8 for one that multiplies
  // downwards; for the rest it stays 0.2.
  if (AttributeUtil::IsMultAttr(attribute)) return 1 + bonus;
  return AttributeUtil::IsSubMultAttr(attribute) ? 1 - bonus : bonus;
}

std::shared_ptr<FightHeroData> FindCarriedData(int heroId) {
  if (const Roster* squad = Player::Inst().Data.LastSceneHeros.Find(GameData::MasterHeroGroupId)) {
    for (const auto& hero : *squad) {
      if (hero->Id == heroId) return hero;
    }
  }
  return nullptr;
}

}  // namespace

const HeroConfig& Hero::Row() const { return Require(Data, "the hero's row"); }

void Hero::Init(std::shared_ptr<FightHeroData> data) {
  // The id is read first because `data` is moved into the next call, whose arguments have no fixed
  // order of evaluation.
  const int id = Require(data, "the hero's fight data").Id;
  SetUp(FindRows(ToolKits::RequireHeroConfig(id), std::move(data)));
}

void Hero::Init(ConfigRef<HeroConfig> data) {
  SetUp(FindRows(data, FindCarriedData(Require(data, "the hero's row").ID)));
}

Hero::Source Hero::FindRows(ConfigRef<HeroConfig> config, std::shared_ptr<FightHeroData> fightData) {
  const int id = config->ID;
  Source source{std::move(config), fightData};
  // Carried data goes before the unlocked state; with neither, level 1 and one star stand.
  if (fightData) {
    source.level = fightData->Level;
    source.starLv = fightData->StarLv;
  } else if (const HeroInfo* unlocked = Player::Inst().Data.UnLockHeros.Find(id)) {
    source.level = unlocked->level;
    source.starLv = unlocked->starLv;
  }
  source.levelRow = ToolKits::GetHeroLevelDataByKeys(id, source.level);
  source.starRow = ToolKits::GetHeroStarDataByKeys(id, source.starLv);
  // From the tables, the ratios are those of one star whatever the hero has.
  source.ratioRow = ToolKits::GetHeroAttrDataByKeys(id, fightData ? source.starLv : 1);

  // The level row is needed either way, as `ApplyBaseAttributes` and `CutGroupEnergy` read its
  // `MaxEnergy`. The star and ratio rows feed `SetUpFromTables` alone during set-up, so a carried
  // hero may lack them.
  if (!source.levelRow) Fail("HeroLevelConfig has no level {} of hero {}", source.level, id);
  if (!fightData && !source.starRow) Fail("HeroStarConfig has no star level {} of hero {}", source.starLv, id);
  if (!fightData && !source.ratioRow) Fail("HeroAttConfig has no star level 1 of hero {}", id);
  return source;
}

void Hero::SetUp(const Source& source) {
  Battler::Init();
  Data = source.config;
  FightData = source.fightData;
  LevelData = source.levelRow;
  StarData = source.starRow;
  AttData = source.ratioRow;
  GroupId = FightData ? FightData->GroupId : GameData::MasterHeroGroupId;
  if (FightData) Order = FightData->Order;

  // Sets the id and type that `AddStarStats` and `JoinRosters` go by, so it must come before them,
  // as must the group.
  SetUpConfig(*Data);
  // A hero from the tables counts as one star, whatever the player has unlocked.
  StarLv = FightData ? source.starLv : 1;
  AddStarStats();
  SetActive(true);
  JoinRosters();

  Level = source.level;
  // For a hero from the tables with three unlocked stars, 1 was counted above and `StarLv` now
  // becomes 3. `_countedStars` stays 1, and that is what death takes off.
  StarLv = source.starLv;
  if (FightData) {
    SetUpFromFightData(*FightData);
  } else {
    SetUpFromTables(*LevelData, *StarData, *AttData);
  }
  EncryAttr();

  MyFriendCtrl->Init(*this);
  if (Data->CanBeSelect == 0) MyCtrl->roleStateCtrl->SetState(RoleStateEnum::NoPick);
  ArenaMgr::Instance()->GetAllHeros(GroupId).Set(HeroId, this);
  // Group buffs wait until the values are filled, since `ApplyBaseAttributes` would overwrite any
  // attribute they had changed.
  RefreshTeamBuff();
  DestinationMgr::Inst().RefreshPos();
  TellScripts(ScriptKind::Hero, ScriptState::Arrived);
  ShowHeroBlood();
}

void Hero::SetUpConfig(const HeroConfig& config) {
  TakeUid(SpawnMgr::HeroIdx(), config.Model);
  ResPath = config.Model;
  HeroId = ID = config.ID;
  HeroType = config.Type;
  BattlerType = BattlerDefine::Hero;
  Gender = config.HeroGender;
  FindTargetDis = config.FindTargetDis;
  AttackDistance = config.AttackDistance;
  HitCollider = config.Collider;
  MoveCollider = config.Collision;
  Skills = config.Skill;
  DeadSkill = config.DieSkill;
  PVPDeadSkill = config.PVPDieSkill;
  AiIntervalTime = config.AiInterval;
  BuffScale = 1;
  ModelScale = FromPercent(config.ModelScale);
  HitScale = FromPercent(config.HitScale);
  SetRimColor(kFriendRim);
}

void Hero::SetUpFromTables(const HeroLevelConfig& level, const HeroStarConfig& star, const HeroAttConfig& ratio) {
  InitMaxHp = TableValue(ratio.MaxHpRadio, star.HpIndex, level.HeroLvMaxHp, star.StarAddHp);
  InitAttack = TableValue(ratio.AttackRadio, star.AttackIndex, level.HeroLvAttack, star.StarAddAttack);
  InitDef = TableValue(ratio.DefenseRadio, star.DefenseIndex, level.HeroLvDefense, star.StarAddDefense);
  // The level value is a percentage: a ratio of 1.5 and a value of 20 give a chance of 0.3.
  InitCritOdd = ratio.CriticalRadio * static_cast<float>(level.HeroLvCritical) / 100;
  InitMoveSpeed = ratio.SpeedPerRadio * level.SpeedPer;
  InitAtkSpeed = ratio.SpeedAttRadio * level.HeroLvSpeedAtt;
  InitTurnSpeed = ratio.TurnSpeedRadio * level.TurnSpeed;
  AtkExtraHurt = level.AtkExtraHurt;
  AtkDefHurt = level.AtkDefHurt;
  SkillDefHurt = level.SkillDefHurt;
  SkillExtraHurt = level.SkillExtraHurt;
  ApplyBaseAttributes();
}

void Hero::SetUpFromFightData(const FightHeroData& data) {
  // These fill Init values only. The record's own `MaxHp` and `Dodge` are written afterwards, so
  // they win over a MAXHP or DODGE entry in the map.
  for (const auto& [id, value] : data.BaseAttrData) SetToBaseAttr(static_cast<AttributeEnum>(id), value);
  InitMaxHp = data.MaxHp;
  MinusCd = data.Minuscd;
  ExtraGold = data.ExtraGlod;
  StoreMoveSpdPct(data.Movespd_pct);
  Dodge = InitDodge = data.Dodge;
  ExtraHurt = data.Extrahurt;
  Crit = data.Crit;
  ExtraHp = data.ExtraHp;
  SubHurt = data.SubHurt;
  Power = data.Power;
  ApplyBaseAttributes();

  // Bonuses and buffs have to follow `ApplyBaseAttributes`, which sets the live values anew and
  // would wipe out their changes. A buff with a count of 3 is added three times.
  for (const auto& [id, bonus] : Snapshot(data.ExtraAttrData)) {
    const auto attribute = static_cast<AttributeEnum>(id);
    ChangeAttribute(this, attribute, ChangeFor(attribute, bonus));
  }
  for (const auto& [buffId, carried] : Snapshot(data.BuffData)) {
    for (int stack = 0; stack < carried.count; ++stack) AddOwnBuff(buffId);
  }
}

void Hero::ApplyBaseAttributes() {
  // Energy comes from the level row on both ways and replaces an ENERGY entry set through
  // `SetToBaseAttr`.
  InitEnergy = CurEnergy = LevelData->MaxEnergy;
  StoreHp(InitMaxHp);
  StoreSpeeds(InitMoveSpeed, InitAtkSpeed);
  Attack = InitAttack;
  Def = InitDef;
  TurnSpeed = InitTurnSpeed;
  CritOdd = InitCritOdd;
  DefCrit = InitDefCrit;
}

void Hero::ClearBaseAttributes() {
  InitMaxHp = InitAttack = 0;
  InitDef = 0;
  InitMoveSpeed = InitTurnSpeed = InitAtkSpeed = InitCritOdd = InitDodge = 0;
}

void Hero::SetToBaseAttr(AttributeEnum attrType, float value) {
  using enum AttributeEnum;
  // Changes the Init value alone; the live one follows with the next `ApplyBaseAttributes`.
  // Maximum health and attack are cut to whole numbers, so 100.9 is kept as 100. An attribute
  // without a case is logged and changes nothing.
  switch (attrType) {
    case MAXHP:
      InitMaxHp = Truncate<int64_t>(value);
      break;
    case ATTACK:
      InitAttack = Truncate<int64_t>(value);
      break;
    case DEF:
      InitDef = value;
      break;
    case MOVESPD_VAL:
      InitMoveSpeed = value;
      break;
    case TURNSPD:
      InitTurnSpeed = value;
      break;
    case ATKSPD:
      InitAtkSpeed = value;
      break;
    case CRITODD:
      InitCritOdd = value;
      break;
    case DODGE:
      InitDodge = value;
      break;
    case DEFCRIT:
      InitDefCrit = value;
      break;
    case ENERGY:
      InitEnergy = value;
      break;
    default:
      LogNoBaseAttribute(attrType);
  }
}

double Hero::GetBaseAttribute(AttributeEnum attType) const {
  using enum AttributeEnum;
  switch (attType) {
    case HP:
    case MAXHP:
      return InitMaxHp;
    case ATTACK:
      return InitAttack;
    case DEF:
      return static_cast<double>(InitDef);
    case MOVESPD_VAL:
      return InitMoveSpeed;
    case TURNSPD:
      return InitTurnSpeed;
    case ATKSPD:
      return InitAtkSpeed;
    case CRITODD:
      return InitCritOdd;
    case MOVESPD_PCT:
      return 1;
    case DODGE:
      return InitDodge;
    case DEFCRIT:
      return InitDefCrit;
    case ENERGY:
      return InitEnergy;
    case TAKEOFFHP:
      return TakeOffHp();
    default:
      LogNoBaseAttribute(attType);
      return 0;
  }
}

}  // namespace darbi
