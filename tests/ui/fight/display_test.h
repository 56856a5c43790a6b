#pragma once

#include "arena/arena_mgr.h"
#include "tests/game_support/fight_test.h"
#include "tests/support/matchers.h"
#include "tests/support/taps.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {

/// A fight, with short ways to its display.
class DisplayTest : public FightTest {
 protected:
  static FightViewCtrl& Display() { return *FightViewCtrl::Instance(); }
  static FUI_FightView& View() { return *Display().View; }

  static float Energy() { return Data().GroupEnergyData.At(1).currentEnergy; }
  static void SetEnergy(float energy) { Data().GroupEnergyData.At(1).currentEnergy = energy; }

  void SetChapter(std::string_view fields) {
    SetRows("DungeonInfo", fmt::format(R"([{{"ID": {}, {}}}])", kChapter, fields));
  }

  /// A fight against one hero of another player.
  void StartVersus(int chapterType = PlayerData::DungeonType::PVP) {
    SetChapter(fmt::format(R"("Type": {})", chapterType));
    Enlist(201, 2);
    StartFight();
  }

  void Tap(const gui::Widget& widget) { test::Tap(*engine, widget); }

  /// The messages of that protocol, once those under way have arrived.
  std::vector<std::string> Sent(std::string_view protocol) {
    RunFrames(2);
    return Messages(protocol);
  }
};

}  // namespace darbi::test
