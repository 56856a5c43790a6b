#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"

namespace darbi {

/// Navigation agents by number, for fights that the scripts run by themselves. An id that was never handed out, or
/// whose object has been destroyed, raises.
class NavAgent : public Tracked {
 public:
  static constexpr int InitialAgentCount = 512;

  static NavAgent& Instance();
  NavAgent() { _agents.reserve(InitialAgentCount); }

  /// Registers the object's agent, adding one when it has none, and applies `data`. Ids count from 0.
  int NewAgent(SceneObject& obj, std::optional<std::string_view> data);
  /// `data` is a JSON object of settings; whatever is not, and a value that is no number, is ignored.
  void SetAgentParameters(int id, std::optional<std::string_view> data);

  void SetSpeed(int id, float speed) { Agent(id).Speed = speed; }
  void SetRadius(int id, float radius) { Agent(id).Radius = radius; }
  void SetDestination(int id, Vec3 pos) { Agent(id).SetDestination(pos); }
  void Move(int id, Vec3 offset) { Agent(id).Move(offset); }
  void ResetPath(int id) { Agent(id).ResetPath(); }

  int Count() const { return static_cast<int>(_agents.size()); }
  /// Forgets the agents, which stay on their objects.
  void Clear() { _agents.clear(); }

 private:
  NavMeshAgent& Agent(int id) const { return *At(_agents, id, "the list of agents"); }

  std::vector<Handle<NavMeshAgent>> _agents;
};

}  // namespace darbi
