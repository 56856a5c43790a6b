/*
 * Declares the rows that describe monsters: their kinds, their attribute sets, their random calls
 * and their places on a map. The tables refer to each other by plain int ids, so nothing in these
 * types checks that a referenced row exists. A placement or a random call names monsters by
 * `MonsterID`, and a `MonsterConfig` row leads on to its attributes through `MonsterAbilityId`.
 * The structs hold data only; the id arithmetic and the lookups belong to the code that reads
 * them.
 */
#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One kind of monster or summon.
struct MonsterConfig {
  DARBI_RECORD(MonsterConfig);
  DARBI_FIELD(int, MonsterID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(TableText, InfoName);
  DARBI_FIELD(int, Name);
  /// Its battler type.
  DARBI_FIELD(int, Type);
  // Gives the ten-thousands part of the attribute id when `MonsterAbilityId` is -1. With `AttType`
  // 3, `AttLv` 5 and a dungeon attribute level of 20 the id is 30000 + 5 + 20 = 30025. The two
  // levels must add up to less than 10000: a sum of 10005 would give 40005, which is also the id
  // of type 4 with a sum of 5.
  DARBI_FIELD(int, AttType);
  DARBI_FIELD(int, AttLv);
  /// A `MonsterAttConfig` id. With -1 that id is `AttType` * 10000 + `AttLv` + the dungeon's attribute level.
  DARBI_FIELD(int, MonsterAbilityId);
  /// The model's asset path.
  DARBI_FIELD(TableText, Model);
  /// In percent.
  DARBI_FIELD(int, ModelScale);
  /// In percent.
  DARBI_FIELD(int, HitScale);
  /// The health bar's scale; 0 for no bar.
  DARBI_FIELD(float, Blood);
  /// The health bar's height.
  DARBI_FIELD(float, BloodHigh);
  DARBI_FIELD(std::vector<int>, Drop);
  DARBI_FIELD(bool, DungeonDrop);
  DARBI_FIELD(std::vector<int>, ConditionDrop);
  DARBI_FIELD(float, SkillEnergy);
  DARBI_FIELD(std::vector<float>, Birth);
  DARBI_FIELD(Rows<float>, DeadDisAppear);
  DARBI_FIELD(Rows<float>, SpeDeadDisAppear);
  DARBI_FIELD(float, FindTargetDis);
  DARBI_FIELD(float, AttackDistance);
  /// `SkillConfig` ids.
  DARBI_FIELD(std::vector<int>, Skills);
  DARBI_FIELD(float, AiInterval);
  /// The name of its behaviour tree.
  DARBI_FIELD(TableText, Btree);
  DARBI_FIELD(float, Collider);
  DARBI_FIELD(float, Collision);
  DARBI_FIELD(int, CanBeSelect);
  DARBI_FIELD(int, DieSkill);
  DARBI_FIELD(std::vector<float>, SpeedAction);
  DARBI_FIELD(std::vector<int>, BornEffect);
  DARBI_FIELD(std::vector<int>, BornBuff);
  DARBI_FIELD(int, summonAttrType);
  DARBI_FIELD(std::vector<float>, summonAttrParams);
  DARBI_FIELD(bool, IsCount);
  DARBI_FIELD(int, Group);
  DARBI_FIELD(int, OwnerId);
  DARBI_FIELD(int, MonsterGroup);
};

/// One set of monster attributes.
struct MonsterAttConfig {
  DARBI_RECORD(MonsterAttConfig);
  DARBI_FIELD(int, NID);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  // `MaxHp` and `Attack` use the wrapped `XDouble`, while `Defense` is a plain `int64_t` and so
  // holds whole numbers only.
  DARBI_FIELD(XDouble, MaxHp);
  DARBI_FIELD(XDouble, Attack);
  DARBI_FIELD(int64_t, Defense);
  DARBI_FIELD(float, SpeedPer);
  DARBI_FIELD(float, SpeedAtt);
  DARBI_FIELD(float, TurnSpeed);
  DARBI_FIELD(float, DisplaySpeed);
  DARBI_FIELD(int, CritOdd);
  DARBI_FIELD(float, DefCrit);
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
};

/// Monster attributes with no number protected.
struct MonsterEncryptAttConfig {
  DARBI_RECORD(MonsterEncryptAttConfig);
  DARBI_FIELD(int, NID);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(double, MaxHp);
  DARBI_FIELD(double, Attack);
  // A `double` here but an `int64_t` in `MonsterAttConfig`. Whole numbers stay exact in it only up
  // to 2^53, that is 9007199254740992.
  DARBI_FIELD(double, Defense);
  DARBI_FIELD(float, SpeedPer);
  DARBI_FIELD(float, SpeedAtt);
  DARBI_FIELD(float, TurnSpeed);
  DARBI_FIELD(float, DisplaySpeed);
  // `MonsterAttConfig` has no such field. `CritOdd` differs too: it is a `float` in this layout
  // and an `int` there, so a value such as 0.5 fits only here. Code that moves values between the
  // two layouts has to go field by field.
  DARBI_FIELD(int, Critical);
  DARBI_FIELD(float, MinusCD);
  DARBI_FIELD(float, Crit);
  DARBI_FIELD(float, CritOdd);
  DARBI_FIELD(float, ExtraGlod);
  DARBI_FIELD(float, ExtraHP);
  DARBI_FIELD(float, SubHurt);
  DARBI_FIELD(float, ExtraHurt);
  DARBI_FIELD(float, MoveSpdPct);
  DARBI_FIELD(float, Dodge);
  DARBI_FIELD(float, AtkExtraHurt);
  DARBI_FIELD(float, AtkDefHurt);
  DARBI_FIELD(float, SkillExtraHurt);
  DARBI_FIELD(float, SkillDefHurt);
  DARBI_FIELD(float, DefCrit);
};

/// A call of monsters picked by chance.
struct MonsterRandomConfig {
  DARBI_RECORD(MonsterRandomConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  // Holds rows of ints, unlike the single id that `MonsterConfig` and `MonsterSpawnConfig` keep
  // under the same name.
  DARBI_FIELD(Rows<int>, MonsterID);
  DARBI_FIELD(int, Random);
  DARBI_FIELD(int, RandomNum);
  DARBI_FIELD(float, IntervalTime);
  DARBI_FIELD(TableText, Info);
};

/// One monster placed on a map.
struct MonsterSpawnConfig {
  DARBI_RECORD(MonsterSpawnConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, MapID);
  DARBI_FIELD(int, MonsterID);
  DARBI_FIELD(int, Group);
  DARBI_FIELD(int, Tag);
  // A placement gives x and z only; the row carries no height, so that has to come from elsewhere.
  DARBI_FIELD(float, Position_x);
  DARBI_FIELD(float, Position_z);
  DARBI_FIELD(float, Orientation);
  DARBI_FIELD(float, DelayTime);
};

}  // namespace darbi
