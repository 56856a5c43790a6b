#pragma once

#include <vector>

#include "combat/buffs/buff_enums.h"
#include "combat/buffs/buff_event_args.h"
#include "combat/rules/trigger_ctrl.h"
#include "engine/base/reusable.h"
#include "engine/math/math.h"
#include "foundation/config/record.h"

namespace darbi {

class Effect;
struct BuffConfig;

/// One applied buff: its clocks, its stacks and what its kind remembers. `BuffMgr` adds, removes and owns it. A life
/// lasts from `Init` until `Destroy` or `Reset`. All times are game times.
class Buff final : public Tracked, public Reusable {
 public:
  Buff();
  ~Buff() override;

  int Id = 0;
  ConfigRef<BuffConfig> ConfigData;
  /// With independent stacks, when the oldest of them ends.
  float EndTime = 0;
  /// Its stacks.
  int Count = 0;
  /// Who gave it. Not tied to one life, on purpose: damage over time goes on after its caster's death.
  Handle<Battler> Attacker;
  /// Who holds it; for a team buff, the unit through which it came, or the captain who shows its effects.
  Handle<Battler> Defender;
  /// Its next periodic tick; 0 when there is none.
  float NextTime = 0;
  /// The ends of its independent stacks, the oldest first.
  std::vector<float> EndTimeList;
  /// By uid: the value that it gave the unit, or 1 as a mark that the unit has been dealt with.
  OrderedMap<int, double> AttrDict;
  std::vector<OneLife<Effect>> EffectList;
  /// Where the bullet that last gave it was.
  Vec3 BulletPosition{};
  /// How many later dungeons it is carried into.
  int ContinueSection = 0;
  /// Negative when it never expires.
  float TimeLen = -1;
  /// Tells this instance from every other.
  int Seq = 0;

  /// By uid: [time of the last hit, stacks] of a combo.
  OrderedMap<int, std::vector<float>> HasHurtBattler;
  /// The damage that it has counted up.
  double HasHurtNum = 0;
  /// An `EndBuffEffectAdd` buff has seen the kind that it waits for.
  bool DelayActive = false;

  /// Only the scripts use these.
  float ExeTime = 0;
  double LastHp = 0;

  /// A trigger buff's `TriggerConfig` row (0 for any other buff), the buff that it gives, and its firings left.
  int TriggerId = 0;
  int TriggerBuffId = 0;
  int TriggerMaxNum = 0;
  bool HasTrigger = false;
  TriggerCtrl::TriggerCtrlType TriggerCtrlType = TriggerCtrl::TriggerCtrlType::None;
  /// Whole seconds between firings.
  float CheckTriggerTime = 0;

  /// Its row; raises after a reset.
  const BuffConfig& Config() const;
  BuffEffectType EffectType() const;

  // Life

  void Init(ConfigRef<BuffConfig> data, Handle<Battler> attacker, Battler& defender, Handle<BaseBullet> bullet);
  /// Clears it and ends its effects, but undoes nothing and does not pool it.
  void Reset();
  /// Returns it to the pool, once.
  void Destroy();
  /// One pass of the service: its tick, its expiry, its trigger.
  void OnUpdate();
  bool IsOverTime() const;
  bool IsNextTime() const;
  /// In use, and its removal has not begun.
  bool IsInForce() const { return IsInUse() && !_isEnding; }

  // Stacks

  void OnAddOverlay();
  /// Adds the row's `OverlayAddBuff` when the stacks are at their limit.
  void OnOverlayBuff();
  void OnRemoveOverlay();

  // Whom it covers

  std::vector<Handle<Battler>> GetTeamBattlers(int groupId) const;
  /// Appends those of its defender's group, so that the list can be a reused one.
  void CollectMembers(std::vector<Handle<Battler>>& members) const;
  bool IsFit(const Battler& battler) const;

  // Other buffs

  /// Whether it keeps that buff from being added.
  bool IsBuffForbid(int buffId) const;
  /// Removes the buffs that it conflicts with.
  void OnBuffConflict();
  void OnEndAddBuff();

  // The effects that show while it lasts

  void DoEffect();
  void RefreshTeamEffect(Battler& newBattler);
  void RemoveTeamEffect(const Battler& battler);
  void RemoveBuffEffect();

  // Trigger buffs

  void DoTriggerBuff();
  bool IsCheckTriggerTime() const { return !HasTrigger || _startTriggerTime >= CheckTriggerTime; }
  bool IsOverNum() const { return TriggerMaxNum <= 0; }
  void UseBuffNum() { TriggerMaxNum = WrappingSubtract(TriggerMaxNum, 1); }
  void ResetStartTriggerTime() { _startTriggerTime = 0; }

  // The handlers of its kind. No unit means its whole team.

  void OnBuffAddLogic(Handle<Battler> newBattler);
  void OnBuffRemoveLogic(Handle<Battler> removeBattler);
  void OnBuffTriggerLogic(Handle<Battler> attacker, Handle<Battler> defender, double& hurtNum,
                          const BuffEventArgs& paramList);
  void OnChangeHurtBuffLogic(Handle<Battler> attacker, Handle<Battler> defender, double& hurtValue,
                             const BuffEventArgs& args);

  /// Keeps the pool from handing a buff out again while code is working with it. Nearly every step of a buff can end
  /// that very buff and add another.
  class Pin {
   public:
    explicit Pin(Buff& buff) : _buff(buff) { ++_buff._pins; }
    ~Pin() { --_buff._pins; }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

   private:
    Buff& _buff;
  };

 private:
  friend class BuffMgr;

  void ClearFields();
  void CollectMembers(int groupId, std::vector<Handle<Battler>>& members) const;
  void DropOldestEndTime();
  /// `field` is the row's field that names them.
  void AddEach(const std::vector<int>& buffIds, std::string_view field);
  void SpawnLayerEffects(Battler& battler);
  bool FindDefender();
  void FollowCaptain();
  void UpdateTrigger();

  /// Since its last firing, counted in passes and not by the clock.
  float _startTriggerTime = 0;
  /// Its defender's group when it was added.
  int _groupId = 0;
  int _pins = 0;
  bool _isEnding = false;
  bool _isPooled = false;
};

}  // namespace darbi
