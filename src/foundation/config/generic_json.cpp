#include "foundation/config/generic_json.h"

#include <set>

#include "engine/base/error.h"

namespace darbi::GenericJson {
namespace {

Json WithoutNulls(const Json& value) {
  if (value.IsArray()) {
    Json::Array elements;
    for (const Json& element : value.AsArray()) {
      if (!element.IsNull()) elements.push_back(WithoutNulls(element));
    }
    return elements;
  }
  if (!value.IsObject()) return value;
  Json::Object members;
  std::set<std::string_view> names;
  for (const auto& [name, member] : value.AsObject()) {
    if (member.IsNull()) continue;
    if (!names.insert(name).second) Fail("a JSON object has the member \"{}\" twice", name);
    members.emplace_back(name, WithoutNulls(member));
  }
  return members;
}

}  // namespace

Json FromJson(std::string_view text) { return WithoutNulls(Json::ParseFirst(text)); }

}  // namespace darbi::GenericJson
