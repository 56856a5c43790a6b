#pragma once

#include <string>
#include <string_view>

#include "engine/base/files.h"
#include "engine/json/json_value.h"
#include "foundation/config/record.h"

namespace darbi::test {

/// Gives the running game its tables, through the real writer and reader:
///
///     tables.Add("HeroConfig", R"([{"KeyID": 1, "ID": 101, "Skill": [7]}])");
class Tables {
 public:
  /// Adds rows to a table, replacing those that have the same ids, and installs all tables. A text table is that of
  /// the current language unless its name ends with a number, as in "CommonTextConfig2".
  Tables& Add(std::string_view table, std::string_view jsonRows);
  /// The same without installing, for many changes in a row.
  Tables& Put(std::string_view table, const Json& rows);

  /// Clears the manager, loads the tables and fills the caches that start-up fills. Needed only after a restart.
  void Install() const;

  /// The table file.
  Bytes ToBytes() const;

 private:
  OrderedMap<std::string, ConfigTable<void>> _tables;
};

}  // namespace darbi::test
