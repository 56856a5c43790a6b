#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One visual effect.
struct EffectConfig {
  DARBI_RECORD(EffectConfig);
  DARBI_FIELD(int, ID);
  /// Its asset path.
  DARBI_FIELD(TableText, Effect);
  DARBI_FIELD(int, BindPointID);
  DARBI_FIELD(float, OffsetAngle);
  DARBI_FIELD(std::vector<float>, BindPointOffset);
  DARBI_FIELD(bool, IsFollowPosition);
  DARBI_FIELD(bool, IsRotation);
  DARBI_FIELD(std::vector<float>, Size);
  DARBI_FIELD(int, FollowModel);
  DARBI_FIELD(float, Speed);
  DARBI_FIELD(float, EffectTime);
  /// A `SoundConfig` id.
  DARBI_FIELD(int, Sound);
  DARBI_FIELD(int, ForwardType);
};

/// What stands in for one effect in some editions of the game.
struct EffectReplaceConfig {
  DARBI_RECORD(EffectReplaceConfig);
  /// The effect that is replaced.
  DARBI_FIELD(int, ID);
  /// The effect to show instead, by the edition's replacement id.
  DARBI_FIELD(OrderedMap<int, int>, Params);
};

/// One shake of the camera or of a unit.
struct Shake {
  DARBI_RECORD(Shake);
  DARBI_FIELD(int, ShakeId);
  /// Its envelope: 0 constant, 1 ease in, 2 ease out, 3 both.
  DARBI_FIELD(int, ShakeType);
  /// 0 Perlin noise, 1 a sine.
  DARBI_FIELD(int, NoiseType);
  DARBI_FIELD(std::vector<float>, MoveExtents);
  DARBI_FIELD(std::vector<float>, RotateExtents);
  DARBI_FIELD(int, Speed);
  DARBI_FIELD(TableText, info);
};

/// One sound.
struct SoundConfig {
  DARBI_RECORD(SoundConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  /// Its asset.
  DARBI_FIELD(TableText, Resource);
  DARBI_FIELD(int, Loop);
  DARBI_FIELD(int, Overlay);
  DARBI_FIELD(int, SoundType);
  DARBI_FIELD(int, priority);
  /// A factor.
  DARBI_FIELD(float, Volume);
  DARBI_FIELD(int, IsBreak);
};

/// How the volume of other sounds changes while one plays.
struct SoundTurnConfig {
  DARBI_RECORD(SoundTurnConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(Rows<float>, Params);
  DARBI_FIELD(int, Priority);
  DARBI_FIELD(float, Time);
};

}  // namespace darbi
