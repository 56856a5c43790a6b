#pragma once

#include "engine/trees/agent_class.h"
#include "engine/trees/tick.h"

namespace darbi::trees {

/// The names that a tree may use. Both outlive the tree's loading.
struct Scope {
  const AgentClass& agentClass;
  /// The properties that descriptions have added; may be null.
  const OrderedMap<std::string, TreeProperty>* described;

  const TreeProperty* FindProperty(std::string_view text) const;
};

/// A constant, a property or a call, resolved and checked when it is parsed. Parsing raises with the reason.
class Operand {
 public:
  /// A constant takes the `expected` type if it can, and otherwise the type that it looks like.
  static Operand Parse(std::string_view text, const Scope& scope, const TreeType& expected = {}, int depth = 0);
  /// An operand whose value is of exactly that type.
  static Operand ParseAs(std::string_view text, const Scope& scope, const TreeType& type, int depth = 0);
  static Operand ParseCall(std::string_view text, const Scope& scope, int depth = 0);

  const TreeType& Type() const { return _type; }
  /// When the tick is cut before a call could be made, the type's default.
  TreeValue Evaluate(const Tick& tick) const {
    return _isPlainCall ? _call(tick.Agent(), _constants.data()) : EvaluateInSteps(tick);
  }
  /// A status is itself, with `Invalid` as a failure; false is a failure, and everything else a success.
  TreeStatus Outcome(const Tick& tick) const;
  /// Whether it is a constant (or none), with the same value on every tick.
  bool IsConstant() const { return !_call; }

 private:
  TreeValue EvaluateInSteps(const Tick& tick) const;

  TreeType _type;
  bool _isStatus = false;
  /// A call whose arguments are all constants and whose result needs no conversion: nearly every call.
  bool _isPlainCall = false;
  /// Empty for a constant.
  decltype(TreeMethod::call) _call;
  /// The constant itself, or the arguments of a call that has only constants.
  std::vector<TreeValue> _constants;
  /// The arguments of any other call.
  std::vector<Operand> _arguments;
};

/// "A", "not A" or "A >= B".
class Test {
 public:
  Test(std::string_view text, const Scope& scope);
  bool Holds(const Tick& tick) const;
  /// Whether it tests constants only, and so answers the same on every tick.
  bool IsConstant() const { return _left.IsConstant() && _right.IsConstant(); }

 private:
  bool Compare(const Tick& tick) const;

  Operand _left;
  Operand _right;
  /// The orders of left and right that satisfy it, as bits; none for a test of one operand.
  int _orders = 0;
  bool _isNegated = false;
};

class Assignment {
 public:
  Assignment(std::string_view property, std::string_view value, const Scope& scope);
  void Apply(const Tick& tick) const;

 private:
  TreeProperty _target;
  Operand _value;
};

}  // namespace darbi::trees
