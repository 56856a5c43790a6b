#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include "engine/base/global.h"
#include "engine/navigation/crowd.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

/// How far from the mesh an agent may be put down, and a destination may lie.
constexpr float kPlacementReach = 3;
constexpr float kDestinationReach = 100;
constexpr float kArrivalDistance = 0.02f;
/// The crowd divides by the radius and walks a grid by it, so it is kept within these.
constexpr float kSmallestRadius = 0.05f;
constexpr float kLargestRadius = 10;
constexpr float kHighestRate = 10000;
/// Neighbours are looked for this many radii away.
constexpr float kSightInRadii = 6;
constexpr int kLongestPath = 250;

Crowd& TheCrowd() { return Global<Crowd>(); }

Vec3 ToVec3(const float* xyz) { return {xyz[0], xyz[1], xyz[2]}; }
Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

/// NaN gives the lower bound.
float Within(float value, float lowest, float highest) { return value > lowest ? std::min(value, highest) : lowest; }

}  // namespace

// The corridor's move walks the surface from where it stands to the point, polygon by polygon, starting with its
// first. When the point is where it stands and lies inside that first polygon, the walk ends there at once: the
// point comes back as it was, the path keeps its polygons, and only the height is set anew from that polygon, so the
// move changes nothing when that height is the one it has. The same test of the same corners decides it here.
bool detail::StaysPut(const dtPathCorridor& corridor, const dtNavMeshQuery& query, Vec3 to) {
  const float* position = corridor.getPos();
  if (ToVec3(position) != to) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* polygon = nullptr;
  if (dtStatusFailed(query.getAttachedNavMesh()->getTileAndPolyByRef(corridor.getFirstPoly(), &tile, &polygon)))
    return false;
  float corners[DT_VERTS_PER_POLYGON * 3];
  for (int i = 0; i < polygon->vertCount; ++i) dtVcopy(&corners[i * 3], &tile->verts[polygon->verts[i] * 3]);
  if (!dtPointInPolygon(position, corners, polygon->vertCount)) return false;
  float height = position[1];
  query.getPolyHeight(corridor.getFirstPoly(), position, &height);
  return height == position[1];
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
  dtCrowdAgent* body = Body();
  return body && PlanPath(*body, destination);
}

Vec3 NavMeshAgent::Destination() const { return _hasPath ? _destination : Object().Position(); }

void NavMeshAgent::ResetPath() {
  if (std::exchange(_hasPath, false)) TheCrowd().Detour()->resetMoveTarget(_index);
}

void NavMeshAgent::Move(Vec3 offset) {
  dtCrowdAgent* body = Body();
  if (!body || !(Math::Length(offset) < kHighestRate)) return;
  Slide(*body, ToVec3(body->npos) + offset);
  WritePosition(*body);
}

Vec3 NavMeshAgent::Velocity() const { return _index < 0 ? Vec3() : ToVec3(TheCrowd().Detour()->getAgent(_index)->vel); }

void NavMeshAgent::OnEnable() { TheCrowd().Join(*this); }

void NavMeshAgent::OnDisable() {
  LeaveMesh();
  _isStopped = false;
  TheCrowd().Leave(*this);
}

dtCrowdAgent* NavMeshAgent::Body() {
  dtCrowd* crowd = TheCrowd().Detour();
  if (!crowd || !IsActiveAndEnabled()) return nullptr;
  if (_index < 0 || Object().Position() != _position ||
      crowd->getAgent(_index)->params.queryFilterType != (AreaMask & kAllNavAreas)) {
    const bool hadPath = _hasPath;
    LeaveMesh();
    EnterMesh();
    if (hadPath && _index >= 0) PlanPath(*crowd->getEditableAgent(_index), _destination);
  }
  return _index < 0 ? nullptr : crowd->getEditableAgent(_index);
}

void NavMeshAgent::EnterMesh() {
  _position = Object().Position();
  const auto place = TheCrowd().Mesh()->Locate(_position, kPlacementReach, AreaMask);
  if (!place) return;
  dtCrowdAgentParams params{};
  params.height = 2;
  params.queryFilterType = static_cast<unsigned char>(AreaMask & kAllNavAreas);
  params.userData = this;
  _index = TheCrowd().Detour()->addAgent(&place->point.x, &params);
}

void NavMeshAgent::LeaveMesh() {
  _hasPath = false;
  _restingPolygon = 0;
  if (_index >= 0) TheCrowd().Detour()->removeAgent(std::exchange(_index, -1));
}

// The crowd would plan over several frames and start again at each request; the game asks anew in every frame.
bool NavMeshAgent::PlanPath(dtCrowdAgent& body, Vec3 destination) {
  const NavMesh& mesh = *TheCrowd().Mesh();
  auto goal = mesh.Locate(destination, kArrivalDistance, AreaMask);
  if (!goal) goal = mesh.Locate(destination, kDestinationReach, AreaMask);

  const dtCrowd& crowd = *TheCrowd().Detour();
  const dtNavMeshQuery& query = *crowd.getNavMeshQuery();
  dtPolyRef path[kLongestPath];
  int length = 0;
  if (goal) {
    query.findPath(body.corridor.getFirstPoly(), goal->polygon, body.npos, &goal->point.x,
                   crowd.getFilter(body.params.queryFilterType), path, &length, kLongestPath);
  }
  if (length == 0) {
    ResetPath();
    return false;
  }

  _destination = goal->point;
  if (path[length - 1] != goal->polygon)
    query.closestPointOnPoly(path[length - 1], &goal->point.x, &_destination.x, nullptr);
  body.corridor.setCorridor(&_destination.x, path, length);
  body.targetState = DT_CROWDAGENT_TARGET_VALID;
  body.targetRef = path[length - 1];
  std::copy_n(&_destination.x, 3, body.targetPos);
  return _hasPath = true;
}

void NavMeshAgent::Slide(dtCrowdAgent& body, Vec3 to) {
  const dtCrowd& crowd = *TheCrowd().Detour();
  // Mostly the crowd has neither pushed the agent nor moved it, and it is already where it is sent; often it stood
  // there in the frame before as well, on the same polygon of the same mesh, and the same test gives the same answer.
  const bool isResting =
      body.corridor.getFirstPoly() == _restingPolygon && to == _restingPoint && ToVec3(body.corridor.getPos()) == to;
  if (isResting || detail::StaysPut(body.corridor, *crowd.getNavMeshQuery(), to)) {
    _restingPolygon = body.corridor.getFirstPoly();
    _restingPoint = to;
  } else {
    body.corridor.movePosition(&to.x, const_cast<dtNavMeshQuery*>(crowd.getNavMeshQuery()),
                               crowd.getFilter(body.params.queryFilterType));
  }
  std::copy_n(body.corridor.getPos(), 3, body.npos);
  if (!_hasPath) body.corridor.reset(body.corridor.getFirstPoly(), body.npos);
}

void NavMeshAgent::WritePosition(const dtCrowdAgent& body) {
  if (ToVec3(body.npos) == _position) return;
  _position = ToVec3(body.npos);
  Object().SetPosition(_position);
}

bool NavMeshAgent::IsHoldingStill() const {
  return !_hasPath || _isStopped || !(Speed > 0) || Math::Length(Level(_destination - _position)) <= StoppingDistance;
}

void NavMeshAgent::BeforeCrowdStep() {
  dtCrowdAgent* body = Body();
  if (!body) return;
  _isWalking = !IsHoldingStill();
  const int level = Math::Clamp(static_cast<int>(AvoidanceLevel), 0, static_cast<int>(Avoidance::High));

  dtCrowdAgentParams& params = body->params;
  params.radius = Within(Radius, kSmallestRadius, kLargestRadius);
  params.maxSpeed = _isWalking ? Within(Speed, 0, kHighestRate) : 0;
  params.maxAcceleration = Within(Acceleration, 0, kHighestRate);
  params.collisionQueryRange = level > 0 ? params.radius * kSightInRadii : kArrivalDistance;
  params.pathOptimizationRange = kDestinationReach;
  params.obstacleAvoidanceType = static_cast<unsigned char>(level);
  params.updateFlags = _isWalking ? DT_CROWD_OPTIMIZE_VIS | (level > 0 ? DT_CROWD_OBSTACLE_AVOIDANCE : 0) : 0;
  if (!_isWalking) std::fill_n(body->vel, 3, 0.0f);
}

bool NavMeshAgent::OutranksNeighbours(const dtCrowdAgent& body) const {
  return AvoidanceLevel <= Avoidance::None ||
         std::all_of(body.neis, body.neis + body.nneis, [&](dtCrowdNeighbour each) {
           const dtCrowdAgent& other = *TheCrowd().Detour()->getAgent(each.idx);
           const float touching = body.params.radius + other.params.radius;
           return each.dist > touching * touching ||
                  static_cast<const NavMeshAgent*>(other.params.userData)->AvoidancePriority > AvoidancePriority;
         });
}

void NavMeshAgent::AfterCrowdStep(float seconds) {
  if (_index < 0) return;
  dtCrowdAgent& body = *TheCrowd().Detour()->getEditableAgent(_index);
  const Vec3 velocity = Level(ToVec3(body.vel));
  // The crowd pushes all who overlap alike; here the push is taken back.
  if (body.nneis > 0 && OutranksNeighbours(body)) Slide(body, _position + velocity * seconds);

  if (_isWalking) {
    // Landing on the end keeps a long step from overshooting it again and again.
    const float reach = std::max(kArrivalDistance, Math::Length(velocity) * seconds);
    if (body.ncorners <= 1 && Math::Length(Level(_destination - _position)) <= reach) {
      Slide(body, _destination);
      std::fill_n(body.vel, 3, 0.0f);
      ResetPath();
    }
    if (Math::Normalized(velocity) != Math::kZero) {
      const float turn = Within(AngularSpeed, 0, kHighestRate) * seconds;
      Object().SetRotation(Math::RotateTowards(Object().Rotation(), Math::LookRotation(velocity), turn));
    }
  }
  WritePosition(body);
}

}  // namespace darbi
