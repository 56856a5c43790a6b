#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace darbi {

namespace gui {
class Panel;
}

/// The timer that a unit shows over itself for a timed buff. It is a component of the unit's own object.
class BuffClock final : public Component {
 public:
  /// A dial that fills under a sweeping hand, and a bar that drains. Other numbers show nothing.
  static constexpr int kClockFace = 1;
  static constexpr int kBar = 2;

  /// The hang point that it is shown under.
  Handle<SceneObject> Go;

  void Init(SceneObject& go);
  /// Starts a timer of that much game time, in place of a running one.
  void SetTime(float time, int type);
  void ShowPanel();
  void SetActive(bool active);

 private:
  void OnAfterFrame() override;
  void UpdateClockFace();
  void UpdateBar();

  /// An upright view keeps no turn in the world; the other none against the hang point.
  gui::Panel& CreateView(std::string_view name, Vec3 position, Vec3 scale, bool isUpright);
  /// Counts this frame, or puts the view away and answers false when the time was already over.
  bool Advance(gui::Panel& view);

  Handle<gui::Panel> _clockView;
  Handle<gui::Panel> _progressView;
  int _clockType = kClockFace;
  float _curTime = 0;
  float _totalTime = 0;
  bool _hasShaken = false;
};

}  // namespace darbi
