#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/containers.h"
#include "engine/base/fields.h"
#include "foundation/numbers/protected_number.h"

// What the records of the tables are made of. A record's first field is its id in its table. Field names are stored
// in the table file and read by scripts, so their spelling stays as it is.
namespace darbi {

/// A text in a record. The game uses it as a plain string, in which an absent text is empty; the table file, JSON and
/// the scripts tell the two apart.
class TableText : public std::string {
 public:
  TableText() = default;
  explicit TableText(std::string text) : std::string(std::move(text)), _isAbsent(false) {}

  bool IsAbsent() const { return _isAbsent && empty(); }

 private:
  bool _isAbsent = true;
};

template <>
struct JsonConverter<TableText> {
  static Json Write(const TableText& text);
  static void Read(const Json& json, TableText& text, const JsonReading& reading);
};

namespace script {
DARBI_SCRIPT_CONVERTER(TableText);
}

template <class T>
using Rows = std::vector<std::vector<T>>;

/// A record that everyone shares and nobody changes. It outlives the tables for as long as it is held.
template <class T>
using ConfigRef = std::shared_ptr<const T>;

/// Records by id, in the order of the file. With `void`, their type is known only at run time, as a `RecordType`.
template <class T>
using ConfigTable = OrderedMap<int, ConfigRef<T>>;

}  // namespace darbi
