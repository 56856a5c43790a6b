#include "engine/json/json.h"

#include <charconv>

namespace darbi {
namespace detail {
namespace {

bool IsEmptyStandIn(const Json& json, const JsonReading& reading) {
  return !reading.strict &&
         (json.IsNull() || (json.IsArray() && json.AsArray().empty()) || (json.IsObject() && json.AsObject().empty()));
}

// Leniently, "12" gives 12, true gives 1 and 3.0 gives 3, while 3.5 gives nothing.
std::optional<int64_t> WholeValue(const Json& json, const JsonReading& reading) {
  if (json.IsInteger()) return json.AsInteger();
  if (reading.strict) return std::nullopt;
  if (json.IsText()) return Text::ParseLong(json.AsText());
  if (json.IsBool()) return json.AsBool();
  // Scripts have only doubles, and write a large whole number with an exponent.
  const bool isWhole = json.IsNumber() && std::trunc(json.AsNumber()) == json.AsNumber();
  // The bound comes before the conversion, since 2^63 no longer fits an `int64_t`; it stops
  // infinity too, which passes the test for wholeness.
  return isWhole && std::abs(json.AsNumber()) < 0x1p63 ? std::optional(Truncate<int64_t>(json.AsNumber()))
                                                       : std::nullopt;
}

}  // namespace

bool ReadBool(const Json& json, const JsonReading& reading) {
  if (!reading.strict && json.IsNumber()) return json.AsNumber() != 0;
  const auto spelt = !reading.strict && json.IsText() ? Text::ParseBool(json.AsText()) : std::nullopt;
  return spelt ? *spelt : json.AsBool();
}

int64_t ReadInteger(const Json& json, const JsonReading& reading, int64_t lowest, int64_t highest) {
  const auto value = WholeValue(json, reading);
  if (!value) json.FailKind("a whole number");
  // The limits are those of the field's own type, so 300 for an 8-bit unsigned field raises
  // instead of wrapping to 44.
  if (*value < lowest || *value > highest) Fail("{} is not between {} and {}", *value, lowest, highest);
  return *value;
}

double ReadReal(const Json& json, const JsonReading& reading) {
  const auto spelt = !reading.strict && json.IsText() ? Text::ParseDouble(json.AsText()) : std::nullopt;
  return spelt ? *spelt : json.AsNumber();
}

std::string ReadText(const Json& json, const JsonReading& reading) {
  if (IsSkipped(json, reading)) return {};
  return !reading.strict && (json.IsNumber() || json.IsBool()) ? json.Dump() : json.AsText();
}

const Json::Array& ReadElements(const Json& json, const JsonReading& reading) {
  // Static, because the function returns a reference that has to outlive the call.
  static const Json::Array kNone;
  return IsEmptyStandIn(json, reading) ? kNone : json.AsArray();
}

const Json::Object& ReadMembers(const Json& json, const JsonReading& reading) {
  static const Json::Object kNone;
  return IsEmptyStandIn(json, reading) ? kNone : json.AsObject();
}

// `values` needs room for `most` floats. A wrong count raises before anything is written, but an
// element of another kind raises after those before it were stored.
void ReadFloats(const Json& json, float* values, int least, int most) {
  const int count = CountOf(json.AsArray());
  if (count < least || count > most) Fail("expected {} numbers, found {}", most, count);
  for (const Json& element : json.AsArray()) *values++ = static_cast<float>(element.AsNumber());
}

Json WriteFloats(const float* values, int count) { return Json::Array(values, values + count); }

}  // namespace detail

namespace {

Vec4 HexChannels(std::string_view text) {
  uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing must end exactly at the end of the text, so "#FF80G0" is refused. At most eight digits
  // get this far, which 32 bits can hold.
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9) ||
      std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    Fail("\"{}\" is not a colour like \"#FF8000\"", text);
  }
  // Six digits get a full alpha: FF8000 becomes FF8000FF, which gives 1, about 0.502, 0 and 1.
  if (text.size() == 7) bits = bits << 8 | 0xFF;
  return Vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

}  // namespace

Json JsonConverter<Color>::Write(const Color& value) { return ToJson(Vec4(value.r, value.g, value.b, value.a)); }

void JsonConverter<Color>::Read(const Json& json, Color& value, const JsonReading&) {
  // Starts at ones, so a list of three numbers leaves alpha at 1.
  Vec4 channels(1);
  if (json.IsText()) {
    channels = HexChannels(json.AsText());
  } else {
    detail::ReadFloats(json, &channels[0], 3, 4);
  }
  // Assigned only once all channels are read, so a failed read leaves the old colour.
  value = {channels.r, channels.g, channels.b, channels.a};
}

}  // namespace darbi
