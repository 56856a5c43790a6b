#pragma once

#include <functional>
#include <memory>

#include "engine/trees/tree_agent.h"

namespace darbi {

struct TreeMethod {
  TreeType result;
  std::vector<TreeType> parameters;
  /// Takes one argument for each parameter, of exactly its type.
  std::function<TreeValue(TreeAgent&, const TreeValue* arguments)> call;
};

struct TreeProperty {
  TreeType type;
  std::function<TreeValue(TreeAgent&)> get;
  std::function<void(TreeAgent&, const TreeValue&)> set;
};

/// The vocabulary of one kind of agent.
struct AgentClass {
  std::string name;
  bool (*matches)(const TreeAgent& agent);
  OrderedMap<std::string, TreeMethod> methods;
  OrderedMap<std::string, TreeProperty> properties;

  /// Starts the class afresh, with the one method that every agent has: `LogMessage`.
  static std::shared_ptr<AgentClass> Register(const std::string& name, bool (*matches)(const TreeAgent&));
  /// Null for a name that was never registered.
  static std::shared_ptr<const AgentClass> Find(const std::string& name);

  /// A digest of the names in the vocabulary, by which a description tells that it has nothing to add.
  uint32_t Signature() const;
  static uint32_t SignatureOfAll();
};

namespace detail {
void AddTreeEnumerator(const std::type_info& enumeration, std::string_view name, int value);
std::optional<int> FindTreeEnumerator(const std::type_info& enumeration, std::string_view name);
}  // namespace detail

/// Fills an agent's vocabulary. Parameters, results and properties may be bool, int, float, double, text, lists of int
/// or float, and enumerations; a method may also answer a `TreeStatus` or nothing.
///
///     RegisterAgent<Sentry>("Sentry")
///         .Method("Shoot", &Sentry::Shoot)
///         .Method("IsNight", [](Sentry&, int hour) { return hour > 20; })
///         .Property("Range", &Sentry::Range)
///         .Enumeration<Stance>({{"Stand", Stance::Stand}, {"Kneel", Stance::Kneel}});
template <std::derived_from<TreeAgent> T>
class AgentRegistration {
 public:
  explicit AgentRegistration(const std::string& name)
      : _class(AgentClass::Register(name, [](const TreeAgent& agent) { return !!dynamic_cast<const T*>(&agent); })) {}

  template <class Result, class Owner, class... Params>
  AgentRegistration& Method(std::string name, Result (Owner::*method)(Params...)) {
    return Add<Result, Params...>(std::move(name), method, std::index_sequence_for<Params...>{});
  }
  template <class Result, class Owner, class... Params>
  AgentRegistration& Method(std::string name, Result (Owner::*method)(Params...) const) {
    return Add<Result, Params...>(std::move(name), method, std::index_sequence_for<Params...>{});
  }
  /// A function that takes the agent first.
  template <class Result, class Agent, class... Params>
  AgentRegistration& Method(std::string name, Result (*function)(Agent&, Params...)) {
    return Add<Result, Params...>(std::move(name), function, std::index_sequence_for<Params...>{});
  }
  /// The same as a lambda without captures.
  template <class Lambda>
    requires std::is_class_v<Lambda>
  AgentRegistration& Method(std::string name, Lambda lambda) {
    return Method(std::move(name), +lambda);
  }

  template <class Value>
  AgentRegistration& Property(std::string name, Value T::*field) {
    const auto get = [field](TreeAgent& agent) { return detail::ToTreeValue(static_cast<T&>(agent).*field); };
    const auto set = [field](TreeAgent& agent, const TreeValue& value) {
      static_cast<T&>(agent).*field = detail::FromTreeValue<Value>(value);
    };
    _class->properties.Set(std::move(name), {detail::TreeTypeOf<Value>(), get, set});
    return *this;
  }

  /// A value that all agents of the class share.
  template <class Value>
  AgentRegistration& StaticProperty(std::string name, Value& (*variable)()) {
    const auto get = [variable](TreeAgent&) { return detail::ToTreeValue(variable()); };
    const auto set = [variable](TreeAgent&, const TreeValue& value) {
      variable() = detail::FromTreeValue<Value>(value);
    };
    _class->properties.Set(std::move(name), {detail::TreeTypeOf<Value>(), get, set});
    return *this;
  }

  /// Lets trees write these values by name as well as by number.
  template <class Enum>
  AgentRegistration& Enumeration(std::initializer_list<std::pair<std::string_view, Enum>> values) {
    for (const auto& [name, value] : values) detail::AddTreeEnumerator(typeid(Enum), name, static_cast<int>(value));
    return *this;
  }

 private:
  template <class Result, class... Params, class Callable, size_t... Index>
  AgentRegistration& Add(std::string name, Callable callable, std::index_sequence<Index...>) {
    const auto call = [callable](TreeAgent& agent, [[maybe_unused]] const TreeValue* arguments) -> TreeValue {
      T& self = static_cast<T&>(agent);
      if constexpr (std::is_void_v<Result>) {
        std::invoke(callable, self, detail::FromTreeValue<Params>(arguments[Index])...);
        return {};
      } else {
        return detail::ToTreeValue(std::invoke(callable, self, detail::FromTreeValue<Params>(arguments[Index])...));
      }
    };
    _class->methods.Set(std::move(name), {detail::TreeTypeOf<Result>(), {detail::TreeTypeOf<Params>()...}, call});
    return *this;
  }

  std::shared_ptr<AgentClass> _class;
};

/// `name` is what trees give as their "agenttype".
template <std::derived_from<TreeAgent> T>
AgentRegistration<T> RegisterAgent(const std::string& name) {
  return AgentRegistration<T>(name);
}

}  // namespace darbi
