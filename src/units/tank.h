#pragma once

#include "units/hero.h"

namespace darbi {

/// The squad's vehicle. The player's heroes are hidden and untouchable for as long as it lives, and the fight stands
/// still during its entry.
class Tank : public Hero {
 public:
  /// The animation speeds that frozen units had, by their `Uid`.
  using SavedSpeeds = OrderedMap<int, float>;

  void SetBornPos(Vec3 position) override;
  /// The vehicle takes no group-wide buffs.
  void RefreshTeamBuff() override {}

  void HideTeamHero();
  /// Brings the heroes back where the vehicle stands.
  void ShowTeamHero();

  /// Freezes or releases the arena and all units but the heroes; the pet is frozen too.
  static void SetArenaStop(bool isStop, SavedSpeeds& speeds);
  static void SetArenaBattlerStopWithoutHero(bool isStop, const std::vector<Handle<Battler>>& units,
                                             SavedSpeeds& speeds);
  static void SetArenaBattlerStop(bool isStop, Handle<Battler> unit, SavedSpeeds& speeds);

 private:
  void SetUp(const Source& source) override;
  void RunDeath(bool isAddPro) override;

  void TakeCarriedBuffs();
  Routine Enter(float duration);
  void PlayDeath(const std::vector<float>& death);
};

}  // namespace darbi
