#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One kind of bullet.
struct BulletConfig {
  DARBI_RECORD(BulletConfig);
  DARBI_FIELD(int, ID);
  /// An `EffectConfig` id, as are `WarnEffect` and `destroyEffect`.
  DARBI_FIELD(int, effectID);
  DARBI_FIELD(int, WarnEffect);
  DARBI_FIELD(int, shapeType);
  DARBI_FIELD(std::vector<float>, shapeParam);
  DARBI_FIELD(float, timeLen);
  DARBI_FIELD(std::vector<float>, atkInterval);
  DARBI_FIELD(int, pass);
  DARBI_FIELD(int, atkUnitsMax);
  DARBI_FIELD(int, atkTimesMax);
  DARBI_FIELD(int, maxNumber);
  DARBI_FIELD(std::vector<int>, aimType);
  DARBI_FIELD(int, IsGain);
  /// Whom it hits: 0 enemies, 1 its own group, 2 everyone.
  DARBI_FIELD(int, IsAtkGroup);
  /// What ends it, as values of `BaseBullet::EndType`.
  DARBI_FIELD(std::vector<int>, endEvent);
  DARBI_FIELD(int, destroyEffect);
  DARBI_FIELD(Rows<float>, associatedBullet);
  DARBI_FIELD(std::vector<int>, associatedBullet_1);
  DARBI_FIELD(std::vector<int>, dynaAssociatedBullet);
  DARBI_FIELD(std::vector<int>, HitCreateEmitter);
  DARBI_FIELD(Rows<int>, EndAddBuff);
  DARBI_FIELD(std::vector<int>, CallMonster);
  DARBI_FIELD(std::vector<int>, EndCreateProp);
  /// A `CountConfig` id.
  DARBI_FIELD(int, countID);
  DARBI_FIELD(int, ThroughWall);
  DARBI_FIELD(int, BlockType);
  DARBI_FIELD(std::vector<float>, EndCreateWall);
  DARBI_FIELD(std::vector<float>, Params);
};

/// One pattern of firing bullets.
struct EmitterConfig {
  DARBI_RECORD(EmitterConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, descInfo);
  /// An `EffectConfig` id.
  DARBI_FIELD(int, effectID);
  DARBI_FIELD(float, timeLen);
  /// An `EmitterType`.
  DARBI_FIELD(int, tpye);
  DARBI_FIELD(std::vector<float>, Param);
  DARBI_FIELD(float, Angle);
  DARBI_FIELD(int, RotateSpeed);
  DARBI_FIELD(Rows<float>, RotateParams);
  /// Starts with a `BornType`.
  DARBI_FIELD(std::vector<float>, born);
  /// A `ForwardType`.
  DARBI_FIELD(int, direction);
  /// Starts with a `MoveType`.
  DARBI_FIELD(std::vector<int>, move);
  DARBI_FIELD(float, starttime);
  DARBI_FIELD(int, shottimes);
  DARBI_FIELD(float, timeInterval);
  DARBI_FIELD(int, findTarget);
  DARBI_FIELD(int, findTargetType);
  DARBI_FIELD(std::vector<int>, endCondition);
  DARBI_FIELD(int, BulletID);
  DARBI_FIELD(std::vector<float>, bulletBorn);
};

}  // namespace darbi
