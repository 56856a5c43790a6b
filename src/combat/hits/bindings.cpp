#include <algorithm>
#include <ranges>

#include "combat/hits/count_mgr.h"
#include "combat/register.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

/// A faulty setting is logged, not raised, and the settings before it stay.
template <class Apply>
void LoggingFailure(const Apply& apply) {
  try {
    apply();
  } catch (const Error& error) {
    Log::Exception(error);
  }
}

/// A JSON array of numbers, from the first parameter on.
void SetCountParam(std::string_view data) {
  LoggingFailure([&] {
    // Element by element, so that a faulty one keeps those before it.
    int index = 0;
    for (const Json& element : FromJsonText<std::vector<Json>>(data)) {
      CountMgr::SetCountParam(index, ReadAt(index, [&] { return FromJson<float>(element); }));
      ++index;
    }
  });
}

/// A JSON object from attribute ids to [first expression row, number of rows].
void SetCountExtraExpression(std::string_view data) {
  LoggingFailure([&] {
    // Entry by entry, the key too, so that a faulty one keeps those before it.
    for (const auto& [key, rows] : FromJsonText<OrderedMap<std::string, Json>>(data)) {
      const int attrId = ReadAt(fmt::format("attribute \"{}\"", key), [&] { return JsonConverter<int>::ReadKey(key); });
      const bool isPair = rows.IsArray() && rows.AsArray().size() >= 2 &&
                          std::ranges::all_of(rows.AsArray() | std::views::take(2), &Json::IsNumber);
      if (!isPair) Fail("the expression for attribute {} is not [first row, number of rows]", attrId);
      CountMgr::SetCountExpression(attrId, FromJson<int>(rows.AsArray()[0]), FromJson<int>(rows.AsArray()[1]));
    }
  });
}

/// The crit step without units: a factor above 100 multiplies, and a lower code leaves the value as it is.
double GetCValue(double value, int c) {
  double result = 0;
  LoggingFailure([&] { result = CountMgr::GetCritValue(c, value); });
  return result;
}

void BindDamageFormula(script::Module& module) {
  module.Statics("Assets.NLua.Scripts.LuaUseKit")
      .Static("SetCountParam", &SetCountParam)
      .Static("SetCountExtraExpression", &SetCountExtraExpression)
      .Static("GetCValue", &GetCValue);
}

}  // namespace

void RegisterHits() { script::AddBinder(BindDamageFormula); }

}  // namespace darbi
