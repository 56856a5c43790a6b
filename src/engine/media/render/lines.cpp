#include "engine/media/render/lines.h"

#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

/// The box about the object's origin that holds these points of the world.
template <class Points, class PositionOf>
Mesh::Box BoxAround(const SceneObject& object, const Points& points, PositionOf positionOf) {
  Vec3 reach;
  for (const auto& point : points) {
    reach = glm::max(reach, glm::abs(object.InverseTransformPoint(std::invoke(positionOf, point))));
  }
  return {Math::kZero, reach * 2.0f};
}

}  // namespace

Mesh::Box LineRenderer::LocalBounds() const { return BoxAround(Object(), Points, std::identity()); }

Mesh::Box TrailRenderer::LocalBounds() const { return BoxAround(Object(), Points(), &Point::position); }

void TrailRenderer::OnBeforeRender() {
  const Point here{Object().Position(), Time::Now()};
  const auto shown = Points();
  const auto firstKept = std::ranges::find_if(shown, [&](const Point& p) { return here.time - p.time <= Lifetime; });
  _first += firstKept - shown.begin();
  if (_first < _points.size() && Math::Distance(_points.back().position, here.position) < MinPointDistance) return;
  if (_points.size() - _first == kMaxPoints) ++_first;
  if (_points.size() == kStoredPoints) {
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(_first));
    _first = 0;
  }
  _points.push_back(here);
}

}  // namespace darbi
