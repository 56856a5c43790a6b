/*
 * Turns the text of tree expressions into operands, tests and assignments that are resolved once,
 * when parsed, and evaluated during ticks. An operand is tried as a call, a property and a
 * constant, in that order, and a call parses its arguments by the same route. Types are settled
 * while parsing, so a mismatch is raised there and evaluation only has to convert. Evaluating may
 * cut the tick, so IsCut is checked before a value is put to further use.
 */
#include "engine/trees/expression.h"

#include "engine/base/text.h"

namespace darbi::trees {
namespace {

using Kind = TreeType::Kind;

constexpr int kMostNestedCalls = 16;
constexpr std::string_view kNot = "not ";

enum Order { kLess = 1, kEqual = 2, kGreater = 4, kUnordered = 8 };
// Includes kUnordered, so NaN != 1 holds while the other five comparisons with NaN fail.
constexpr int kUnequal = kLess | kGreater | kUnordered;

/// The longer signs come first, so that "<=" is not taken for "<".
constexpr std::pair<std::string_view, int> kComparisons[] = {
    {"==", kEqual}, {"!=", kUnequal}, {"<=", kLess | kEqual}, {">=", kGreater | kEqual}, {"<", kLess}, {">", kGreater}};

/// The position of the first of those characters that is outside all quotes and brackets.
size_t FindOutside(std::string_view text, std::string_view characters) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char each = text[i];
    // Tested before the depth changes, so that a search for '(' can find the bracket that opens
    // the first level.
    if (depth == 0 && characters.find(each) != text.npos) return i;
    if (each == '(' || each == '[') ++depth;
    if (each == ')' || each == ']') --depth;
    if (each == '\'' || each == '"') i = std::min(text.find(each, i + 1), text.size());
  }
  return text.npos;
}

std::vector<std::string_view> SplitArguments(std::string_view text) {
  std::vector<std::string_view> pieces;
  // Blank text means no arguments, whereas "a," gives two pieces, the second empty.
  if (Text::Trim(text).empty()) return pieces;
  for (size_t comma = FindOutside(text, ","); comma != text.npos; comma = FindOutside(text, ",")) {
    pieces.push_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  pieces.push_back(text);
  return pieces;
}

/// What follows "Self::" or "Self.<class>::".
std::optional<std::string> MemberName(std::string_view text, const AgentClass& agentClass) {
  const size_t colons = text.rfind("::");
  if (colons == text.npos) return std::nullopt;
  // Lets a dotted class name be written with colons: "Self.game::Sentry::Range" has the owner
  // "Self.game.Sentry", which matches the class "game.Sentry".
  const std::string owner = Text::Replace(text.substr(0, colons), "::", ".");
  if (owner != "Self" && owner != "Self." + agentClass.name) return std::nullopt;
  return std::string(text.substr(colons + 2));
}

bool IsCall(std::string_view text) { return FindOutside(text, "(") != text.npos; }

template <class T>
Order OrderOf(const T& left, const T& right) {
  if (left == right) return kEqual;
  if (left < right) return kLess;
  return left > right ? kGreater : kUnordered;
}

}  // namespace

const TreeProperty* Scope::FindProperty(std::string_view text) const {
  // Text without a recognised owner is looked up whole, so a bare "Range" works too. The class's
  // own property hides a described one of the same name.
  const std::string name = MemberName(text, agentClass).value_or(std::string(text));
  const TreeProperty* own = agentClass.properties.Find(name);
  return own || !described ? own : described->Find(name);
}

Operand Operand::Parse(std::string_view text, const Scope& scope, const TreeType& expected, int depth) {
  text = Text::Trim(text);
  if (IsCall(text)) return ParseCall(text, scope, depth);
  Operand operand;
  if (const TreeProperty* property = scope.FindProperty(text)) {
    operand._type = property->type;
    operand._isStatus = property->type.IsStatus();
    operand._call = [get = property->get](TreeAgent& agent, const TreeValue*) { return get(agent); };
    return operand;
  }
  // The expected type goes first, and Int stands before Double so that a whole number does not
  // become a double unless that is expected.
  for (const TreeType& type :
       {expected, {Kind::Bool}, {Kind::Int}, {Kind::Double}, {Kind::Text}, {Kind::IntList}, {Kind::FloatList}}) {
    if (std::optional<TreeValue> constant = type.Parse(text)) {
      operand._type = type;
      operand._constants.push_back(std::move(*constant));
      return operand;
    }
  }
  Fail("\"{}\" is neither a constant nor a property of {}", text, scope.agentClass.name);
}

Operand Operand::ParseAs(std::string_view text, const Scope& scope, const TreeType& type, int depth) {
  Operand operand = Parse(text, scope, type, depth);
  if (!type.Accepts(operand._type)) Fail("\"{}\" is {}, not {}", Text::Trim(text), operand._type.Name(), type.Name());
  // An accepted value of another kind must be converted. A constant is converted here, once; a
  // call or property goes through EvaluateInSteps, which converts to the type set below.
  if (operand._type.kind != type.kind) {
    operand._isPlainCall = false;
    if (!operand._call) operand._constants[0] = type.Convert(operand._constants[0]);
  }
  operand._type = type;
  return operand;
}

Operand Operand::ParseCall(std::string_view text, const Scope& scope, int depth) {
  if (depth > kMostNestedCalls) Fail("the calls are nested too deeply");
  text = Text::Trim(text);
  const size_t open = text.find('(');
  const std::optional<std::string> name = MemberName(text.substr(0, open), scope.agentClass);
  if (open == text.npos || !name || !text.ends_with(')')) {
    Fail("\"{}\" is not a call of the form Self::Name(...) or Self.{}::Name(...)", text, scope.agentClass.name);
  }
  const TreeMethod* method = scope.agentClass.methods.Find(*name);
  if (!method) Fail("{} has no method \"{}\"", scope.agentClass.name, *name);
  // Takes what lies between the outer brackets: in "Self::F(1, 2)" open is 7 and the size 13, so
  // it is the 4 characters from position 8, "1, 2".
  const std::vector<std::string_view> pieces = SplitArguments(text.substr(open + 1, text.size() - open - 2));
  if (pieces.size() != method->parameters.size()) {
    Fail("{} takes {} argument(s), not {}", *name, method->parameters.size(), pieces.size());
  }

  Operand call;
  call._type = method->result;
  call._isStatus = method->result.IsStatus();
  call._call = method->call;
  for (size_t i = 0; i < pieces.size(); ++i) {
    try {
      call._arguments.push_back(ParseAs(pieces[i], scope, method->parameters[i], depth + 1));
    } catch (const Error& error) {
      Fail("argument {} of {}: {}", i + 1, *name, error.what());
    }
  }
  call._isPlainCall = std::ranges::none_of(call._arguments, [](const Operand& each) { return !!each._call; });
  if (call._isPlainCall) {
    // ParseAs has already given each constant its parameter's type, so the values can be handed
    // over as one array on every call.
    for (Operand& argument : call._arguments) call._constants.push_back(std::move(argument._constants[0]));
    call._arguments.clear();
  }
  return call;
}

TreeValue Operand::EvaluateInSteps(const Tick& tick) const {
  if (!_call) return _constants[0];
  // At most one of _constants and _arguments is filled for a call, so the values end up in
  // parameter order.
  Snapshot<TreeValue> values(_constants);
  for (const Operand& argument : _arguments) {
    values.push_back(argument.Evaluate(tick));
    // Once an argument has cut the tick, the later arguments and the call itself are skipped.
    if (tick.IsCut()) return _type.Default();
  }
  return _type.Convert(_call(tick.Agent(), values.data()));
}

TreeStatus Operand::Outcome(const Tick& tick) const {
  const TreeValue value = Evaluate(tick);
  if (_isStatus) {
    const auto status = static_cast<TreeStatus>(std::get<int>(value));
    return status == TreeStatus::Success || status == TreeStatus::Running ? status : TreeStatus::Failure;
  }
  const bool* answer = std::get_if<bool>(&value);
  // Only a false bool fails here: a method that answers the number 0, or nothing, counts as a
  // success.
  return !answer || *answer ? TreeStatus::Success : TreeStatus::Failure;
}

Test::Test(std::string_view text, const Scope& scope) {
  text = Text::Trim(text);
  // Negates the whole comparison: "not Range > 5" holds for 5. The space in kNot keeps a name such
  // as "notReady" intact.
  _isNegated = text.starts_with(kNot);
  if (_isNegated) text.remove_prefix(kNot.size());

  const size_t sign = FindOutside(text, "=!<>");
  if (sign == text.npos) {
    _left = Operand::Parse(text, scope);
    if (_left.Type().kind == Kind::Bool || _left.Type().IsStatus()) return;
    Fail("\"{}\" is {}: compare it with something", text, _left.Type().Name());
  }

  const auto* comparison =
      std::ranges::find_if(kComparisons, [&](const auto& each) { return text.substr(sign).starts_with(each.first); });
  if (comparison == std::end(kComparisons)) Fail("\"{}\" has none of == != < <= > >=", text);
  _orders = comparison->second;
  // A constant on either side takes the other side's type, so that 0.1 equals a float that was set to 0.1.
  const std::string_view left = text.substr(0, sign);
  // The left side is parsed twice. In "0.1 == Range" it is first a double, then Range brings its
  // own type, and the second parse reads 0.1 as that type.
  _right = Operand::Parse(text.substr(sign + comparison->first.size()), scope, Operand::Parse(left, scope).Type());
  _left = Operand::Parse(left, scope, _right.Type());

  if (_left.Type().IsNumber() && _right.Type().IsNumber()) return;
  const bool asksEquality = _orders == kEqual || _orders == kUnequal;
  if (!asksEquality || _left.Type().kind != _right.Type().kind || _left.Type().kind == Kind::Nothing) {
    Fail("{} {} {} cannot be tested", _left.Type().Name(), comparison->first, _right.Type().Name());
  }
}

bool Test::Holds(const Tick& tick) const {
  // After a cut Compare gives false, which a negated test turns into true, so callers look at
  // IsCut before they use the answer.
  return (_orders == 0 ? _left.Outcome(tick) == TreeStatus::Success : Compare(tick)) != _isNegated;
}

bool Test::Compare(const Tick& tick) const {
  const TreeValue left = _left.Evaluate(tick);
  if (tick.IsCut()) return false;
  const TreeValue right = _right.Evaluate(tick);
  // OrderOf yields one bit: for 3 <= 5 it is kLess, 1, and the mask is 1 | 2 = 3, so 1 remains and
  // the test holds.
  if (_left.Type().IsNumber()) return (OrderOf(AsNumber(left), AsNumber(right)) & _orders) != 0;
  return (left == right) == (_orders == kEqual);
}

Assignment::Assignment(std::string_view property, std::string_view value, const Scope& scope) {
  const TreeProperty* target = scope.FindProperty(Text::Trim(property));
  if (!target) Fail("{} has no property \"{}\"", scope.agentClass.name, property);
  _target = *target;
  _value = Operand::ParseAs(value, scope, _target.type);
}

void Assignment::Apply(const Tick& tick) const {
  const TreeValue value = _value.Evaluate(tick);
  // After a cut the value may be a mere default, so the property keeps its old one.
  if (!tick.IsCut()) _target.set(tick.Agent(), value);
}

}  // namespace darbi::trees
