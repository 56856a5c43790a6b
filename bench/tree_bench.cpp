/*
 * Times one tick of a behavior tree against direct calls of the same leaves. FailingBranches
 * builds a tree in which each branch fails at its last step, so a tick has to visit them all. The
 * floor makes the same number of calls, 17, through an array of std::function.
 */
#include <array>

#include "bench/harness.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/trees/tree_workspace.h"

namespace darbi::bench {
namespace {

constexpr int kBranches = 8;

class Counter : public TreeAgent {
 public:
  // Succeeds whatever the amount, so the sequence goes on to its condition.
  TreeStatus Add(int amount) {
    _sum += amount;
    return TreeStatus::Success;
  }
  // With bound 0 this stays false in the tree, since the sum starts at 0 and grows by 1 with each
  // Add.
  bool IsBelow(int bound) const { return _sum < bound; }

 private:
  int64_t _sum = 0;
};

XmlElement Node(std::string nodeClass, std::vector<XmlElement> children) {
  return {"node", {{"class", std::move(nodeClass)}}, std::move(children)};
}

XmlElement Leaf(std::string nodeClass, std::string property, std::string call) {
  return Node(std::move(nodeClass), {XmlElement{"property", {{std::move(property), std::move(call)}}}});
}

/// A selector whose branches each act and then fail, and a last action.
XmlDocument FailingBranches() {
  const XmlElement action = Leaf("Action", "Method", "Self::Add(1)");
  // Each of the 8 branches adds and then fails its test, which sends the selector to the next.
  // With the last action that makes 9 calls of Add and 8 of IsBelow per tick.
  std::vector branches(kBranches, Node("Sequence", {action, Leaf("Condition", "Test", "Self::IsBelow(0)")}));
  branches.push_back(action);
  return {{"behavior", {{"agenttype", "Counter"}, {"version", "5"}}, {Node("Selector", branches)}}};
}

void TreeTick(benchmark::State& state) {
  const Engine engine(EngineSettings{});
  RegisterAgent<Counter>("Counter").Method("Add", &Counter::Add).Method("IsBelow", &Counter::IsBelow);
  // Every name yields the same document, so the name given to SetCurrentTree below is free.
  TreeWorkspace::Instance().SetSource({[](const std::string&) { return FailingBranches(); },
                                       [](std::string_view) { return std::vector<std::string>(); }});
  Counter& agent = *SceneObject::Create("Agent")->AddComponent<Counter>();
  if (!agent.SetCurrentTree("Branches")) Fail("the benchmark's tree does not load");

  const AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(agent.TickTree());
}

void TreeTickFloor(benchmark::State& state) {
  Counter agent;
  // Two leaves for each branch and one for the last action; a change to the tree's shape must be
  // repeated here.
  std::array<std::function<bool(int)>, 2 * kBranches + 1> leaves;
  for (size_t i = 0; i < leaves.size(); ++i) {
    leaves[i] = [&](int amount) { return agent.Add(amount) == TreeStatus::Success; };
    // Odd places hold the tests and even ones the additions, in the order in which the tree
    // reaches them.
    if (i % 2 == 1) leaves[i] = [&](int bound) { return agent.IsBelow(bound); };
  }
  for (auto _ : state) {
    for (const auto& leaf : leaves) benchmark::DoNotOptimize(leaf(1));
  }
}

BENCHMARK(TreeTick)->Name("tree_tick");
BENCHMARK(TreeTickFloor)->Name("tree_tick_floor");
const Limit kTreeTick("tree_tick", 10);

}  // namespace
}  // namespace darbi::bench
