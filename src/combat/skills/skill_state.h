#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "foundation/numbers/protected_number.h"

namespace darbi {

class Battler;
struct SkillConfig;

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

  /// Set inside the running cast's operate window.
  bool IsForbidOperate = false;

  void InitState();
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
  /// At most one, unless something has gone wrong.
  std::vector<RunningSkill> _skillList;
  bool _isBlock = false;
};

}  // namespace darbi
