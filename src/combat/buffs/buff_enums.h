#pragma once

namespace darbi {

/// What a buff does: the `EffectType` of its row. Each kind's rules are in "kinds/", under its name.
enum class BuffEffectType {
  Count = 1,
  AddHp,
  AddAttr,
  State,
  Move,
  ChangeEnergy,
  ForbidAddEnergy,
  CreateEmitter,
  UseSkill,
  ReplaceSkill = 10,
  Hiding,
  Scale,
  Trigger,
  CountAdd,
  DieAdd,
  ExtraHurt,
  ExtraCount,
  HideBlood,
  ActivateSkill,
  AgainstHurt = 20,
  Shield,
  MaxHurt,
  AverageHurt,
  KillAdd,
  ShakeScreen,
  SeriousHurt,
  ReduceSkillCD,
  RepeatAddBuff,
  ChangeHurtByAtkType,
  BlockBullet = 30,
  IgnoreTerrain,
  Explode,
  DodgeAddBuff,
  UseSkillAddBuff,
  BearHurtMask,
  BearHurt,
  NeverDie,
  AddBuffWhenAddHP,
  CritAddBuff,
  TakeOffPercentHpDrop = 40,
  EndBuffEffectAdd,
  ChangeRecoverHpType,
  HitBackToWall,
  HitBackExtraHurt,
  AddBuffWhenHpChanged,
  NormalShield,
  SkillShield,
  AddOrEndBuffWhenHpChanged,
  AddOrEndBuffByTargetCount,
  UIEffect = 50,
  ReplaceEffect,
  TankEnergy = 998,
  Energy,
};

/// What adding a buff does when it is already there.
enum class BuffOverlayType {
  /// The present instance ends and a new one begins.
  Type0,
  /// It gains a stack and its time starts again.
  Type1,
  /// The same, and an attribute change grows with the stacks.
  Type2,
  /// It gains a stack with an end time of its own.
  Type3,
};

/// Whom a buff covers. `One` lives on its unit, the two monster kinds with all monsters, the others with a hero group.
enum class TeamBuffType { One = 1, AllHero, AllMonster, TypeHero, IdHero, TypeMonster, AllSummon, OneIdSummon };

}  // namespace darbi
