#include "units/bindings.h"

#include "combat/buffs/buff.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/skills.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/effects/effect.h"
#include "projectiles/effects/hit_effect.h"
#include "services/player/hero_records.h"
#include "ui/world/blood.h"
#include "ui/world/buff_clock.h"
#include "units/buff_change_body.h"
#include "units/control/enemy_ctrl.h"
#include "units/control/friend_ctrl.h"
#include "units/summon.h"
#include "units/tank.h"

namespace darbi {
namespace {

using BattlerBinder = script::ClassBinder<Battler>;

void BindEntity(script::Module& module) {
  const auto object = [](Entity& entity) { return Handle(entity.Object()); };
  module.Class<Entity, Component>("Entity")
      .Property("Tr", object)
      .Property("Go", object)
      .Property("HangPointsDic", &Entity::HangPointsDic)
      .Property("BloodPoint", &Entity::BloodPoint)
      .Method("GetHangPoint", &Entity::GetHangPoint)
      .Method("Reset", &Entity::Reset);
}

void BindIdentityAndLife(BattlerBinder battler) {
  battler.Property("Uid", &Battler::Uid)
      .Property("ID", &Battler::ID)
      .Property("GroupId", &Battler::GroupId)
      .Property("Order", &Battler::Order)
      .Property("ResPath", &Battler::ResPath)
      .Property("LvUpExp", &Battler::LvUpExp)
      .Property("MyCtrl", &Battler::MyCtrl)
      .Property("Skills", &Battler::Skills)
      .Property("DeadSkill", &Battler::DeadSkill)
      .Property("PVPDeadSkill", &Battler::PVPDeadSkill)
      .Property("AiIntervalTime", &Battler::AiIntervalTime)
      .Property("BuffDict", &Battler::BuffDict)
      .Property("BuffCountDict", &Battler::BuffCountDict)
      .Property("BuffTypeDict", &Battler::BuffTypeDict)
      .Property("TauntBattler", &Battler::TauntBattler)
      .Property("countData", &Battler::countData)
      .Property("SortValue", &Battler::SortValue)
      .Property("helpShootData", &Battler::helpShootData)
      .Property("OffsetPos", &Battler::OffsetPos)
      .Property("OrigOffsetPos", &Battler::OrigOffsetPos)
      .Property("BornPos", &Battler::BornPos)
      .Property("MoveCollider", &Battler::MoveCollider)
      .Property("BirthTime", &Battler::BirthTime)
      .Property("MyMoveType", &Battler::MyMoveType, &Battler::SetMyMoveType)
      .StaticProperty("OnDieEvent", &Battler::OnDieEvent)
      .Method("IsHero", &Battler::IsHero)
      .Method("IsSummon", &Battler::IsSummon)
      .Method("IsBoss", &Battler::IsBoss)
      .Method("IsFriend", &Battler::IsFriend)
      .Method("IsEnemy", &Battler::IsEnemy)
      .Method("IsShowRevHp", &Battler::IsShowRevHp)
      .Method("CheckSampleGroup", &Battler::CheckSampleGroup)
      .Method("IsLeader", &Battler::IsLeader)
      .Method("IsActive", &Battler::IsActive)
      .Method("IsDead", &Battler::IsDead)
      .Method("GetOwnerName", &Battler::GetOwnerName)
      .Method("GetOwnerType", &Battler::GetOwnerType)
      .Method("ActiveteSkill", &Battler::ActiveteSkill)
      .Method("UnActiveteSkill", &Battler::UnActiveteSkill)
      .Method("SetOffsetPos", &Battler::SetOffsetPos)
      .Method("ExChangeOffsetPos", &Battler::ExChangeOffsetPos)
      .Method("SetBornPos", &Battler::SetBornPos)
      .Method("SetPosition", &Battler::SetPosition)
      .Method("LookAt", &Battler::LookAt)
      .Method("OnDie", &Battler::OnDie)
      .Method("Suicide", &Battler::Suicide)
      .Method("KillMySelf", &Battler::KillMySelf)
      .Method("Destroy", &Battler::Destroy)
      .Method(
          "Init", [](Battler& unit, script::Value /*data*/) { unit.Init(); }, nullptr);
}

void BindAttributes(BattlerBinder battler) {
  battler.Property("TurnSpeed", &Battler::TurnSpeed)
      .Property("InitAtkSpeed", &Battler::InitAtkSpeed)
      .Property("InitMoveSpeed", &Battler::InitMoveSpeed)
      .Property("InitCritOdd", &Battler::InitCritOdd)
      .Property("InitDefCrit", &Battler::InitDefCrit)
      .Property("HitCollider", &Battler::HitCollider)
      .Property("FindTargetDis", &Battler::FindTargetDis)
      .Property("AttackDistance", &Battler::AttackDistance)
      .Property("MinusCd", &Battler::MinusCd)
      .Property("Crit", &Battler::Crit)
      .Property("DeCritValue", &Battler::DeCritValue)
      .Property("CritOdd", &Battler::CritOdd)
      .Property("DefCrit", &Battler::DefCrit)
      .Property("Crit2Odd", &Battler::Crit2Odd)
      .Property("ParryOdd", &Battler::ParryOdd)
      .Property("Dodge", &Battler::Dodge)
      .Property("Crit2Value", &Battler::Crit2Value)
      .Property("ParryValue", &Battler::ParryValue)
      .Property("ExtraHurt", &Battler::ExtraHurt)
      .Property("SubHurt", &Battler::SubHurt)
      .Property("AtkExtraHurt", &Battler::AtkExtraHurt)
      .Property("AtkDefHurt", &Battler::AtkDefHurt)
      .Property("SkillExtraHurt", &Battler::SkillExtraHurt)
      .Property("SkillDefHurt", &Battler::SkillDefHurt)
      .Property("ExtraGold", &Battler::ExtraGold)
      .Property("ExtraHp", &Battler::ExtraHp)
      .Property("Tenactity", &Battler::Tenactity)
      .Property("AtkPercent", &Battler::AtkPercent)
      .Property("HpPercent", &Battler::HpPercent)
      .Property("EquipAtkPercent", &Battler::EquipAtkPercent)
      .Property("EquipHpPercent", &Battler::EquipHpPercent)
      .Property("BattlerType", &Battler::BattlerType)
      .Property("HeroType", &Battler::HeroType)
      .Property("Level", &Battler::Level)
      .Property("StarLv", &Battler::StarLv)
      .Property("Attack", &Battler::Attack)
      .Property("Def", &Battler::Def)
      .Property("InitEnergy", &Battler::InitEnergy)
      .Property("CurEnergy", &Battler::CurEnergy)
      .Property("BloodPercent", &Battler::BloodPercent)
      .Property("TakeOffHp", &Battler::TakeOffHp)
      .Property("ShieldHp", &Battler::ShieldHp)
      .Property("ShieldType", &Battler::ShieldType)
      .Property("AtkAniSpd", &Battler::AtkAniSpd)
      .Property("MovAniSpeed", &Battler::MovAniSpeed)
      .Property("AttMemory", &Battler::AttMemory)
      .Property("InitAttMemory", &Battler::InitAttMemory)
      .Property("Hp", &Battler::Hp, &Battler::SetHp)
      .Property("MaxHp", &Battler::MaxHp, &Battler::SetMaxHp)
      .Property("ShieldUpValue", &Battler::ShieldUpValue, &Battler::SetShieldUpValue)
      .Property("MoveSpd", &Battler::MoveSpd, &Battler::SetMoveSpd)
      .Property("MoveSpdVal", &Battler::MoveSpdVal, &Battler::SetMoveSpdVal)
      .Property("MoveSpdPct", &Battler::MoveSpdPct, &Battler::SetMoveSpdPct)
      .Property("AtkSpeed", &Battler::AtkSpeed, &Battler::SetAtkSpeed)
      .Constant("ShieldTypeNone", Battler::ShieldTypeNone)
      .Constant("ShieldTypeAll", Battler::ShieldTypeAll)
      .Constant("ShieldTypeNormal", Battler::ShieldTypeNormal)
      .Constant("ShieldTypeSkill", Battler::ShieldTypeSkill)
      .Method("ChangeShieldHp", &Battler::ChangeShieldHp)
      .Method("DecShieldHp", &Battler::DecShieldHp)
      .Method("ClearShieldHp", &Battler::ClearShieldHp)
      .Method("CheckUpdateShieldHp", &Battler::CheckUpdateShieldHp)
      .Method("UpdateShieldValue", &Battler::UpdateShieldValue)
      .Method("GetAttribute", &Battler::GetAttribute)
      .Method("SetAttribute", &Battler::SetAttribute)
      .Method("ChangeAttribute", &Battler::ChangeAttribute, false)
      .Method(
          "EncryAttr", [](Battler& unit, script::Value /*data*/) { unit.EncryAttr(); }, nullptr)
      .Method("GetBaseAttribute", &Battler::GetBaseAttribute)
      .Method("FixMonsterAttr", &Battler::FixMonsterAttr)
      .Method("GetExtraHurtValue", &Battler::GetExtraHurtValue)
      .Method("SetExtraHurtValue", &Battler::SetExtraHurtValue)
      .Method("GetSubHurtValue", &Battler::GetSubHurtValue)
      .Method("SetSubHurtValue", &Battler::SetSubHurtValue)
      .Method("GetExtraAttrData", &Battler::GetExtraAttrData)
      .Method("SetExtraAttrData", &Battler::SetExtraAttrData)
      .Method("GetAttMemory", &Battler::GetAttMemory)
      .Method("GetInitAttMemory", &Battler::GetInitAttMemory)
      .Method("SetAttMemory", &Battler::SetAttMemory);
}

void BindLooks(BattlerBinder battler) {
  battler.Property("hitEffect", &Battler::hitEffect)
      .Property("BuffScale", &Battler::BuffScale)
      .Property("ModelScale", &Battler::ModelScale)
      .Property("HitScale", &Battler::HitScale)
      .Property("MyBlood", &Battler::MyBlood)
      .Property("MyBuffClock", &Battler::MyBuffClock)
      .Property("AnimName", &Battler::AnimName)
      .Property("AnimTime", &Battler::AnimTime)
      .Property("AnimLoop", &Battler::AnimLoop)
      .Property("AnimatorSpeed", &Battler::AnimatorSpeed)
      .Method("GetEffect", &Battler::GetEffect)
      .Method("GetHitEffect", &Battler::GetHitEffect)
      .Method("GetBulletObj", &Battler::GetBulletObj)
      .Method("SetEffectReplace", &Battler::SetEffectReplace)
      .Method("GetReplaceEffectId", &Battler::GetReplaceEffectId)
      .Method("Play", &Battler::Play)
      .Method("CrossFade", &Battler::CrossFade)
      .Method("ResetData", &Battler::ResetData)
      .Method("SetRunAnimBySpeed", &Battler::SetRunAnimBySpeed)
      .Method("FlashWhite", &Battler::FlashWhite)
      .Method("SetAlpha", &Battler::SetAlpha)
      .Method("Invisibility", &Battler::Invisibility)
      .Method("SetXRayEnable", &Battler::SetXRayEnable)
      .Method("SetRimColor", &Battler::SetRimColor)
      .Method("DoShake", &Battler::DoShake)
      .Method("SetActive", &Battler::SetActive)
      .Method("ShowModel", &Battler::ShowModel)
      .Method("SetBatterActive", &Battler::SetBatterActive)
      .Method("InitBlood", &Battler::InitBlood)
      .Method("SetBloodActive", &Battler::SetBloodActive)
      .Method("SetBuffIcon", &Battler::SetBuffIcon)
      .Method("ShowBuffClock", &Battler::ShowBuffClock)
      .Method("ShowChat", &Battler::ShowChat);
}

void BindHeroes(script::Module& module) {
  module.Class<Hero, Battler>("Hero")
      .StaticProperty("IsInvincible", &Hero::IsInvincible)
      .Property("Data", &Hero::Data)
      .Property("LevelData", &Hero::LevelData)
      .Property("AttData", &Hero::AttData)
      .Property("StarData", &Hero::StarData)
      .Property("MyFriendCtrl", &Hero::MyFriendCtrl)
      .Property("HeroId", &Hero::HeroId)
      .Property("Gender", &Hero::Gender)
      .Property("Power", &Hero::Power)
      .Property("InitMaxHp", &Hero::InitMaxHp)
      .Property("InitAttack", &Hero::InitAttack)
      .Property("InitDef", &Hero::InitDef)
      .Property("InitTurnSpeed", &Hero::InitTurnSpeed)
      .Property("InitDodge", &Hero::InitDodge)
      .Method("Init", script::Overload<std::shared_ptr<FightHeroData>>(&Hero::Init))
      .Method("Init", script::Overload<ConfigRef<HeroConfig>>(&Hero::Init))
      .Method("AddHero", &Hero::AddHero)
      .Method("RefreshTeamBuff", &Hero::RefreshTeamBuff)
      .Method("RefreshOneBuff", &Hero::RefreshOneBuff)
      .Method("InitAbilityPool", &Hero::InitAbilityPool)
      .Method("SetToBaseAttr", &Hero::SetToBaseAttr)
      .Method("AddToBaseAttr", &Hero::AddToBaseAttr);
  // The three that freeze take the saved speeds, or nil, and answer them.
  module.Class<Tank, Hero>("Tank")
      .Method("HideTeamHero", &Tank::HideTeamHero)
      .Method("ShowTeamHero", &Tank::ShowTeamHero)
      .Method("SetArenaStop", [](Tank&, bool isStop, Tank::SavedSpeeds& speeds) { Tank::SetArenaStop(isStop, speeds); })
      .Method("SetArenaBattlerStopWithoutHero",
              [](Tank&, bool isStop, const std::vector<Handle<Battler>>& units, Tank::SavedSpeeds& speeds) {
                Tank::SetArenaBattlerStopWithoutHero(isStop, units, speeds);
              })
      .Method("SetArenaBattlerStop", [](Tank&, bool isStop, Handle<Battler> unit, Tank::SavedSpeeds& speeds) {
        Tank::SetArenaBattlerStop(isStop, unit, speeds);
      });
  module.Class<BuffChangeBody>("BuffChangeBody")
      .StaticProperty("Instance", &BuffChangeBody::Instance)
      .Method("AddBuff", script::Overload<int>(&BuffChangeBody::AddBuff))
      .Method("AddBuff", script::Overload<std::shared_ptr<FightHeroData>>(&BuffChangeBody::AddBuff))
      .Method("RemoveBuff", &BuffChangeBody::RemoveBuff)
      .Method("KillHero", &BuffChangeBody::KillHero)
      .Method("InitHero", &BuffChangeBody::InitHero);
}

void BindMonsters(script::Module& module) {
  module.Class<Monster, Battler>("Monster")
      .StaticProperty("IsInvincible", &Monster::IsInvincible)
      .Property("Data", &Monster::Data)
      .Property("AttData", &Monster::AttData)
      .Property("MyEnemyCtrl", &Monster::MyEnemyCtrl)
      .Property("BossGroupId", &Monster::BossGroupId)
      .Property("RandId", &Monster::RandId, &Monster::SetRandId)
      .Property("MonsterGroupId", &Monster::MonsterGroupId, &Monster::SetMonsterGroupId)
      .Property("SpawnId", &Monster::SpawnId, &Monster::SetSpawnId)
      .Method("Init", &Monster::Init)
      .Method("DropCondition", &Monster::DropCondition);
  module.Class<Summon, Monster>("Summon")
      .Property("Owner", &Summon::Owner)
      .Method("SetAttByHero", &Summon::SetAttByHero);
}

/// The kinds of units and the slots of their damage bonuses and reductions, as the tables number them.
void BindBattlerDefine(script::Module& module) {
  module.Statics("BattlerDefine")
      .Constant("LittleMonster", BattlerDefine::LittleMonster)
      .Constant("Boss", BattlerDefine::Boss)
      .Constant("MidMonster", BattlerDefine::MidMonster)
      .Constant("Hero", BattlerDefine::Hero)
      .Constant("Summon", BattlerDefine::Summon)
      .Constant("TrapMonster", BattlerDefine::TrapMonster)
      .Constant("EggMonster", BattlerDefine::EggMonster)
      .Constant("ToolMonster", BattlerDefine::ToolMonster)
      .Constant("Pet", BattlerDefine::Pet)
      .Constant("Tank", BattlerDefine::Tank)
      .Constant("ExtraHurtToSolider", BattlerDefine::ExtraHurtToSolider)
      .Constant("ExtraHurtToELite", BattlerDefine::ExtraHurtToELite)
      .Constant("ExtraHurtToBoss", BattlerDefine::ExtraHurtToBoss)
      .Constant("ExtraHurtInFireState", BattlerDefine::ExtraHurtInFireState)
      .Constant("ExtraHurtInIceState", BattlerDefine::ExtraHurtInIceState)
      .Constant("ExtraHurtInSlowState", BattlerDefine::ExtraHurtInSlowState)
      .Constant("ExtraHurtFromAllAtk", BattlerDefine::ExtraHurtFromAllAtk)
      .Constant("ExtraHurtFromSkillAtk", BattlerDefine::ExtraHurtFromSkillAtk)
      .Constant("ExtraHurtFromNormalAtk", BattlerDefine::ExtraHurtFromNormalAtk)
      .Constant("ExtraHurtFromAllAtkPvp", BattlerDefine::ExtraHurtFromAllAtkPvp)
      .Constant("ExtraHurtFromSkillAtkPvp", BattlerDefine::ExtraHurtFromSkillAtkPvp)
      .Constant("ExtraHurtFromNormalAtkPvp", BattlerDefine::ExtraHurtFromNormalAtkPvp)
      .Constant("ExtraHurtToHero", BattlerDefine::ExtraHurtToHero)
      .Constant("ExtraHurtToShield", BattlerDefine::ExtraHurtToShield)
      .Constant("ExtraHurtTypeMax", BattlerDefine::ExtraHurtTypeMax)
      .Constant("SubHurtTypeFromSolider", BattlerDefine::SubHurtTypeFromSolider)
      .Constant("SubHurtTypeFromELite", BattlerDefine::SubHurtTypeFromELite)
      .Constant("SubHurtTypeFromBoss", BattlerDefine::SubHurtTypeFromBoss)
      .Constant("SubHurtTypeFromHero", BattlerDefine::SubHurtTypeFromHero)
      .Constant("SubHurtTypeFromSummon", BattlerDefine::SubHurtTypeFromSummon)
      .Constant("SubHurtTypeAllAtk", BattlerDefine::SubHurtTypeAllAtk)
      .Constant("SubHurtTypeSkillAtk", BattlerDefine::SubHurtTypeSkillAtk)
      .Constant("SubHurtTypeNormalAtk", BattlerDefine::SubHurtTypeNormalAtk)
      .Constant("SubHurtTypeAllAtkPvp", BattlerDefine::SubHurtTypeAllAtkPvp)
      .Constant("SubHurtTypeSkillAtkPvp", BattlerDefine::SubHurtTypeSkillAtkPvp)
      .Constant("SubHurtTypeNormalAtkPvp", BattlerDefine::SubHurtTypeNormalAtkPvp)
      .Constant("SubHurtTypeMax", BattlerDefine::SubHurtTypeMax);
}

void BindUnits(script::Module& module) {
  BindEntity(module);
  const BattlerBinder battler = module.Class<Battler, Entity>("Battler");
  BindIdentityAndLife(battler);
  BindAttributes(battler);
  BindLooks(battler);
  module.Statics("Battler.MoveType")
      .Constant("None", Battler::MoveType::None)
      .Constant("MeshAgent", Battler::MoveType::MeshAgent)
      .Constant("IgnoreTerrain", Battler::MoveType::IgnoreTerrain);
  BindBattlerDefine(module);
  BindHeroes(module);
  BindMonsters(module);
  BindUnitHelpers(module);
}

}  // namespace

void RegisterUnitClasses() {
  RegisterComponent<Hero>("Hero");
  RegisterComponent<Tank>("Tank");
  RegisterComponent<Monster>("Monster");
  RegisterComponent<Summon>("Summon");
  script::AddBinder(BindUnits);
}

}  // namespace darbi
