#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/numeric.h"

namespace darbi {

// Single precision throughout. x is right, y up and z forward; angles are degrees, and yaw a faces (sin a, 0, cos a).
// Vectors start as zero and rotations as no turn.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Channels from 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

namespace Math {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kDegToRad = 0.0174532924f;
inline constexpr float kRadToDeg = 57.29578f;

inline const Vec3 kZero{0, 0, 0};
inline const Vec3 kOne{1, 1, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

/// Unlike `std::clamp` it accepts bounds in the wrong order, as tables may give them: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, T lowest, T highest) {
  return value < lowest ? lowest : value > highest ? highest : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// These saturate. Halves round to the even neighbour.
int FloorToInt(std::floating_point auto value) { return Truncate(std::floor(value)); }
int CeilToInt(std::floating_point auto value) { return Truncate(std::ceil(value)); }
int RoundToInt(std::floating_point auto value) { return Truncate(std::nearbyint(value)); }

template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
Color LerpUnclamped(const Color& from, const Color& to, float t);

/// `t` is clamped to [0, 1].
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// The value wrapped into [0, length].
float Repeat(float value, float length);
/// The shortest turn from one angle to the other, in (-180, 180].
float DeltaAngle(float from, float to);

inline float SquaredLength(Vec2 v) { return v.x * v.x + v.y * v.y; }
inline float SquaredLength(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
inline float Length(Vec2 v) { return std::sqrt(SquaredLength(v)); }
inline float Length(Vec3 v) { return std::sqrt(SquaredLength(v)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }

/// Zero for a vector of length 1e-5 or less.
inline constexpr float kShortestDirection = 1e-5f;
inline Vec2 Normalized(Vec2 v) {
  const float length = Length(v);
  return length > kShortestDirection ? v / length : Vec2();
}
inline Vec3 Normalized(Vec3 v) {
  const float length = Length(v);
  return length > kShortestDirection ? v / length : Vec3();
}

/// How positions are compared: equal below this squared distance, which is (1e-5)² in float, one step under 1e-10f.
inline constexpr float kSamePositionSqr = 9.99999944e-11f;
inline bool SamePosition(Vec3 a, Vec3 b) { return SquaredLength(a - b) < kSamePositionSqr; }

/// A step of at most `maxStep`, which lands exactly on the target once that is in reach.
float MoveTowards(float current, float target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

/// The angle between two directions, 0 to 180; 0 when either is zero.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);

/// The rotation that rolls about z, then pitches about x, then yaws about y.
Quat FromEuler(Vec3 angles);
inline Quat FromEuler(float x, float y, float z) { return FromEuler({x, y, z}); }
/// The angles that give the rotation, each in [0, 360).
Vec3 ToEuler(Quat rotation);
/// `FromEuler(0, yaw, 0)` and `ToEuler(rotation).y`, without the work for the other two angles.
Quat FromYaw(float yaw);
float Yaw(Quat rotation);
Quat AngleAxis(float angle, Vec3 axis);
/// The rotation that faces `forward`; no turn for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// The same, but nothing for a zero vector, which faces nowhere.
std::optional<Quat> TryLookRotation(Vec3 forward, Vec3 up = kUp);

/// The turn between two rotations, 0 to 180.
float Angle(Quat a, Quat b);
/// These take the shorter way round, and clamp `t` to [0, 1].
Quat Lerp(Quat from, Quat to, float t);
Quat Slerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat from, Quat to, float maxAngle);

/// Smooth noise, about 0 to 1.
float PerlinNoise(float x, float y);

}  // namespace Math
}  // namespace darbi
