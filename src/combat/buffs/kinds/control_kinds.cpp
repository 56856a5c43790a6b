// The kinds that hold, move or free a unit.
#include "combat/buffs/kinds/buff_kind.h"
#include "combat/hits/scope_util.h"
#include "engine/loop/time.h"
#include "foundation/toolkits/positions.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

/// [state]
struct State {
  static void Apply(const BuffRun& run) {
    const auto state = run.data.As<RoleStateEnum>(0);
    run.ForMembers([&](Battler& member) {
      // The refusal is asked before the mark is set, so a unit that refused carries none: a later
      // apply can still reach it, and `Remove` passes it by.
      if (RefusesState(member, static_cast<int>(state)) || !run.buff.AttrDict.TryAdd(member.Uid, 1)) return;
      member.MyCtrl->roleStateCtrl->SetState(state);
      if (state != RoleStateEnum::Taunt) return;
      member.TauntBattler = run.buff.Attacker;
      member.MyCtrl->Target = run.buff.Attacker;
    });
  }

  static void Remove(const BuffRun& run) {
    const auto state = run.data.As<RoleStateEnum>(0);
    // Only marked units are visited, so a state that this buff never set is not taken away by it.
    run.UnmarkLeavers([&](Battler& leaver) {
      leaver.MyCtrl->roleStateCtrl->RemoveState(state);
      if (state == RoleStateEnum::Taunt) leaver.TauntBattler = nullptr;
    });
  }
};

/// A pull: [towards 1 the bullet that gave it, 2 its caster or else the world's origin, speed, interval]
struct Move {
  // For 2 the caster must still exist; `Apply` returns early when it does not.
  static Vec3 Centre(const BuffRun& run, int towards) {
    if (towards == 1) return run.buff.BulletPosition;
    return towards == 2 ? run.buff.Attacker->Position() : Vec3(0);
  }

  static void Apply(const BuffRun& run) {
    const int towards = run.data.Whole(0);
    const float speed = run.data[1];
    const float interval = run.data[2];
    // Re-adds and newcomers also lead here, and before `NextTime` they must not add a step.
    if (Time::Now() < run.buff.NextTime || (towards == 2 && !run.buff.Attacker)) return;
    const Vec3 centre = Centre(run, towards);
    // `NextTime` is one clock for the whole buff, so a run for a newcomer that falls due has to
    // move everybody, or the others would miss this step.
    run.ForWholeTeam([&](Battler& member) {
      const Vec3 from = member.Position();
      const float direction = ScopeUtil::ToRadian(ScopeUtil::GetAngle(from, centre));
      // Never past the centre: speed 4 and interval 0.5 give 2, but a unit 1.5 away moves 1.5.
      const float step = std::min(speed * interval, ScopeUtil::TwoPointDistance(from, centre));
      const Vec3 to = ScopeUtil::ForwardPoint(from, step, direction);
      member.SetPosition(ToolKits::FindClosestWallPos(from, to, ToolKits::kWalkableOrWaterMask));
    });
    run.buff.NextTime = Time::Now() + interval;
  }
};

struct IgnoreTerrain {
  static void Apply(const BuffRun& run) {
    run.ForMembers([](Battler& member) { member.SetMyMoveType(Battler::MoveType::IgnoreTerrain); });
  }

  /// Unlike the other removals, only for living members.
  static void Remove(const BuffRun& run) {
    // The earlier move type is not stored, so the unit ends at `MeshAgent` whatever it had before.
    run.ForMembers([](Battler& member) { member.SetMyMoveType(Battler::MoveType::MeshAgent); });
  }
};

// `Move` has no removal: pulled units stay where they are.
constexpr BuffKind kKinds[] = {
    {BuffEffectType::State, State::Apply, State::Remove},
    {BuffEffectType::Move, Move::Apply},
    {BuffEffectType::IgnoreTerrain, IgnoreTerrain::Apply, IgnoreTerrain::Remove},
};

}  // namespace

std::span<const BuffKind> ControlKinds() { return kKinds; }

bool RefusesState(const Battler& battler, int state) {
  return RoleStateCtrl::IsDeState(static_cast<RoleStateEnum>(state)) &&
         battler.MyCtrl->HasState(RoleStateEnum::ForbidDebuff);
}

}  // namespace darbi
