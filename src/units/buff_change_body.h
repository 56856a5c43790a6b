#pragma once

#include <memory>

namespace darbi {

class Hero;
struct FightHeroData;

/// Hands the player's control to the vehicle or to a called hero, and ends that body again.
class BuffChangeBody {
 public:
  static BuffChangeBody& Instance();

  /// Spawns that hero and makes it the controlled one.
  void AddBuff(int heroId);
  /// Calls the vehicle, unless it is already there, and spends its energy. The caller checks that there is enough.
  void AddBuff(std::shared_ptr<FightHeroData> heroData);

  /// These end the controlled hero if it is a vehicle.
  void RemoveBuff() { KillHero(); }
  void KillHero();

  /// Places the hero beside the controlled one, and hands control to it.
  void InitHero(Hero& hero);
};

}  // namespace darbi
