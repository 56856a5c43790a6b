#pragma once

#include "engine/trees/node.h"

namespace darbi::trees {

/// The properties of one element. Its class takes those it knows; any that is left is a mistake in the document.
class Properties {
 public:
  explicit Properties(const Scope& scope) : _scope(scope) {}

  /// Of two with one name, the later holds.
  void Set(std::string name, std::string value) { _values.Set(std::move(name), std::move(value)); }

  const Scope& Names() const { return _scope; }
  std::optional<std::string> TakeIfSet(const std::string& name);
  std::string Take(const std::string& name);
  /// A constant of the type.
  template <class T>
  std::optional<T> TakeConstant(const std::string& name) {
    const std::optional<TreeValue> value = TakeConstant(name, detail::TreeTypeOf<T>());
    return value ? std::optional<T>(detail::FromTreeValue<T>(*value)) : std::nullopt;
  }
  /// "Success" or "Failure".
  std::optional<TreeStatus> TakeResult(const std::string& name);
  /// "Set" and "To".
  Assignment TakeAssignment();
  void RequireAllTaken() const;

 private:
  std::optional<TreeValue> TakeConstant(const std::string& name, const TreeType& type);

  const Scope& _scope;
  OrderedMap<std::string, std::string> _values;
};

struct NodeClass {
  std::string_view name;
  size_t fewestChildren;
  size_t mostChildren;
  std::unique_ptr<const Node> (*create)(NodeParts parts, Properties& properties);

  /// Null for a class that there is not.
  static const NodeClass* Find(std::string_view name);
};

/// Its one child is the root of another document, which the loader supplies.
inline constexpr std::string_view kSubTreeClass = "SubTree";
inline constexpr std::string_view kStateMachineClass = "StateMachine";
inline constexpr std::string_view kStateClass = "State";

}  // namespace darbi::trees
