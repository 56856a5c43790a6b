#pragma once

#include <string>
#include <vector>

#include "combat/buffs/buff_enums.h"
#include "combat/buffs/buff_event_args.h"
#include "combat/rules/trigger_ctrl.h"
#include "engine/base/containers.h"
#include "engine/base/reusable.h"
#include "engine/scene/component.h"
#include "foundation/config/record.h"

namespace darbi {

class Buff;
struct BuffConfig;

/// The buff service: every buff comes and goes through it. Buffs live in one of three scopes (a unit, a hero group, all
/// monsters), each a table by id in insertion order with its counts by effect kind and by `Type`. The component only
/// ticks them; the rest is static.
class BuffMgr final : public Component {
 public:
  using BuffTable = OrderedMap<int, Handle<Buff>>;
  /// Instances, not stacks.
  using Counter = OrderedMap<int, int>;

  /// Seconds between passes, 0.1 unless a script sets another.
  static float& frameRate();

  /// Made on first use.
  static BuffMgr& Instance();

  // Adding and removing

  /// True when the buff, or one merged in its place, was applied. Unless they are 0, `continueSection` sets the later
  /// dungeons that it lasts into, and `initCount` its stacks.
  static bool AddBuff(Handle<Battler> attacker, Battler& defender, int buffId, Handle<BaseBullet> bullet = nullptr,
                      int continueSection = 0, int initCount = 0);
  /// Without `isRelease`, a buff of independent stacks loses only one. False when the buff is not there.
  static bool RemoveBuff(Battler& defender, int buffId, bool isRelease);

  // Units that come and go

  /// Gives a newcomer the team buffs that fit it.
  static void OnRefreshTeamBuff(Handle<Battler> newBattler);
  /// Undoes the team buffs for this unit alone, and ends its own buffs but those that wait for its death.
  static void OnClearBuff(Battler& battler);
  /// Ends the group's team buffs that have a time limit; independent stacks lose only one.
  static void OnClearTeamBuff(int groupId);
  /// Takes a stack from a team buff, or ends it, through a member of its side, or without a unit when none is left.
  static void RemoveTeamBuff(Buff& buff, bool isRelease);
  /// Undoes its group's team buffs for a unit that leaves the group.
  static void OnClearTeamBuff(Battler& defender);
  /// Resets a scope's buffs and empties its tables, without undoing anything.
  static void DropBuffs(BuffTable& buffs, Counter& byEffect, Counter& byType);

  // Events. The kind decides whether the attacker's or the defender's buffs hear of it.

  /// Runs every buff of the kind; each sees the amount as those before it left it.
  static void OnTriggerBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType,
                            double& hurtNum, const BuffEventArgs& paramList = {});
  /// The same for an event without an amount.
  static void OnTriggerBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType,
                            const BuffEventArgs& paramList = {});
  /// Lets the first buff of the kind change a hit's damage.
  static void OnChangeHurtBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType,
                               double& hurtValue, const BuffEventArgs& paramList = {});
  /// Arms the unit's first `EndBuffEffectAdd` buff if the kind that it waits for is there.
  static void OnActiveDelayBuffTrigger(Battler& defender, BuffEffectType effectType);
  /// Fire the trigger buffs that wait for a picked item, and for a hero's death.
  static void DoPickTriggerBuff(Battler& battler, int code);
  static void DoDieTriggerBuff(Battler& battler);

  // Queries

  static bool HasBuff(const Battler& battler, int buffId, int buffCount = 1);
  /// Counts the buffs of its side whether they fit the unit or not.
  static bool HasEffectBuff(const Battler& battler, BuffEffectType buffEffectType);
  static bool hasEffectBuff(const Counter* counter, BuffEffectType effectType);
  static bool hasTypeBuff(const Counter* counter, int buffType);
  /// Its own buffs, then those of its side.
  static std::vector<Handle<Buff>> GetEffectBuffList(const Battler& battler, BuffEffectType effectType);
  static std::vector<Handle<Buff>> GetBuffListByType(const Battler& battler, int buffType);
  /// Whether `GetBuffListByType` would find any, without making the list.
  static bool HoldsBuffOfType(const Battler& battler, int buffType);
  static Handle<Buff> GetBuffByBuffId(const Battler& battler, int buffId, int seqId);
  static Handle<Buff> GetBuffInBuffDict(const BuffTable* dictionary, int buffId, int seqId);
  static BuffTable GetTriggerBuffByType(const Battler& battler, int effectType,
                                        TriggerCtrl::TriggerCtrlType triggerCtrlType);
  /// The ids of its own buffs and of the team buffs that fit it, with commas between.
  static std::string GetBuffStr(const Battler& battler);
  /// Whether the buff may be added through that unit.
  static bool CheckTeamBuff(const Battler& battler, const BuffConfig& config);

  /// The tables of a scope. Null for an unknown `teamBuffType`, and for a team's outside a fight.
  static BuffTable* GetBuffDict(int teamBuffType, Battler& battler);
  static Counter* GetBuffCountDict(int teamBuffType, Battler& battler);
  static Counter* GetBuffTypeDict(int teamBuffType, Battler& battler);
  /// The buffs of the unit's side.
  static BuffTable* GetTeamBuffDict(const Battler& battler);

  // The passes and the pool

  /// The game time of the last pass.
  float LastTime = 0;

  /// A fight's start needs nothing but that the service exists.
  void Init() {}
  /// Stops ticking all present buffs.
  void Clear();
  /// Destroys the component and empties the pool.
  void Destroy();
  /// Both take effect at the start of the next pass.
  void AddUpdate(Buff& buff);
  void RemoveUpdate(Buff& buff);

  static Buff& CreateBuff();
  static void DestroyBuff(Buff& buff);

 private:
  void OnCreate() override;
  void OnFrame() override;

  static Buff& BeginInstance(ConfigRef<BuffConfig> row, Handle<Battler> attacker, Battler& defender,
                             Handle<BaseBullet> bullet, int initCount);
  /// Without a defender the buff is one of a side that has nobody left: what needs a unit is passed over.
  static void TakeOff(Buff& buff, Battler* defender, bool isRelease);
  static void EndInstance(Buff& buff, Battler* defender);
  static void FreeDroppedBuffs();

  /// In the order in which they were added.
  std::vector<OneLife<Buff>> _updateFuncList;
  std::vector<OneLife<Buff>> _addUpdateFunc;
  std::vector<OneLife<Buff>> _remveUpdateFunc;
};

/// Names the row and field that name the buffs added while it lives, for the line about a buff without a row; the
/// innermost one holds. It is a few words on the stack, and writes nothing until such a buff comes.
class BuffAsker {
 public:
  BuffAsker(std::string_view table, int id, std::string_view field);
  ~BuffAsker();
  BuffAsker(const BuffAsker&) = delete;
  BuffAsker& operator=(const BuffAsker&) = delete;

  /// Logs who asked for the buff, when anyone is known.
  static void ReportMissing(int buffId);

 private:
  std::string_view _table;
  int _id;
  std::string_view _field;
  const BuffAsker* _outer;
};

}  // namespace darbi
