/*
 * Turns JSON into records and back by walking a record type's field list, so no record type needs
 * code of its own here. TableFromJson reads each row through RecordFromJson and then files the
 * record under its id.
 */
#include "foundation/config/table_json.h"

#include "engine/json/json.h"

namespace darbi {
namespace {

ConfigRef<void> RecordFromJson(const RecordType& type, const Json& row) {
  const std::shared_ptr<void> record = type.create();
  for (const auto& member : row.AsObject()) {
    ReadAt(member.first, [&] {
      const RecordField* field = type.FindField(member.first);
      if (!field) Fail("{} has no such field", type.name);
      field->type->readJson(member.second, field->In(record.get()));
    });
  }
  return record;
}

}  // namespace

TableKey TableKey::Parse(std::string_view key) {
  // The name ends at the last character that is neither a digit nor a minus sign: "Text12" gives
  // "Text" and "12". For digits alone the search gives npos, and adding 1 wraps it to 0, an empty
  // name.
  const size_t nameLength = key.find_last_not_of("-0123456789") + 1;
  const RecordType* type = FindRecordType(key.substr(0, nameLength));
  if (!type) Fail("there is no record type \"{}\"", key.substr(0, nameLength));
  return {type, std::string(key.substr(nameLength))};
}

ConfigTable<void> TableFromJson(const RecordType& type, const Json& rows) {
  ConfigTable<void> table;
  for (const Json& row : rows.AsArray()) {
    // Each earlier row added one record or raised, so the size plus 1 is this row's number.
    ReadAt(fmt::format("row {}", table.size() + 1), [&] {
      const ConfigRef<void> record = RecordFromJson(type, row);
      const int id = type.IdOf(record.get());
      if (!table.TryAdd(id, record)) Fail("{}: the id {} is repeated", type.fields.front().name, id);
    });
  }
  return table;
}

Json RecordToJson(const RecordType& type, const void* record) {
  Json::Object members;
  for (const RecordField& field : type.fields)
    members.emplace_back(field.name, field.type->writeJson(field.In(record)));
  return members;
}

}  // namespace darbi
