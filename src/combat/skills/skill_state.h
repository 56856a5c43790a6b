#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "foundation/numbers/protected_number.h"

namespace darbi {

class Battler;
struct SkillConfig;
enum class RoleStateEnum;

/// What ends a phase of a cast: its time alone, or also the arrival of the skill's movement.
enum class EntityStateEnum { SkillAnimation = 1, Move = 2 };

/// A phase event that a cast waits for.
struct SkillStateInfo {
  EntityStateEnum EntityState;
  int EventId;
  /// As the tree gave it; nothing reads it.
  bool Flag;
};

/// The values of `SkillConfig::Tpye`.
namespace SkillType {
inline constexpr int NormalAttack = 1;
inline constexpr int Skill = 2;
}  // namespace SkillType

/// The energy that the unit's group pays its skills with. Raises for a group that has none.
XFloat& GroupSkillEnergy(const Battler& battler);

/// The skills that a unit is casting, and the rules for starting another.
class SkillState {
 public:
  explicit SkillState(Handle<Battler> battler) : _battler(battler) {}

  void InitState();
  /// The operate window of the running cast opens and closes, whatever the state given.
  void SetState(RoleStateEnum state);
  void RemoveState(RoleStateEnum state);
  bool IsForbidOperate() const;
  bool IsBlock() const { return _isBlock; }
  /// Blocking also forgets the running skills.
  void SetIsBlock(bool isBlock);

  /// Adds the skill to the running ones, or takes it away.
  void SetSkillState(const SkillConfig& skillConfig, bool flag);
  void BreakSkill() { _skillList.clear(); }
  bool IsSkillRunning() const { return !_skillList.empty(); }

  /// Not a pure question: a running skill of a lower priority is forgotten.
  bool CanUseSkill(const SkillConfig& skillConfig);

 private:
  struct RunningSkill {
    int id;
    int priority;

    friend bool operator==(RunningSkill, RunningSkill) = default;
  };

  bool CanPayFor(const SkillConfig& skillConfig) const;

  Handle<Battler> _battler;
  /// `ForbidOperate` inside the running cast's operate window, `Idle` outside it.
  RoleStateEnum _roleState{};
  /// At most one, unless something has gone wrong.
  std::vector<RunningSkill> _skillList;
  bool _isBlock = false;
};

}  // namespace darbi
