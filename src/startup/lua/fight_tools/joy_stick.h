#pragma once

#include <memory>

#include "engine/script/value.h"
#include "engine/widgets/tree/panel.h"
#include "startup/lua/fight_tools/stick_view.h"

namespace darbi {

/// A movement stick for fights that the scripts run by themselves. The library's own fight has another.
class JoyStick final : public Tracked, public std::enable_shared_from_this<JoyStick> {
 public:
  enum Evt : int { EvtMoveBegin = 1, EvtMoveEnd = 2, EvtMoving = 3 };

  static JoyStick& Instance();
  /// The next `Instance` is a new stick. The old one goes on for as long as it is enabled or a script holds it.
  static void Destroy();

  /// The view's present position is the stick's rest. `evtFunc` gets (code, vector, angle): the vector has y up and a
  /// length of at most 1, and the angle is in degrees, clockwise from straight up. Leaves the stick stopped.
  void Init(gui::Panel& view, script::Function evtFunc);
  /// Shows or hides it. Each `true` adds one call of `OnUpdate` a frame, and each `false` takes one away.
  void SetEnable(bool enable);
  /// As lifting the finger.
  void ForceEnd();
  void OnUpdate();

  /// Without a touch, it keeps pointing at the point that was touched last, or to the right.
  bool AlwaysMove = false;
  bool IsStop = false;

 private:
  /// Points are in screen pixels from the bottom left.
  void Begin(Vec2 point);
  void Move(Vec2 point);

  StickView _view;
  Vec2 _lastPosition;
  bool _isMoving = false;
  script::Function _evtFunc;
};

}  // namespace darbi
