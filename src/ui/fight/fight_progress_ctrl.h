#pragma once

#include "engine/scene/component.h"

namespace darbi {

struct FUI_MonsterProgress;

/// Fills the kill progress bar. The fight display adds it to its own object.
class FightProgressCtrl final : public Component {
 public:
  /// False while there is no fight display.
  static Handle<FightProgressCtrl> Instance();

  Handle<FUI_MonsterProgress> View;

  /// The dungeon's completion, from 0 to 100.
  double Value() const;

  void Init();
  /// To be called after each death that counts, once the statistics have it.
  void KillMonster();
  void HideTip();

 private:
  void OnCreate() override;

  void Finish();
  void HideBar();

  /// The kills that fill the bar.
  int _maxPercents = 100;
  bool _isFinish = false;
};

}  // namespace darbi
