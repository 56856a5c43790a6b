#pragma once

#include <optional>

#include "engine/base/global.h"
#include "foundation/config/record_index.h"
#include "foundation/config/record_type.h"

namespace darbi {
struct DropSpawnConfig;
struct DungeonInfo;
struct EffectReplaceConfig;
struct GardenPlants;
struct HeroAttConfig;
struct HeroConfig;
struct HeroLevelConfig;
struct HeroStarConfig;
struct LanguageConfig;
struct MonsterSpawnConfig;
struct SoundConfig;
struct ToolRandomConfig;
}  // namespace darbi

/// Where the game and its scripts get their records, whose types are in "foundation/config/records/". A record is
/// decoded when it is first asked for and then kept until `Clear`. The steps that load the file are with the start-up.
namespace darbi::ConfigDataMgr {

/// The record with that id, or null. Effect ids and drop-group ids are replaced first, and a text table is read in the
/// current language. A type that the manager keeps no cache for logs an error.
ConfigRef<void> GetConfigData(const RecordType& type, int id);

namespace detail {

/// The cache that a hit of type T is taken from at once, or null: one is there for the tables whose records are of no
/// known type and whose ids are not replaced. The manager sets these while it lives. A lookup reads this one pointer
/// and then the record's slot, and nothing else, because every load counts when a `ConfigRef` is made.
template <Record T>
inline const RecordIndex* directCacheOf = nullptr;

}  // namespace detail

template <Record T>
[[gnu::always_inline]] inline ConfigRef<T> GetConfigData(int id) {
  if (const RecordIndex* direct = detail::directCacheOf<T>) [[likely]] {
    if (const ConfigRef<void>* record = direct->Find(id)) return std::static_pointer_cast<const T>(*record);
  }
  return std::static_pointer_cast<const T>(GetConfigData(RecordTypeOf<T>(), id));
}

/// For a record that has to be there: never null, and raises with the table's name and the id instead.
ConfigRef<void> RequireConfigData(const RecordType& type, int id);

template <Record T>
ConfigRef<T> RequireConfigData(int id) {
  return std::static_pointer_cast<const T>(RequireConfigData(RecordTypeOf<T>(), id));
}

/// The error line for a lookup of a type that has no cache.
void LogUnknownType(std::string_view name);

/// An interface text in the current language; empty when there is none.
std::string GetTextById(int id);
/// The current language's record, or null.
ConfigRef<LanguageConfig> GetLanguageConfig();
/// The current language's number for the three text tables, and none for any other.
std::optional<std::string> GetConfigPostFix(const RecordType& type);
/// The effect that this edition of the game shows for that one.
int GetEffectId(int effectId);

// The caches that start-up fills completely, so that they can be walked in the file's order.
ConfigTable<HeroLevelConfig>& HeroLevelConfigDatas();
ConfigTable<HeroStarConfig>& HeroStarConfigDatas();
ConfigTable<DropSpawnConfig>& DropSpawnConfigDatas();
ConfigTable<HeroConfig>& HeroConfigDatas();
ConfigTable<HeroAttConfig>& HeroAttConfigDatas();
ConfigTable<MonsterSpawnConfig>& MonsterSpawnConfigDatas();
ConfigTable<ToolRandomConfig>& ToolRandomDatas();
ConfigTable<GardenPlants>& GardenPlantsDatas();
ConfigTable<DungeonInfo>& DungeonInfoDatas();
ConfigTable<EffectReplaceConfig>& EffectReplaceDatas();

/// Only the sounds that have been asked for.
ConfigTable<SoundConfig>& SoundDatas();

/// The scripts' own; the manager only empties it.
OrderedMap<std::string, std::string>& PathDatas();

/// The types whose caches start-up fills, in its order.
std::vector<const RecordType*> RequireFullData();
/// Replaces a cache by its whole table. Without such a table it stays as it is.
void FillCache(const RecordType& type);

/// Forgets the loaded file and every cached record.
void Clear();

// The services define these two.
int CurrentLanguage();
/// 0 when effects are not replaced.
int CurrentEffectReplaceId();

}  // namespace darbi::ConfigDataMgr
