#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/blocks.h"
#include "engine/base/containers.h"
#include "engine/scene/component.h"
#include "engine/trees/tree_value.h"

namespace darbi {

namespace trees {
struct Tree;
struct NodeState;
class Tick;
}  // namespace trees

/// A component that runs behaviour trees on itself; `RegisterAgent` says what they may call. Trees are shared and kept
/// by the workspace, and the agent has only its place in the current one. It never ticks by itself.
///
/// A method that a tree calls may tick, switch, reset or unload the agent's tree, or destroy the agent. The tick under
/// way then ends as soon as the method returns, with the status of the node that called it.
class TreeAgent : public Component {
 public:
  TreeAgent();
  ~TreeAgent() override;

  /// Answers whether the tree has loaded and is written for this agent's class. If not, the reason is logged.
  bool LoadTree(const std::string& path);
  /// Loads the tree if need be and starts at its root. When that fails, the agent has no tree and the answer is false.
  bool SetCurrentTree(const std::string& path);
  bool HasCurrentTree() const { return _tree != nullptr; }
  /// The game time at which the first of the current tree's running waits ends; none while no wait that ends runs.
  std::optional<double> SoonestWaitEnd() const;
  /// A running wait of the current tree that ends: the node's place in the tree, and the game time of its end.
  struct RunningWait {
    int slot;
    double end;
  };
  std::vector<RunningWait> RunningWaits() const;
  /// Whether the current tree can do nothing for that many seconds of game time unless something ticks it from
  /// outside: it runs nothing, or every node that it is running waits on a wait that ends later than that, or never.
  /// A loop that polls its conditions, or an action that goes on, is not parked.
  bool IsParked(double seconds) const;

  /// Goes on from the nodes that were running, or starts at the root. `Invalid` without a tree. An error raised by a
  /// method resets the tree and goes on to the caller.
  TreeStatus TickTree();

  /// Forgets which nodes were running.
  void ResetTree();
  /// Leaves the agent without a tree.
  void UnloadTrees();

  /// This agent's value of a property that a description has added to its class.
  TreeValue& TreeVariable(const std::string& name, const TreeValue& initial);

 private:
  friend class trees::Tick;

  std::shared_ptr<const trees::Tree> FindTree(const std::string& path) const;
  void Adopt(std::shared_ptr<const trees::Tree> tree);

  std::shared_ptr<const trees::Tree> _tree;
  /// In the blocks, so that a unit's first skill costs no allocation in a warm fight.
  std::vector<trees::NodeState, BlockAllocator<trees::NodeState>> _nodeStates;
  OrderedMap<std::string, TreeValue> _treeVariables;
  /// A tick that sees this change knows that the node states are no longer its own.
  uint32_t _treeResets = 0;
  int _ticksUnderWay = 0;
};

}  // namespace darbi
