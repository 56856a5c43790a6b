#pragma once

#include "engine/navigation/nav_geometry.h"
#include "engine/scene/component.h"

struct dtCrowdAgent;
class dtNavMeshQuery;
class dtPathCorridor;

namespace darbi {

/// How carefully an agent steers round the others. With `None` it walks through them and is never pushed.
enum class Avoidance { None, Low, Medium, Good, High };

/// Walks its object over the navigation mesh while it is enabled, and turns it the way it goes. It starts from
/// wherever the object is, also when something else has moved that. While it is off, or far from the mesh, its
/// operations do nothing; switching it off drops its path and its stop.
class NavMeshAgent final : public Component {
 public:
  DARBI_RECORD(NavMeshAgent);
  /// Units a second, and a second squared; degrees a second.
  DARBI_FIELD_INIT(float, Speed) = 3.5f;
  DARBI_FIELD_INIT(float, Acceleration) = 8;
  DARBI_FIELD_INIT(float, AngularSpeed) = 120;
  /// It holds still, keeping its path, while the destination is this near. At 0 or less it walks all the way.
  DARBI_FIELD(float, StoppingDistance);
  DARBI_FIELD_INIT(float, Radius) = 0.5f;
  /// Agents with a higher number do not push it aside.
  DARBI_FIELD_INIT(int, AvoidancePriority) = 50;
  DARBI_FIELD_INIT(Avoidance, AvoidanceLevel) = Avoidance::High;
  DARBI_FIELD_INIT(int, AreaMask) = kAllNavAreas;

  /// Plans the way at once, to the nearest point that can be reached. Answers whether there is a path now.
  bool SetDestination(Vec3 destination);
  /// The end of its path; without one, where it stands.
  Vec3 Destination() const;
  /// True from `SetDestination` until it has arrived or the path is cleared.
  bool HasPath() const { return _hasPath; }
  void ResetPath();

  /// A stopped agent keeps its path.
  bool IsStopped() const { return _isStopped; }
  void SetStopped(bool stopped) { _isStopped = stopped && IsActiveAndEnabled(); }

  /// Moves it at once, sliding along walls.
  void Move(Vec3 offset);
  Vec3 Velocity() const;

 private:
  friend class Crowd;

  void OnEnable() override;
  void OnDisable() override;

  /// Its body in the crowd, brought up to date with the object's position and the mask; null when it has none.
  dtCrowdAgent* Body();
  void EnterMesh();
  void LeaveMesh();
  bool PlanPath(dtCrowdAgent& body, Vec3 destination);
  void Slide(dtCrowdAgent& body, Vec3 to);
  void WritePosition(const dtCrowdAgent& body);

  void BeforeCrowdStep();
  void AfterCrowdStep(float seconds);
  bool IsHoldingStill() const;
  bool OutranksNeighbours(const dtCrowdAgent& body) const;

  /// Its place in the crowd, or -1.
  int _index = -1;
  /// Where it last left its object; any other position was written from outside.
  Vec3 _position;
  Vec3 _destination;
  bool _hasPath = false;
  bool _isStopped = false;
  bool _isWalking = false;
  /// Where it was last found to stay put when sent where it stood, and on which polygon of the mesh; 0 for none.
  unsigned _restingPolygon = 0;
  Vec3 _restingPoint;
};

namespace detail {

/// Whether moving the corridor to `to` would leave it exactly as it is, which is cheaper to see than to do.
bool StaysPut(const dtPathCorridor& corridor, const dtNavMeshQuery& query, Vec3 to);

}  // namespace detail

}  // namespace darbi
