#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/containers.h"
#include "engine/loop/routine.h"

namespace darbi {

class BinXmlNode;
struct BuffConfig;
struct CountConfig;
struct DungeonConfig;
struct ItemConfig;
struct MonsterConfig;

/// Loads ahead of a fight, or of an endless stage, all that it can put on the map. `StartCache` follows the level's
/// tree, the squad and the drops through the tables and lists their assets; `AsynLoad` then loads the list. A row that
/// is missing costs only what hangs on it.
class CacheMgr final : public Tracked {
 public:
  /// How an asset is loaded. Models become one idle instance each, and those of units get their component.
  enum Kind : uint8_t { Model = 0, Sound = 1, Data = 2, MonsterModel = 3, HeroModel = 4, SummonModel = 5 };

  static CacheMgr& Instance();
  /// The argument at that place of a tree's call, such as `Self::DoEmitter(1001,0,0.1,0)`; none when it is not a whole
  /// number, as a property's name is not. Ids are found in trees only when they are written so.
  static std::optional<int> ArgumentOf(std::string_view method, int index);

  /// The assets still to load, each with the kind that it was first listed with.
  const OrderedMap<std::string, uint8_t>& LoadObject() const { return _loadObject; }

  /// Starts a new list from a level's tree. `action` may be empty; `cacheBg` also picks the map's music.
  void StartCache(const std::string& fileName, std::function<void()> action, bool cacheBg);
  /// Loads the list, about 0.03 real seconds a frame, and then calls the action.
  Routine AsynLoad();
  /// A full collection of the scripts' garbage.
  void StartGC();
  /// Forgets which heroes, monsters and trees have been followed. Comes before each map.
  void ResetCacheData();

  void CacheMonster(int monsterId);
  /// In a running fight the item's models are made at once, and nothing stays listed.
  void CacheChooseEffect(int itemCode);
  /// The dungeon's extra monster drops, and one such drop group.
  void CacheDropEffect(const DungeonConfig& dungeon);
  void CacheDropEffect(int id);
  void AddAudioId(int audioId);
  /// Lists the sounds whose ids have been collected.
  void CacheSoundEffect();

 private:
  void AddCacheToList(const std::string& path, Kind kind);
  void ForgetRun();
  void ChooseMusic();
  void CacheCommonSounds();
  void CacheSpecialEffect();
  void CacheSquad();
  void CacheChosenItems();

  void ReadXmlFile(const std::string& name);
  void ReadNode(const BinXmlNode& node);
  void ReadMethod(std::string_view method);
  /// Reads a unit's or a skill's tree, and has the runtime load it.
  void CacheTree(const std::string& name);

  void CacheHero(int heroId);
  void CacheMonsterSounds(const MonsterConfig& monster);
  void CacheMonsterEffects(const MonsterConfig& monster);
  void CacheRandomMonsters(int randomId);
  void CacheMonsterSpawn(int spawnId);
  void CacheSkill(int skillId);
  void CacheDropGroup(int dropRandomId);
  void CacheDropSpawn(int spawnId);
  void CacheItemEffect(int itemCode);
  void CachePickUpSounds(const ItemConfig& item);
  void CacheBuff(int buffId);
  void CacheBuffLayers(int buffId);
  void CacheBuffParameters(const BuffConfig& buff);
  void CacheEffect(int effectId);
  /// Says nothing about a missing row, and answers whether there is one.
  bool CacheOptionalEffect(int effectId);
  void CacheEmitter(int emitterId);
  void CacheBullet(int bulletId);
  void CacheHitResults(const CountConfig& count);

  OrderedMap<std::string, uint8_t> _loadObject;
  std::function<void()> _cacheComplete;
  std::vector<int> _audioIds;

  /// Followed in this run.
  std::unordered_set<int> _cachedEmitters, _cachedBullets;
  /// Followed since `ResetCacheData`.
  std::unordered_set<int> _cacheHeros, _cacheMonsters;
  std::unordered_set<std::string> _cacheXmls;
  /// Met on the way from the row that is being followed right now.
  std::unordered_set<int> _seenBuffs, _seenDropGroups;
};

}  // namespace darbi
