/*
 * Shifts or scales widgets in place for notched and wide screens, and finds a bound panel's widget
 * by field name.
 */
#include "ui/additions/widget_additions.h"

#include "engine/device/screen.h"
#include "services/platform/device/phone_tool_kit.h"
#include "ui/bindings/binding.h"

namespace darbi {
namespace {

/// Height over width.
constexpr float kWideScreenRatio = 1.5f;
constexpr int kNoBackground = -1;

bool IsWideScreen() {
  // 2048 by 1536 gives 1.33, which is wide; 1920 by 1080 gives 1.78, which is not. Integer
  // division would turn both into 1.
  return static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width()) < kWideScreenRatio;
}

}  // namespace

void NotchAdapt(gui::Widget& widget) {
  if (PhoneToolKit::IsNotchScreen()) widget.SetY(widget.Y() + static_cast<float>(PhoneToolKit::SafeInsetTop()));
}

void NotchIpadAdapt(gui::Widget& widget, float pivotx, float pivoty, float scalex) {
  if (!IsWideScreen()) return;
  widget.SetPivot({pivotx, pivoty});
  widget.Scale = Vec2(scalex);
}

void NotchIpadAdapt(gui::Panel& panel, const std::vector<int>& bgIdxs, float pivotx, float pivoty, float scalex) {
  if (!IsWideScreen()) return;
  NotchIpadAdapt(panel, pivotx, pivoty, scalex);
  for (const int index : bgIdxs) {
    // At a `scalex` of 0.8 the child gets 1.25, and 0.8 * 1.25 is 1. `scalex` must not be zero.
    if (index != kNoBackground) NotchIpadAdapt(*panel.GetChildAt(index), 0.5f, 0.5f, 1 / scalex);
  }
}

Handle<gui::Widget> FieldOf(gui::Panel& panel, std::string_view name) {
  auto* bound = dynamic_cast<BoundComponent*>(&panel);
  return bound ? bound->FieldNamed(name) : nullptr;
}

}  // namespace darbi
