#include "foundation/config/config_data_mgr.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "foundation/config/all_records.h"
#include "foundation/config/file/data_loader.h"
#include "foundation/config/replace_mgr.h"

namespace darbi::ConfigDataMgr {
namespace {

/// The records of one type that have been read, and how that type is looked up.
class Cache {
 public:
  virtual ~Cache() = default;

  /// The record, or null. Most caches hold records of no known type, and those are looked up without a virtual call.
  ConfigRef<void> Find(int id) const {
    if (untyped) [[likely]] {
      const ConfigRef<void>* record = untyped->Find(id);
      return record ? *record : nullptr;
    }
    return FindTyped(id);
  }
  virtual ConfigRef<void> FindTyped(int id) const = 0;
  virtual void Add(int id, ConfigRef<void> record) = 0;
  virtual void Clear() = 0;

  int Redirect(int id) const { return redirect ? redirect(id) : id; }

  int (*redirect)(int id) = nullptr;
  /// The records of an `UntypedCache`, and null in the others.
  const RecordIndex* untyped = nullptr;
  /// Its table exists once for each language. There is still one cache, on purpose: a text that has been read keeps
  /// its language until `Clear`.
  bool isPerLanguage = false;
};

/// The records of a type that nobody walks.
class UntypedCache final : public Cache {
 public:
  UntypedCache() { untyped = &_records; }
  UntypedCache(const UntypedCache&) = delete;
  UntypedCache& operator=(const UntypedCache&) = delete;

  ConfigRef<void> FindTyped(int id) const override { return Find(id); }
  void Add(int id, ConfigRef<void> record) override { _records.Set(id, std::move(record)); }
  void Clear() override { _records.Clear(); }

 private:
  RecordIndex _records;
};

/// The records of a type that others walk, in the order in which they were added.
template <class T>
class CacheOf final : public Cache {
 public:
  ConfigRef<void> FindTyped(int id) const override { return records.GetOr(id); }
  void Add(int id, ConfigRef<void> record) override { records.Set(id, std::static_pointer_cast<const T>(record)); }
  void Clear() override { records.Clear(); }

  ConfigTable<T> records;
};

int ReplaceDropGroup(int id) { return ReplaceMgr::Instance().GetReplaceData(ReplaceMgr::ReplaceTypeDropRandom, id); }

class Registry {
 public:
  Registry() : _loadTypes(AllRecordTypes().size()) {
    AddAll(GameRecords());
    KeepWhole<HeroLevelConfig, HeroStarConfig, DropSpawnConfig, HeroConfig, HeroAttConfig, MonsterSpawnConfig,
              ToolRandomConfig, GardenPlants, DungeonInfo, EffectReplaceConfig>();
    SlotOf<SoundConfig>() = std::make_unique<CacheOf<SoundConfig>>();
    SlotOf<EffectConfig>()->redirect = &GetEffectId;
    SlotOf<DropRandomConfig>()->redirect = &ReplaceDropGroup;
    SlotOf<CommonTextConfig>()->isPerLanguage = true;
    SlotOf<SystemTipConfig>()->isPerLanguage = true;
    SlotOf<ErrorCodeConfig>()->isPerLanguage = true;

    for (const auto& [slot, index] : _directSlots)
      *slot = _loadTypes[index]->redirect ? nullptr : _loadTypes[index]->untyped;
  }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry() {
    for (const auto& entry : _directSlots) *entry.first = nullptr;
  }

  /// Null for a type that is not registered.
  Cache* Find(const RecordType& type) const { return _loadTypes[type.index].get(); }

  void Clear() {
    pathDatas.Clear();
    for (const auto& cache : _loadTypes) {
      if (cache) cache->Clear();
    }
  }

  std::vector<const RecordType*> fullTypes;
  OrderedMap<std::string, std::string> pathDatas;

 private:
  template <class T>
  std::unique_ptr<Cache>& SlotOf() {
    return _loadTypes[RecordTypeOf<T>().index];
  }
  template <class... T>
  void AddAll(RecordList<T...>) {
    ((SlotOf<T>() = std::make_unique<UntypedCache>()), ...);
    _directSlots = {{&detail::directCacheOf<T>, RecordTypeOf<T>().index}...};
  }
  template <class... T>
  void KeepWhole() {
    ((SlotOf<T>() = std::make_unique<CacheOf<T>>()), ...);
    fullTypes = {&RecordTypeOf<T>()...};
  }

  std::vector<std::unique_ptr<Cache>> _loadTypes;
  /// Each registered type's pointer to its cache for hits, with the type's index.
  std::vector<std::pair<const RecordIndex**, size_t>> _directSlots;
};

Cache& RequireCache(const RecordType& type) {
  Cache* cache = Global<Registry>().Find(type);
  if (!cache) Fail("the game does not look up {}", type.name);
  return *cache;
}

template <class T>
ConfigTable<T>& RecordsOf() {
  return static_cast<CacheOf<T>&>(RequireCache(RecordTypeOf<T>())).records;
}

/// Kept out of the lookup, which is short enough then for several to be under way at once.
[[gnu::noinline]] ConfigRef<void> ReadIntoCache(Cache& cache, const RecordType& type, int id) {
  ConfigRef<void> record = DataLoader::Instance().LoadConfig(type, id, GetConfigPostFix(type).value_or(""));
  if (record) cache.Add(id, record);
  return record;
}

}  // namespace

void LogUnknownType(std::string_view name) { Log::Error("GetConfigData,Not found class:{}", name); }

ConfigRef<void> GetConfigData(const RecordType& type, int id) {
  Cache* cache = Global<Registry>().Find(type);
  if (!cache) [[unlikely]] {
    LogUnknownType(type.name);
    return nullptr;
  }
  id = cache->Redirect(id);
  if (ConfigRef<void> record = cache->Find(id)) return record;
  return ReadIntoCache(*cache, type, id);
}

ConfigRef<void> RequireConfigData(const RecordType& type, int id) {
  if (ConfigRef<void> record = GetConfigData(type, id)) return record;
  // Asking again is how the reason comes to light.
  return DataLoader::Instance().RequireConfig(type, RequireCache(type).Redirect(id),
                                              GetConfigPostFix(type).value_or(""));
}

std::string GetTextById(int id) {
  const auto record = GetConfigData<CommonTextConfig>(id);
  return record ? record->Text : TableText();
}

ConfigRef<LanguageConfig> GetLanguageConfig() { return GetConfigData<LanguageConfig>(CurrentLanguage()); }

std::optional<std::string> GetConfigPostFix(const RecordType& type) {
  const Cache* cache = Global<Registry>().Find(type);
  return cache && cache->isPerLanguage ? std::optional(std::to_string(CurrentLanguage())) : std::nullopt;
}

int GetEffectId(int effectId) {
  const int replaceId = CurrentEffectReplaceId();
  const auto replacements = replaceId != 0 ? EffectReplaceDatas().GetOr(effectId) : nullptr;
  return replacements ? replacements->Params.GetOr(replaceId, effectId) : effectId;
}

ConfigTable<HeroLevelConfig>& HeroLevelConfigDatas() { return RecordsOf<HeroLevelConfig>(); }
ConfigTable<HeroStarConfig>& HeroStarConfigDatas() { return RecordsOf<HeroStarConfig>(); }
ConfigTable<DropSpawnConfig>& DropSpawnConfigDatas() { return RecordsOf<DropSpawnConfig>(); }
ConfigTable<HeroConfig>& HeroConfigDatas() { return RecordsOf<HeroConfig>(); }
ConfigTable<HeroAttConfig>& HeroAttConfigDatas() { return RecordsOf<HeroAttConfig>(); }
ConfigTable<MonsterSpawnConfig>& MonsterSpawnConfigDatas() { return RecordsOf<MonsterSpawnConfig>(); }
ConfigTable<ToolRandomConfig>& ToolRandomDatas() { return RecordsOf<ToolRandomConfig>(); }
ConfigTable<GardenPlants>& GardenPlantsDatas() { return RecordsOf<GardenPlants>(); }
ConfigTable<DungeonInfo>& DungeonInfoDatas() { return RecordsOf<DungeonInfo>(); }
ConfigTable<EffectReplaceConfig>& EffectReplaceDatas() { return RecordsOf<EffectReplaceConfig>(); }
ConfigTable<SoundConfig>& SoundDatas() { return RecordsOf<SoundConfig>(); }

OrderedMap<std::string, std::string>& PathDatas() { return Global<Registry>().pathDatas; }

std::vector<const RecordType*> RequireFullData() { return Global<Registry>().fullTypes; }

void FillCache(const RecordType& type) {
  Cache& cache = RequireCache(type);
  const auto records = DataLoader::Instance().LoadConfigAll(type);
  if (!records) return;
  cache.Clear();
  for (const auto& [id, record] : *records) cache.Add(id, record);
}

void Clear() {
  DataLoader::Dispose();
  Global<Registry>().Clear();
}

}  // namespace darbi::ConfigDataMgr
