/*
 * Carries the difference between an absent and an empty text through JSON and the scripts: an
 * absent one is null or nil there, and "" stays a present text.
 */
#include "foundation/config/record.h"

#include "engine/json/json.h"

namespace darbi {

Json JsonConverter<TableText>::Write(const TableText& text) { return text.IsAbsent() ? Json() : Json(text); }

void JsonConverter<TableText>::Read(const Json& json, TableText& text, const JsonReading& reading) {
  // A null overwrites the target with an absent text, whereas an absent value in the table file
  // leaves it alone.
  text = json.IsNull() ? TableText() : TableText(FromJson<std::string>(json, reading));
}

bool script::Converter<TableText>::Is(State* state, int index) {
  return Converter<std::optional<std::string>>::Is(state, index);
}

TableText script::Converter<TableText>::Get(State* state, int index) {
  return IsNil(state, index) ? TableText() : TableText(Converter<std::string>::Get(state, index));
}

void script::Converter<TableText>::Push(State* state, const TableText& text) {
  text.IsAbsent() ? PushNil(state) : Converter<std::string_view>::Push(state, text);
}

}  // namespace darbi
