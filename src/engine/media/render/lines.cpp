/*
 * Works out the bounds of lines and trails, and records a trail's points as its object moves.
 * Points before _first are expired but stay stored until the vector is full, which saves shifting
 * it every frame.
 */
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
  // The box is centred on the origin, so points at x 1 and 3 give a width of 6.
  return {Math::kZero, reach * 2.0f};
}

}  // namespace

Mesh::Box LineRenderer::LocalBounds() const { return BoxAround(Object(), Points, std::identity()); }

Mesh::Box TrailRenderer::LocalBounds() const { return BoxAround(Object(), Points(), &Point::position); }

void TrailRenderer::OnBeforeRender() {
  const Point here{Object().Position(), Time::Now()};
  const auto isKept = [&](float time) { return here.time - time <= Lifetime; };
  // Expiry runs before the distance check, so the trail of a resting object still fades.
  if (_first < _points.size() && !isKept(_firstTime)) {
    const auto shown = Points();
    _first += std::ranges::find_if(shown, isKept, &Point::time) - shown.begin();
    if (_first < _points.size()) _firstTime = _points[_first].time;
  }
  if (_first < _points.size() && Math::Distance(_newest, here.position) < MinPointDistance) return;
  // At the limit the oldest shown point makes room for the new one.
  if (_points.size() - _first == kMaxPoints) _firstTime = _points[++_first].time;
  if (_points.size() == kStoredPoints) {
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(_first));
    _first = 0;
  }
  _points.push_back(here);
  _newest = here.position;
  // The new point is the only one shown, so its time becomes the oldest.
  if (_first + 1 == _points.size()) _firstTime = here.time;
}

}  // namespace darbi
