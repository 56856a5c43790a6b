/*
 * Opens buffs and their manager to scripts. Most members are bound directly, and small adapters
 * stand in where a C++ signature does not suit a script. Event calls turn a script's parameter
 * list into `BuffEventArgs` for the length of one call. Lookups that work with pointers to tables
 * go through optional copies instead, so a script never holds a pointer into the manager's tables.
 * `RegisterBuffs` hands both binders to the script layer.
 */
#include "combat/buffs/buff.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/register.h"
#include "engine/script/module.h"
#include "foundation/config/records/skills.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/effects/effect.h"
#include "units/battler.h"

namespace darbi {
namespace {

/// An event's parameters as a script lists them: at most two, each told by its kind. A number is the hit's type or the
/// distance pushed, whichever the event has.
class ScriptEventArgs {
 public:
  // Without a list, `args` keeps its defaults. Positions in a script's list count from 1, and
  // entries after the second are not read.
  explicit ScriptEventArgs(const script::Table& list) {
    if (!list) return;
    for (const int position : {1, 2}) Take(list.Get(position));
  }
  // `args` points into this object's own members, so a copy would carry pointers into the original
  // and be left dangling once that is gone.
  ScriptEventArgs(const ScriptEventArgs&) = delete;

  // Good only as long as this object lives, because its table of units and its config row are held
  // by the members below.
  BuffEventArgs args;

 private:
  void Take(const script::Value& value) {
    // An empty position is skipped and does not end the list, so the second may be set without the
    // first.
    if (!value) return;
    if (value.Is<float>()) {
      args.distance = value.As<float>();
      // The list does not say which of the two meanings a number has, so both fields are filled:
      // 2.7 gives a distance of 2.7 and a type of 2.
      args.countType = Truncate(args.distance);
    } else if (value.Is<Handle<BaseBullet>>()) {
      args.bullet = value.As<Handle<BaseBullet>>();
    } else if (!_countData && value.Is<ConfigRef<CountConfig>>()) {
      // The reference is stored in the member first, because `args` takes only the bare pointer
      // from it.
      _countData = value.As<ConfigRef<CountConfig>>();
      args.countData = _countData.get();
    } else {
      // What matched no kind above is read as a list of units. It is copied into the member so
      // that `args` can point to it after this method returns.
      _battlers = value.As<std::vector<Handle<Battler>>>();
      args.battlers = &_battlers;
    }
  }

  // Holds the config row for as long as `args.countData` may be used.
  ConfigRef<CountConfig> _countData;
  std::vector<Handle<Battler>> _battlers;
};

// Bound as a method of `Buff`, with the buff itself as first parameter. `amount` is passed on by
// reference, so the buff's logic can change it.
void OnBuffTriggerLogic(Buff& buff, Handle<Battler> attacker, Handle<Battler> defender, double& amount,
                        script::Table list) {
  // The temporary lives until the end of the whole statement, and so through the call. Nothing
  // called from here may keep the pointers in `args` beyond that.
  buff.OnBuffTriggerLogic(attacker, defender, amount, ScriptEventArgs(list).args);
}

void OnChangeHurtBuffLogic(Buff& buff, Handle<Battler> attacker, Handle<Battler> defender, double& amount,
                           script::Table list) {
  buff.OnChangeHurtBuffLogic(attacker, defender, amount, ScriptEventArgs(list).args);
}

// Takes the script's table where `BuffMgr::OnTriggerBuff` wants `BuffEventArgs`; the effect type
// decides which event is raised.
void OnTriggerBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType, double& amount,
                   script::Table list) {
  BuffMgr::OnTriggerBuff(attacker, defender, effectType, amount, ScriptEventArgs(list).args);
}

void OnChangeHurtBuff(Handle<Battler> attacker, Handle<Battler> defender, BuffEffectType effectType, double& amount,
                      script::Table list) {
  BuffMgr::OnChangeHurtBuff(attacker, defender, effectType, amount, ScriptEventArgs(list).args);
}

/// Scripts get a scope's tables as copies, and hand tables in as copies.
template <class Table>
std::optional<Table> CopyOf(const Table* table) {
  // A missing table becomes an empty optional, which keeps it apart from a table that is there but
  // has no entries.
  return table ? std::optional(*table) : std::nullopt;
}

// The getter is a template argument, so each use is a function of its own whose address can be
// bound without any captured state.
template <auto Get>
auto ScopeTable(int teamBuffType, Battler& battler) {
  return CopyOf(Get(teamBuffType, battler));
}

// The counterpart of `CopyOf` for tables coming in. The pointer leads into the optional itself, so
// the optional must outlive the call that uses it; in the lambdas below it is their own parameter.
template <class Table>
const Table* OrNull(const std::optional<Table>& table) {
  return table ? &*table : nullptr;
}

void BindBuff(script::Module& module) {
  // `New` gets its buff from `BuffMgr::CreateBuff` and does not construct one, so buffs made by
  // scripts and by the manager's own `CreateBuff` come from the same source. The last two methods
  // go to the adapters above, because their parameters arrive as a script table.
  module.Class<Buff>("Buff")
      .Static("New", []() -> Buff& { return BuffMgr::CreateBuff(); })
      .Property("Id", &Buff::Id)
      .Property("ConfigData", &Buff::ConfigData)
      .Property("EndTime", &Buff::EndTime)
      .Property("Count", &Buff::Count)
      .Property("Attacker", &Buff::Attacker)
      .Property("Defender", &Buff::Defender)
      .Property("NextTime", &Buff::NextTime)
      .Property("EndTimeList", &Buff::EndTimeList)
      .Property("AttrDict", &Buff::AttrDict)
      .Property("EffectList", &Buff::EffectList)
      .Property("BulletPosition", &Buff::BulletPosition)
      .Property("ExeTime", &Buff::ExeTime)
      .Property("ContinueSection", &Buff::ContinueSection)
      .Property("TimeLen", &Buff::TimeLen)
      .Property("HasHurtBattler", &Buff::HasHurtBattler)
      .Property("LastHp", &Buff::LastHp)
      .Property("HasHurtNum", &Buff::HasHurtNum)
      .Property("TriggerId", &Buff::TriggerId)
      .Property("TriggerBuffId", &Buff::TriggerBuffId)
      .Property("TriggerMaxNum", &Buff::TriggerMaxNum)
      .Property("HasTrigger", &Buff::HasTrigger)
      .Property("TriggerCtrlType", &Buff::TriggerCtrlType)
      .Property("CheckTriggerTime", &Buff::CheckTriggerTime)
      .Property("DelayActive", &Buff::DelayActive)
      .Property("Seq", &Buff::Seq)
      .Method("Init", &Buff::Init)
      .Method("Reset", &Buff::Reset)
      .Method("Destroy", &Buff::Destroy)
      .Method("OnUpdate", &Buff::OnUpdate)
      .Method("IsOverTime", &Buff::IsOverTime)
      .Method("IsNextTime", &Buff::IsNextTime)
      .Method("OnAddOverlay", &Buff::OnAddOverlay)
      .Method("OnOverlayBuff", &Buff::OnOverlayBuff)
      .Method("OnRemoveOverlay", &Buff::OnRemoveOverlay)
      .Method("GetTeamBattlers", &Buff::GetTeamBattlers)
      .Method("IsFit", &Buff::IsFit)
      .Method("IsBuffForbid", &Buff::IsBuffForbid)
      .Method("OnBuffConflict", &Buff::OnBuffConflict)
      .Method("OnEndAddBuff", &Buff::OnEndAddBuff)
      .Method("DoEffect", &Buff::DoEffect)
      .Method("RefreshTeamEffect", &Buff::RefreshTeamEffect)
      .Method("RemoveTeamEffect", &Buff::RemoveTeamEffect)
      .Method("RemoveBuffEffect", &Buff::RemoveBuffEffect)
      .Method("DoTriggerBuff", &Buff::DoTriggerBuff)
      .Method("IsCheckTriggerTime", &Buff::IsCheckTriggerTime)
      .Method("IsOverNum", &Buff::IsOverNum)
      .Method("UseBuffNum", &Buff::UseBuffNum)
      .Method("ResetStartTriggerTime", &Buff::ResetStartTriggerTime)
      .Method("OnBuffAddLogic", &Buff::OnBuffAddLogic)
      .Method("OnBuffRemoveLogic", &Buff::OnBuffRemoveLogic)
      .Method("OnBuffTriggerLogic", &OnBuffTriggerLogic)
      .Method("OnChangeHurtBuffLogic", &OnChangeHurtBuffLogic);
}

void BindBuffMgr(script::Module& module) {
  using MaybeCounter = std::optional<BuffMgr::Counter>;
  // Values after a function are defaults for its last parameters, so `RemoveBuff` may be called
  // without its flag. `OnClearTeamBuff` is bound twice under one name, and `script::Overload`
  // picks the C++ version for a number or for a unit. `HasEffectBuff` and `hasEffectBuff` are
  // different functions: the second searches a counter table that the script hands in.
  // `GetTeamBuffDict` has its own lambda because its getter takes only a unit, while `ScopeTable`
  // passes a team type as well.
  module.Class<BuffMgr, Component>("BuffMgr")
      .StaticProperty("Instance", &BuffMgr::Instance)
      .StaticProperty("frameRate", &BuffMgr::frameRate)
      .Property("LastTime", &BuffMgr::LastTime)
      .Method("Init", &BuffMgr::Init)
      .Method("Clear", &BuffMgr::Clear)
      .Method("Destroy", &BuffMgr::Destroy)
      .Method("AddUpdate", &BuffMgr::AddUpdate)
      .Method("RemoveUpdate", &BuffMgr::RemoveUpdate)
      .Static("CreateBuff", &BuffMgr::CreateBuff)
      .Static("DestroyBuff", &BuffMgr::DestroyBuff)
      .Static("AddBuff", &BuffMgr::AddBuff, nullptr, 0, 0)
      .Static("RemoveBuff", &BuffMgr::RemoveBuff, false)
      .Static("OnRefreshTeamBuff", &BuffMgr::OnRefreshTeamBuff)
      .Static("OnClearBuff", &BuffMgr::OnClearBuff)
      .Static("OnClearTeamBuff", script::Overload<int>(&BuffMgr::OnClearTeamBuff))
      .Static("OnClearTeamBuff", script::Overload<Battler&>(&BuffMgr::OnClearTeamBuff))
      .Static("OnTriggerBuff", &OnTriggerBuff)
      .Static("OnChangeHurtBuff", &OnChangeHurtBuff)
      .Static("OnActiveDelayBuffTrigger",
              [](Battler& defender, BuffEffectType effectType, script::Table) {
                // Scripts pass a parameter table here as for the other events, but this call has
                // no use for it and drops it.
                BuffMgr::OnActiveDelayBuffTrigger(defender, effectType);
              })
      // These two are also called on the instance.
      .Static("DoPickTriggerBuff", &BuffMgr::DoPickTriggerBuff)
      .Method("DoPickTriggerBuff",
              [](BuffMgr&, Battler& battler, int code) { BuffMgr::DoPickTriggerBuff(battler, code); })
      .Static("DoDieTriggerBuff", &BuffMgr::DoDieTriggerBuff)
      .Method("DoDieTriggerBuff", [](BuffMgr&, Battler& battler) { BuffMgr::DoDieTriggerBuff(battler); })
      .Static("HasBuff", &BuffMgr::HasBuff, 1)
      .Static("HasEffectBuff", &BuffMgr::HasEffectBuff)
      .Static("hasEffectBuff",
              [](MaybeCounter counter, BuffEffectType type) { return BuffMgr::hasEffectBuff(OrNull(counter), type); })
      .Static("hasTypeBuff", [](MaybeCounter counter, int type) { return BuffMgr::hasTypeBuff(OrNull(counter), type); })
      .Static("GetEffectBuffList", &BuffMgr::GetEffectBuffList)
      .Static("GetBuffListByType", &BuffMgr::GetBuffListByType)
      .Static("GetBuffByBuffId", &BuffMgr::GetBuffByBuffId)
      .Static("GetBuffInBuffDict", [](std::optional<BuffMgr::BuffTable> buffs, int buffId,
                                      int seqId) { return BuffMgr::GetBuffInBuffDict(OrNull(buffs), buffId, seqId); })
      .Static("GetTriggerBuffByType", &BuffMgr::GetTriggerBuffByType)
      .Static("GetBuffStr", &BuffMgr::GetBuffStr)
      .Static("CheckTeamBuff", &BuffMgr::CheckTeamBuff)
      .Static("GetBuffDict", &ScopeTable<&BuffMgr::GetBuffDict>)
      .Static("GetBuffCountDict", &ScopeTable<&BuffMgr::GetBuffCountDict>)
      .Static("GetBuffTypeDict", &ScopeTable<&BuffMgr::GetBuffTypeDict>)
      .Static("GetTeamBuffDict", [](const Battler& battler) { return CopyOf(BuffMgr::GetTeamBuffDict(battler)); });
}

}  // namespace

// The binders are local to this code, so one that is not added here would never run and its class
// would stay unknown to scripts.
void RegisterBuffs() {
  script::AddBinder(BindBuff);
  script::AddBinder(BindBuffMgr);
}

}  // namespace darbi
