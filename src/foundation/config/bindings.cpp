/*
 * Lets scripts look up configuration records by a type name known only at run time. The name leads
 * to a type descriptor, the data manager returns the record without its static type, and the
 * converter picks the push function that restores it. Most other entries pass straight to the data
 * manager.
 */
#include "foundation/config/bindings.h"

#include "engine/script/module.h"
#include "foundation/config/all_records.h"
#include "foundation/config/config_data_mgr.h"

namespace darbi {
namespace {

/// One of the `GameRecords`, or none, whose type a script has picked at run time.
struct AnyRecord {
  // May be set while `record` is null, when the type is known but has no record for the id.
  const RecordType* type = nullptr;
  ConfigRef<void> record;
};

template <class T>
void PushAs(script::State* state, const ConfigRef<void>& record) {
  // The cast is not checked, so `T` has to be the type that the record was read as. The result
  // shares ownership with `record`.
  script::Push(state, std::static_pointer_cast<const T>(record));
}

template <class... T>
void PushRecord(script::State* state, const AnyRecord& any, RecordList<T...>) {
  // Entry n pushes the n-th type of the list, so each type's index has to equal its position in
  // `GameRecords`.
  static constexpr std::array kPushes = {&PushAs<T>...};
  // The record is tested first, because an empty `AnyRecord` has no type to ask for an index.
  any.record ? At(kPushes, static_cast<int>(any.type->index))(state, any.record) : script::PushNil(state);
}

}  // namespace

// Stands between the two unnamed namespaces because a specialization has to be declared in a
// namespace that encloses its template, and before the binding below first needs it.
template <>
struct script::Converter<AnyRecord> {
  static void Push(State* state, const AnyRecord& any) { PushRecord(state, any, GameRecords()); }
};

namespace {

using namespace ConfigDataMgr;

// Scripts give a record type by its name.

AnyRecord GetConfigDataByName(std::string_view typeName, int id) {
  // A script gets nil both for an unknown name and for a missing record.
  if (const RecordType* type = FindRecordType(typeName)) return {type, GetConfigData(*type, id)};
  LogUnknownType(typeName);
  return {};
}

std::optional<std::string> GetConfigPostFixByName(std::string_view typeName) {
  const RecordType* type = FindRecordType(typeName);
  // No value can mean an unknown name or a type without a table for each language; unlike the
  // lookup above, this logs nothing for an unknown name.
  return type ? GetConfigPostFix(*type) : std::nullopt;
}

// The record tables are the live caches, so a script that walks one sees just the records read or
// filled in so far.
void BindConfigDataMgr(script::Module& module) {
  module.Statics("ConfigDataMgr")
      .Static("GetConfigData", &GetConfigDataByName)
      .Static("GetConfigPostFix", &GetConfigPostFixByName)
      .Static("GetTextById", &GetTextById)
      .Static("GetLanguageConfig", &GetLanguageConfig)
      .Static("GetEffectId", &GetEffectId)
      .Static("GetFilePath", [](std::string path) { return path; })
      .Static("Clear", &Clear)
      .StaticProperty("HeroLevelConfigDatas", &HeroLevelConfigDatas)
      .StaticProperty("HeroStarConfigDatas", &HeroStarConfigDatas)
      .StaticProperty("DropSpawnConfigDatas", &DropSpawnConfigDatas)
      .StaticProperty("HeroConfigDatas", &HeroConfigDatas)
      .StaticProperty("HeroAttConfigDatas", &HeroAttConfigDatas)
      .StaticProperty("MonsterSpawnConfigDatas", &MonsterSpawnConfigDatas)
      .StaticProperty("ToolRandomDatas", &ToolRandomDatas)
      .StaticProperty("GardenPlantsDatas", &GardenPlantsDatas)
      .StaticProperty("SoundDatas", &SoundDatas)
      .StaticProperty("PathDatas", &PathDatas);
}

}  // namespace

void RegisterConfigTables() { script::AddBinder(BindConfigDataMgr); }

}  // namespace darbi
