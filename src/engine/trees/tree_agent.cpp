#include "engine/trees/tree_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/loop/time.h"
#include "engine/trees/node.h"
#include "engine/trees/tree_workspace.h"

namespace darbi {
namespace {
constexpr int kMostNestedTicks = 16;
/// The room for node states grows by this many nodes at a time.
constexpr size_t kStatesStep = 32;
}  // namespace

TreeAgent::TreeAgent() = default;
TreeAgent::~TreeAgent() = default;

bool TreeAgent::LoadTree(const std::string& path) { return FindTree(path) != nullptr; }

bool TreeAgent::SetCurrentTree(const std::string& path) {
  Adopt(FindTree(path));
  return HasCurrentTree();
}

TreeStatus TreeAgent::TickTree() {
  if (_tree && _tree->isUnloaded) SetCurrentTree(_tree->path);
  if (!_tree || !_tree->root || IsDestroyed()) return TreeStatus::Invalid;
  if (_ticksUnderWay >= kMostNestedTicks) Fail("tree \"{}\" keeps ticking its own agent", _tree->path);
  if (_ticksUnderWay > 0) ResetTree();

  // A method may make the agent and the workspace let go of the tree.
  const std::shared_ptr<const trees::Tree> tree = _tree;
  ++_ticksUnderWay;
  const ScopeExit leave([this] { --_ticksUnderWay; });
  try {
    return tree->root->Run(trees::Tick(*this));
  } catch (...) {
    ResetTree();
    throw;
  }
}

std::optional<double> TreeAgent::SoonestWaitEnd() const {
  std::optional<double> soonest;
  for (const RunningWait& wait : RunningWaits()) soonest = std::min(soonest.value_or(wait.end), wait.end);
  return soonest;
}

std::vector<TreeAgent::RunningWait> TreeAgent::RunningWaits() const {
  std::vector<RunningWait> waits;
  for (size_t slot = 0; slot < _nodeStates.size(); ++slot) {
    // A wait of no number of seconds, or of endless ones, never ends.
    const trees::NodeState& state = _nodeStates[slot];
    if (state.isRunning && state.deadline != 0 && std::isfinite(state.deadline)) {
      waits.push_back({static_cast<int>(slot), state.deadline});
    }
  }
  return waits;
}

bool TreeAgent::IsParked(double seconds) const {
  if (!_tree || !_tree->root || _nodeStates.empty()) return true;
  const double until = Time::PreciseNow() + seconds;
  // A running node is parked when it is a wait that ends after then, or when something runs below it and all that
  // runs below it is parked; one that runs with nothing running below it works on every tick.
  const auto isParked = [&](const auto& self, const trees::Node& node) -> bool {
    const trees::NodeState& state = _nodeStates[static_cast<size_t>(node.Parts().firstSlot)];
    if (!state.isRunning) return true;
    // A test made on every tick while it runs (its own, or one that leaves the state that it is) may end it, unless
    // it tests constants only.
    const trees::NodeParts& parts = node.Parts();
    if (parts.customCondition ||
        std::ranges::any_of(parts.preconditions,
                            [](const trees::Precondition& precondition) {
                              return precondition.isTestedEveryTick && !precondition.test.IsConstant();
                            }) ||
        std::ranges::any_of(parts.transitions,
                            [](const trees::Transition& way) { return way.test && !way.test->IsConstant(); })) {
      return false;
    }
    if (state.deadline != 0) return !std::isfinite(state.deadline) || state.deadline > until;
    bool hasRunning = false;
    for (const std::unique_ptr<const trees::Node>& child : node.Parts().children) {
      if (!child || !_nodeStates[static_cast<size_t>(child->Parts().firstSlot)].isRunning) continue;
      if (!self(self, *child)) return false;
      hasRunning = true;
    }
    return hasRunning;
  };
  return isParked(isParked, *_tree->root);
}

void TreeAgent::ResetTree() {
  ++_treeResets;
  _nodeStates.assign(_tree ? _tree->nodeCount : 0, {});
}

void TreeAgent::UnloadTrees() { Adopt(nullptr); }

TreeValue& TreeAgent::TreeVariable(const std::string& name, const TreeValue& initial) {
  TreeValue* value = _treeVariables.Find(name);
  return value ? *value : _treeVariables.Set(name, initial);
}

std::shared_ptr<const trees::Tree> TreeAgent::FindTree(const std::string& path) const {
  std::shared_ptr<const trees::Tree> tree = TreeWorkspace::Instance().Load(path);
  if (!tree || tree->agentClass->matches(*this)) return tree;
  Log::Error("tree \"{}\" is for {}, not for {}", path, tree->agentClass->name, TypeName(typeid(*this)));
  return nullptr;
}

void TreeAgent::Adopt(std::shared_ptr<const trees::Tree> tree) {
  // Room for the states comes first: when memory runs out, the agent keeps the tree that its states fit. It grows in
  // steps of several nodes, so that the trees of a unit's skills, of about the same sizes, seldom make it grow again.
  const auto count = static_cast<size_t>(tree ? tree->nodeCount : 0);
  if (count > _nodeStates.capacity()) _nodeStates.reserve((count + kStatesStep - 1) / kStatesStep * kStatesStep);
  _tree = std::move(tree);
  ResetTree();
}

}  // namespace darbi
