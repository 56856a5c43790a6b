#pragma once

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/engine.h"
#include "engine/widgets/tree/widget.h"

namespace darbi::test {

/// Where a finger has to be for a point that counts from the screen's top left.
inline Vec2 FingerAt(Vec2 global) { return {global.x, static_cast<float>(Screen::Height()) - global.y}; }

/// The middle of a widget, counted from the screen's top left.
inline Vec2 MiddleOf(const gui::Widget& widget) {
  return widget.LocalToGlobal(widget.TopLeft() - widget.Position() + widget.Size() * 0.5f);
}

/// Puts a real finger down and lifts it, which takes two frames.
inline void Tap(Engine& engine, Vec2 global) {
  Input::InjectTouchDown(FingerAt(global));
  engine.Frame();
  Input::InjectTouchUp(FingerAt(global));
  engine.Frame();
}

inline void Tap(Engine& engine, const gui::Widget& widget) { Tap(engine, MiddleOf(widget)); }

}  // namespace darbi::test
