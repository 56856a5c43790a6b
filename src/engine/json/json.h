#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/base/containers.h"
#include "engine/base/fields.h"
#include "engine/base/text.h"
#include "engine/json/json_value.h"
#include "engine/math/math.h"

namespace darbi {

class SceneReferences;

/// How values are read.
struct JsonReading {
  /// For files that people write: an unknown member or a value of another kind is a mistake. Otherwise, for peers:
  /// unknown members are ignored, names match in any case, numbers, texts and flags stand in for each other, and null
  /// leaves a number as it is and empties a text or a list.
  bool strict = false;
  /// Set while a scene or template is read, for fields that point at other objects.
  const SceneReferences* references = nullptr;
};

inline constexpr JsonReading kStrictJson{.strict = true};

/// Says how a type is written and read. Specialise it with
/// `static Json Write(const T&)` and `static void Read(const Json&, T&, const JsonReading&)`.
/// A map's key type also needs `static std::string WriteKey(const T&)` and `static T ReadKey(std::string_view)`.
template <class T>
struct JsonConverter;

template <class T>
Json ToJson(const T& value) {
  return JsonConverter<T>::Write(value);
}

/// Compact text, with every field in declared order and nulls written.
template <class T>
std::string ToJsonText(const T& value) {
  return ToJson(value).Dump();
}

/// A new value; what the document does not mention keeps its default. Raises with the place of the first mistake.
template <class T>
T FromJson(const Json& json, const JsonReading& reading = {}) {
  T value{};
  JsonConverter<T>::Read(json, value, reading);
  return value;
}

template <class T>
T FromJsonText(std::string_view text, const JsonReading& reading = {}) {
  return FromJson<T>(Json::Parse(text), reading);
}

/// Runs `read`, and puts `place` (a file, a member, an index) in front of the message of an error that it raises.
template <class Place, class Read>
decltype(auto) ReadAt(const Place& place, Read&& read) {
  try {
    return read();
  } catch (const Error& error) {
    Fail("{}: {}", place, error.what());
  }
}

namespace detail {
bool ReadBool(const Json& json, const JsonReading& reading);
int64_t ReadInteger(const Json& json, const JsonReading& reading, int64_t lowest, int64_t highest);
double ReadReal(const Json& json, const JsonReading& reading);
std::string ReadText(const Json& json, const JsonReading& reading);
/// Scripts write an empty table as either {} or [], so a lenient reading takes both for either.
const Json::Array& ReadElements(const Json& json, const JsonReading& reading);
const Json::Object& ReadMembers(const Json& json, const JsonReading& reading);
void ReadFloats(const Json& json, float* values, int least, int most);
Json WriteFloats(const float* values, int count);

inline bool IsSkipped(const Json& json, const JsonReading& reading) { return json.IsNull() && !reading.strict; }
}  // namespace detail

template <>
struct JsonConverter<Json> {
  static Json Write(const Json& value) { return value; }
  static void Read(const Json& json, Json& value, const JsonReading&) { value = json; }
};

template <>
struct JsonConverter<bool> {
  static Json Write(bool value) { return value; }
  static void Read(const Json& json, bool& value, const JsonReading& reading) {
    if (!detail::IsSkipped(json, reading)) value = detail::ReadBool(json, reading);
  }
};

/// Integers, and enumerations as their numbers.
template <class T>
  requires(std::integral<T> || std::is_enum_v<T>)
struct JsonConverter<T> {
  using Integer = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
  static_assert(std::in_range<int64_t>(std::numeric_limits<Integer>::max()));

  static Json Write(T value) { return static_cast<Integer>(value); }
  static void Read(const Json& json, T& value, const JsonReading& reading) {
    using Limits = std::numeric_limits<Integer>;
    if (detail::IsSkipped(json, reading)) return;
    value = static_cast<T>(detail::ReadInteger(json, reading, Limits::min(), Limits::max()));
  }
  static std::string WriteKey(T key) { return Write(key).Dump(); }
  static T ReadKey(std::string_view name) { return FromJson<T>(name); }
};

template <std::floating_point T>
struct JsonConverter<T> {
  static Json Write(T value) { return value; }
  static void Read(const Json& json, T& value, const JsonReading& reading) {
    if (!detail::IsSkipped(json, reading)) value = static_cast<T>(detail::ReadReal(json, reading));
  }
};

template <>
struct JsonConverter<std::string> {
  static Json Write(const std::string& value) { return value; }
  static void Read(const Json& json, std::string& value, const JsonReading& reading) {
    value = detail::ReadText(json, reading);
  }
  static std::string WriteKey(const std::string& key) { return key; }
  static std::string ReadKey(std::string_view name) { return std::string(name); }
};

template <class T>
struct JsonConverter<std::optional<T>> {
  static Json Write(const std::optional<T>& value) { return value ? ToJson(*value) : Json(); }
  static void Read(const Json& json, std::optional<T>& value, const JsonReading& reading) {
    value = json.IsNull() ? std::nullopt : std::optional<T>(FromJson<T>(json, reading));
  }
};

template <class T>
struct JsonConverter<std::shared_ptr<T>> {
  using Plain = std::remove_const_t<T>;

  static Json Write(const std::shared_ptr<T>& value) { return value ? ToJson<Plain>(*value) : Json(); }
  static void Read(const Json& json, std::shared_ptr<T>& value, const JsonReading& reading) {
    const auto fresh = json.IsNull() ? nullptr : std::make_shared<Plain>();
    if (fresh) JsonConverter<Plain>::Read(json, *fresh, reading);
    value = fresh;
  }
};

template <class T>
struct JsonConverter<std::vector<T>> {
  static Json Write(const std::vector<T>& list) {
    Json::Array elements;
    for (const auto& element : list) elements.push_back(ToJson<T>(element));
    return elements;
  }
  static void Read(const Json& json, std::vector<T>& list, const JsonReading& reading) {
    list.clear();
    for (const Json& element : detail::ReadElements(json, reading)) {
      list.push_back(ReadAt(list.size(), [&] { return FromJson<T>(element, reading); }));
    }
  }
};

template <class Key, class Value, class Allocator>
struct JsonConverter<OrderedMap<Key, Value, Allocator>> {
  static Json Write(const OrderedMap<Key, Value, Allocator>& map) {
    Json::Object members;
    for (const auto& [key, value] : map) members.emplace_back(JsonConverter<Key>::WriteKey(key), ToJson(value));
    return members;
  }
  static void Read(const Json& json, OrderedMap<Key, Value, Allocator>& map, const JsonReading& reading) {
    map.Clear();
    for (const auto& member : detail::ReadMembers(json, reading)) {
      ReadAt(member.first, [&] {
        Key key = JsonConverter<Key>::ReadKey(member.first);
        map.Set(std::move(key), FromJson<Value>(member.second, reading));
      });
    }
  }
};

template <Record T>
struct JsonConverter<T> {
  static Json Write(const T& record) {
    Json::Object members;
    ForEachField(record, [&](std::string_view name, const auto& value) { members.emplace_back(name, ToJson(value)); });
    return members;
  }

  static void Read(const Json& json, T& record, const JsonReading& reading) {
    for (const auto& member : detail::ReadMembers(json, reading)) {
      ReadAt(member.first, [&] {
        if (ReadField(member, record, reading, false)) return;
        if (reading.strict) Fail("{} has no such field", RecordName<T>());
        ReadField(member, record, reading, true);
      });
    }
  }

 private:
  static bool ReadField(const Json::Object::value_type& member, T& record, const JsonReading& reading, bool anyCase) {
    bool isFound = false;
    ForEachField(record, [&]<class Value>(std::string_view name, Value& value) {
      if (isFound || !(anyCase ? Text::EqualIgnoringCase(name, member.first) : name == member.first)) return;
      isFound = true;
      JsonConverter<Value>::Read(member.second, value, reading);
    });
    return isFound;
  }
};

/// [x, y], [x, y, z] or [x, y, z, w].
template <glm::length_t N>
struct JsonConverter<glm::vec<N, float>> {
  static Json Write(const glm::vec<N, float>& value) { return detail::WriteFloats(&value[0], N); }
  static void Read(const Json& json, glm::vec<N, float>& value, const JsonReading&) {
    detail::ReadFloats(json, &value[0], N, N);
  }
};

/// [r, g, b] or [r, g, b, a]; "#RRGGBB" and "#RRGGBBAA" are read too.
template <>
struct JsonConverter<Color> {
  static Json Write(const Color& value);
  static void Read(const Json& json, Color& value, const JsonReading&);
};

}  // namespace darbi
