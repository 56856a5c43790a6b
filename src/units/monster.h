#pragma once

#include "units/battler.h"

namespace darbi {

class EnemyCtrl;
struct MonsterAttConfig;
struct MonsterConfig;

/// A unit that is placed against the squad: a small, elite or boss monster, a trap, an egg or a tool.
class Monster : public Battler {
 public:
  /// The developers' switch: no enemy loses hit points.
  static bool& IsInvincible();

  ConfigRef<MonsterConfig> Data;
  ConfigRef<MonsterAttConfig> AttData;
  Handle<EnemyCtrl> MyEnemyCtrl;
  /// Bosses of one group share a bar.
  int BossGroupId = 0;
  float SkillEnergy = 0;

  /// `Data`; raises before the first `Init`.
  const MonsterConfig& Row() const;

  /// Without its attribute row it logs that and raises, with the fight left as it was.
  void Init(ConfigRef<MonsterConfig> data);

  /// The random call and the level script's group that it came with. Setting either counts it as alive there.
  int RandId() const { return _randId; }
  void SetRandId(int value);
  int MonsterGroupId() const { return _monsterGroupId; }
  void SetMonsterGroupId(int value);
  /// Its placement on the map. The arena knows the first monster of each until that one is back in the pool.
  int SpawnId() const { return _spawnId; }
  void SetSpawnId(int value);

  /// Drops the row's `ConditionDrop` groups.
  void DropCondition();

  void SetBornPos(Vec3 position) override;
  void FixMonsterAttr() override;
  double GetBaseAttribute(AttributeEnum attType) const override;
  void SetRunAnimBySpeed() override;
  void InitBlood() override;
  void SetBloodActive(bool b) override;
  void ShowBuffClock(float time, int clockType) override;

 protected:
  void OnCreate() override;
  virtual Handle<EnemyCtrl> AddController();

  /// The rest of `Init`, once the attributes are in place.
  virtual void SetUp();
  void ShowBlood();
  void InitController();

  void RunDeath(bool isAddPro) override;
  void DropLoot();
  void ShowDieAction();

 private:
  void SetUpAttributes(const MonsterConfig& config, const MonsterAttConfig& row);
  bool HasArrow() const;
  Routine Enter(float duration);

  void DropItems(const std::vector<int>& dropGroups, std::string_view table, int id, std::string_view field);
  void CountDeath() const;
  /// The row of the special death that the last hit causes, or null.
  const std::vector<float>* DrawSpecialDeath() const;
  /// The row holds an effect, an animation, a delay and a sound from column `first` on. Answers the delay.
  float PlayDeathRow(const std::vector<float>& row, int first);

  int _randId = 0;
  int _monsterGroupId = 0;
  int _spawnId = 0;
};

}  // namespace darbi
