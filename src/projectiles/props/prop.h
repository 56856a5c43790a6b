#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/reusable.h"
#include "foundation/config/record.h"
#include "projectiles/props/prop_bounce.h"
#include "projectiles/props/prop_type.h"
#include "units/entity.h"

namespace darbi {

class Effect;
class Hero;
class ItemBubbleChatView;
class Prop;
struct DropConfig;
struct ItemConfig;

/// A pick-up whose item is handed over later.
struct TouchPropItems {
  ConfigRef<ItemConfig> Data;
  Handle<Hero> hero;
  ConfigRef<DropConfig> DropData;
  bool isShow = false;
  bool showTips = false;
  Handle<Prop> prop;
  /// Its view is open, and the others wait until its prop is removed.
  bool isHandedOver = false;
};

/// An item lying on the map. It bounces out, waits for a hero of the squad or the vehicle, and hands its item to
/// `PickePropCtrl`. A life runs from `Init` to the removal, and has at most one pick-up.
class Prop final : public Entity, public Reusable {
 public:
  /// The seconds between two looks for a hero in reach.
  static constexpr float IntervalTime = 0.2f;

  Prop();
  ~Prop() override;

  ConfigRef<ItemConfig> Data;
  ConfigRef<DropConfig> DropData;
  /// The level's fixed drop that placed it.
  int SpawnId = 0;
  /// The drop group that it was drawn from; -1 for the reward of a killing spree.
  int DropRandomId = 0;
  /// The seconds for which a hero has been touching it.
  float TouchingTime = 0;

  int RandomDropGroupId() const { return _randomDropGroupId; }
  /// Also counts the prop as alive in that group.
  void SetRandomDropGroupId(int id);
  /// The type of the hero that a hero prop brings.
  int HeroType() const { return _heroType; }

  /// Begins a life, with the three ids at 0. The spawner then places the prop, sets the ids and calls `AddEffect`.
  void Init(ConfigRef<DropConfig> dropData, ConfigRef<ItemConfig> data);
  void InitChatView(const std::string& tipsComp);
  /// Shows the idle effect, and starts the bounce or else the lifetime.
  void AddEffect();
  void DestroyDurEffect();
  /// It stays open to the usual pick-up, which collects it on arrival.
  void FlyToHero();

  /// `isShow` has the item recorded among the fight's selected ones. Does nothing to a prop that is already picked.
  void PickSuccess(Handle<Hero> hero, bool isShow, bool showTips);
  /// Ends a delayed pick-up: it joins the arena's queue, and is handed over when it is the first there.
  void StartPickSuccess(Handle<Hero> hero, bool isShow, bool showTips);

  /// Removes it from the map, and lets the next queued pick-up through.
  void DestroySelf();
  /// The removal at the fight's reset, which touches neither the statistics nor the arena's lists.
  void DoDestroy();

 private:
  void OnFrame() override;
  void OnDestroy() override;

  PropType Type() const;
  void Land();
  void StartLifeTime();
  Routine DoFlyToHero();
  void TestTouch();
  void TestContact();
  bool IsReachedBy(Handle<Hero> hero) const;
  Handle<Hero> FirstHeroInReach() const;
  void EndTouch();
  void CountPickUp() const;
  /// Does nothing while the first of the queue has been handed over and its prop is still there.
  static void HandOverFirstQueued();
  void LeaveRemovalEffect() const;
  void Halt();
  void GiveBackObject();

  int _randomDropGroupId = 0;
  int _heroType = 0;
  bool _isPicked = false;
  /// The game time of the last look for a hero.
  float _lastTime = 0;
  std::optional<PropBounce> _bounce;

  OneLife<Effect> _startEffect;
  OneLife<Effect> _durEffect;
  OneLife<Effect> _touchEffect;

  /// Made on first need and kept with the object.
  std::unique_ptr<ItemBubbleChatView> _chatView;
};

}  // namespace darbi
