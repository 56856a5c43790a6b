#pragma once

#include "units/battler.h"

namespace darbi {

class FriendCtrl;
struct FightHeroData;
struct HeroAttConfig;
struct HeroConfig;
struct HeroLevelConfig;
struct HeroStarConfig;

/// A hero of either side, or the pet. One that was made by hand, on no object, stands in for a dead hero: it holds
/// numbers and nothing else.
class Hero : public Battler {
 public:
  /// The developers' switch: no hero or summon loses hit points.
  static bool& IsInvincible();

  ConfigRef<HeroConfig> Data;
  ConfigRef<HeroLevelConfig> LevelData;
  ConfigRef<HeroAttConfig> AttData;
  ConfigRef<HeroStarConfig> StarData;
  /// What the chapter carries of it; none for a hero that was set up from the tables.
  std::shared_ptr<FightHeroData> FightData;
  Handle<FriendCtrl> MyFriendCtrl;

  int HeroId = 0;
  int Gender = 0;
  Stat<int64_t> Power;

  /// The values at set-up, besides those that every unit keeps.
  Stat<double> InitMaxHp, InitAttack;
  Stat<int64_t> InitDef;
  Stat<float> InitTurnSpeed, InitDodge;

  /// `Data`; raises before the first `Init`.
  const HeroConfig& Row() const;

  /// These raise, with the fight left as it was, when one of the hero's rows is missing.
  void Init(std::shared_ptr<FightHeroData> data);
  /// Uses the carried data of that hero if the player's squad has any.
  void Init(ConfigRef<HeroConfig> data);

  /// Joins its group's hero list, at the place that the hero of that id has in the player's selection.
  void AddHero(int id);
  /// Takes the group-wide buffs that fit it.
  virtual void RefreshTeamBuff();
  /// Takes each of its carried buffs once.
  void RefreshOneBuff();
  /// Picks up, unseen, the drops that the scripts name as its abilities.
  void InitAbilityPool();
  void SetToBaseAttr(AttributeEnum attrType, float value);
  /// Scripts call it, but base values never change during a life.
  void AddToBaseAttr(AttributeEnum /*attrType*/, float /*value*/) {}

  bool IsOfHeroesClass() const override { return true; }
  std::optional<std::string> GetOwnerName() const override;
  int GetOwnerType() const override;
  double GetBaseAttribute(AttributeEnum attType) const override;
  void ActiveteSkill(int skillID) override;
  void UnActiveteSkill(int sillId) override;
  /// Hiding also breaks off whatever it is casting.
  void SetActive(bool state) override;
  void SetRunAnimBySpeed() override;
  void InitBlood() override;
  void SetBloodActive(bool b) override;
  void ShowBuffClock(float time, int clockType) override;

 protected:
  /// All that a hero is built from.
  struct Source {
    ConfigRef<HeroConfig> config;
    std::shared_ptr<FightHeroData> fightData;
    int level = 1;
    int starLv = 1;
    ConfigRef<HeroLevelConfig> levelRow;
    ConfigRef<HeroStarConfig> starRow;
    ConfigRef<HeroAttConfig> ratioRow;
  };

  void OnCreate() override;
  void OnEnable() override;

  virtual void SetUp(const Source& source);
  void RunDeath(bool isAddPro) override;

 private:
  static Source FindRows(ConfigRef<HeroConfig> config, std::shared_ptr<FightHeroData> fightData);
  void SetUpConfig(const HeroConfig& config);
  void SetUpFromTables(const HeroLevelConfig& level, const HeroStarConfig& star, const HeroAttConfig& ratio);
  void SetUpFromFightData(const FightHeroData& data);
  void ApplyBaseAttributes();
  void ShowHeroBlood();

  /// False for the vehicle, except in a fight between players, where it fights like any hero.
  bool IsSquadMember() const;
  void JoinRosters();
  void LeaveRosters();
  void AddStarStats();
  void SubStarStats();
  void RecordDeath() const;
  void ClearBaseAttributes();
  void CutGroupEnergy() const;

  /// What it added to the star statistics.
  int _countedStars = 0;
};

}  // namespace darbi
