#include "foundation/config/record.h"

#include "engine/json/json.h"

namespace darbi {

Json JsonConverter<TableText>::Write(const TableText& text) { return text.IsAbsent() ? Json() : Json(text); }

void JsonConverter<TableText>::Read(const Json& json, TableText& text, const JsonReading& reading) {
  text = json.IsNull() ? TableText() : TableText(FromJson<std::string>(json, reading));
}

}  // namespace darbi
