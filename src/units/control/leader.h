#pragma once

#include "engine/scene/scene_object.h"

namespace darbi {

class Battler;
class Hero;

/// Marks the hero that the player controls. Its object is where the squad is, for drops, spawns, sounds and the AI. A
/// map places one, with the child "LeaderCircle". It also keeps the leader skill's energy and cooldown.
class Leader final : public Component {
 public:
  /// False outside a map.
  static Handle<Leader> Instance();

  DARBI_RECORD(Leader);
  /// Seconds between the trail points.
  DARBI_FIELD_INIT(float, RefreashPosTime) = 0.2f;
  DARBI_FIELD_INIT(int, LeaderSkillId) = 99;

  /// It stays the last hero when the whole squad is dead.
  Handle<Hero> CurHero;
  /// The trail point, which the followers' seats are measured from.
  Vec3 flowerPos;

  Vec3 Position() const { return Object().Position(); }

  /// At a fight's start: takes the first hero, brings the camera there, and listens for deaths.
  void FirstBindHero();
  void BindHero(Hero& hero);
  /// The first of the player's living heroes, if there is one.
  void BindNextHero();
  void OnHeroDie(Battler& battler);
  void Reset() { CurHero = nullptr; }

  /// Hands control to that vehicle for `delayTime` seconds of game time. One that was called before ends first.
  void CallTank(int heroId, float delayTime);
  void DelayKillTank();

  // The leader skill

  /// The seconds left. They run down while the fight runs.
  float LeaderSkillCD = 0;
  /// The cap, the present amount, and the cost of one cast.
  float TotalEnergyNum = 0;
  float CurEnergyNum = 0;
  float NeedEnergyNum = 0;
  /// While set, gains are ignored.
  bool ForbidAddEnergy = false;

  /// Reads the cost and the cap.
  void SetSkillData(int skillId);
  void ChangeEnergyNum(float value);
  /// After a cast: starts the cooldown and pays.
  void ResetEnergyNum();
  bool CanUseLeaderSkill() const { return LeaderSkillCD <= 0 && CurEnergyNum >= NeedEnergyNum; }

 private:
  void OnCreate() override;
  void OnFrame() override;

  void TakeOverFromVehicle(Battler& vehicle);

  /// In game time.
  float _lastTrailTime = 0;
};

}  // namespace darbi
