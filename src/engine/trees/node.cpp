/*
 * Surrounds a node's own work with its preconditions, custom condition and effectors, and clears
 * states on abort. Nodes are shared and constant, so progress lives in the tick's states, in the
 * slots that the node's parts name. Node::Run comes here only for nodes with attachments.
 */
#include "engine/trees/node.h"

namespace darbi::trees {

void ApplyEffectors(const std::vector<Effector>& effectors, TreeStatus result, const Tick& tick) {
  for (const Effector& effector : effectors) {
    if (tick.IsCut()) return;
    if (effector.after && effector.after != result) continue;
    if (const Operand* call = std::get_if<Operand>(&effector.effect)) {
      call->Evaluate(tick);
    } else {
      std::get<Assignment>(effector.effect).Apply(tick);
    }
  }
}

// _hasAttachments is declared first and so is set first; it has to read the parts before they are
// moved away.
Node::Node(NodeParts parts)
    : _hasAttachments(parts.customCondition || !parts.preconditions.empty() || !parts.effectors.empty()),
      _parts(std::move(parts)) {}

void Node::Abort(const Tick& tick) const {
  std::fill(tick.States() + _parts.firstSlot, tick.States() + _parts.endSlot, NodeState{});
}

TreeStatus Node::RunWithAttachments(const Tick& tick) const {
  NodeState& state = StateIn(tick);
  if (!MayRun(tick, !state.isRunning)) {
    // A running node whose conditions fail is dropped with all below it, and its effectors are not
    // applied.
    if (!tick.IsCut()) Abort(tick);
    return TreeStatus::Failure;
  }
  const TreeStatus status = Update(tick, state);
  if (tick.IsCut()) return status;
  if (status == TreeStatus::Running) {
    state.isRunning = true;
  } else {
    state = {};
    ApplyEffectors(_parts.effectors, status, tick);
  }
  return status;
}

bool Node::MayRun(const Tick& tick, bool isStarting) const {
  for (const Precondition& precondition : _parts.preconditions) {
    if (!isStarting && !precondition.isTestedEveryTick) continue;
    if (!precondition.test.Holds(tick) || tick.IsCut()) return false;
  }
  // A custom condition that answers Running counts as not met.
  return !_parts.customCondition || (_parts.customCondition->Run(tick) == TreeStatus::Success && !tick.IsCut());
}

}  // namespace darbi::trees
