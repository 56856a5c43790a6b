#pragma once

/// The numbers that the tables use for kinds of units, and the slots of a unit's damage bonuses and reductions.
namespace darbi::BattlerDefine {

// Battler types
inline constexpr int LittleMonster = 1;
inline constexpr int Boss = 2;
inline constexpr int MidMonster = 3;
/// The pet and the vehicle too.
inline constexpr int Hero = 4;
inline constexpr int Summon = 5;
inline constexpr int TrapMonster = 6;
inline constexpr int EggMonster = 7;
/// Neither friend nor enemy.
inline constexpr int ToolMonster = 8;

// Hero types
inline constexpr int Pet = 98;
inline constexpr int Tank = 99;

// Damage bonuses
inline constexpr int ExtraHurtToSolider = 0;
inline constexpr int ExtraHurtToELite = 1;
inline constexpr int ExtraHurtToBoss = 2;
inline constexpr int ExtraHurtInFireState = 3;
inline constexpr int ExtraHurtInIceState = 4;
inline constexpr int ExtraHurtInSlowState = 5;
inline constexpr int ExtraHurtFromAllAtk = 6;
inline constexpr int ExtraHurtFromSkillAtk = 7;
inline constexpr int ExtraHurtFromNormalAtk = 8;
inline constexpr int ExtraHurtFromAllAtkPvp = 9;
inline constexpr int ExtraHurtFromSkillAtkPvp = 10;
inline constexpr int ExtraHurtFromNormalAtkPvp = 11;
inline constexpr int ExtraHurtToHero = 12;
inline constexpr int ExtraHurtToShield = 13;
inline constexpr int ExtraHurtTypeMax = 14;

// Damage reductions
inline constexpr int SubHurtTypeFromSolider = 0;
inline constexpr int SubHurtTypeFromELite = 1;
inline constexpr int SubHurtTypeFromBoss = 2;
inline constexpr int SubHurtTypeFromHero = 3;
inline constexpr int SubHurtTypeFromSummon = 4;
inline constexpr int SubHurtTypeAllAtk = 5;
inline constexpr int SubHurtTypeSkillAtk = 6;
inline constexpr int SubHurtTypeNormalAtk = 7;
inline constexpr int SubHurtTypeAllAtkPvp = 8;
inline constexpr int SubHurtTypeSkillAtkPvp = 9;
inline constexpr int SubHurtTypeNormalAtkPvp = 10;
inline constexpr int SubHurtTypeMax = 11;

}  // namespace darbi::BattlerDefine
