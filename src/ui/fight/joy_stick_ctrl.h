#pragma once

#include "engine/base/event.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "startup/lua/fight_tools/stick_view.h"

namespace darbi {

/// Turns touches into a direction for the squad's leader. The stick jumps to where a finger comes down, unless that is
/// on a control, and goes back to rest when the finger lifts. The fight display adds it to its own object.
///
/// Screen positions are pixels from the bottom left; interface positions are the root's units from the top left.
class JoyStickCtrl final : public Component {
 public:
  /// False while there is no fight display.
  static Handle<JoyStickCtrl> Instance();

  Event<> onMoveBeginEvent;
  /// Raised with `PointPosition` at every step of a held stick.
  Event<Vec2> onMoveEvent;
  Event<> onMoveEndEvent;

  bool IsMoving() const { return _isMoving; }
  /// The deflection: at most 1 long, with y upward. Zero at rest.
  Vec2 PointPosition() const { return _pointPosition; }
  /// Degrees clockwise from the screen's top; 0 at rest.
  float Angle() const { return _angle; }
  /// Game seconds for which it has been held, and since it was last moved or released.
  float TouchDurTime() const { return _touchDurTime; }
  float TouchUpDurTime() const;

  /// Switches its work, and its drawing with it.
  void SetEnable(bool enable);

  /// These take screen positions.
  void OnTouchBegin(float x, float y);
  void OnTouch(float x, float y);
  void OnTouchEnd();
  /// False on the skill buttons.
  bool IsVaildPosition(float x, float y) const;

  /// Draws the stick as held at that interface position, and draws the squad together; `Idle` undoes both.
  void Run(float x, float y);
  void Idle();

  static bool IsGetWASD();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPause(bool paused) override;

  void FollowFinger();
  void TakeNewTouches();
  void KeepRunning();

  StickView _view;
  Vec2 _pointPosition;
  float _angle = 0;
  /// The screen position that was handled last; zero until the first touch.
  Vec2 _lastPosition;
  int _fingerId = 0;
  bool _isMoving = false;
  float _touchDurTime = 0;
  /// The game time of the last step or release.
  float _touchUpDurTime = 0;
};

}  // namespace darbi
