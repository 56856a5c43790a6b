#pragma once

#include <string_view>
#include <vector>

#include "engine/widgets/tree/panel.h"

/// What the game adds to the toolkit's widgets. Scripts call these as members.
namespace darbi {

/// Moves the widget down by the notch's inset, if the screen has one. Every call moves it again.
void NotchAdapt(gui::Widget& widget);

/// On a screen that is wider than 2:3, scales the widget about that pivot.
void NotchIpadAdapt(gui::Widget& widget, float pivotx, float pivoty, float scalex);
/// The same, while the children at `bgIdxs` keep their size on the screen. An index of -1 is skipped.
void NotchIpadAdapt(gui::Panel& panel, const std::vector<int>& bgIdxs, float pivotx, float pivoty, float scalex);

/// The widget in the field of that name ("m_n10") of the panel's binding class, or none.
Handle<gui::Widget> FieldOf(gui::Panel& panel, std::string_view name);

}  // namespace darbi
