/*
 * Runs a reusable prop through one life at a time. `Init` resets the state and enters the prop in
 * the arena's lists and the statistics, and `AddEffect` then starts the bounce, with the lifetime
 * beginning only after the landing. `OnFrame` steps the bounce and afterwards looks for heroes. A
 * life ends in `DestroySelf` or `DoDestroy`, which both ask `EndLife` first and share `Halt` and
 * `GiveBackObject`.
 */
#include "projectiles/props/prop.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/effects/effect.h"
#include "projectiles/props/item_fields.h"
#include "ui/fight/fight_guide_ctrl.h"
#include "ui/world/bubbles.h"
#include "ui/world/fight_ui_view_mgr.h"
#include "units/control/leader.h"

// A prop's life on the map, from its drop to its removal. The pick-up is in prop_pick_up.cpp.
namespace darbi {
namespace {

/// An item's `EndType`: what happens when its `LastTime` is over.
enum LifeEnd { EndByRemoval = 1, EndByFlight = 2 };

constexpr std::string_view kLifeTimeCall = "LifeTime";
/// The item whose drop is a step of the tutorial.
constexpr int kTutorialItem = 49;
constexpr float kBubbleScale = 0.03f;
constexpr float kBubbleHeight = 7;
constexpr float kFlightSpeed = 30;
// The square of a distance of 0.1.
constexpr float kArrivedSquared = 0.01f;
/// What the squad brings along is picked up as the fight starts, and that is not to be seen.
constexpr float kQuietStartSeconds = 1;

void AdvanceTutorial() {
  if (const Handle<FightGuideCtrl> guide = FightGuideCtrl::Instance()) guide->Guide();
}

}  // namespace

Prop::Prop() = default;
Prop::~Prop() = default;

PropType Prop::Type() const { return static_cast<PropType>(Data->Type); }

// Call it once a life: `DestroySelf` takes one off the last id only, so a second call would leave
// the earlier group's count too high.
void Prop::SetRandomDropGroupId(int id) {
  _randomDropGroupId = id;
  StatsMgr::Instance()->AliveRandomDropGroupCount.Plus(id, 1);
}

void Prop::Init(ConfigRef<DropConfig> dropData, ConfigRef<ItemConfig> data) {
  const DropConfig& drop = Require(dropData, "the prop's drop row");
  const ItemConfig& item = Require(data, "the prop's item row");
  DropData = std::move(dropData);
  Data = std::move(data);
  // `Type` reads `Data`, which therefore has to be set by now. A hero item without a hero row
  // raises here, before the arena lists the prop.
  _heroType = Type() == PropType::Hero ? HeroOf(item)->Type : 0;
  _randomDropGroupId = SpawnId = DropRandomId = 0;
  _lastTime = TouchingTime = 0;
  _isPicked = false;
  _bounce.reset();
  BeginLife();

  Object().Name = fmt::format("Prop_rand_{}_code_{}", _randomDropGroupId, item.Code);
  Object().SetActive(true);
  SetEnabled(true);
  ArenaMgr& arena = *ArenaMgr::Instance();
  arena.Props.push_back(this);
  _startEffect = SpawnMgr::Instance()->SpawnEffect(EffectOf(item, ItemEffect::Appear), this);
  if (Type() == PropType::Hero) arena.HeroProps.push_back(this);
  if (Type() == PropType::ThreeChooseOne || Type() == PropType::ThreeChooseOneAgain) {
    arena.ThreeChooseOneProps.push_back(this);
    if (SceneMgr::inst().DungeonId() == FightGuideCtrl::kFirstDungeon) AdvanceTutorial();
  }
  StatsMgr::Instance()->AliveDropGroupCount.Plus(drop.Id, 1);
  if (item.Code == kTutorialItem) AdvanceTutorial();

  if (_chatView) _chatView->SetActive(false);
  if (item.Tips > 0) InitChatView("ArticleTipsBar");
}

// `tipsComp` counts only on the first call, as the bubble is kept. It is stored after its setup,
// so if that raises, the next call builds a new one.
void Prop::InitChatView(const std::string& tipsComp) {
  if (!_chatView) {
    auto bubble = FightUIViewMgr::Instance().CreateItemBubbleChatView();
    bubble->Init(*BloodPoint, tipsComp);
    BloodPoint->SetLocalScale(Vec3(kBubbleScale));
    BloodPoint->SetLocalPosition({0, kBubbleHeight, 0});
    _chatView = std::move(bubble);
  }
  if (!Data || Data->Tips <= 0) return;
  _chatView->ShowTips(Data->Tips);
  _chatView->SetActive(true);
}

void Prop::AddEffect() {
  if (!IsInUse()) return;
  _durEffect = SpawnMgr::Instance()->SpawnEffect(EffectOf(*Data, ItemEffect::Idle), this);
  // `Init` made this effect before the spawner placed the prop, so it has to be moved to the spot
  // now.
  if (_startEffect && _startEffect->gameObject->IsActiveSelf()) _startEffect->gameObject->SetPosition(Position());
  if (DropData->BounceParam.empty()) return StartLifeTime();

  _bounce = PropBounce(DropData->BounceParam, Position());
  if (_bounce->IsOver()) {
    Object().SetPosition(_bounce->Position());
    Land();
  } else if (_durEffect) {
    _durEffect->gameObject->SetActive(false);
  }
}

// Heroes are looked for only once the bounce is gone, so a prop can't be picked up in mid-hop.
void Prop::OnFrame() {
  if (!IsInUse() || _isPicked || Time::Scale() == 0) return;
  if (!_bounce) return Data->TouchTime > 0 ? TestTouch() : TestContact();
  _bounce->Step(Time::Delta()) ? Object().SetPosition(_bounce->Position()) : Land();
}

void Prop::Land() {
  _bounce.reset();
  if (_durEffect) {
    _durEffect->gameObject->SetActive(true);
    _durEffect->gameObject->SetPosition(Position());
  }
  // The landing sounds also for an item that shows no idle effect.
  AudioMgr::Play(SoundOf(*Data, ItemSound::Landing));
  StartLifeTime();
}

// With a `LastTime` of 0 or less, or another `EndType`, no end is scheduled and the prop stays
// until something else removes it.
void Prop::StartLifeTime() {
  if (Data->LastTime <= 0) return;
  if (Data->EndType == EndByRemoval) ScheduleCall(kLifeTimeCall, Data->LastTime, [this] { DestroySelf(); });
  if (Data->EndType == EndByFlight) ScheduleCall(kLifeTimeCall, Data->LastTime, [this] { FlyToHero(); });
}

void Prop::FlyToHero() {
  if (!IsInUse()) return;
  StartRoutine(DoFlyToHero());
  DestroyDurEffect();
}

// The aim is taken anew each frame, so the prop follows a moving leader. If the leader goes, the
// flight just ends and the prop stays where it is. Arriving picks nothing up by itself; that is
// left to the tests in `OnFrame`.
Routine Prop::DoFlyToHero() {
  Vec3 position = Position();
  while (const Handle<Leader> leader = Leader::Instance()) {
    const Vec3 way = leader->Position() - position;
    if (Math::SquaredLength(way) <= kArrivedSquared) break;
    position += Math::Normalized(way) * Time::Delta() * kFlightSpeed;
    Object().SetPosition(position);
    co_await NextFrame();
  }
}

void Prop::DestroyDurEffect() { EndEffect(_durEffect); }

// The list removals and the two subtractions undo what `Init` and `SetRandomDropGroupId` did, so
// they must run once a life. The removal effect comes before `GiveBackObject` because it reads the
// prop's position.
void Prop::DestroySelf() {
  if (!EndLife()) return;
  Halt();
  ArenaMgr& arena = *ArenaMgr::Instance();
  RemoveFirst(arena.Props, this);
  RemoveFirst(arena.HeroProps, this);
  RemoveFirst(arena.ThreeChooseOneProps, this);
  arena.touchItems.Remove(this);
  if (Time::Now() - arena.FightStartTime > kQuietStartSeconds) Guarded([&] { LeaveRemovalEffect(); });
  StatsMgr::Instance()->AliveDropGroupCount.Sub(DropData->Id, 1);
  StatsMgr::Instance()->AliveRandomDropGroupCount.Sub(_randomDropGroupId, 1);
  GiveBackObject();
  // This comes last, since the queue waits for the prop to be gone. It is static, so it can still
  // run when `GiveBackObject` has destroyed this component.
  HandOverFirstQueued();
}

// Spawned with null where the other effects get this prop, and placed by hand, because the prop's
// object is about to be given back.
void Prop::LeaveRemovalEffect() const {
  const int effectId = EffectOf(*Data, ItemEffect::PickUp);
  if (effectId <= 0) return;
  if (const auto effect = SpawnMgr::Instance()->SpawnEffect(effectId, nullptr))
    effect->gameObject->SetPosition(Position());
}

// Unlike `DestroySelf` it ends the appear effect as well, and it lets no queued pick-up through.
void Prop::DoDestroy() {
  if (!EndLife()) return;
  Halt();
  EndEffect(_startEffect);
  GiveBackObject();
}

// Scheduled calls and a running flight have to stop here, or they would act on the object in its
// next use. The arena's `LastPickedProp` is cleared for the same reason.
void Prop::Halt() {
  CancelAllCalls();
  StopAllRoutines();
  SetEnabled(false);
  DestroyDurEffect();
  EndEffect(_touchEffect);
  if (TouchingTime > 0) EndTouch();
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance(); arena && arena->LastPickedProp == this) {
    arena->LastPickedProp = nullptr;
  }
}

// For a hero or revive prop this destroys the component itself, so callers must not touch its
// members afterwards.
void Prop::GiveBackObject() {
  ObjectPoolMgr::Instance().GiveBack(Object());
  if (Type() != PropType::Hero && Type() != PropType::ReviveHero) return;
  // These wear a hero's model, and a hero may be the next to get the object.
  DestroyNow(BloodPoint);
  DestroyNow(Handle<Component>(this));
}

void Prop::OnDestroy() {
  if (_chatView) _chatView->SetActive(false);
  EndEffect(_touchEffect);
  Entity::OnDestroy();
}

}  // namespace darbi
