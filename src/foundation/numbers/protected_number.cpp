/*
 * Converts protected numbers to and from text and JSON, going through the plain value each way and
 * masking afresh whenever one is built.
 */
#include "foundation/numbers/protected_number.h"

#include "engine/base/text.h"
#include "engine/json/json.h"

namespace darbi {
namespace {

template <class T>
T ParseOrZero(std::string_view text) {
  if constexpr (std::same_as<T, int32_t>) return Text::ParseInt(text).value_or(0);
  if constexpr (std::same_as<T, int64_t>) return Text::ParseLong(text).value_or(0);
  if constexpr (std::same_as<T, float>) return Text::ParseFloat(text).value_or(0);
  if constexpr (std::same_as<T, double>) return Text::ParseDouble(text).value_or(0);
}

}  // namespace

template <class T>
Protected<T>::Protected(std::string_view text) : Protected(ParseOrZero<T>(text)) {}

template <class T>
std::string Protected<T>::ToString() const {
  if constexpr (std::integral<T>) {
    return std::to_string(GetRawValue());
  } else {
    return Text::From(GetRawValue());
  }
}

template <class T>
Json JsonConverter<Protected<T>>::Write(Protected<T> value) {
  return value.GetRawValue();
}

template <class T>
void JsonConverter<Protected<T>>::Read(const Json& json, Protected<T>& value, const JsonReading& reading) {
  // Strict reading leaves the checking to the plain type's own reader; the branches below accept
  // other forms instead.
  if (reading.strict) {
    value = FromJson<T>(json, reading);
  } else if (json.IsInteger()) {
    value = json.AsInteger();
  } else if (json.IsNumber()) {
    // An integer kind takes a fraction only through an explicit construction, which truncates: 2.9
    // is read into an XInt32 as 2.
    value = Protected<T>(json.AsNumber());
  } else if (json.IsText()) {
    value = Protected<T>(json.AsText());
  } else {
    // Null, booleans, lists and objects end here. The 0 is an assigned one, so IsSet is true
    // afterwards.
    value = 0;
  }
}

// The templates above are defined in this source file, so other sources can link only against the
// kinds instantiated here.
template class Protected<int32_t>;
template class Protected<int64_t>;
template class Protected<float>;
template class Protected<double>;
template struct JsonConverter<XInt32>;
template struct JsonConverter<XInt64>;
template struct JsonConverter<XFloat>;
template struct JsonConverter<XDouble>;

}  // namespace darbi
