/*
 * Turns a hit area into vertex and index lists and shows them as a mesh on a short-lived scene
 * object. Circles and sectors pair a GetVertices overload with the index builder that fits its
 * layout, the fan with GetTriangles and the ring with GetTriangles2, and both must get the same
 * count. The draw methods share one switch and return at once while it is off.
 */
#include "combat/hits/skill_scope_mgr.h"

#include "engine/media/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

constexpr float kDefaultStayTime = 0.1f;
constexpr int kCircleSegments = 90;
constexpr float kDegreesPerSegment = 4;
/// A fan needs two points at least. The most keeps a sector of absurd opening from exhausting memory: ten turns.
constexpr int kFewestSectorSegments = 2;
constexpr int kMostSectorSegments = 900;

Vec3 PointAround(Vec3 origin, float degrees, float radius) {
  // Takes a plane angle, not a heading, hence no ToRadian. ForwardPoint drops the height, so it is
  // added back.
  return ScopeUtil::ForwardPoint(origin, radius, degrees * Math::kDegToRad) + Vec3(0, origin.y, 0);
}

void Draw(std::vector<Vec3> vertices, std::vector<int> triangles, float stayTime) {
  const Handle<SceneObject> object = SceneObject::Create("Skillscope");
  MeshRenderer& renderer = *object->AddComponent<MeshRenderer>();
  renderer.Geometry.Vertices = std::move(vertices);
  renderer.Geometry.Triangles = std::move(triangles);
  renderer.OwnMaterial()->SetMainColor(Math::kBlack);
  renderer.ScheduleCall("Destroy", stayTime == 0 ? kDefaultStayTime : stayTime, [object] { Destroy(object); });
}

}  // namespace

SkillScopeMgr& SkillScopeMgr::Instance() { return Global<SkillScopeMgr>(); }
bool& SkillScopeMgr::IsEnable() { return Instance()._isEnabled; }

void SkillScopeMgr::DrawRectangle(const RectangleScope& rectangle, float stayTime) const {
  if (!_isEnabled) return;
  // Both faces.
  Draw({rectangle.A, rectangle.B, rectangle.C, rectangle.D}, {1, 2, 3, 0, 1, 3, 3, 2, 1, 3, 1, 0}, stayTime);
}

void SkillScopeMgr::DrawCircle(const CircleScope& circleScope, float stayTime) const {
  if (!_isEnabled) return;
  if (circleScope.MR > 0) {
    Draw(GetVertices(circleScope.P, 360, 0, kCircleSegments, circleScope.R, circleScope.MR),
         GetTriangles2(kCircleSegments), stayTime);
  } else {
    // The fan includes both ends, so over 360 degrees its last point falls on its first and closes
    // the disc.
    Draw(GetVertices(circleScope.P, 360, 0, kCircleSegments, circleScope.R), GetTriangles(kCircleSegments), stayTime);
  }
}

void SkillScopeMgr::DrawSectorScope(const SectorScope& sectorScope, float stayTime) const {
  if (!_isEnabled) return;
  const float opening = sectorScope.SubAngle;
  const int count =
      Math::Clamp(Math::RoundToInt(opening / kDegreesPerSegment), kFewestSectorSegments, kMostSectorSegments);
  // Plane angles run against headings, so the fan starts at the right edge: Angle 0 with an
  // opening of 60 goes from 60 to 120 in 15 points.
  Draw(GetVertices(sectorScope.P, opening, 90 - sectorScope.Angle - opening / 2, count, sectorScope.R),
       GetTriangles(count), stayTime);
}

std::vector<Vec3> SkillScopeMgr::GetVertices(Vec3 origin, float angle, float offset, int count, float radius) {
  std::vector<Vec3> vertices{origin};
  // Needs a count of at least 2, as 1 would divide by zero.
  const float step = angle / static_cast<float>(count - 1);
  for (int k = 0; k < count; ++k)
    vertices.push_back(PointAround(origin, step * static_cast<float>(k) + offset, radius));
  return vertices;
}

std::vector<int> SkillScopeMgr::GetTriangles(int count) {
  std::vector<int> triangles;
  // Vertex 0 is the origin, so a count of 3 gives two triangles, {0, 2, 1} and {0, 3, 2}.
  for (int k = 1; k < count; ++k) triangles.insert(triangles.end(), {0, k + 1, k});
  return triangles;
}

std::vector<Vec3> SkillScopeMgr::GetVertices(Vec3 origin, float angle, float offset, int count, float radius,
                                             float minR) {
  std::vector<Vec3> vertices;
  // Divides by count, not count - 1, because GetTriangles2 joins the last point back to the first.
  const float step = angle / static_cast<float>(count);
  for (const float each : {radius, minR}) {
    for (int k = 0; k < count; ++k)
      vertices.push_back(PointAround(origin, step * static_cast<float>(k) + offset, each));
  }
  return vertices;
}

std::vector<int> SkillScopeMgr::GetTriangles2(int count) {
  std::vector<int> triangles;
  for (int j = 0; j < count; ++j) {
    // At j 89 of 90 this is 0, so {179, 0, 89} and {90, 0, 179} close the ring.
    const int next = (j + 1) % count;
    triangles.insert(triangles.end(), {count + j, next, j, count + next, next, count + j});
  }
  return triangles;
}

}  // namespace darbi
