#pragma once

#include <functional>
#include <memory>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/tweens/easing.h"

namespace darbi {

class SceneObject;

/// Lets the interface stop its own tweens and leave the world's running.
enum class TweenGroup { World, Interface };

/// Names one change over time. The engine runs it, so it need not be kept; once it has ended, every call is harmless.
///
///     _zoom = Tweens::Value(*this, 46, 30, 2, [this](float angle) { SetAngle(angle); })
///                 .SetEase(Ease::OutExpo)
///                 .IgnoreTimeScale()
///                 .OnComplete([this] { ZoomOut(); });
///
/// It steps once a frame, after the components' frame calls, and never inside the call that starts it. Its last step
/// has exactly the end value. It ends without completing when it is killed, its owner is destroyed or a step raises.
class Tween {
 public:
  struct Run;

  /// No tween.
  Tween() = default;
  explicit Tween(std::weak_ptr<Run> run) : _run(std::move(run)) {}

  /// Without it a tween eases as `Ease::OutQuad`.
  Tween SetEase(Ease ease) const;
  Tween IgnoreTimeScale() const;
  Tween SetGroup(TweenGroup group) const;
  /// Called after the last step, when the tween no longer counts as running.
  Tween OnComplete(std::function<void()> callback) const;

  bool IsRunning() const;
  /// Leaves the value where it is.
  void Kill() const;

 private:
  std::shared_ptr<Run> Running() const;

  std::weak_ptr<Run> _run;
};

struct ShakeShape {
  /// The farthest swing along each axis.
  Vec3 strength{1};
  /// Swings a second.
  int vibrato = 10;
  /// How many degrees a swing may stray from going straight back.
  float randomness = 90;
};

/// A tween of 0 seconds or less completes at its first step, even at time scale 0.
namespace Tweens {

Tween Value(const Tracked& owner, float from, float to, float seconds, std::function<void(float)> step);
Tween Colour(const Tracked& owner, Color from, Color to, float seconds, std::function<void(Color)> step);

/// These start from the object's present pose and are owned by it. An object has one tween of its world position and
/// one of its local scale at a time: a new one kills the old.
Tween Position(SceneObject& object, Vec3 to, float seconds);
Tween Scale(SceneObject& object, Vec3 to, float seconds);
/// Swings round the present scale, less and less, and ends on it.
Tween ShakeScale(SceneObject& object, float seconds, const ShakeShape& shape);

void KillOwnedBy(const Tracked& owner);
void KillGroup(TweenGroup group);

}  // namespace Tweens
}  // namespace darbi
