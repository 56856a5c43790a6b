#pragma once

#include "engine/trees/expression.h"

namespace darbi::trees {

struct Precondition {
  Test test;
  /// Otherwise it is tested only when the node starts.
  bool isTestedEveryTick;
};

/// A call or an assignment that follows a node's end or a transition.
struct Effector {
  std::variant<Operand, Assignment> effect;
  /// The result that it follows; none for either.
  std::optional<TreeStatus> after;
};

void ApplyEffectors(const std::vector<Effector>& effectors, TreeStatus result, const Tick& tick);

struct Transition {
  /// None: it is taken when the state's own work has ended.
  std::optional<Test> test;
  int targetId;
  std::vector<Effector> effectors;
};

class Node;
using Nodes = std::vector<std::unique_ptr<const Node>>;

/// What the document gives a node of any class.
struct NodeParts {
  std::optional<int> id;
  /// The node and all below it have the states from `firstSlot`, its own, up to `endSlot`.
  int firstSlot = 0;
  int endSlot = 0;
  Nodes children;
  std::unique_ptr<const Node> customCondition;
  std::vector<Precondition> preconditions;
  std::vector<Effector> effectors;
  std::vector<Transition> transitions;
};

/// Shared by all agents and never changed by running.
class Node {
 public:
  explicit Node(NodeParts parts);
  virtual ~Node() = default;

  /// Never answers `Invalid`.
  TreeStatus Run(const Tick& tick) const {
    if (_hasAttachments) return RunWithAttachments(tick);
    NodeState& state = StateIn(tick);
    const TreeStatus status = Update(tick, state);
    if (!tick.IsCut()) state = status == TreeStatus::Running ? Continued(state) : NodeState{};
    return status;
  }
  /// Drops whatever is running in and below it; no effector follows.
  void Abort(const Tick& tick) const;

  NodeState& StateIn(const Tick& tick) const { return tick.States()[_parts.firstSlot]; }
  const NodeParts& Parts() const { return _parts; }

 protected:
  /// The class's own work. When it ends, nothing below may be left running.
  virtual TreeStatus Update(const Tick& tick, NodeState& state) const = 0;

  const Nodes& Children() const { return _parts.children; }

 private:
  static NodeState Continued(NodeState state) {
    state.isRunning = true;
    return state;
  }
  TreeStatus RunWithAttachments(const Tick& tick) const;
  bool MayRun(const Tick& tick, bool isStarting) const;

  bool _hasAttachments;
  NodeParts _parts;
};

struct Tree {
  std::string path;
  std::shared_ptr<const AgentClass> agentClass;
  /// Null for a document whose one element is not a node.
  std::unique_ptr<const Node> root;
  int nodeCount = 0;
  /// Set when the workspace lets go of it; an agent then loads its path again.
  bool isUnloaded = false;
};

}  // namespace darbi::trees
