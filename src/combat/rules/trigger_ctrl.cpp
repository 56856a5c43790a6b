/*
 * Answers whether a numbered condition holds, and for drops goes on to change the drop id or
 * amount. One table ties a condition number to its test, to the callers that may use it and to the
 * parameters it needs. Handle and HandleBuff both look a condition up there and go through
 * Condition::Holds, which checks the parameter count before the test reads by index. Handle passes
 * a trigger that holds to ApplyResult, which edits the caller's entry in place, so the triggers of
 * a drop build on one another in row order.
 */
#include "combat/rules/trigger_ctrl.h"

#include <span>

#include "arena/arena_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/skills.h"
#include "services/player/player.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/hero.h"

namespace darbi {
namespace {

using Type = TriggerCtrl::TriggerCtrlType;
using Params = std::vector<int>;

/// What a condition is asked about. A drop may come without a unit.
struct Subject {
  // Null when Handle is given no unit. HandleBuff takes a reference, so it is set there.
  const Battler* battler;

  // The unit is demanded only at the point of use, so a test that ignores its subject, such as
  // ItemNum, works without one.
  const Battler& Unit() const { return Require(battler, "the unit of a trigger condition"); }
  int Group() const { return Unit().GroupId; }
};

enum class Compare { Less, Equal, Greater, AtLeast, AtMost, Unequal };

/// `code` counts from 1 into `codes`, because each condition numbers its comparisons differently.
std::optional<bool> Compared(int count, int bound, int code, std::initializer_list<Compare> codes) {
  // With the list of HeroNum, code 2 means Equal and code 6 is out of range. An empty result lets
  // the caller tell a bad code from a comparison that fails.
  if (code < 1 || code > CountOf(codes)) return std::nullopt;
  switch (codes.begin()[code - 1]) {
    case Compare::Less:
      return count < bound;
    case Compare::Equal:
      return count == bound;
    case Compare::Greater:
      return count > bound;
    case Compare::AtLeast:
      return count >= bound;
    case Compare::AtMost:
      return count <= bound;
    case Compare::Unequal:
      break;
  }
  return count != bound;
}

// Returns false so that a test can log and answer in one statement: a bad parameter reads as a
// condition that is not met.
bool BadParameter(Type condition) {
  Log::Error("{}号触发器参数错误", static_cast<int>(condition));
  return false;
}

/// [1 for all or else none, item code...]
bool ItemNum(const Params& param, Subject) {
  const NumDic& picked = StatsMgr::PickePropCount();
  const auto codes = std::span(param).subspan(1);
  // Mode 1 asks whether the code is a key at all, the other mode whether its count is above 0.
  // With no codes after the mode, both hold.
  if (param[0] == 1)
    return std::all_of(codes.begin(), codes.end(), [&](int code) { return picked.GetData()->Contains(code); });
  return std::none_of(codes.begin(), codes.end(), [&](int code) { return picked.Get(code) > 0; });
}

/// [1 for all or else none, hero id...]
bool NoRole(const Params& param, Subject subject) {
  const auto ids = std::span(param).subspan(1);
  // With [1, 5, 7] both heroes must be there, with [0, 5, 7] neither may be, and having just one
  // of them fails both. With no ids it holds and the unit is not asked for.
  return std::all_of(ids.begin(), ids.end(), [&](int heroId) {
    return ArenaMgr::Instance()->HasHero(heroId, subject.Group(), false) == (param[0] == 1);
  });
}

/// [1: fewer are alive than were selected; else the other way round]
bool LessFriendNum(const Params& param, Subject subject) {
  const ArenaMgr& arena = *ArenaMgr::Instance();
  const PlayerData& player = Player::Inst().Data;
  const int living = arena.GetHeroCount(subject.Group(), true);
  const int selected = CountOf(player.SelectedHeros);
  // The modes are not opposites. With 3 selected and 2 living, mode 1 holds, and with a vehicle
  // and a pet the other mode holds too, as 3 < 2 + 1 + 1.
  if (param[0] == 1) return living < selected;
  // The vehicle and the pet count twice here, on purpose: the drops are tuned to it.
  return selected < living + (player.HaveMecha() ? 1 : 0) + (arena.Pet ? 1 : 0);
}

/// [comparison, count]
bool HeroNum(const Params& param, Subject subject) {
  using enum Compare;
  const int living = ArenaMgr::Instance()->GetHeroCount(subject.Group(), false);
  const auto holds = Compared(living, param[1], param[0], {Less, Equal, Greater, AtLeast, AtMost});
  return holds ? *holds : BadParameter(Type::HeroNum);
}

/// [comparison, count]. It counts the groups that have lost a hero, not the heroes, on purpose.
bool HeroDieNum(const Params& param, Subject) {
  using enum Compare;
  // Only codes 1 to 3 are known here, so code 4, which HeroNum takes as AtLeast, is logged and
  // fails.
  const auto holds = Compared(CountOf(ArenaMgr::Instance()->DeadHeros), param[1], param[0], {Less, Equal, Greater});
  return holds ? *holds : BadParameter(Type::HeroDieNum);
}

/// [1 below or 2 at least, 1 hit points or 2 percent, value]
bool HpLess(const Params& param, Subject subject) {
  const auto isOneOrTwo = [](int code) { return code == 1 || code == 2; };
  // Checked first because the lines below treat each other value of param[0] as "at least" and
  // each other value of param[1] as hit points.
  if (!isOneOrTwo(param[0]) || !isOneOrTwo(param[1])) return BadParameter(Type::HpLess);
  const Battler& unit = subject.Unit();
  const bool inPercent = param[1] == 2;
  const double value = inPercent ? unit.Hp() / unit.MaxHp() : unit.Hp();
  // Rounded to a float on purpose: exactly 30 percent is below a threshold of 30.
  const double threshold = inPercent ? static_cast<double>(static_cast<float>(param[2] * 0.01)) : param[2];
  return param[0] == 1 ? value < threshold : value >= threshold;
}

/// [comparison, gender, count]
bool HeroGenderNum(const Params& param, Subject subject) {
  using enum Compare;
  const int living = ArenaMgr::Instance()->GetHeroGenderCount(subject.Group(), param[1]);
  // The numbering differs from HeroNum: code 2 is Greater here and Equal there. An unknown code
  // fails without a log line.
  return Compared(living, param[2], param[0], {Less, Greater, Equal, AtMost, AtLeast, Unequal}).value_or(false);
}

bool NotSteering(const Params&, Subject) {
  const Handle<JoyStickCtrl> stick = JoyStickCtrl::Instance();
  // Without a joystick the condition holds.
  return !stick || !stick->IsMoving();
}

// Bits, so that one row can serve both callers, as HeroNum does with 1 | 2.
enum Use { kDrops = 1, kBuffs = 2 };

struct Condition {
  Type type;
  int uses;
  /// The fewest parameters that it needs.
  size_t reads;
  bool (*test)(const Params&, Subject);

  bool Holds(const Params& param, Subject subject) const {
    // Keeps the tests from indexing past the end. Extra values are let through, since ItemNum and
    // NoRole read theirs as a list of open length.
    if (param.size() >= reads) return test(param, subject);
    Log::Error("TriggerConfig: condition {} needs {} values in ConditionPapam", static_cast<int>(type), reads);
    return false;
  }
};

// The parameter count in a row must cover the highest index that its test reads, because the tests
// do not check it themselves. PickItem, HeroDie and MonsterDie have no row; Condition7 to
// Condition9 answer for them.
constexpr Condition kConditions[] = {
    {Type::ItemNum, kDrops, 1, ItemNum},
    {Type::NoRole, kDrops, 1, NoRole},
    {Type::LessFriendNum, kDrops, 1, LessFriendNum},
    {Type::HeroNum, kDrops | kBuffs, 2, HeroNum},
    {Type::HeroDieNum, kBuffs, 2, HeroDieNum},
    {Type::HpLess, kBuffs, 3, HpLess},
    {Type::HeroGenderNum, kBuffs, 3, HeroGenderNum},
    {Type::NotSteering, kBuffs, 0, NotSteering},
};

const Condition* FindCondition(int key, Use use) {
  for (const Condition& condition : kConditions) {
    // Both the number and the use must match: ItemNum is found for drops but gives null for buffs.
    if (static_cast<int>(condition.type) == key && (condition.uses & use) != 0) return &condition;
  }
  return nullptr;
}

enum class Result { AddPercent = 1, ReplaceDrop, Add, ScaleToPercent };

void ApplyResult(const TriggerConfig& trigger, int& dropId, int& amount) {
  if (!trigger.ResultPapam.empty()) {
    const int value = trigger.ResultPapam[0];
    switch (static_cast<Result>(trigger.ResultType)) {
      case Result::AddPercent:
        // The share is taken from the absolute amount, so a positive value raises a negative
        // amount too: -10 with 50 becomes -5. The 64-bit product keeps large amounts from
        // overflowing before the division.
        amount = WrappingAdd(amount, Truncate(static_cast<float>(value * std::abs(int64_t{amount})) / 100));
        return;
      case Result::ReplaceDrop:
        dropId = value;
        return;
      case Result::Add:
        amount = WrappingAdd(amount, value);
        return;
      case Result::ScaleToPercent:
        // Replaces the amount by a share of it, rounded down: 7 with 50 becomes 3.
        amount = Math::FloorToInt(static_cast<float>(value * int64_t{amount}) * 0.01f);
        return;
    }
  }
  // Reached by an empty ResultPapam or a type outside 1 to 4; the drop id and amount stay as they
  // were.
  Log::Error("TriggerConfig {}: ResultType {} is unknown, or ResultPapam is empty", trigger.Id, trigger.ResultType);
}

}  // namespace

TriggerCtrl& TriggerCtrl::Inst() { return Global<TriggerCtrl>(); }

void TriggerCtrl::Handle(darbi::Handle<Battler> battler, std::vector<std::vector<int>>& dropRandomList) const {
  for (std::vector<int>& entry : dropRandomList) {
    if (entry.size() < 2 || entry[0] == 0) continue;
    const auto drop = ConfigDataMgr::GetConfigData<DropConfig>(entry[0]);
    if (!drop) continue;
    // The list belongs to the row looked up before the loop. If a trigger replaces the drop id,
    // the remaining triggers of the first drop still run, and those of the new drop do not.
    for (const int triggerId : drop->Trigger) {
      const auto trigger = ConfigDataMgr::GetConfigData<TriggerConfig>(triggerId);
      if (!trigger) {
        Log::Error("DropConfig {}: Trigger names the missing TriggerConfig {}", drop->Id, triggerId);
        continue;
      }
      const Condition* condition = FindCondition(trigger->ConditionType, kDrops);
      // A condition that is not listed for drops is skipped without a log line.
      if (condition && condition->Holds(trigger->ConditionPapam, {battler.Get()})) {
        ApplyResult(*trigger, entry[0], entry[1]);
      }
    }
  }
}

// False also for conditions that exist but are not marked for buffs, such as ItemNum and PickItem.
bool TriggerCtrl::ContainBuffTrigger(int key) const { return FindCondition(key, kBuffs) != nullptr; }

bool TriggerCtrl::HandleBuff(int key, const Battler& battler, const std::vector<int>& param) const {
  const Condition* condition = FindCondition(key, kBuffs);
  return condition && condition->Holds(param, {&battler});
}

bool TriggerCtrl::Condition7(const std::vector<int>& param, int ItemId) const {
  return param.empty() || Contains(param, ItemId);
}

}  // namespace darbi
