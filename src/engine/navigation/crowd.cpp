#include "engine/navigation/crowd.h"

#include <DetourCrowd.h>

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/loop/application.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"

namespace darbi {
namespace {

/// Further agents wait, standing still, until a place is free.
constexpr int kMostAgents = 1024;
/// Sizes the grid in which agents find their neighbours; larger agents work too.
constexpr float kUsualRadius = 1;

/// How finely each level of avoidance samples the velocities that an agent could take.
struct Sampling {
  unsigned char divisions, rings, depth;
};
constexpr Sampling kSamplings[] = {{5, 2, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

DetourOwner<dtCrowd> NewCrowd(const NavMesh& mesh) {
  auto crowd = MakeDetour<dtCrowd>([&](dtCrowd& made) { return made.init(kMostAgents, kUsualRadius, &mesh.Detour()); },
                                   "there is no memory for the navigation agents");
  // There are as many filters as masks, so a mask is its own filter's number.
  for (int mask = 0; mask <= kAllNavAreas; ++mask) crowd->getEditableFilter(mask)->setIncludeFlags(mask);
  for (int level = 0; level < CountOf(kSamplings); ++level) {
    dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(level);
    params.velBias = 0.5f;
    params.horizTime = 1;
    params.adaptiveDivs = kSamplings[level].divisions;
    params.adaptiveRings = kSamplings[level].rings;
    params.adaptiveDepth = kSamplings[level].depth;
    crowd->setObstacleAvoidanceParams(level, &params);
  }
  return crowd;
}

}  // namespace

Crowd::Crowd() { Application::OnStage(Stage::Navigation).Add(*this, &Crowd::Advance); }

Crowd::~Crowd() = default;

void Crowd::SetMesh(std::shared_ptr<const NavMesh> mesh) {
  for (const Handle<NavMeshAgent>& agent : _agents) agent->LeaveMesh();
  _detour = mesh ? NewCrowd(*mesh) : nullptr;
  _mesh = std::move(mesh);
}

void Crowd::Join(NavMeshAgent& agent) { _agents.push_back(agent); }

void Crowd::Leave(NavMeshAgent& agent) { RemoveFirst(_agents, Handle(agent)); }

void Crowd::Advance() {
  const float seconds = Time::Delta();
  if (!_detour || _agents.empty() || seconds <= 0) return;
  for (const Handle<NavMeshAgent>& agent : _agents) agent->BeforeCrowdStep();
  _detour->update(seconds, nullptr);
  for (const Handle<NavMeshAgent>& agent : _agents) Guarded([&] { agent->AfterCrowdStep(seconds); });
}

const std::shared_ptr<const NavMesh>& Navigation::Mesh() { return Global<Crowd>().Mesh(); }

void Navigation::SetMesh(std::shared_ptr<const NavMesh> mesh) { Global<Crowd>().SetMesh(std::move(mesh)); }

std::optional<Vec3> Navigation::Ray(Vec3 from, Vec3 to, int mask) {
  const NavMesh* mesh = Mesh().get();
  return mesh ? mesh->Ray(from, to, mask) : std::nullopt;
}

std::optional<Vec3> Navigation::Nearest(Vec3 point, float radius, int mask) {
  return Mesh() ? Mesh()->Nearest(point, radius, mask) : std::nullopt;
}

}  // namespace darbi
