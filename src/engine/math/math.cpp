/*
 * Angle, vector and rotation helpers that take and return degrees in single precision. Euler
 * angles are converted through double precision and rounded to float at the end. `ToEuler` and
 * `Yaw` share the same yaw calculation, so they agree even when the rotation faces straight up or
 * down.
 */
#include "engine/math/math.h"

#include <glm/gtc/noise.hpp>

namespace darbi::Math {
namespace {

/// Into [0, 360). What rounding leaves just below zero reads as 0 rather than as 360.
float PositiveDegrees(double radians) {
  const double degrees = glm::degrees(radians);
  return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(0.0, degrees));
}

}  // namespace

Color LerpUnclamped(const Color& from, const Color& to, float t) {
  return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
          LerpUnclamped(from.a, to.a, t)};
}

// `floor` also wraps negative values: -30 with a length of 360 gives -30 + 360 = 330. The clamp
// catches a result that rounding pushes just outside the range.
float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0.0f, length); }

float DeltaAngle(float from, float to) {
  // From 350 to 10 the difference of -340 wraps to 20. From 10 to 350 it wraps to 340, which
  // becomes -20.
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return target >= current ? current + maxStep : current - maxStep;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
  const Vec3 way = target - current;
  const float distance = Length(way);
  // The test for 0 matters when `maxStep` is negative, since the first test then fails and the
  // division would be by zero.
  return distance <= maxStep || distance == 0 ? target : current + way / distance * maxStep;
}

float Angle(Vec2 a, Vec2 b) { return Angle(Vec3(a, 0), Vec3(b, 0)); }

float Angle(Vec3 a, Vec3 b) {
  const float lengths = std::sqrt(SquaredLength(a) * SquaredLength(b));
  // Rounding can carry the quotient slightly past 1, where `acos` would give NaN.
  return lengths < 1e-15f ? 0 : std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

Quat FromEuler(Vec3 angles) {
  const glm::dvec3 radians = glm::radians(glm::dvec3(angles));
  // The rightmost factor turns a vector first, so the factors can't be reordered.
  return Quat(glm::angleAxis(radians.y, glm::dvec3(kUp)) * glm::angleAxis(radians.x, glm::dvec3(kRight)) *
              glm::angleAxis(radians.z, glm::dvec3(kForward)));
}

// The turns by zero degrees about x and z are constants; the products with them are the same as in `FromEuler`.
Quat FromYaw(float yaw) {
  static const glm::dquat noPitch = glm::angleAxis(glm::radians(0.0), glm::dvec3(kRight));
  static const glm::dquat noRoll = glm::angleAxis(glm::radians(0.0), glm::dvec3(kForward));
  return Quat(glm::angleAxis(glm::radians(double{yaw}), glm::dvec3(kUp)) * noPitch * noRoll);
}

namespace {

// The columns are the turned right, up and forward axes. Normalizing first keeps a quaternion that
// has drifted from unit length from scaling them.
glm::dmat3 AxesOf(Quat rotation) { return glm::mat3_cast(glm::normalize(glm::dquat(rotation))); }

/// How far the forward axis reaches out of the vertical.
double LevelOf(const glm::dmat3& axes) { return std::hypot(axes[2].x, axes[2].z); }

// Facing straight up or down, yaw and roll are one turn; it is reported as yaw.
bool IsUpright(double level) { return level < 1e-6; }

float YawOf(const glm::dmat3& axes, double level) {
  const glm::dvec3 &right = axes[0], &forward = axes[2];
  // When upright, the forward axis has almost no horizontal part to take a heading from, but the
  // right axis lies flat. For a yaw of a it is (cos a, 0, -sin a), hence the minus sign.
  return PositiveDegrees(IsUpright(level) ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z));
}

}  // namespace

Vec3 ToEuler(Quat rotation) {
  const glm::dmat3 axes = AxesOf(rotation);
  const glm::dvec3 &right = axes[0], &up = axes[1], &forward = axes[2];
  const double level = LevelOf(axes);
  // `level` is never negative, so the pitch stays within 90 degrees of the horizon. Looking 30
  // degrees up is -30, reported as 330.
  const float pitch = PositiveDegrees(std::atan2(-forward.y, level));
  if (IsUpright(level)) return {pitch, YawOf(axes, level), 0};
  // Both heights carry the cosine of the pitch as a factor, which cancels out here and leaves the
  // roll.
  return {pitch, YawOf(axes, level), PositiveDegrees(std::atan2(right.y, up.y))};
}

float Yaw(Quat rotation) {
  const glm::dmat3 axes = AxesOf(rotation);
  return YawOf(axes, LevelOf(axes));
}

Quat AngleAxis(float angle, Vec3 axis) {
  const Vec3 unit = Normalized(axis);
  return unit == kZero ? Quat() : Quat(glm::angleAxis(glm::radians(double{angle}), glm::dvec3(unit)));
}

Quat LookRotation(Vec3 forward, Vec3 up) { return TryLookRotation(forward, up).value_or(Quat()); }

std::optional<Quat> TryLookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == kZero) return std::nullopt;
  // The cross product vanishes when `up` is zero or parallel to `forward`. World up is tried next,
  // and a vertical `forward` ends with the fixed right axis: facing (0, 1, 0) with the default
  // `up`, the model's own up axis becomes (0, 0, -1).
  Vec3 x = Normalized(Cross(up, z));
  if (x == kZero) x = Normalized(Cross(kUp, z));
  if (x == kZero) x = kRight;
  return glm::normalize(glm::quat_cast(glm::mat3(x, Cross(z, x), z)));
}

float Angle(Quat a, Quat b) {
  const Quat turn = glm::conjugate(a) * b;
  // A quaternion and its negative are the same rotation, so the sign of w is dropped to measure
  // the shorter turn.
  return 2 * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Quat Lerp(Quat from, Quat to, float t) {
  // Flipping the sign of `to` keeps the blend on the shorter way. The comparison is written so
  // that a NaN `t` counts as 0.
  return glm::normalize(glm::lerp(from, glm::dot(from, to) < 0 ? -to : to, t > 0 ? std::min(t, 1.0f) : 0));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Quat RotateTowards(Quat from, Quat to, float maxAngle) {
  const float angle = Angle(from, to);
  // With 90 degrees to go and a `maxAngle` of 30, this goes a third of the way. A negative
  // `maxAngle` stays at `from`, because `Slerp` clamps `t`.
  return angle <= maxAngle || angle == 0 ? to : Slerp(from, to, maxAngle / angle);
}

float PerlinNoise(float x, float y) { return glm::perlin(Vec2(x, y)) * 0.5f + 0.5f; }

}  // namespace darbi::Math
