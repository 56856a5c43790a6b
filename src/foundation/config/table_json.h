#pragma once

#include "engine/json/json_value.h"
#include "foundation/config/record_type.h"

namespace darbi {

/// What a table is called in the file: its record type's name, and for a text table the language's number after it.
struct TableKey {
  const RecordType* type;
  std::string postfix;

  /// Raises when no record type has that name.
  static TableKey Parse(std::string_view key);
};

/// Reads a list of objects, one a record, in which omitted fields keep their defaults. Raises with the row (counted
/// from 1) and the field for an unknown field, a value of another kind or a repeated id.
ConfigTable<void> TableFromJson(const RecordType& type, const Json& rows);

Json RecordToJson(const RecordType& type, const void* record);

}  // namespace darbi
