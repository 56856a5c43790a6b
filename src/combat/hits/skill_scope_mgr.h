#pragma once

#include <vector>

#include "combat/hits/scope_util.h"

namespace darbi {

/// Draws hit areas as black meshes, for developers.
class SkillScopeMgr {
 public:
  static SkillScopeMgr& Instance();
  /// Nothing is drawn while it is off.
  static bool& IsEnable();

  /// A `stayTime` of 0 stands for 0.1 seconds.
  void DrawRectangle(const RectangleScope& rectangle, float stayTime) const;
  void DrawCircle(const CircleScope& circleScope, float stayTime) const;
  void DrawSectorScope(const SectorScope& sectorScope, float stayTime) const;

  /// A fan: the origin, then `count` points from the plane angle `offset` to `offset + angle`, in degrees.
  static std::vector<Vec3> GetVertices(Vec3 origin, float angle, float offset, int count, float radius);
  static std::vector<int> GetTriangles(int count);
  /// A closed ring: `count` outer points, then as many inner ones.
  static std::vector<Vec3> GetVertices(Vec3 origin, float angle, float offset, int count, float radius, float minR);
  static std::vector<int> GetTriangles2(int count);

 private:
  bool _isEnabled = false;
};

}  // namespace darbi
