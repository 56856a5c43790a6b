#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One skill.
struct SkillConfig {
  DARBI_RECORD(SkillConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(TableText, Info);
  /// 1 for a normal attack.
  DARBI_FIELD(int, Tpye);
  DARBI_FIELD(int, Priority);
  /// The name of its behaviour tree.
  DARBI_FIELD(TableText, TreeID);
  DARBI_FIELD(float, StartSkillCD);
  DARBI_FIELD(float, InitialSkillCD);
  DARBI_FIELD(XInt32, SkillCost);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(int, IsResetCD);
  DARBI_FIELD(int, IsUlt);
  DARBI_FIELD(TableText, UltKv);
  DARBI_FIELD(TableText, UltTitle);
};

/// One buff.
struct BuffConfig {
  DARBI_RECORD(BuffConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  /// Whom it covers: 1 any unit, 2 heroes, 3 monsters, 7 summons; or, of those listed in `TeamBuffParams`, 4 hero
  /// types, 5 hero ids, 6 monster types, 8 summon ids.
  DARBI_FIELD(int, TeamBuffType);
  DARBI_FIELD(std::vector<int>, TeamBuffParams);
  /// Seconds; -1 for no limit.
  DARBI_FIELD(float, Time);
  DARBI_FIELD(int, IsShowClock);
  DARBI_FIELD(int, OverlayType);
  DARBI_FIELD(int, OverlayLimit);
  DARBI_FIELD(int, EffectType);
  /// The parameters of `EffectType`.
  DARBI_FIELD(std::vector<XFloat>, EffectData);
  DARBI_FIELD(OrderedMap<int, std::vector<int>>, BuffForbid);
  DARBI_FIELD(OrderedMap<int, std::vector<int>>, BuffConflict);
  DARBI_FIELD(Rows<int>, BuffMerge);
  DARBI_FIELD(Rows<int>, BuffMerge2);
  DARBI_FIELD(Rows<int>, BuffTypeMerge);
  DARBI_FIELD(OrderedMap<int, std::vector<int>>, BuffUnite);
  DARBI_FIELD(int, MatinsEffect);
  DARBI_FIELD(std::vector<int>, BuffLayerEffect);
  DARBI_FIELD(int, IsCamptainEffect);
  DARBI_FIELD(std::vector<int>, EndAddBuff);
  DARBI_FIELD(std::vector<int>, OverlayAddBuff);
  DARBI_FIELD(std::vector<int>, BindBuffList);
  /// How many later fights of the chapter a buff with no time limit lasts into; -1 for all.
  DARBI_FIELD(int, ContinueSection);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(std::vector<int>, ShowIconType);
};

/// What one hit does: its damage, the reactions to it and the buffs that follow.
struct CountConfig {
  DARBI_RECORD(CountConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, BulletType);
  DARBI_FIELD(Rows<int>, push);
  DARBI_FIELD(Rows<int>, DiePush);
  DARBI_FIELD(std::vector<int>, SpeDead);
  DARBI_FIELD(int, matinsEffect_Single);
  DARBI_FIELD(std::vector<float>, ShakeParam);
  DARBI_FIELD(Rows<int>, Shake);
  DARBI_FIELD(int, HitEffect_Single);
  DARBI_FIELD(int, CriticalEffect_Single);
  DARBI_FIELD(int, HitEffectRandCount_Single);
  DARBI_FIELD(std::vector<float>, CameraEffectPlus_Single);
  DARBI_FIELD(Rows<int>, Buff);
  DARBI_FIELD(int, HitSound1);
  DARBI_FIELD(int, HitSound2);
  DARBI_FIELD(int, UseTeamAttack);
  DARBI_FIELD(OrderedMap<int, std::vector<XInt32>>, Damage);
  DARBI_FIELD(int, IsCrit);
  DARBI_FIELD(int, IsNotRecord);
};

/// One step of a formula: two operands, the kind of each, and an operator.
struct ExpressionConfig {
  DARBI_RECORD(ExpressionConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(double, Opr1);
  DARBI_FIELD(int, Type1);
  DARBI_FIELD(double, Opr2);
  DARBI_FIELD(int, Type2);
  DARBI_FIELD(int, Op);
};

/// One way of searching for targets.
struct FindTargetConfig {
  DARBI_RECORD(FindTargetConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(std::vector<int>, AreaFilter);
  DARBI_FIELD(int, ExcludeBuffFilter);
  DARBI_FIELD(int, BuffFilter);
  DARBI_FIELD(std::vector<int>, BuffFirst);
  DARBI_FIELD(int, Priority);
  DARBI_FIELD(std::vector<int>, FilterCondition);
  DARBI_FIELD(int, UseJoyStick);
  DARBI_FIELD(int, ThroughWall);
  DARBI_FIELD(Rows<float>, Rule);
  /// The most targets that it finds.
  DARBI_FIELD(int, Count);
  DARBI_FIELD(int, IsAtkSameTeamRole);
  DARBI_FIELD(int, IsAtkSameGroupRole);
};

/// A condition and what results from it.
struct TriggerConfig {
  DARBI_RECORD(TriggerConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(int, ConditionType);
  DARBI_FIELD(std::vector<int>, ConditionPapam);
  DARBI_FIELD(int, ResultType);
  DARBI_FIELD(std::vector<int>, ResultPapam);
};

/// A comparison with one field.
struct ConditionConfig {
  DARBI_RECORD(ConditionConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, FieldType);
  DARBI_FIELD(std::vector<float>, FieldParams);
  DARBI_FIELD(int, CompareType);
  DARBI_FIELD(std::vector<float>, CompareParams);
  DARBI_FIELD(TableText, Comment);
};

}  // namespace darbi
