/*
 * Defines the node classes that trees are built from, the table that finds them by name, and the
 * reading of their properties. A constructor takes the properties it knows and raises on bad
 * values; RequireAllTaken reports one that is left over. At run time Update keeps its progress in
 * the NodeState it is given, often as a cursor over the children, and Node::Run clears that state
 * when the node ends. Nodes with children check IsCut after running one, before they move on.
 */
#include "engine/trees/node_classes.h"

#include <numeric>

#include "engine/loop/time.h"
#include "engine/math/random.h"

namespace darbi::trees {
namespace {

using enum TreeStatus;

constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();
/// A counted loop does its rounds within one tick, so it must not be able to hold up the frame.
constexpr int kMostRounds = 1000;

// Running would give Success as well, so callers must deal with it first.
TreeStatus Opposite(TreeStatus result) { return result == Success ? Failure : Success; }

/// Runs its children in order for as long as they answer `GoOn`.
template <TreeStatus GoOn>
class Chain final : public Node {
 public:
  Chain(NodeParts parts, Properties&) : Node(std::move(parts)) {}

  TreeStatus Update(const Tick& tick, NodeState& state) const override {
    // The cursor outlives the tick, so a running child is resumed without repeating the ones
    // before it. With no children the loop is skipped: an empty Sequence succeeds and an empty
    // Selector fails.
    for (; state.cursor < CountOf(Children()); ++state.cursor) {
      const TreeStatus status = Children()[state.cursor]->Run(tick);
      if (status != GoOn || tick.IsCut()) return status;
    }
    return GoOn;
  }
};

class RandomChoice final : public Node {
 public:
  RandomChoice(NodeParts parts, Properties& properties)
      : Node(std::move(parts)),
        _weights(properties.TakeConstant<std::vector<int>>("Weights").value_or(std::vector(Children().size(), 1))) {
    if (_weights.size() != Children().size()) Fail("{} weights for {} children", _weights.size(), Children().size());
    // Summed in 64 bits, so that a total beyond int is seen instead of overflowing.
    const int64_t total = std::accumulate(_weights.begin(), _weights.end(), int64_t{0});
    if (std::ranges::min(_weights) < 0 || total == 0 || !std::in_range<int>(total)) {
      Fail("the weights must not be negative, and their sum must be a positive int");
    }
    _total = static_cast<int>(total);
  }

  TreeStatus Update(const Tick& tick, NodeState& state) const override {
    if (!state.isRunning) {
      // Walks the weights until the draw falls inside one. With weights 2, 0, 3 a draw of 3 leaves
      // 1 after the first, passes the zero weight and stops at the third child. The draw must be
      // below the total, or the cursor would run off the end.
      for (int draw = Random::Range(0, _total); draw >= _weights[state.cursor];) draw -= _weights[state.cursor++];
    }
    return Children()[state.cursor]->Run(tick);
  }

 private:
  std::vector<int> _weights;
  int _total;
};

class IfElse final : public Node {
 public:
  IfElse(NodeParts parts, Properties&) : Node(std::move(parts)) {}

  TreeStatus Update(const Tick& tick, NodeState& state) const override {
    if (state.cursor == kCondition) {
      const TreeStatus answer = Children()[kCondition]->Run(tick);
      if (answer == Running || tick.IsCut()) return answer;
      // The answer is kept in the cursor, so the condition is not asked again until the node has
      // ended.
      state.cursor = answer == Success ? kThen : kElse;
    }
    // With two children kElse is 2, past the end, so a failed condition without an else branch is
    // a Success.
    return state.cursor < CountOf(Children()) ? Children()[state.cursor]->Run(tick) : Success;
  }

 private:
  enum Child { kCondition, kThen, kElse };
};

class Parallel final : public Node {
 public:
  Parallel(NodeParts parts, Properties& properties)
      : Node(std::move(parts)), _until(properties.TakeResult("Until").value_or(Failure)) {}

  TreeStatus Update(const Tick& tick, NodeState&) const override {
    // Stands if no child is running and none gives _until. With Until as Failure, children that
    // all succeed give Success, one still running gives Running, and the first failure ends the
    // loop as Failure.
    TreeStatus result = Opposite(_until);
    for (const auto& child : Children()) {
      if (child->StateIn(tick).isFinished) continue;
      const TreeStatus status = child->Run(tick);
      if (tick.IsCut()) return status;
      // Written after Run, which replaces the child's state and would wipe the flag. Finished
      // children are then skipped on later ticks while others run.
      child->StateIn(tick).isFinished = status != Running;
      if (status == Running || status == _until) result = status;
      if (status == _until) break;
    }
    // Stops children that are still running after an early end, and clears the isFinished marks
    // for the next start.
    if (result != Running) Abort(tick);
    return result;
  }

 private:
  TreeStatus _until;
};

class Loop final : public Node {
 public:
  Loop(NodeParts parts, Properties& properties)
      : Node(std::move(parts)), _count(properties.TakeConstant<int>("Count")), _until(properties.TakeResult("Until")) {
    if (_count && (*_count < 0 || *_count > kMostRounds)) Fail("Count must be from 0 to {}", kMostRounds);
  }

  TreeStatus Update(const Tick& tick, NodeState& state) const override {
    // The cursor counts finished rounds, so a child that answers Running resumes in the same
    // round. A Count of 0 never runs the child.
    for (; !_count || state.cursor < *_count; ++state.cursor) {
      const TreeStatus status = Children()[0]->Run(tick);
      if (status == Running || tick.IsCut()) return status;
      if (status == _until) return Success;
      // Without a Count there is one round per tick, since looping on within the tick might never
      // return.
      if (!_count) return Running;
    }
    // The rounds are used up without the awaited result, which is a failure only if one was asked
    // for.
    return _until ? Failure : Success;
  }

 private:
  std::optional<int> _count;
  std::optional<TreeStatus> _until;
};

class Wait final : public Node {
 public:
  Wait(NodeParts parts, Properties& properties)
      : Node(std::move(parts)),
        _seconds(Operand::ParseAs(properties.Take("Seconds"), properties.Names(), {TreeType::Kind::Double})) {}

  TreeStatus Update(const Tick& tick, NodeState& state) const override {
    // The length is evaluated only at the start; later ticks compare with the stored deadline.
    if (!state.isRunning) {
      const double seconds = AsNumber(_seconds.Evaluate(tick));
      if (tick.IsCut()) return Failure;
      state.deadline = Time::PreciseNow() + seconds;
    }
    return Time::PreciseNow() < state.deadline ? Running : Success;
  }

 private:
  Operand _seconds;
};

class Inverter final : public Node {
 public:
  Inverter(NodeParts parts, Properties&) : Node(std::move(parts)) {}

  TreeStatus Update(const Tick& tick, NodeState&) const override {
    const TreeStatus status = Children()[0]->Run(tick);
    return status == Running || tick.IsCut() ? status : Opposite(status);
  }
};

class Condition final : public Node {
 public:
  Condition(NodeParts parts, Properties& properties)
      : Node(std::move(parts)), _test(properties.Take("Test"), properties.Names()) {}

  TreeStatus Update(const Tick& tick, NodeState&) const override { return _test.Holds(tick) ? Success : Failure; }

 private:
  Test _test;
};

class Action final : public Node {
 public:
  Action(NodeParts parts, Properties& properties)
      : Node(std::move(parts)), _call(Operand::ParseCall(properties.Take("Method"), properties.Names())) {}

  TreeStatus Update(const Tick& tick, NodeState&) const override { return _call.Outcome(tick); }

 private:
  Operand _call;
};

class Assign final : public Node {
 public:
  Assign(NodeParts parts, Properties& properties) : Node(std::move(parts)), _assignment(properties.TakeAssignment()) {}

  TreeStatus Update(const Tick& tick, NodeState&) const override {
    _assignment.Apply(tick);
    return Success;
  }

 private:
  Assignment _assignment;
};

/// Its children are states. A state that answers `Running` may still be left by a transition that has a test.
class StateMachine final : public Node {
 public:
  StateMachine(NodeParts parts, Properties&) : Node(std::move(parts)) {
    // Ids are mapped to positions, since the cursor holds a position; the first child is the
    // starting state. A state without an id cannot be a target.
    for (int i = 0; i < CountOf(Children()); ++i) {
      const std::optional<int> id = Children()[i]->Parts().id;
      if (id && !_childById.TryAdd(*id, i)) Fail("two states have the id {}", *id);
    }
    for (const auto& child : Children()) {
      for (const Transition& transition : child->Parts().transitions) {
        if (!_childById.Contains(transition.targetId)) Fail("no state has the id {}", transition.targetId);
      }
    }
  }

  TreeStatus Update(const Tick& tick, NodeState& state) const override {
    const Node& current = *Children()[state.cursor];
    const TreeStatus status = current.Run(tick);
    // A state without transitions hands its result to the machine, and that is how the machine can
    // end.
    if (current.Parts().transitions.empty() || tick.IsCut()) return status;
    for (const Transition& transition : current.Parts().transitions) {
      const bool isTaken = transition.test ? transition.test->Holds(tick) : status != Running;
      if (tick.IsCut()) break;
      if (!isTaken) continue;
      current.Abort(tick);
      state.cursor = _childById.At(transition.targetId);
      // A state left in the middle of its work passes Running, so effectors that wait for Success
      // or Failure are skipped.
      ApplyEffectors(transition.effectors, status, tick);
      break;
    }
    // At most one transition is taken per run, and the new state first runs on the next one, so a
    // ring of transitions cannot hold up the frame. If none applies, a state that had ended starts
    // over.
    return Running;
  }

 private:
  OrderedMap<int, int> _childById;
};

template <class T>
std::unique_ptr<const Node> Create(NodeParts parts, Properties& properties) {
  return std::make_unique<T>(std::move(parts), properties);
}

// The numbers are the fewest and the most children. Loop and Inverter use child 0 unchecked, and
// RandomChoice needs something to draw, so their minimum of 1 matters.
constexpr NodeClass kNodeClasses[] = {
    {"Sequence", 0, kAnyNumber, Create<Chain<Success>>},
    {"Selector", 0, kAnyNumber, Create<Chain<Failure>>},
    {"RandomChoice", 1, kAnyNumber, Create<RandomChoice>},
    {"IfElse", 2, 3, Create<IfElse>},
    {"Parallel", 1, kAnyNumber, Create<Parallel>},
    {"Loop", 1, 1, Create<Loop>},
    {"Inverter", 1, 1, Create<Inverter>},
    {"Wait", 0, 0, Create<Wait>},
    {"Condition", 0, 0, Create<Condition>},
    {"Action", 0, 0, Create<Action>},
    {"Assignment", 0, 0, Create<Assign>},
    {kSubTreeClass, 0, 0, Create<Chain<Success>>},
    {kStateMachineClass, 1, kAnyNumber, Create<StateMachine>},
    {kStateClass, 0, kAnyNumber, Create<Chain<Success>>},
};

}  // namespace

const NodeClass* NodeClass::Find(std::string_view name) {
  const NodeClass* found = std::ranges::find(kNodeClasses, name, &NodeClass::name);
  return found == std::end(kNodeClasses) ? nullptr : found;
}

std::optional<std::string> Properties::TakeIfSet(const std::string& name) {
  if (!_values.Contains(name)) return std::nullopt;
  std::string value = std::move(_values.At(name));
  // Removal marks the property as taken; whatever stays behind is what RequireAllTaken complains
  // about.
  _values.Remove(name);
  return value;
}

std::string Properties::Take(const std::string& name) { return Require(TakeIfSet(name), "the property " + name); }

std::optional<TreeValue> Properties::TakeConstant(const std::string& name, const TreeType& type) {
  const std::optional<std::string> text = TakeIfSet(name);
  if (!text) return std::nullopt;
  std::optional<TreeValue> value = type.Parse(*text);
  if (!value) Fail("{}: \"{}\" is not {}", name, *text, type.Name());
  return value;
}

std::optional<TreeStatus> Properties::TakeResult(const std::string& name) {
  const std::optional<TreeStatus> result = TakeConstant<TreeStatus>(name);
  if (result && result != Success && result != Failure) Fail("{} must be Success or Failure", name);
  return result;
}

Assignment Properties::TakeAssignment() {
  // Taken first, so that a missing "Set" is reported before a missing "To".
  const std::string property = Take("Set");
  return {property, Take("To"), _scope};
}

void Properties::RequireAllTaken() const {
  if (!_values.empty()) Fail("the class has no property \"{}\"", _values.begin()->first);
}

}  // namespace darbi::trees
