#pragma once

#include "engine/math/math.h"
#include "engine/media/listed.h"

namespace darbi {

/// A directional or spot light shines along its object's forward axis.
enum class LightKind { Directional, Point, Spot };

class Light : public Listed<Light> {
 public:
  DARBI_RECORD(Light);
  DARBI_FIELD(LightKind, Kind);
  DARBI_FIELD_NAMED("Color", Tint, Color) = Math::kWhite;
  DARBI_FIELD_INIT(float, Intensity) = 1;
  /// 0 casts no shadow, 1 a black one.
  DARBI_FIELD_INIT(float, ShadowStrength) = 1;
  /// How far a point or spot light reaches, in world units.
  DARBI_FIELD_INIT(float, Range) = 10;
};

/// The surroundings of the present scene. A new scene starts from the defaults, or from its `SceneLighting`.
struct RenderSettings {
  static constexpr Color kDefaultAmbient{0.4f, 0.4f, 0.4f, 1};

  static RenderSettings& Current();

  Color AmbientColor = kDefaultAmbient;
};

/// Gives a scene its render settings, before any of the game's components wakes.
class SceneLighting : public Component {
 public:
  DARBI_RECORD(SceneLighting);
  DARBI_FIELD_INIT(Color, AmbientColor) = RenderSettings::kDefaultAmbient;

 protected:
  void OnCreate() override { RenderSettings::Current().AmbientColor = AmbientColor; }
  int CallOrder() const override { return std::numeric_limits<int>::min(); }
};

/// While enabled, asks for the ground on its object to be drawn with blended textures.
class TerrainShading : public Component {};

/// While enabled, asks for colour grading of the picture of the camera on its object.
class PostProcessing : public Component {};

}  // namespace darbi
