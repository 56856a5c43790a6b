#include "arena/arena_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/effects/effect.h"
#include "projectiles/props/item_fields.h"
#include "projectiles/props/picke_prop_ctrl.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_arrow_ctrl.h"
#include "ui/world/fight_ui_view_mgr.h"
#include "ui/world/item_tip.h"
#include "ui/world/pick_up_progress.h"
#include "units/camera/camera_shake_mgr.h"
#include "units/hero.h"

// Who picks a prop up, and when its item is handed over.
namespace darbi {
namespace {

constexpr float kArrowScale = 0.6f;

/// These stay on the map until their view has closed.
constexpr std::array kKindsWithView{
    PropType::ThreeChooseOne,      PropType::TwoChooseOne,      PropType::TwoChooseOne_2, PropType::MulChooseMul,
    PropType::ThreeChooseOneAgain, PropType::MulChooseMulAgain, PropType::MulGetBuild};

void ScalePropArrow(float scale) {
  const Handle<FightArrowCtrl> arrows = FightArrowCtrl::Instance();
  if (arrows && arrows->PropArrow) arrows->PropArrow->Scale = Vec2(scale);
}

void ShakeCamera(const std::vector<float>& shake) {
  const Handle<CameraShakeMgr> camera = CameraShakeMgr::Instance();
  if (camera && shake.size() >= 2 && shake[0] > 0) camera->PlayRow(Truncate(shake[0]), 0, shake[1]);
}

}  // namespace

bool Prop::IsReachedBy(Handle<Hero> hero) const {
  if (!hero) return false;
  const float reach = Data->Collision + hero->Row().Collision;
  return ToolKits::GetSqrMagnitudeWithoutY(hero->Position(), Position()) < reach * reach;
}

Handle<Hero> Prop::FirstHeroInReach() const {
  for (const Handle<Hero> hero : ArenaMgr::Instance()->LivingHeros(GameData::MasterHeroGroupId)) {
    if (IsReachedBy(hero)) return hero;
  }
  return nullptr;
}

void Prop::TestContact() {
  if (!(Time::Now() - _lastTime > IntervalTime)) return;
  _lastTime = Time::Now();
  const Handle<Hero> mecha = ArenaMgr::Instance()->Mecha;
  if (const Handle<Hero> hero = FirstHeroInReach()) return PickSuccess(hero, true, true);
  if (IsReachedBy(mecha)) PickSuccess(mecha, true, true);
}

void Prop::TestTouch() {
  const Handle<Hero> mecha = ArenaMgr::Instance()->Mecha;
  const Handle<Hero> toucher = IsReachedBy(mecha) ? mecha : FirstHeroInReach();
  if (!toucher) {
    EndTouch();
    return EndEffect(_touchEffect);
  }

  TouchingTime += Time::Delta();
  PickUpProgress& bar = FightUIViewMgr::Instance().pickUpProgress();
  bar.Show(*BloodPoint);
  bar.SetProgress(TouchingTime / Data->TouchTime);
  ScalePropArrow(0);
  if (const int effectId = EffectOf(*Data, ItemEffect::Touch); effectId != 0 && !_touchEffect) {
    _touchEffect = toucher->GetEffect(effectId, true);
    if (_touchEffect) _touchEffect->gameObject->SetPosition(Position());
  }
  if (TouchingTime < Data->TouchTime) return;
  EndTouch();
  PickSuccess(toucher, true, true);
}

void Prop::EndTouch() {
  if (TouchingTime > 0) FightUIViewMgr::Instance().pickUpProgress().Hide();
  TouchingTime = 0;
  ScalePropArrow(kArrowScale);
}

void Prop::PickSuccess(Handle<Hero> hero, bool isShow, bool showTips) {
  if (!IsInUse() || std::exchange(_isPicked, true)) return;
  SetEnabled(false);
  // Its lifetime must not take it away from under its view, or before a delayed hand-over.
  CancelAllCalls();
  const ConfigRef<ItemConfig> item = Data;
  // By the time that this runs, the object may be another prop's or a hero's.
  const auto handOver = [item, drop = DropData, pose = PropPose::Of(Object()), hero, isShow, showTips] {
    PickePropCtrl::Inst().Handle(item, pose, hero, drop, isShow, showTips);
  };

  Guarded([&] { ItemTip::Instance().Show(item->ItemTips, Position()); });
  const bool waitsForView = Contains(kKindsWithView, Type());
  if (waitsForView) {
    ArenaMgr::Instance()->LastPickedProp = this;
  } else {
    DestroySelf();
  }
  CountPickUp();
  Guarded([&] { ShakeCamera(item->ShakeId); });

  if (item->DelayFuncTime <= 0) {
    handOver();
  } else if (waitsForView) {
    ScheduleCall("PickUp", item->DelayFuncTime, [=, this] { StartPickSuccess(hero, isShow, showTips); });
  } else {
    ArenaMgr::Instance()->ScheduleCall("PickUp", item->DelayFuncTime, handOver);
  }
}

void Prop::CountPickUp() const {
  StatsMgr& stats = *StatsMgr::Instance();
  stats.PickedDropCount.Plus(DropData->Id, 1);
  stats.PickedDropSpawnCount.Plus(SpawnId, 1);
  stats.PickedRandomDropGroupCount.Plus(_randomDropGroupId, 1);
  ++stats.PickedAllPropCount;
  stats.PickedPropTypeCount.Plus(Data->Type, 1);
}

void Prop::StartPickSuccess(Handle<Hero> hero, bool isShow, bool showTips) {
  if (!IsInUse()) return;
  const TouchPropItems pickUp{Data, hero, DropData, isShow, showTips, this};
  ArenaMgr::Instance()->touchItems.TryAdd(this, std::make_shared<TouchPropItems>(pickUp));
  HandOverFirstQueued();
}

void Prop::HandOverFirstQueued() {
  ArenaMgr& arena = *ArenaMgr::Instance();
  if (arena.touchItems.empty()) return;
  const std::shared_ptr<TouchPropItems> first = arena.touchItems.begin()->second;
  if (std::exchange(first->isHandedOver, true)) return;
  arena.LastPickedProp = first->prop;
  PickePropCtrl::Inst().Handle(first->Data, PropPose::Of(first->prop->Object()), first->hero, first->DropData,
                               first->isShow, first->showTips);
}

}  // namespace darbi
