/*
 * Describes the types of tree values: their names, which type may stand for which, and how text
 * becomes a value. Parse answers with nothing for text that does not fit, while Named raises an
 * error. Accepts and Convert belong together, the one allowing a mix of numbers and the other
 * carrying it out.
 */
#include "engine/trees/tree_value.h"

#include <array>

#include "engine/base/containers.h"
#include "engine/base/text.h"
#include "engine/trees/agent_class.h"

namespace darbi {
namespace {

// In the order of Kind: Named casts a position here to a Kind, and Name does the reverse.
constexpr std::array<std::string_view, std::variant_size_v<TreeValue::Variant>> kKindNames{
    "void", "bool", "int", "float", "double", "string", "vector<int>", "vector<float>"};

std::optional<std::string_view> Between(std::string_view text, char open, char close) {
  // The length test keeps a lone quote from serving as both ends.
  if (text.size() < 2 || text.front() != open || text.back() != close) return std::nullopt;
  return text.substr(1, text.size() - 2);
}

std::optional<TreeValue> ParseText(std::string_view text) {
  // There are no escapes: "it's" is fine in double quotes, but the same text in single quotes is
  // refused.
  for (const char quote : {'\'', '"'}) {
    const auto inner = Between(text, quote, quote);
    if (inner && inner->find(quote) == inner->npos) return std::string(*inner);
  }
  return std::nullopt;
}

template <class T>
std::optional<TreeValue> ParseList(std::string_view text, std::optional<T> (*parse)(std::string_view)) {
  const auto inner = Between(text, '[', ']');
  if (!inner) return std::nullopt;
  std::vector<T> list;
  if (Text::Trim(*inner).empty()) return list;
  for (const std::string& piece : Text::Split(*inner, ",")) {
    const std::optional<T> item = parse(piece);
    if (!item) return std::nullopt;
    list.push_back(*item);
  }
  return list;
}

}  // namespace

TreeType TreeType::Named(std::string_view name) {
  const int index = IndexOf(kKindNames, name);
  // Position 0 is "void", which is refused along with unknown names.
  if (index <= 0) Fail("\"{}\" is not a type", name);
  return {static_cast<Kind>(index)};
}

std::string TreeType::Name() const {
  return enumeration ? TypeName(*enumeration) : std::string(kKindNames[static_cast<size_t>(kind)]);
}

bool TreeType::Accepts(const TreeType& other) const {
  // Two enumerations must be the same one, but an enumeration and a plain int pass by their kind.
  // Float and double take any number; int takes neither of them.
  if (enumeration && other.enumeration) return *enumeration == *other.enumeration;
  return kind == other.kind || (IsNumber() && kind != Kind::Int && other.IsNumber());
}

std::optional<TreeValue> TreeType::Parse(std::string_view text) const {
  switch (kind) {
    case Kind::Nothing:
      break;
    case Kind::Bool:
      return Text::ParseBool(text);
    case Kind::Int:
      // A name of the enumeration goes first; a plain number is then taken without a check that an
      // enumerator has it.
      if (const auto named = enumeration ? detail::FindTreeEnumerator(*enumeration, text) : std::nullopt) return named;
      return Text::ParseInt(text);
    case Kind::Float:
      return Text::ParseFloat(text);
    case Kind::Double:
      return Text::ParseDouble(text);
    case Kind::Text:
      return ParseText(text);
    case Kind::IntList:
      return ParseList(text, Text::ParseInt);
    case Kind::FloatList:
      return ParseList(text, Text::ParseFloat);
  }
  return std::nullopt;
}

TreeValue TreeType::Default() const {
  // The first text that parses wins: int stops at "0", while a string refuses the unquoted ones
  // and stops at "''". Nothing parses for void, which gets an empty value.
  for (const std::string_view text : {"0", "false", "''", "[]"}) {
    if (std::optional<TreeValue> value = Parse(text)) return std::move(*value);
  }
  return {};
}

TreeValue TreeType::Convert(TreeValue value) const {
  if (kind == Kind::Float) return static_cast<float>(AsNumber(value));
  if (kind == Kind::Double) return AsNumber(value);
  return value;
}

double AsNumber(const TreeValue& value) {
  if (const int* whole = std::get_if<int>(&value)) return *whole;
  if (const float* single = std::get_if<float>(&value)) return *single;
  // Throws std::bad_variant_access when the value is no number.
  return std::get<double>(value);
}

}  // namespace darbi
