/*
 * Drives the bars shown at units: fill, number, shield bands and buff icons, with further parts
 * for heroes and monsters. `InitView` fetches the parts from the view, and the setters then work
 * on them. `SetPercent` is the way in for a new fill; the hero's bar overrides it to let a trail
 * follow the change, and both versions use `ShowPercent` for the bar itself. Tweens run on after
 * the call that started them, so their callbacks check that the part they move is still there.
 */
#include "ui/world/blood.h"

#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/global.h"
#include "engine/scene/component_classes.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/skills.h"
#include "foundation/util/text_digit_changer.h"
#include "units/battler.h"

namespace darbi {
namespace {

/// World units for one interface unit.
constexpr float kBaseScale = 0.005f;
constexpr float kTrailSeconds = 0.4f;
constexpr int kOwnBuffs = 1;

// A whole of 0 gives 0 and avoids the division; 30 of 120 gives 25.
float PercentOf(double part, double whole) { return whole == 0 ? 0 : static_cast<float>(part / whole * 100); }

}  // namespace

void Blood::Init(SceneObject& bloodGo, std::string_view compName) {
  FightUIBaseView::Init(bloodGo, compName);
  _buffId.clear();
  SetPercent(100, 0);
}

void Blood::InitView() {
  Go->SetLocalScale(Vec3(kBaseScale));
  const gui::Panel& ui = *Ui();
  _progress = Ui().As<gui::ProgressBar>();
  // A shield type is an index into this list, so the order counts: type 0 shows "Shield" and type
  // 2 shows "Shield3".
  _shields = {ui.Child("Shield"), ui.Child("Shield2"), ui.Child("Shield3")};
  _bloodNum = ui.Child("n10");
  _buffList = ui.Child<gui::List>("buffList");
  _buffList->RemoveChildrenToPool();
  for (const Handle<gui::Widget>& shield : _shields) shield->SetVisible(false);
  _shieldType = kNoShield;
  SetLateUpdate(true);
}

void Blood::SetPercent(float percent, double hp) {
  if (!_progress) return;
  ShowPercent(percent, hp);
  // An empty bar hides the whole object, and any other fill brings it back.
  Go->SetActive(_percent != 0);
}

void Blood::ShowPercent(float percent, double hp) {
  // Rounded up, so that a unit barely alive doesn't count as empty: 0.2 percent becomes 1.
  _percent = Math::CeilToInt(percent);
  _progress->SetValue(_percent);
  if (_bloodNum->IsVisible()) _bloodNum->SetText(TextDigitChanger::Double2String(hp));
}

void Blood::SetShieldValue(double value, double hp, double maxHp, int type) {
  if (type == kNoShield) {
    SetPercent(PercentOf(hp, maxHp), hp);
    SetCurrentShield(kNoShield);
    return;
  }
  if (type != _shieldType) SetCurrentShield(type);
  // The band runs from the start of the bar to the end of the shield. When that is beyond it, the hit points give way.
  const double total = value + hp;
  // With 80 of 100 hit points and a shield of 50 the total is 130. The fill becomes 80 / 130,
  // which is 61.5 and rounds up to 62, and the band takes the full length.
  if (total > maxHp) SetPercent(PercentOf(hp, total), hp);
  // With 50 of 100 hit points and a shield of 30 the band is scaled to 0.8. From a total of
  // `maxHp` upwards it stays at 1.
  _currentShield->Scale = {total < maxHp && maxHp > 0 ? static_cast<float>(total / maxHp) : 1, 1};
}

void Blood::SetCurrentShield(int type) {
  // The old band is hidden before the handle moves on, so no more than one shows at a time.
  // `kNoShield` leaves the handle empty.
  if (_currentShield) _currentShield->SetVisible(false);
  _currentShield = type == kNoShield ? nullptr : At(_shields, type, "the bar's shield types");
  _shieldType = type;
  if (_currentShield) _currentShield->SetVisible(true);
}

void Blood::SetBuffIcon(Battler& defender, int buffId) {
  const auto config = ConfigDataMgr::RequireConfigData<BuffConfig>(buffId);
  // A buff names the kinds of unit that show its icon. For other kinds the list stays as it was.
  if (!Contains(config->ShowIconType, static_cast<int>(defender.BattlerType))) return;
  const BuffMgr::BuffTable& held = *BuffMgr::GetBuffDict(kOwnBuffs, defender);
  if (held.Contains(buffId) && !Contains(_buffId, buffId)) _buffId.push_back(buffId);
  // Drops the buffs that have ended. The loop below relies on it, as it looks up each remaining id
  // in `held`. The others keep the order in which they were added.
  std::erase_if(_buffId, [&](int id) { return !held.Contains(id); });

  // The icons are rebuilt from the pool on each call, which also brings their counts up to date. A
  // count shows from two upwards: 1 gives an empty text, 3 gives "3".
  _buffList->RemoveChildrenToPool();
  for (const int id : _buffId) {
    const Buff& buff = *held.At(id);
    const gui::Panel& icon = *_buffList->AddItemFromPool("ui://Fight/F_C_buffIcon").As<gui::Panel>();
    icon.Child<gui::Loader>("n0").SetUrl(buff.Config().Icon);
    icon.Child("n1").SetText(buff.Count >= 2 ? std::to_string(buff.Count) : "");
  }
}

// `scale` is a factor on the base scale, so 2 gives 0.01. It is ignored when hiding.
void Blood::SetActive(bool b, float scale) {
  Go->SetActive(b);
  Ui()->SetVisible(b);
  if (b) Go->SetLocalScale(Vec3(kBaseScale * scale));
}

// Here `scale` is in percent, unlike the factor of `SetActive`: 150 gives 1.5 times the base,
// which is 0.0075. It replaces the former scale and doesn't add to it.
void Blood::SetScale(int scale) { Go->SetLocalScale(Vec3(static_cast<float>(scale) * 0.01f * kBaseScale)); }

void HeroBlood::InitView() {
  Blood::InitView();
  _animatorBar = Ui()->Child("n12");
  _animatorBar->SetVisible(false);
}

void HeroBlood::SetPercent(float percent, double hp) {
  if (!_progress) return;
  // Read before `ShowPercent` overwrites it, because the trail starts from the old fill. On a drop
  // from 80 to 50 the bar is set to 50 at once, while the trail still runs from 80 down to 50.
  const auto last = static_cast<float>(_progress->Value());
  ShowPercent(percent, hp);
  // Both ends are kept from going below 0, since they become the scale of the trail's image. The
  // object isn't hidden here but at the end of the trail, so the last loss can still be seen.
  DoAnimator(std::max(last, 0.0f), static_cast<float>(std::max(_percent, 0)));
}

// Earlier trails run on, and the first to end hides the image.
void HeroBlood::DoAnimator(float last, float cur) {
  _animatorBar->SetVisible(true);
  const auto step = [this](float value) {
    if (_animatorBar) _animatorBar->Scale = {value / 100, 1};
  };
  Tweens::Value(*this, last, cur, kTrailSeconds, step)
      .SetEase(Ease::InQuad)
      .SetGroup(TweenGroup::Interface)
      .OnComplete([this] {
        if (!_animatorBar) return;
        // Goes by the percent of this moment and not by the one this trail ran to, so a bar that
        // was filled again meanwhile stays.
        Go->SetActive(_percent > 0);
        _animatorBar->SetVisible(false);
      });
}

void HeroBlood::SetEnemyBlood(bool enemy) {
  gui::Widget &enemyFill = Ui()->Child("n14"), &ownFill = Ui()->Child("bar");
  enemyFill.SetVisible(enemy);
  ownFill.SetVisible(!enemy);
  gui::Widget& fill = enemy ? enemyFill : ownFill;
  // The progress bar must be given the fill that is visible now, or later values would go to the
  // hidden one.
  _progress->SetHorizontalBar(fill);
  fill.Scale = {1, 1};
}

void MonsterBlood::InitView() {
  Blood::InitView();
  _skillcdPro = Ui()->Child<gui::ProgressBar>("skillPro");
  _skillcdPro->SetVisible(false);
  _hurtTypeLoader = Ui()->Child<gui::Loader>("n17");
}

void MonsterBlood::SetSkillShakePro(float time) {
  // Stops a run that is still going, whose end would otherwise hide the bar in the middle of the
  // new one.
  _gTweener.Kill();
  _skillcdPro->SetVisible(true);
  const auto step = [this](float value) {
    if (_skillcdPro) _skillcdPro->SetValue(value);
  };
  _gTweener =
      Tweens::Value(*this, 0, 100, time, step).SetEase(Ease::InQuad).SetGroup(TweenGroup::Interface).OnComplete([this] {
        if (_skillcdPro) _skillcdPro->SetVisible(false);
      });
}

void MonsterBlood::SetHurtType(int type) {
  // Type 0 stands for no label. Other types become part of the picture's name: 3 loads
  // TeamLabel_job_03.
  _hurtTypeLoader->SetVisible(type != 0);
  if (type != 0) _hurtTypeLoader->SetUrl(fmt::format("ui://CommonBoth/TeamLabel_job_0{}", type));
}

void RegisterBloodManager() { RegisterComponent<BloodManager>("BloodManager"); }

// Nothing is made on demand here: the handle is empty until a BloodManager component has been
// created, and the latest one created takes the slot.
Handle<BloodManager> BloodManager::Instance() { return Global<Handle<BloodManager>>(); }

void BloodManager::OnCreate() { Global<Handle<BloodManager>>() = this; }

}  // namespace darbi
