#pragma once

#include <array>
#include <vector>

#include "engine/base/containers.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "ui/world/fight_ui_base_view.h"

namespace darbi {

class Battler;
namespace gui {
class List;
class Loader;
class ProgressBar;
class Widget;
}  // namespace gui

/// The bar over a unit: hit points, a shield band and buff icons.
class Blood : public FightUIBaseView {
 public:
  static constexpr int kNoShield = -1;

  void Init(SceneObject& bloodGo, std::string_view compName) override;

  /// `percent` is 0 to 100 and is rounded up, so a unit that lives never shows an empty bar. At 0 the bar goes away.
  virtual void SetPercent(float percent, double hp);
  /// `type` is `kNoShield`, or 0 to 2 for the three shield images.
  void SetShieldValue(double value, double hp, double maxHp, int type);
  void SetCurrentShield(int type);
  /// Brings the icons in line after that buff was added to the unit or taken off it.
  void SetBuffIcon(Battler& defender, int buffId);

  /// `scale` is a factor of the base size.
  void SetActive(bool b, float scale);
  /// As a percentage of the base size.
  void SetScale(int scale);
  /// Whether it keeps turning to the camera.
  void SetFixedUpdate(bool b) { SetLateUpdate(b); }

  /// Only a monster's bar shows a wind-up, and only a hero's has an enemy colour.
  virtual void SetSkillShakePro(float /*time*/) {}
  virtual void SetEnemyBlood(bool /*enemy*/) {}

 protected:
  void InitView() override;
  void ShowPercent(float percent, double hp);

  Handle<gui::ProgressBar> _progress;
  int _percent = 0;

 private:
  /// By shield type.
  std::array<Handle<gui::Widget>, 3> _shields;
  Handle<gui::Widget> _currentShield;
  int _shieldType = kNoShield;
  Handle<gui::Widget> _bloodNum;
  Handle<gui::List> _buffList;
  /// The buffs shown, in the order they arrived.
  std::vector<int> _buffId;
};

/// A trail shows where the bar was. At 0 it goes away only when that has run out.
class HeroBlood final : public Blood {
 public:
  void SetPercent(float percent, double hp) override;
  void SetEnemyBlood(bool enemy) override;

 private:
  void InitView() override;
  void DoAnimator(float last, float cur);

  Handle<gui::Widget> _animatorBar;
};

class MonsterBlood final : public Blood {
 public:
  /// Fills the wind-up bar over that many seconds.
  void SetSkillShakePro(float time) override;
  /// Shows the label of that job; 0 has none.
  void SetHurtType(int type);

 private:
  void InitView() override;

  Handle<gui::ProgressBar> _skillcdPro;
  Handle<gui::Loader> _hurtTypeLoader;
  Tween _gTweener;
};

/// Placed in fight scenes. Its map of bars by unit is kept for the scenes' sake; the units hold their own bars.
class BloodManager final : public Component {
 public:
  /// The one that woke last.
  static Handle<BloodManager> Instance();

  OrderedMap<Handle<Battler>, Handle<Blood>> BloodDic;

 private:
  void OnCreate() override;
};

}  // namespace darbi
