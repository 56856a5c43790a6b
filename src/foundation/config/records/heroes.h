#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One kind of hero. Found by `ID`: the first row that has it.
struct HeroConfig {
  DARBI_RECORD(HeroConfig);
  DARBI_FIELD(int, KeyID);
  /// The hero's id.
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, HeroType);
  DARBI_FIELD(int, MinStar);
  DARBI_FIELD(int, MaxStar);
  DARBI_FIELD(std::vector<int>, StarLvlEffect);
  DARBI_FIELD(TableText, Remark);
  /// A text id.
  DARBI_FIELD(int, Name);
  DARBI_FIELD(int, Age);
  /// The model's asset path.
  DARBI_FIELD(TableText, Model);
  /// The health bar's scale.
  DARBI_FIELD(float, Blood);
  /// The health bar's height.
  DARBI_FIELD(float, BloodHigh);
  /// In percent.
  DARBI_FIELD(int, ModelScale);
  /// In percent.
  DARBI_FIELD(int, HitScale);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, IconInFight);
  /// `SkillConfig` ids, as are the next and the two death skills.
  DARBI_FIELD(std::vector<int>, Skill);
  DARBI_FIELD(std::vector<int>, ActiveSkill);
  DARBI_FIELD(float, FindTargetDis);
  DARBI_FIELD(float, FindTeamDis);
  DARBI_FIELD(float, AttackDistance);
  DARBI_FIELD(float, AiInterval);
  /// The name of its behaviour tree.
  DARBI_FIELD(TableText, Btree);
  /// `BuffConfig` ids.
  DARBI_FIELD(std::vector<int>, Buff);
  DARBI_FIELD(int, DieSkill);
  DARBI_FIELD(int, PVPDieSkill);
  DARBI_FIELD(float, Collider);
  DARBI_FIELD(float, Collision);
  DARBI_FIELD(float, PVPCollision);
  DARBI_FIELD(std::vector<float>, SpeedAction);
  DARBI_FIELD(int, CanBeSelect);
  DARBI_FIELD(int, DieSound1);
  DARBI_FIELD(float, TeamMaxHpRadio);
  DARBI_FIELD(float, TeamAttackRadio);
  DARBI_FIELD(float, TeamDefenseRadio);
  DARBI_FIELD(std::vector<int>, Drop);
  DARBI_FIELD(float, DropTime);
  DARBI_FIELD(std::vector<int>, SkillPool);
  DARBI_FIELD(int, SortValue);
  DARBI_FIELD(TableText, PosDesc);
  DARBI_FIELD(std::vector<int>, LineList);
  /// Its tree in fights against other players.
  DARBI_FIELD(TableText, PVPAIBtree);
  DARBI_FIELD(int, HeroGender);
  DARBI_FIELD(std::vector<float>, Birth);
  DARBI_FIELD(std::vector<float>, GundaDie);
  DARBI_FIELD(int, GundaEnergy);
  DARBI_FIELD(std::vector<TableText>, GundaAnimation);
};

/// A hero's attributes at one level. Found by `ID` and `HeroLevel`.
struct HeroLevelConfig {
  DARBI_RECORD(HeroLevelConfig);
  DARBI_FIELD(int, KeyID);
  /// The hero's id.
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, HeroLevel);
  DARBI_FIELD(TableText, Remark);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(int, Job);
  DARBI_FIELD(int, Display);
  DARBI_FIELD(TableText, HeroKV);
  DARBI_FIELD(TableText, HeroIcon);
  DARBI_FIELD(int, HeroQuality);
  DARBI_FIELD(int, HeroStory);
  DARBI_FIELD(int, HeroTypeMark);
  DARBI_FIELD(std::vector<int>, HeroLvChip);
  DARBI_FIELD(std::vector<int>, HeroLvCash);
  DARBI_FIELD(int64_t, HeroLvMaxHp);
  DARBI_FIELD(int64_t, HeroLvAttack);
  DARBI_FIELD(int, HeroLvCritical);
  DARBI_FIELD(float, DefCrit);
  DARBI_FIELD(int64_t, HeroLvDefense);
  DARBI_FIELD(float, HeroLvSpeedAtt);
  DARBI_FIELD(float, HeroLvShootRanger);
  DARBI_FIELD(float, SpeedPer);
  DARBI_FIELD(float, TurnSpeed);
  DARBI_FIELD(float, MinusCD);
  DARBI_FIELD(float, Crit);
  DARBI_FIELD(float, ExtraGlod);
  DARBI_FIELD(float, ExtraHP);
  DARBI_FIELD(float, SubHurt);
  DARBI_FIELD(float, ExtraHurt);
  DARBI_FIELD(float, AtkExtraHurt);
  DARBI_FIELD(float, AtkDefHurt);
  DARBI_FIELD(float, SkillExtraHurt);
  DARBI_FIELD(float, SkillDefHurt);
  DARBI_FIELD(float, MoveSpdPct);
  DARBI_FIELD(float, Dodge);
  DARBI_FIELD(std::vector<int>, AbilityPool);
  DARBI_FIELD(int, RankFighting);
  DARBI_FIELD(int, MaxEnergy);
};

/// What one star level of a hero costs and adds. Found by `ID` and `StarLv`.
struct HeroStarConfig {
  DARBI_RECORD(HeroStarConfig);
  DARBI_FIELD(int, KeyID);
  /// The hero's id.
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, StarLv);
  DARBI_FIELD(std::vector<int>, Cost);
  DARBI_FIELD(std::vector<int>, AbilityPool);
  DARBI_FIELD(int, LvLimit);
  DARBI_FIELD(int, StarFighting);
  DARBI_FIELD(float, AttackIndex);
  DARBI_FIELD(int, StarAddAttack);
  DARBI_FIELD(float, HpIndex);
  DARBI_FIELD(int, StarAddHp);
  DARBI_FIELD(float, DefenseIndex);
  DARBI_FIELD(int, StarAddDefense);
};

/// The factors on a hero's attributes at one star level. Found by `ID` and `StarLvl`.
struct HeroAttConfig {
  DARBI_RECORD(HeroAttConfig);
  DARBI_FIELD(int, NID);
  /// The hero's id.
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(int, StarLvl);
  DARBI_FIELD(float, MaxHpRadio);
  DARBI_FIELD(float, AttackRadio);
  DARBI_FIELD(float, CriticalRadio);
  DARBI_FIELD(float, DefenseRadio);
  DARBI_FIELD(float, SpeedPerRadio);
  DARBI_FIELD(float, SpeedAttRadio);
  DARBI_FIELD(float, TurnSpeedRadio);
};

/// How one hero quality is shown.
struct HeroQualityTittle {
  DARBI_RECORD(HeroQualityTittle);
  DARBI_FIELD(int, KeyID);
  DARBI_FIELD(TableText, HeroQualityborder);
  DARBI_FIELD(TableText, HeroQualityIcon);
  DARBI_FIELD(int, HeroQualityTxet);
  DARBI_FIELD(TableText, Comment);
};

/// The icon of one hero type.
struct HeroTypeMark {
  DARBI_RECORD(HeroTypeMark);
  DARBI_FIELD(int, KeyID);
  DARBI_FIELD(TableText, HeroTypeMarkIcon);
  DARBI_FIELD(TableText, Comment);
};

/// One level of the account.
struct PlayerLevel {
  DARBI_RECORD(PlayerLevel);
  DARBI_FIELD(int, Level);
  DARBI_FIELD(int, NextExp);
  DARBI_FIELD(int, MaxPower);
  DARBI_FIELD(int, Power);
  DARBI_FIELD(int, MailId);
};

}  // namespace darbi
