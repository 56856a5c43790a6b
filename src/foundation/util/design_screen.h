#pragma once

/// The size, in pixels, that the interface is laid out for.
namespace darbi::DesignScreen {

inline constexpr int X = 750;
inline constexpr int Y = 1334;
/// Height over width.
inline constexpr float Scale = 1.778f;

}  // namespace darbi::DesignScreen
