#pragma once

#include <vector>

#include "engine/base/error.h"
#include "engine/math/math.h"

/// Colours and vectors from the number lists of table rows.
namespace darbi::ToolKits {

/// Channels from 0 to 255.
inline Color GetColor(float red, float green, float blue) { return {red / 255, green / 255, blue / 255, 1}; }

[[noreturn]] inline void FailShortVector(std::string_view table, long long id, std::string_view field, size_t size) {
  if (table.empty()) Fail("a list of three numbers has {}", size);
  Fail("{} {}: {} needs 3 numbers, and has {}", table, id, field, size);
}

/// The list's first three numbers. A list from a table row names its table, id and field, for the message when it is
/// too short.
template <class Number>
Vec3 GetVector3(const std::vector<Number>& list, std::string_view table = {}, long long id = 0,
                std::string_view field = {}) {
  if (list.size() < 3) [[unlikely]] {
    FailShortVector(table, id, field, list.size());
  }
  return {static_cast<float>(list[0]), static_cast<float>(list[1]), static_cast<float>(list[2])};
}

/// Channels from 0 to 255 with `isDivide`, else from 0 to 1.
inline Color GetColor(const std::vector<float>& colorValue, bool isDivide) {
  const Vec3 rgb = GetVector3(colorValue);
  return isDivide ? GetColor(rgb.r, rgb.g, rgb.b) : Color{rgb.r, rgb.g, rgb.b, 1};
}

}  // namespace darbi::ToolKits
