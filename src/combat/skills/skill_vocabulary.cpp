/*
 * Publishes SkillController to the behaviour trees under the names that they use. Most actions are
 * registered through Mended, which reports a raised Error and answers Success, so the tree carries
 * on. DoSkill and the questions are registered directly, and an Error from them reaches whoever
 * ticks the tree. The strings are what trees refer to, so a method renamed in C++ has to keep its
 * string here.
 */
#include <algorithm>

#include "combat/register.h"
#include "combat/skills/skill_controller.h"
#include "engine/base/log.h"
#include "engine/trees/agent_class.h"

namespace darbi {
namespace {

/// An action's name, as a template argument.
template <size_t N>
struct ActionName {
  // The length N is deduced from the literal and includes its terminating zero, so text can be
  // read as an ordinary C string. The member has to stay public, since the language takes a class
  // as a template argument only when its members are.
  constexpr ActionName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT: a literal converts
  char text[N];
};

/// The action as the tree calls it: a row that it lacks costs only the action, so that the cast goes on to its end
/// and its cooldown.
template <ActionName Name, auto Action, class = decltype(Action)>
struct Mended;

// Takes the parameter types from the method's own type, so that Call becomes a plain function with
// the same parameters after self. It matches non-const methods that return TreeStatus. Others,
// such as IsHaveBuff, meet the undefined primary template and do not compile.
template <ActionName Name, auto Action, class... Args>
struct Mended<Name, Action, TreeStatus (SkillController::*)(Args...)> {
  static TreeStatus Call(SkillController& self, Args... args) {
    try {
      // The try covers the call itself. What an action hands to After runs in a later frame,
      // outside it. A Failure that the action returns, as FindRandomRingPos does without a target,
      // passes through unchanged.
      return (self.*Action)(args...);
    } catch (const Error& error) {
      self.ReportActionFault(Name.text, error);
      return TreeStatus::Success;
    }
  }
};

}  // namespace

// An action's name stands twice in its entry: the first string is the one that trees call, the
// second is the one that a fault report shows, and nothing but care keeps them equal.
// AnimationLengthLoop can be reached both as a property and through its _get_ and _set_ methods,
// which work on the same field.
void RegisterSkills() {
  RegisterAgent<SkillController>("SkillController")
      .Enumeration<EntityStateEnum>(
          {{"SkillAnimation", EntityStateEnum::SkillAnimation}, {"Move", EntityStateEnum::Move}})
      .Property("AnimationLength", &SkillController::AnimationLength)
      .Property("AnimationLengthBegin", &SkillController::AnimationLengthBegin)
      .Property("AnimationLengthEnd", &SkillController::AnimationLengthEnd)
      .Property("AnimationLengthLoop", &SkillController::AnimationLengthLoop)
      .Property("AttackDelayTime", &SkillController::AttackDelayTime)
      .Method("AddBuff", &Mended<"AddBuff", &SkillController::AddBuff>::Call)
      .Method("BreakWindWall", &Mended<"BreakWindWall", &SkillController::BreakWindWall>::Call)
      .Method("CallMonster", &Mended<"CallMonster", &SkillController::CallMonster>::Call)
      .Method("CallTank", &Mended<"CallTank", &SkillController::CallTank>::Call)
      .Method("ClearTarget", &Mended<"ClearTarget", &SkillController::ClearTarget>::Call)
      .Method("CreateWindWall", &Mended<"CreateWindWall", &SkillController::CreateWindWall>::Call)
      .Method("DestroyEmitter", &Mended<"DestroyEmitter", &SkillController::DestroyEmitter>::Call)
      .Method("DoAnimation", &Mended<"DoAnimation", &SkillController::DoAnimation>::Call)
      .Method("DoEffect", &Mended<"DoEffect", &SkillController::DoEffect>::Call)
      .Method("DoEmitter", &Mended<"DoEmitter", &SkillController::DoEmitter>::Call)
      .Method("DoShake", &Mended<"DoShake", &SkillController::DoShake>::Call)
      .Method("DoSkill", &SkillController::DoSkill)
      .Method("DoSound", &Mended<"DoSound", &SkillController::DoSound>::Call)
      .Method("FindFixedPos", &Mended<"FindFixedPos", &SkillController::FindFixedPos>::Call)
      .Method("FindRandomRingPos", &Mended<"FindRandomRingPos", &SkillController::FindRandomRingPos>::Call)
      .Method("FindTarget", &Mended<"FindTarget", &SkillController::FindTarget>::Call)
      .Method("ForbidOperate", &Mended<"ForbidOperate", &SkillController::ForbidOperate>::Call)
      .Method("ForbidRun", &Mended<"ForbidRun", &SkillController::ForbidRun>::Call)
      .Method("ForbidTurn", &Mended<"ForbidTurn", &SkillController::ForbidTurn>::Call)
      .Method("IsEventId", &SkillController::IsEventId)
      .Method("IsHaveBuff", &SkillController::IsHaveBuff)
      .Method("IsSkillBegin", &SkillController::IsSkillBegin)
      .Method("IsSkillRunning", &SkillController::IsSkillRunning)
      .Method("KeepLookAtTarget", &Mended<"KeepLookAtTarget", &SkillController::KeepLookAtTarget>::Call)
      .Method("KillSelf", &Mended<"KillSelf", &SkillController::KillSelf>::Call)
      .Method("LookAtJoystick", &Mended<"LookAtJoystick", &SkillController::LookAtJoystick>::Call)
      .Method("LookAtTarget", &Mended<"LookAtTarget", &SkillController::LookAtTarget>::Call)
      .Method("Move", &Mended<"Move", &SkillController::Move>::Call)
      .Method("SetStateEvent", &Mended<"SetStateEvent", &SkillController::SetStateEvent>::Call)
      .Method("ShowSkillShake", &Mended<"ShowSkillShake", &SkillController::ShowSkillShake>::Call)
      .Method("TurnAngle", &Mended<"TurnAngle", &SkillController::TurnAngle>::Call)
      .Method("PrintError", [](SkillController&, const std::string& str) { Log::Error(str); })
      .Method("_get_AnimationLengthLoop", [](SkillController& self) { return self.AnimationLengthLoop; })
      .Method("_set_AnimationLengthLoop", [](SkillController& self, float value) { self.AnimationLengthLoop = value; })
      // Trees name these two, but they have no effect.
      .Method("BeginFinish", [](SkillController&) { return TreeStatus::Success; })
      .Method("EndSkill", [](SkillController&) { return TreeStatus::Success; });
}

}  // namespace darbi
