#pragma once

#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/navigation/detour_objects.h"
#include "engine/navigation/nav_mesh.h"

class dtCrowd;

namespace darbi {

class NavMeshAgent;

/// The mesh in force and the agents that are switched on. It moves them once a frame. The game goes through
/// `Navigation` and `NavMeshAgent`.
class Crowd : public Tracked {
 public:
  Crowd();
  ~Crowd() override;

  const std::shared_ptr<const NavMesh>& Mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const NavMesh> mesh);

  /// Null while there is no mesh.
  dtCrowd* Detour() const { return _detour.get(); }

  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);

 private:
  void Advance();

  std::shared_ptr<const NavMesh> _mesh;
  DetourOwner<dtCrowd> _detour;
  std::vector<Handle<NavMeshAgent>> _agents;
};

}  // namespace darbi
