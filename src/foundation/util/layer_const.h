#pragma once

namespace darbi::LayerConst {

// The bits of a navigation mesh's area masks.
inline constexpr int Walkable = 1;
inline constexpr int NotWalkable = 2;
inline constexpr int Jump = 4;
inline constexpr int Water = 8;

// The layers of the interface.
inline constexpr int UI_1 = 1;
inline constexpr int UI_2 = 2;
inline constexpr int UI_3 = 3;
inline constexpr int UI_4 = 4;
inline constexpr int UI_5 = 5;

}  // namespace darbi::LayerConst
