/*
 * Collects a test's rows as records by table name and hands them to the game as the bytes of a
 * table file. Put only collects, while Install clears the manager, writes all tables out and has
 * the loader read them back.
 */
#include "tests/game_support/tables.h"

#include "engine/json/json.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/file/config_file.h"
#include "foundation/config/file/data_loader.h"
#include "foundation/config/table_json.h"

namespace darbi::test {

Tables& Tables::Add(std::string_view table, std::string_view jsonRows) {
  Put(table, ReadAt(table, [&] { return Json::Parse(jsonRows); })).Install();
  return *this;
}

Tables& Tables::Put(std::string_view table, const Json& rows) {
  const TableKey key = TableKey::Parse(table);
  // A name without a postfix gets the current language's, if its type has one. With postfix "2",
  // "CommonTextConfig" and "CommonTextConfig2" share one entry, and ToBytes splits the name again.
  const std::string language = key.postfix.empty() ? ConfigDataMgr::GetConfigPostFix(*key.type).value_or("") : "";
  const auto added = ReadAt(table, [&] { return TableFromJson(*key.type, rows); });
  ConfigTable<void>& records = _tables.GetOrAdd(std::string(table) + language);
  for (const auto& [id, record] : added) records.Set(id, record);
  return *this;
}

void Tables::Install() const {
  ConfigDataMgr::Clear();
  if (!DataLoader::Instance().LoadBytes(ToBytes())) Fail("the test's tables do not load");
  // Comes after the load, because the caches are filled from the loaded tables.
  for (const RecordType* type : ConfigDataMgr::RequireFullData()) ConfigDataMgr::FillCache(*type);
}

Bytes Tables::ToBytes() const {
  ConfigFile file;
  for (const auto& [name, records] : _tables) {
    const TableKey key = TableKey::Parse(name);
    file.AddObject(*key.type, records, key.postfix);
  }
  return file.ToBytes();
}

}  // namespace darbi::test
