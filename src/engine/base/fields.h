#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

/// A record declares each field once, and that declaration also serves files, JSON, scenes and scripts:
///
///     struct Reward {
///       DARBI_RECORD(Reward);
///       DARBI_FIELD(int, ItemId);                  // starts at 0
///       DARBI_FIELD(OrderedMap<int, int>, Extras);
///       DARBI_FIELD_INIT(int, Count) = 1;
///     };
///
/// Components declare the fields that scenes may set in the same way; those may be private.
#define DARBI_RECORD(Name) DARBI_RECORD_EXTENDS(Name, void)

/// A record that has its base's fields, followed by its own.
#define DARBI_RECORD_EXTENDS(Name, Base)                                  \
  friend struct ::darbi::detail::RecordAccess;                            \
  using RecordSelf = Name;                                                \
  using RecordBase = Base;                                                \
  [[maybe_unused]] static constexpr std::string_view kRecordName = #Name; \
  static constexpr int kRecordStart = __COUNTER__ + 1

/// (type, name): a field that starts as zero or empty.
#define DARBI_FIELD(...) \
  DARBI_FIELD_INIT(__VA_ARGS__) {}

/// (type, name), to be followed by its initialiser.
#define DARBI_FIELD_INIT(...)                                                                    \
  DARBI_DETAIL_SIXTH(__VA_ARGS__, DARBI_DETAIL_FIELD5, DARBI_DETAIL_FIELD4, DARBI_DETAIL_FIELD3, \
                     DARBI_DETAIL_FIELD2, )                                                      \
  (__VA_ARGS__)

/// A field whose outside name cannot be a C++ name; to be followed by its initialiser.
#define DARBI_FIELD_NAMED(text, name, ...)                                                             \
  static constexpr auto FieldAt(::darbi::detail::FieldIndex<RecordSelf, __COUNTER__ - kRecordStart>) { \
    return ::darbi::Field<RecordSelf, __VA_ARGS__>{text, &RecordSelf::name};                           \
  }                                                                                                    \
  __VA_ARGS__ name

// A type with commas in it arrives as several arguments.
#define DARBI_DETAIL_SIXTH(a, b, c, d, e, f, ...) f
#define DARBI_DETAIL_FIELD2(a, name) DARBI_FIELD_NAMED(#name, name, a)
#define DARBI_DETAIL_FIELD3(a, b, name) DARBI_FIELD_NAMED(#name, name, a, b)
#define DARBI_DETAIL_FIELD4(a, b, c, name) DARBI_FIELD_NAMED(#name, name, a, b, c)
#define DARBI_DETAIL_FIELD5(a, b, c, d, name) DARBI_FIELD_NAMED(#name, name, a, b, c, d)

namespace darbi {

/// One entry of a record's field list.
template <class Owner, class T>
struct Field {
  using Type = T;

  std::string_view name;
  T Owner::*member;
};

namespace detail {

template <class Owner, int Index>
struct FieldIndex {};

struct RecordAccess {
  template <class T>
  static constexpr auto HasFields(int) -> decltype(T::kRecordStart, true) {
    return true;
  }
  template <class T>
  static constexpr bool HasFields(...) {
    return false;
  }

  template <class T>
  static constexpr std::string_view Name() {
    return T::kRecordName;
  }

  template <class T, class Visitor>
  static constexpr void Visit(Visitor& visit) {
    using Self = typename T::RecordSelf;
    if constexpr (!std::is_void_v<typename Self::RecordBase>) Visit<typename Self::RecordBase>(visit);
    VisitOwn<Self>(visit, std::make_integer_sequence<int, Count<Self, 0>(0)>{});
  }

  template <class Self, class Visitor, int... Index>
  static constexpr void VisitOwn([[maybe_unused]] Visitor& visit, std::integer_sequence<int, Index...>) {
    (visit(Self::FieldAt(FieldIndex<Self, Index>{})), ...);
  }

  template <class T, int Index>
  static constexpr auto Count(int) -> decltype(T::FieldAt(FieldIndex<T, Index>{}), 0) {
    return Count<T, Index + 1>(0);
  }
  template <class T, int Index>
  static constexpr int Count(...) {
    return Index;
  }
};

}  // namespace detail

/// A class with a field list, its own or inherited.
template <class T>
concept Record = detail::RecordAccess::HasFields<std::remove_cv_t<T>>(0);

template <Record T>
constexpr std::string_view RecordName() {
  return detail::RecordAccess::Name<T>();
}

/// Calls `visit(field)` with each `Field` of T, in declared order.
template <Record T, class Visitor>
constexpr void ForEachField(Visitor&& visit) {
  detail::RecordAccess::Visit<std::remove_cv_t<T>>(visit);
}

/// Calls `visit(name, value)` with each field of one record, in declared order.
template <Record T, class Visitor>
constexpr void ForEachField(T& record, Visitor&& visit) {
  ForEachField<T>([&](auto field) { visit(field.name, record.*field.member); });
}

}  // namespace darbi
