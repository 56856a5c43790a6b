/*
 * Turns what the host injects at scattered moments into a picture of touches, keys and axes that
 * holds still for a whole frame. Injected changes wait in queues, and the first access in a later
 * frame moves them into the state that the queries read. Both the queries and the injecting
 * functions go through `Current`, so the state has caught up before a new change joins a queue.
 */
#include "engine/device/input.h"

#include <string>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/loop/time.h"

namespace darbi {
namespace {

/// Catches up with the frames when it is asked, so every reader of a frame sees the same, however early it comes.
class InputState {
 public:
  // Starting at the frame of its creation, the state takes no step until the next one. If nobody
  // asked for three frames, it runs `BeginFrame` three times, and one-frame marks such as
  // `pressed` may be over by then.
  static InputState& Current() {
    InputState& state = Global<InputState>();
    for (; state._frame < Time::FrameCount(); ++state._frame) state.BeginFrame();
    return state;
  }

  std::vector<Touch> touches;
  std::vector<KeyCode> held, pressed, released;
  OrderedMap<std::string, float> axes;

  std::vector<Touch> injectedTouches;
  std::vector<std::pair<KeyCode, bool>> injectedKeys;
  std::vector<std::pair<std::string, float>> injectedAxes;

 private:
  void BeginFrame() {
    UpdateTouches();
    UpdateKeys();
    for (const auto& [name, value] : std::exchange(injectedAxes, {})) axes.Set(name, value);
  }

  // A tap injected whole in frame 5 is `Began` in frame 6 while its lift waits, `Ended` in frame
  // 7, and gone in frame 8. Exchanging the queue first lets waiting changes line up again in their
  // old order.
  void UpdateTouches() {
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) touch = {touch.fingerId, touch.position, {}, TouchPhase::Stationary};
    for (const Touch& change : std::exchange(injectedTouches, {})) {
      if (!Apply(change)) injectedTouches.push_back(change);
    }
  }

  /// Answers false when the change has to wait, because its finger has already begun or ended in this frame.
  bool Apply(const Touch& change) {
    const auto touch = std::ranges::find(touches, change.fingerId, &Touch::fingerId);
    if (touch == touches.end()) {
      // Moves and lifts of a finger that is not down are used up here without effect.
      if (change.phase == TouchPhase::Began) touches.push_back(change);
      return true;
    }
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
    // A cancel carries no real position, so the touch stays where it was last seen.
    if (change.phase != TouchPhase::Canceled) {
      // Several moves in one frame add up: from x = 10 by way of 14 to 20 gives 4 + 6 = 10.
      touch->delta += change.position - touch->position;
      touch->position = change.position;
    }
    touch->phase = change.IsOver() ? change.phase : TouchPhase::Moved;
    return true;
  }

  void UpdateKeys() {
    pressed.clear();
    released.clear();
    // Repeated downs of a held key change nothing, so `pressed` marks only the first. A down and
    // an up in one batch leave the key in both `pressed` and `released`, but not in `held`.
    for (const auto& [key, isDown] : std::exchange(injectedKeys, {})) {
      if (isDown && !Contains(held, key)) {
        held.push_back(key);
        pressed.push_back(key);
      } else if (!isDown && RemoveFirst(held, key)) {
        released.push_back(key);
      }
    }
  }

  int64_t _frame = Time::FrameCount();
};

void InjectTouch(int fingerId, Vec2 position, TouchPhase phase) {
  InputState::Current().injectedTouches.push_back({fingerId, position, {}, phase});
}

float Pull(KeyCode letter, KeyCode arrow) { return Input::IsKeyHeld(letter) || Input::IsKeyHeld(arrow) ? 1 : 0; }

}  // namespace

const std::vector<Touch>& Input::Touches() { return InputState::Current().touches; }
bool Input::IsKeyHeld(KeyCode key) { return Contains(InputState::Current().held, key); }
bool Input::WasKeyPressed(KeyCode key) { return Contains(InputState::Current().pressed, key); }
bool Input::WasKeyReleased(KeyCode key) { return Contains(InputState::Current().released, key); }

float Input::Axis(std::string_view name) {
  using enum KeyCode;
  // An injected value lasts until the next one for that name; only 0 lets the keys decide.
  if (const float value = InputState::Current().axes.GetOr(std::string(name)); value != 0) return value;
  if (name == "Horizontal") return Pull(D, RightArrow) - Pull(A, LeftArrow);
  if (name == "Vertical") return Pull(W, UpArrow) - Pull(S, DownArrow);
  return 0;
}

void Input::InjectTouchDown(Vec2 position, int fingerId) { InjectTouch(fingerId, position, TouchPhase::Began); }
void Input::InjectTouchMove(Vec2 position, int fingerId) { InjectTouch(fingerId, position, TouchPhase::Moved); }
void Input::InjectTouchUp(Vec2 position, int fingerId) { InjectTouch(fingerId, position, TouchPhase::Ended); }
void Input::InjectTouchCancel(int fingerId) { InjectTouch(fingerId, {}, TouchPhase::Canceled); }
void Input::InjectKey(KeyCode key, bool isDown) { InputState::Current().injectedKeys.emplace_back(key, isDown); }

void Input::InjectAxis(std::string_view name, float value) {
  InputState::Current().injectedAxes.emplace_back(name, Math::Clamp(value, -1.0f, 1.0f));
}

}  // namespace darbi
