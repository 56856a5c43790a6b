#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/config/record.h"

namespace darbi {

class BaseBullet;
class Battler;
class Effect;
class Entity;
class Hero;
class HitEffect;
class Monster;
class Prop;
class Tank;
struct DropConfig;
struct DungeonConfig;
struct DungeonInfo;
struct EffectConfig;
struct FightHeroData;
struct HeroConfig;
struct ItemConfig;
struct MonsterConfig;

/// Makes everything that is placed on the map, from pooled objects. It sits on the arena's object. Except for the squad
/// and the test spawns, placing a unit with `SetBornPos` is the caller's business.
class SpawnMgr final : public Component {
 public:
  static constexpr int16_t kFirstHeroIdx = 0;
  static constexpr int16_t kFirstMonsterIdx = 10000;
  /// Where the device can draw instances, these models are taken from the asset with the suffix.
  static constexpr const char* kInstancedModels[] = {"Monster02_MarrowsB", "Monster02_MarrowsC"};
  static constexpr const char* kInstancedSuffix = "_Opt";

  SpawnMgr();
  ~SpawnMgr() override;

  /// False outside a fight.
  static Handle<SpawnMgr> Instance();

  /// The next unit numbers.
  static int16_t& HeroIdx();
  static int16_t& MonsterIdx();

  /// The parents of what it spawns. The template names them; one that it leaves out is made.
  DARBI_RECORD(SpawnMgr);
  DARBI_FIELD(Handle<SceneObject>, BulletLayer);
  DARBI_FIELD(Handle<SceneObject>, EffectLayer);
  DARBI_FIELD(Handle<SceneObject>, EnemyParent);
  DARBI_FIELD(Handle<SceneObject>, FriendParent);
  DARBI_FIELD(Handle<SceneObject>, PropParent);

  /// The chapter and the dungeon that the player data named when the spawner was created.
  ConfigRef<darbi::DungeonInfo> DungeonInfo;
  ConfigRef<darbi::DungeonConfig> DungeonConfig;
  /// The dungeon's fixed monster attributes.
  OrderedMap<int, std::vector<float>> FixAttr;
  bool IsFixAttr = false;
  /// Where a revive of the whole squad may place it.
  Vec3 RelivePos;

  // The squad

  /// Draws the squad's starting point, and spawns the squad there. Answers as `SpawnSceneHero` does.
  bool Init();
  /// Spawns the player data's `CurrentSceneHeros`; the dead among them become candidates for a revive. Answers false
  /// when no hero of a side could be made: the start has failed, and the game has left the map.
  bool SpawnSceneHero();

  // Units. One whose set-up raises goes back to the pool, and the error on to the caller.

  /// None when the hero has no row.
  Handle<Hero> SpawnHero(std::shared_ptr<FightHeroData> heroData);
  Handle<Hero> SpawnHero(ConfigRef<HeroConfig> data);
  /// The star level is not used.
  Handle<Hero> SpawnHero(int heroId, int starLv);
  /// None without data or a row.
  Handle<Tank> SpawnTank(std::shared_ptr<FightHeroData> tankData);
  /// A monster, or a summon if the row says so. Raises without a row.
  Handle<Monster> SpawnEnemy(ConfigRef<MonsterConfig> data, Vec3 bornPos);
  Handle<Monster> SpawnEnemy(ConfigRef<MonsterConfig> data, int monsterGroupId, int spawnId, Vec3 bornPos);

  // Props

  /// Drops the picks of a drop group that suit the leader, on a ring sector round `pos`, as the group `randId`.
  void SpawnProp(int dropRandomId, Vec3 pos, float minD, float maxD, float degree, float range, int randId);
  /// Drops the picks of a drop group at `pos`, with no condition and no bonus.
  void SpawnProp(int dropRandomId, Vec3 pos);
  /// One prop, for the caller to place and to start with `AddEffect`. None when a row is missing.
  Handle<Prop> SpawnProp(ConfigRef<DropConfig> drapData);
  Handle<Prop> SpawnProp(ConfigRef<DropConfig> drapData, ConfigRef<ItemConfig> itemData);
  /// One drop id by weight, among the rows whose conditions hold for the unit; 0 when there is none.
  int GetDropRandIdByLimit(Handle<Battler> battler, const Rows<XInt32>& dropConfigIds, bool isUseLrandom);

  // Effects and bullet visuals. Each is none when the effect has no row; the first two also for id 0.

  Handle<Effect> SpawnEffect(int effId, Handle<Entity> entity);
  Handle<HitEffect> SpawnHitEffect(int effId, Handle<Battler> attacker, Handle<Battler> entity,
                                   Handle<BaseBullet> bullet);
  Handle<SceneObject> SpawnBullet(int effId, Handle<Battler> battler);
  void ShowEffectLayer(bool show);
  void ShowBulletLayer(bool show);

  // For the developers

  /// While on, the monster `DefaultFirstMapId` appears whenever `FlushInterval` seconds have passed since `LastTime`.
  static bool& IsAutoFlushEnemy();
  /// Names as an error a place, set by a row, that lies so far from all of the map's ground, along the ground plane,
  /// that what stands there can never be walked to. `place` is the row with its fields and their values, `what` what it
  /// puts there.
  static void NameOffTheGround(Vec3 position, std::string_view place, std::string_view what);
  static float& LastTime();
  static float& FlushInterval();
  static int& DefaultFirstMapId();

  /// One monster near the leader.
  Handle<Monster> TestSpawnEnemy(int monsterId);
  /// A column of ten, beside the last one.
  void TestFixedSpawnEnemy();

 private:
  void OnCreate() override;
  void OnFrame() override;

  void SpawnAHero(const std::shared_ptr<FightHeroData>& heroData);
  void SpawnLiveHero(const std::shared_ptr<FightHeroData>& heroData);
  void AddDeadHero(const std::shared_ptr<FightHeroData>& heroData);
  bool IsPvp() const;
  /// False for a hero without a row, and for the vehicle outside a fight between players.
  bool IsInSquad(const FightHeroData& heroData) const;
  /// None for a pick that gave nothing.
  Handle<Prop> SpawnDrop(int dropId);

  Vec3 _startHeroPos;
  int _curWidth = 0;
  /// They stand for the heroes that came in dead, in the arena's table of all heroes.
  std::vector<std::unique_ptr<Hero>> _placeholders;
};

}  // namespace darbi
