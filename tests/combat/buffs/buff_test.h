#pragma once

#include "arena/arena_mgr.h"
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/hits/count_mgr.h"
#include "tests/game_support/fight_test.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {

/// A running fight of two heroes and a monster, 5 apart.
class BuffTest : public FightTest {
 protected:
  using Kind = BuffEffectType;

  /// Permanent buffs that do nothing but stack, to be given by the buff under test.
  static constexpr int kMark = 900;
  static constexpr int kOtherMark = 901;
  /// A count row that deals 50. Its type is 3, so it draws nothing.
  static constexpr int kHit = 1;

  void SetUp() override {
    SetRows("CountConfig", R"([{"ID": 1, "Type": 3, "Damage": {"0": [2, 0, 50]}}])");
    for (const int id : {kMark, kOtherMark}) Define(id, {}, "", R"("OverlayType": 1, "OverlayLimit": 99)");
    StartFight();
    hero = LeaderHero();
    ally = HeroOf(kSecondHero);
    monster = SpawnMonster();
  }

  /// A permanent buff of one unit, unless `fields` says otherwise.
  int Define(int id, Kind kind, std::string_view effectData, std::string_view fields = "") {
    SetRows("BuffConfig",
            fmt::format(R"([{{"ID": {}, "TeamBuffType": 1, "Time": -1, "EffectType": {}, "EffectData": [{}]}}])", id,
                        static_cast<int>(kind), effectData));
    if (!fields.empty()) SetRows("BuffConfig", fmt::format(R"([{{"ID": {}, {}}}])", id, fields));
    return id;
  }

  /// Defines a new buff, which the leader gives to the unit; answers its id.
  int Give(Handle<Battler> unit, Kind kind, std::string_view effectData, std::string_view fields = "") {
    EXPECT_TRUE(Add(unit, Define(++_lastId, kind, effectData, fields)));
    return _lastId;
  }

  bool Add(Handle<Battler> unit, int id) { return BuffMgr::AddBuff(hero, *unit, id); }
  static bool End(Handle<Battler> unit, int id) { return BuffMgr::RemoveBuff(*unit, id, true); }
  static void Hit(Handle<Battler> attacker, Handle<Battler> defender) {
    CountMgr::Instance().OnCount(*attacker, *defender, kHit);
  }

  /// Of one of its own buffs; 0 when it does not hold it.
  static int Stacks(Handle<Battler> unit, int id = kMark) {
    const Handle<Buff> buff = unit->BuffDict.GetOr(id);
    return buff ? buff->Count : 0;
  }

  Handle<Battler> hero, ally, monster;

 private:
  int _lastId = 1000;
};

}  // namespace darbi::test
