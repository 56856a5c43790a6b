#pragma once

#include "engine/trees/tree_agent.h"

namespace darbi::trees {

/// One agent's place in one node. It is all zero while the node is not running.
struct NodeState {
  bool isRunning = false;
  /// Set by a parallel parent on a child that it is not to run again.
  bool isFinished = false;
  /// The child in hand, or the rounds done.
  int cursor = 0;
  /// In game time. Only a waiting node sets it, and only while it waits.
  double deadline = 0;
};

/// One pass through an agent's tree.
class Tick {
 public:
  explicit Tick(TreeAgent& agent) : _agent(agent), _states(agent._nodeStates.data()), _resets(agent._treeResets) {}

  TreeAgent& Agent() const { return _agent; }
  NodeState* States() const { return _states; }

  /// True once a method has taken the tree from under this tick. Ask after everything that can call a method: from
  /// then on the states may be gone, and no further method may be called.
  bool IsCut() const { return _agent._treeResets != _resets || _agent.IsDestroyed(); }

 private:
  TreeAgent& _agent;
  NodeState* _states;
  uint32_t _resets;
};

}  // namespace darbi::trees
