#pragma once

#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace darbi {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  /// Screen pixels, from the bottom left.
  Vec2 position;
  /// How far it has moved since the frame before.
  Vec2 delta;
  TouchPhase phase = TouchPhase::Began;

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// A key that types a character has that character's lower-case code, also when it has no name here. Escape is the
/// phone's back button too.
enum class KeyCode {
  Backspace = '\b',
  Return = '\r',
  Escape = 27,
  Space = ' ',
  A = 'a',
  D = 'd',
  E = 'e',
  S = 's',
  W = 'w',
  UpArrow = 256,
  DownArrow,
  RightArrow,
  LeftArrow,
};

/// What the player does. The answers stay the same throughout a frame, whatever the time scale.
namespace Input {

/// In the order the fingers came down. A touch is `Began` for exactly one frame and over for exactly one, so even the
/// quickest tap spans two.
const std::vector<Touch>& Touches();

bool IsKeyHeld(KeyCode key);
/// True in the one frame in which it happened.
bool WasKeyPressed(KeyCode key);
bool WasKeyReleased(KeyCode key);

/// From -1 to 1. While the host leaves them at 0, "Horizontal" and "Vertical" follow W, A, S, D and the arrows.
float Axis(std::string_view name);

// The host's end. What it injects shows from the next frame on. A finger that is not down cannot move or lift.

void InjectTouchDown(Vec2 position, int fingerId = 0);
void InjectTouchMove(Vec2 position, int fingerId = 0);
void InjectTouchUp(Vec2 position, int fingerId = 0);
void InjectTouchCancel(int fingerId = 0);
void InjectKey(KeyCode key, bool isDown);
void InjectAxis(std::string_view name, float value);

}  // namespace Input
}  // namespace darbi
