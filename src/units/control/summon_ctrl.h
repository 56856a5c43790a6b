#pragma once

#include "units/control/enemy_ctrl.h"

namespace darbi {

/// The controller of a summon, which shows that it stands still.
class SummonCtrl final : public EnemyCtrl {
 public:
  void Idle() override { StandStill(); }
};

}  // namespace darbi
