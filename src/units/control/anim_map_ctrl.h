#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/containers.h"

namespace darbi {

class Battler;

/// Plays baked animations on the models that have no animator: each animation is a material, which the shader runs
/// through by a time value.
class AnimMapCtrl {
 public:
  static AnimMapCtrl& Inst();

  /// Does nothing for "None". A material that is missing is reported once, and leaves the renderer without any.
  void Play(Battler& battler, std::string_view animName);
  /// Hands the unit's animation time to its renderer.
  void UpdateAnim(Battler& battler);
  /// Forgets the materials; a scene load calls it.
  void ClearAllResult();

 private:
  struct Animation;

  /// By the model's path, then by name.
  OrderedMap<std::string, OrderedMap<std::string, std::shared_ptr<Animation>>> _animations;
};

}  // namespace darbi
