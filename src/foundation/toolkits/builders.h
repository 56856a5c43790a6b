#pragma once

#include <vector>

#include "engine/base/error.h"
#include "engine/math/math.h"

/// Colours and vectors from the number lists of table rows.
namespace darbi::ToolKits {

/// Channels from 0 to 255.
inline Color GetColor(float red, float green, float blue) { return {red / 255, green / 255, blue / 255, 1}; }

/// The list's first three numbers.
template <class Number>
Vec3 GetVector3(const std::vector<Number>& list) {
  const auto at = [&](int index) { return static_cast<float>(At(list, index, "a list of three numbers")); };
  return {at(0), at(1), at(2)};
}

/// Channels from 0 to 255 with `isDivide`, else from 0 to 1.
inline Color GetColor(const std::vector<float>& colorValue, bool isDivide) {
  const Vec3 rgb = GetVector3(colorValue);
  return isDivide ? GetColor(rgb.r, rgb.g, rgb.b) : Color{rgb.r, rgb.g, rgb.b, 1};
}

}  // namespace darbi::ToolKits
