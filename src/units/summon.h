#pragma once

#include "units/monster.h"

namespace darbi {

/// A monster that a skill or a bullet has called to fight for its owner. The monster statistics do not count it.
class Summon : public Monster {
 public:
  Handle<Battler> Owner;

  /// Joins the owner's side, and takes the strength that the row gives it from the owner or from the owner's group.
  void SetAttByHero(Battler& myHero);

  bool IsOfHeroesClass() const override { return true; }
  const Summon* AsSummon() const override { return this; }
  void InitBlood() override;

 private:
  Handle<EnemyCtrl> AddController() override;
  void SetUp() override;
  void RunDeath(bool isAddPro) override;

  void JoinGroup();
  void LeaveGroup();
  void TakeGroupStrength();
  void TakeOwnerStrength(const Battler& owner);
  void Strengthen(double attack, double defence, double hp, double atkSpeed);
};

}  // namespace darbi
