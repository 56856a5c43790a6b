/*
 * Builds small behaviour trees as text, casts them as skills of a monster or the leader, and
 * checks the skill controller while game time runs on. In a typical tree DoSkill starts the cast
 * and takes its cost, DoAnimation sets the length of the phase, and the actions after them act at
 * once or after a delay of their own. When a phase runs out with no event left, the cast ends and
 * gives back its states, windows and movement. The tests step time forward and read held states,
 * positions, emitters and the marks left by buff 900, so the moments they pick lie just before or
 * after a change.
 */
#include "arena/arena_mgr.h"
#include "foundation/config/records/effects.h"
#include "projectiles/effects/effect.h"
#include "projectiles/effects/effect_mgr.h"
#include "tests/combat/skills/skill_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// The heading of a unit, -180 to 180.
float Heading(const Battler& unit) { return Math::DeltaAngle(0, unit.Object().EulerAngles().y); }

/// Casts that only the trees of the test drive; the monster stands 5 ahead of the leader.
class SkillControllerTest : public SkillTest {
 protected:
  void SetUp() override {
    StartFight();
    monster = &SpawnMonster();
  }

  /// A cast of two phases: event 2 follows the first phase, whose length is `first`.
  int TwoPhases(std::string_view first, std::string_view second, std::string_view more = "") {
    // IsSkillBegin() keeps later ticks of the tree from starting the skill again while its cast
    // runs. SetStateEvent registers event 2 for the end of the animation's time; without it the
    // cast would end after the first phase.
    const std::string begin = TreeAction("IsSkillBegin()") + TreeAction("DoSkill()") +
                              TreeAction(fmt::format("DoAnimation('Attack',0,{},false,0)", first)) +
                              TreeAction("SetStateEvent(SkillAnimation,true,2)") + std::string(more);
    const std::string then =
        TreeAction("IsEventId(2)") + TreeAction(fmt::format("DoAnimation('Attack',0,{},false,0)", second));
    // During the first phase neither branch holds: the event has not come and a cast is running.
    // Once it comes, the first branch sets the second phase, which registers no event, so the cast
    // ends with it.
    return SkillOfTree(TreeNode("Selector", TreeNode("Sequence", then) + TreeNode("Sequence", begin)));
  }

  Monster* monster = nullptr;
};

/// The leader, facing +z.
Hero& FacingAhead(Hero& hero) {
  hero.Object().SetEulerAngles({});
  return hero;
}

TEST_F(SkillControllerTest, ACastRunsItsPhasesAndEndsWhenNoEventIsLeft) {
  SkillController& agent = Agent(*monster);
  EXPECT_TRUE(agent.IsSkillBegin()) << "no cast has begun";
  EXPECT_EQ(Cast(*monster, TwoPhases("0.6", "0.4")), TreeStatus::Success);
  EXPECT_FALSE(agent.IsSkillBegin());
  EXPECT_TRUE(agent.IsSkillRunning() && Holds(*monster, RoleStateEnum::SkillRunning));
  EXPECT_FLOAT_EQ(agent.StopAnimatorTime(), 0.6f);
  RunSeconds(0.3f);
  EXPECT_FALSE(agent.IsEventId(2)) << "the phase is not over";

  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(agent.StopAnimatorTime(), 0.4f) << "the event began the second phase";
  // At 0.95 seconds a phase of 0.4 counted from the start of the cast would be long over; counted
  // from the event at about 0.6 it lasts until about 1.0.
  RunSeconds(0.25f);
  EXPECT_TRUE(agent.IsSkillRunning()) << "the clock started again with the event";
  RunSeconds(0.15f);
  EXPECT_TRUE(agent.IsSkillBegin());
  EXPECT_FALSE(Holds(*monster, RoleStateEnum::SkillRunning));
}

TEST_F(SkillControllerTest, ANormalAttackIsTimedByTheAttackSpeed) {
  const std::string nodes = TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.5,false,0)") +
                            TreeAction("ForbidOperate(0.1,0.4)");
  const int attack = Skill(nodes, R"("Tpye": 1)");
  const int skill = Skill(nodes);
  // Twice the speed halves the times of the normal attack: the phase of 0.5 becomes 0.25 and the
  // window from 0.1 to 0.4 becomes 0.05 to 0.2. At 0.15 seconds both skills hold the state, at
  // 0.25 only the one that ignores attack speed does.
  monster->SetAtkSpeed(monster->InitAtkSpeed * 2);

  struct Case {
    int skillId;
    float phase;
    bool isHeldAt025;
  };
  for (const Case& each : {Case{attack, 0.25f, false}, Case{skill, 0.5f, true}}) {
    Cast(*monster, each.skillId);
    EXPECT_FLOAT_EQ(Agent(*monster).StopAnimatorTime(), each.phase);
    RunSeconds(0.15f);
    EXPECT_TRUE(Holds(*monster, RoleStateEnum::ForbidOperate)) << each.skillId;
    RunSeconds(0.1f);
    EXPECT_EQ(Holds(*monster, RoleStateEnum::ForbidOperate), each.isHeldAt025) << each.skillId;
    RunSeconds(0.5f);
    EXPECT_FALSE(Agent(*monster).IsSkillRunning() || Holds(*monster, RoleStateEnum::ForbidOperate));
  }
}

TEST_F(SkillControllerTest, AnEndedCastKeepsItsDelayedActionsAndABrokenOneDropsThem) {
  // The phase of 0.3 is shorter than both the window of 1 second and the buff's delay of 0.6,
  // which tells apart what the end of a cast closes from what it leaves pending.
  const int skill = Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.3,false,0)") +
                          TreeAction("ForbidOperate(0,1)") + TreeAction("AddBuff(900,0.6,0)"));
  Cast(*monster, skill);
  RunSeconds(0.4f);
  EXPECT_FALSE(Agent(*monster).IsSkillRunning() || Holds(*monster, RoleStateEnum::ForbidOperate));
  EXPECT_EQ(Marks(*monster), 0);
  RunSeconds(0.3f);
  EXPECT_EQ(Marks(*monster), 1) << "the delay outlasted the cast";

  Cast(*monster, skill);
  RunSeconds(0.1f);
  EXPECT_TRUE(Holds(*monster, RoleStateEnum::ForbidOperate));
  monster->MyCtrl->BreakSkill();
  EXPECT_FALSE(Holds(*monster, RoleStateEnum::ForbidOperate));
  // Long enough for the delay of 0.6 to pass, so a count still at 1 shows that breaking the cast
  // dropped the buff.
  RunSeconds(1);
  EXPECT_EQ(Marks(*monster), 1);
}

TEST_F(SkillControllerTest, AnActionWhoseRowIsMissingCostsOnlyItself) {
  const int skill = Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.3,false,0)") +
                              TreeAction("DoShake(77,0,0)") + TreeAction("AddBuff(900,0,0)"),
                          R"("InitialSkillCD": 5)");
  EXPECT_EQ(Cast(*monster, skill), TreeStatus::Success);
  EXPECT_EQ(Marks(*monster), 1) << "the action after it ran";
  EXPECT_GT(monster->MyCtrl->SkillCdTime.GetOr(skill).GetRawValue(), 0) << "the cooldown started";
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre(fmt::format("SkillConfig row {}: DoShake in its tree: Shake has no row 77", skill)));
  RunSeconds(0.4f);
  EXPECT_FALSE(Agent(*monster).IsSkillRunning());
}

TEST_F(SkillControllerTest, ASecondDoSkillStartsTheCastAfreshAndPaysAgain) {
  Hero& hero = LeaderHero();
  Data().GroupEnergyData.At(1).currentEnergy = 100.0f;
  // The second DoSkill takes the cost of 10 again, 100 to 80 in all, and discards what the first
  // had set up. Were the window of 1 second or event 5 still there, the checks at 0.1 and 0.4
  // seconds would find the state held or the cast still running.
  const int twice = Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,1,false,0)") +
                              TreeAction("SetStateEvent(SkillAnimation,true,5)") + TreeAction("ForbidOperate(0,1)") +
                              TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.3,false,0)"),
                          R"("SkillCost": 10)");
  Cast(hero, twice);
  EXPECT_EQ(Data().GroupEnergyData.At(1).currentEnergy, 80);
  RunSeconds(0.1f);
  EXPECT_FALSE(Holds(hero, RoleStateEnum::ForbidOperate)) << "the window went with the first start";
  RunSeconds(0.3f);
  EXPECT_FALSE(Agent(hero).IsSkillRunning()) << "and so did the event";
}

TEST_F(SkillControllerTest, TheCastEndsTheEmittersThatEndWithIt) {
  // Emitter 62 ends with the skill through its endCondition, and 63 has none. Of the indices 2, 3
  // and 4 that the cast starts, the DestroyEmitter calls leave 2 and 3.
  SetRows("EmitterConfig",
          R"([{"ID": 62, "effectID": 141, "born": [3, 1, 0, 0, 0], "direction": 2, "endCondition": [4]},
                               {"ID": 63, "effectID": 141, "born": [3, 1, 0, 0, 0], "direction": 2}])");
  const auto live = [] { return EmitterMgr::Instance().LiveEmitters().size(); };
  const size_t before = live();
  Cast(*monster,
       Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.5,false,0)") +
             TreeAction("DoEmitter(62,0,0,2)") + TreeAction("DoEmitter(63,0,0,3)") + TreeAction("DoEmitter(63,0,0,4)") +
             TreeAction("DestroyEmitter(0,4)") + TreeAction("DestroyEmitter(1,0)")));
  RunSeconds(0.2f);
  EXPECT_EQ(live(), before + 2);
  // A reference into the controller, read again after the cast: by then it has let go of both
  // emitters, though one of them lives on.
  const auto& started = Agent(*monster).EmitterDic();
  std::vector<int> indices;
  for (const auto& [index, emitter] : started) indices.push_back(index);
  EXPECT_THAT(indices, ElementsAre(2, 3));
  RunSeconds(0.5f);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(live(), before + 1) << "only the emitter that ends with the skill";
}

TEST_F(SkillControllerTest, HidingAHeroDropsTheShotsThatItsCastsEmittersStillOwe) {
  SetBullet("{}");
  SetRows("EmitterConfig", R"([{"ID": 64, "effectID": 141, "tpye": 4, "Param": [0], "born": [1, 1, 0, 0, 0],
                               "direction": 1, "shottimes": 3, "timeInterval": 0.5, "BulletID": 1}])");
  Hero& hero = LeaderHero();
  Cast(hero, Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,2,false,0)") +
                   TreeAction("DoEmitter(64,0,0,1)")));
  RunSeconds(0.2f);
  ASSERT_EQ(BulletMgr::Instance().LiveBullets().size(), 1u);
  const OneLife<EmitterCtrl> emitter = Agent(hero).EmitterDic().At(1);

  // Hidden and shown again before the emitter's next step: it lives on, but fires no more.
  hero.SetActive(false);
  hero.SetActive(true);
  // Covers the two shots still owed, due 0.5 and 1 second after the first, so a second bullet
  // would show up here.
  RunSeconds(1.2f);
  EXPECT_TRUE(emitter);
  EXPECT_EQ(BulletMgr::Instance().LiveBullets().size(), 1u);
}

TEST_F(SkillControllerTest, TheCastEndTakesTheEffectsThatFollowTheUnit) {
  SetRows("EffectConfig", R"([{"ID": 902, "IsFollowPosition": true}])");
  const auto live = [](int effectId) {
    std::vector<Handle<Effect>> found;
    for (const Handle<Effect>& effect : EffectMgr::Instance().LiveEffects()) {
      if (effect && effect->Data && effect->Data->ID == effectId) found.push_back(effect);
    }
    return found;
  };
  // Turned to 40 so that the effect's 30 can be told from an angle added to the unit's heading,
  // which would give 70.
  monster->Object().SetEulerAngles({0, 40, 0});
  Cast(*monster,
       Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.3,false,0)") +
             TreeAction("DoEffect(902,0.1,30)") + TreeAction("DoEffect(903,0,0)") + TreeAction("DoEffect(0,0,0)")));
  RunSeconds(0.05f);
  EXPECT_TRUE(live(902).empty()) << "not yet";
  RunSeconds(0.1f);
  ASSERT_EQ(live(902).size(), 1u);
  // Its row names no hang point, so it starts at heading 0 and turns by the action's angle.
  EXPECT_NEAR(Math::DeltaAngle(0, live(902).front()->gameObject->EulerAngles().y), 30, 0.01f);
  RunSeconds(0.3f);
  EXPECT_TRUE(live(902).empty());
  EXPECT_EQ(live(903).size(), 1u) << "it does not follow the unit";
}

TEST_F(SkillControllerTest, ASkillThatCannotBeSelectedIsNotCast) {
  // This tree has no DoSkill: a run just adds one mark, so the marks count how often it ran.
  const int marking = Skill(TreeAction("AddBuff(900,0,0)"));
  SetRows("SkillConfig", R"([{"Id": 77, "Tpye": 2, "TreeID": "Nowhere"}])");
  SkillController& agent = Agent(*monster);
  Cast(*monster, marking);
  ASSERT_EQ(Marks(*monster), 1);

  // A failed selection also clears the tree. The tick after it runs nothing, so the marks stand at
  // 2 in the end, from the two successful casts.
  EXPECT_FALSE(agent.SetSkillID(404));
  EXPECT_EQ(agent.TickTree(), TreeStatus::Invalid) << "the previous skill's tree is gone";
  EXPECT_EQ(Cast(*monster, marking), TreeStatus::Success);
  EXPECT_EQ(Cast(*monster, 77), TreeStatus::Failure);
  EXPECT_EQ(agent.TickTree(), TreeStatus::Invalid);
  EXPECT_EQ(Marks(*monster), 2);
  const auto errors = Logged(LogType::Error);
  EXPECT_THAT(errors, Contains(HasSubstr("缺少技能404    ")));
  EXPECT_THAT(errors, Contains(HasSubstr("缺少技能77    ")));

  EXPECT_TRUE(agent.LoadSkillData({marking}));
  EXPECT_FALSE(agent.LoadSkillData({marking, 77, marking}));
  EXPECT_THAT(Logged(LogType::Error), Contains("Nowhere，行为树表加载异常"));
}

TEST_F(SkillControllerTest, TheCastRulesWeighEnergyPriorityAndTheOperateWindow) {
  const std::string nothing = TreeAction("BeginFinish()");
  // The skills differ in one property at a time: free and costly in cost, free and urgent in
  // priority. The running one has priority 2 as well, so free meets an equal and urgent outranks
  // it.
  const int free = Skill(nothing, R"("SkillCost": 0, "Priority": 2)");
  const int costly = Skill(nothing, R"("SkillCost": 1, "Priority": 2)");
  const int urgent = Skill(nothing, R"("SkillCost": 0, "Priority": 3)");
  const int running = Skill(
      TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,1,false,0)") + TreeAction("ForbidOperate(0,0.5)"),
      R"("Priority": 2)");
  const auto row = [](int id) -> const SkillConfig& { return *SkillController::FindSkill(id); };
  Hero& hero = FacingAhead(LeaderHero());
  Data().GroupEnergyData.At(1).currentEnergy = -5.0f;
  EXPECT_TRUE(Agent(hero).CanUseSkill(row(free))) << "a debt counts as no energy";
  EXPECT_FALSE(Agent(hero).CanUseSkill(row(costly)));
  EXPECT_TRUE(Agent(*monster).CanUseSkill(row(costly))) << "monsters pay nothing";

  Cast(*monster, running);
  RunSeconds(0.1f);
  ASSERT_TRUE(Holds(*monster, RoleStateEnum::ForbidOperate));
  EXPECT_FALSE(Agent(*monster).CanUseSkill(row(free)));
  // CanUseSkill is more than a query: when the higher priority wins, it also removes the running
  // skill from the state, so the order of these checks matters.
  EXPECT_TRUE(Agent(*monster).CanUseSkill(row(urgent)));
  EXPECT_FALSE(Holds(*monster, RoleStateEnum::SkillRunning)) << "the higher priority emptied the list";
  Cast(*monster, running);
  // Past the window of 0.5 but still inside the phase of 1 second: an equal priority is now
  // enough.
  RunSeconds(0.6f);
  EXPECT_TRUE(Agent(*monster).CanUseSkill(row(free))) << "outside the window";

  StateMgr& states = *monster->MyCtrl->roleStateCtrl;
  // Puts a skill into the state by hand rather than through a cast. CanUseSkill logs the mismatch
  // once, empties the state and allows the skill.
  states.SetSkillState(row(running), true);
  const size_t errors = Logged(LogType::Error).size();
  EXPECT_TRUE(Agent(*monster).CanUseSkill(row(free)));
  ASSERT_EQ(Logged(LogType::Error).size(), errors + 1);
  EXPECT_EQ(Logged(LogType::Error).back(), " 技能释放机制错误，请联系技术 ");
  EXPECT_FALSE(Holds(*monster, RoleStateEnum::SkillRunning));

  SetRows("BuffConfig", R"([{"ID": 901, "TeamBuffType": 1, "Time": 9, "EffectType": 4, "EffectData": [7]}])");
  BuffMgr::AddBuff(*monster, *monster, 901);
  EXPECT_FALSE(Agent(*monster).CanUseSkill(row(free)));
}

TEST_F(SkillControllerTest, FoundTargetsAreCountedFromOne) {
  SetRows("FindTargetConfig", R"([{"Id": 1, "Rule": [[9, 360, 0, 0]], "Count": 9, "AreaFilter": [1],
                                   "ThroughWall": 1},
                                  {"Id": 2, "Rule": [[0.1, 360, 0, 0]], "Count": 9, "AreaFilter": [1]}])");
  SetRows("EmitterConfig", R"([{"ID": 60, "effectID": 141, "born": [2, 1, 0, 0, 0], "direction": 2}])");
  Hero& hero = FacingAhead(LeaderHero());
  Monster& other = SpawnMonster(kMonster, {-3, 0, 0});
  // Numbers from 1 name the found targets, nearest first: 1 is 3 away, 2 is 5 away, and 3 does not
  // exist, so its buff and emitter are skipped and the cast goes on. 0 means the caster for
  // AddBuff, but for DoEmitter it leads to the first target.
  const int skill =
      Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,2,false,0)") + TreeAction("FindTarget(1)") +
            TreeAction("AddBuff(900,0,0)") + TreeAction("AddBuff(900,0,1)") + TreeAction("AddBuff(900,0.5,3)") +
            TreeAction("DoEmitter(60,0,0,1)") + TreeAction("DoEmitter(60,2,0,2)") + TreeAction("DoEmitter(60,3,0,3)"));
  EXPECT_EQ(Cast(hero, skill), TreeStatus::Success);
  RunSeconds(0.6f);
  EXPECT_EQ(Marks(hero), 1);
  EXPECT_EQ(Marks(other), 1) << "the nearest first";
  EXPECT_EQ(Marks(*monster), 0) << "there is no third target";
  EXPECT_EQ(hero.MyCtrl->Target, Handle<Battler>(other));
  const auto& emitters = Agent(hero).EmitterDic();
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_THAT(emitters.At(1)->gameObject->Position(), IsNear(other.Position()));
  EXPECT_THAT(emitters.At(2)->gameObject->Position(), IsNear(monster->Position()));

  // Without a search the emitter goes to the controller's target; a search that finds nothing breaks the cast.
  hero.MyCtrl->Target = *monster;
  Cast(hero, Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,2,false,0)") +
                   TreeAction("DoEmitter(60,0,0,1)")));
  RunFrames(2);
  EXPECT_THAT(Agent(hero).EmitterDic().At(1)->gameObject->Position(), IsNear(monster->Position()));
  // Row 2 reaches just 0.1, so FindTarget fails and the AddBuff behind it does not run: the hero's
  // marks stay at 1.
  const int blind = Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,2,false,0)") +
                          TreeAction("FindTarget(2)") + TreeAction("AddBuff(900,0,0)"));
  EXPECT_EQ(Cast(hero, blind), TreeStatus::Failure);
  EXPECT_FALSE(Agent(hero).IsSkillRunning());
  EXPECT_EQ(hero.MyCtrl->Target, Handle<Battler>(*monster)) << "the target stays as it was";
  EXPECT_EQ(Marks(hero), 1);
}

TEST_F(SkillControllerTest, AParabolaArcsHalfItsWayHighAndLandsInTime) {
  // The way from the leader is 6, which makes the peak 3. The phase of 3 seconds outlasts the leap
  // of 2, so it is the landing that ends the Rush state.
  monster->Object().SetPosition({0, 0, 6});
  Hero& hero = FacingAhead(LeaderHero());
  hero.MyCtrl->Target = *monster;
  const int leap = Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,3,false,0)") +
                         TreeAction("Move(2,2,2,3,0,false,0,[0,0])"));
  Cast(hero, leap);
  const float start = Time::Now();
  RunFrames();
  ASSERT_TRUE(Holds(hero, RoleStateEnum::Rush));
  float highest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, hero.Position().y);
        return !Holds(hero, RoleStateEnum::Rush);
      },
      2.2f));
  EXPECT_NEAR(Time::Now() - start, 2, 0.1f) << "and a few frames";
  EXPECT_NEAR(highest, 3, 0.01f);
  EXPECT_THAT(hero.Position(), IsNear({0, 0, 6}));
  EXPECT_TRUE(Agent(hero).IsSkillRunning()) << "the phase is longer than the leap";

  // With no target and no point to go to, a leap ends where it began.
  hero.MyCtrl->Target = nullptr;
  Cast(hero, leap);
  RunFrames(2);
  EXPECT_FALSE(Holds(hero, RoleStateEnum::Rush));
  EXPECT_THAT(hero.Position(), IsNear({0, 0, 6}));
}

TEST_F(SkillControllerTest, AMovementHoldsTheRushStateOnceAndOnlyWithinItsCast) {
  Hero& hero = FacingAhead(LeaderHero());
  // Each dash needs 2 seconds to cover 2 at speed 1, and the cast ends after 0.5. A state taken
  // once per dash but released only once would still be held at the second check.
  const int twoDashes =
      Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.5,false,0)") +
            TreeAction("Move(1,1,2,1,0,false,0,[0,0])") + TreeAction("Move(1,1,2,1,0,false,0,[0,0])"));
  Cast(hero, twoDashes);
  RunFrames();
  EXPECT_TRUE(Holds(hero, RoleStateEnum::Rush));
  RunSeconds(0.6f);
  EXPECT_FALSE(Holds(hero, RoleStateEnum::Rush)) << "the cast ended before the dashes did";

  // A delayed jump outlives its cast: it still places the unit, but nothing moves it on or takes the state.
  hero.Object().SetPosition({});
  // Both moves are due at 0.5, when the cast of 0.2 is over. The jump sets the unit 2 ahead at
  // once; the dash would add to that in the last half second if it ran.
  const int lateJump =
      Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.2,false,0)") +
            TreeAction("Move(3,1,2,1,0.5,false,0,[0,0])") + TreeAction("Move(1,1,4,1,0.5,false,0,[0,0])"));
  Cast(hero, lateJump);
  RunSeconds(0.7f);
  EXPECT_FALSE(Holds(hero, RoleStateEnum::Rush));
  EXPECT_THAT(hero.Position(), IsNear({0, 0, 2}));
  RunSeconds(0.5f);
  EXPECT_THAT(hero.Position(), IsNear({0, 0, 2}));
}

TEST_F(SkillControllerTest, AMoveEventEndsItsPhaseOnArrival) {
  Hero& hero = FacingAhead(LeaderHero());
  // The dash covers 2 at speed 10 and arrives after 0.2 seconds. Its event cuts the phase of 5
  // seconds short, and the new phase of 0.1 ends the cast at about 0.3.
  const int dash = SkillOfTree(TreeNode(
      "Selector", TreeNode("Sequence", TreeAction("IsEventId(3)") + TreeAction("DoAnimation('Attack',0,0.1,false,0)")) +
                      TreeNode("Sequence", TreeAction("IsSkillBegin()") + TreeAction("DoSkill()") +
                                               TreeAction("DoAnimation('Attack',0,5,false,0)") +
                                               TreeAction("ForbidRun(0,5)") + TreeAction("SetStateEvent(Move,true,3)") +
                                               TreeAction("Move(1,1,2,10,0,false,0,[0,0])"))));
  Cast(hero, dash);
  RunSeconds(0.25f);
  EXPECT_THAT(hero.Position(), IsNear({0, 0, 2}));
  EXPECT_FALSE(Holds(hero, RoleStateEnum::ForbidMove)) << "the arrival closed the window";
  RunSeconds(0.2f);
  EXPECT_FALSE(Agent(hero).IsSkillRunning());
}

TEST_F(SkillControllerTest, AChosenPointReplacesWhereAJumpWouldLand) {
  struct Case {
    std::string nodes;
    Vec3 landing;
  };
  // Move 3 goes 4 along the unit's heading, from z 3 to 7, and move 4 goes to the target at (0, 0,
  // 5). A point chosen by FindFixedPos, given in world coordinates, takes the place of both.
  const Case cases[] = {
      {TreeAction("Move(3,1,4,1,0,false,0,[0,0])"), {3, 0, 7}},
      {TreeAction("Move(3,1,4,1,0,false,0,[1,0])"), {3, 0, 3}},
      {TreeAction("FindFixedPos(0,0,0)") + TreeAction("Move(3,1,4,1,0,false,0,[0,0])"), {0, 0.1f, 0}},
      {TreeAction("FindFixedPos(-2,0,1)") + TreeAction("Move(4,1,4,1,0,false,0,[0,0])"), {-2, 0, 1}},
      {TreeAction("Move(4,1,4,1,0,false,0,[0,0])"), {0, 0, 5}},
  };
  for (const Case& each : cases) {
    monster->Object().SetPosition({3, 0, 3});
    monster->Object().SetEulerAngles({});
    monster->MyCtrl->Target = LeaderHero();
    LeaderHero().Object().SetPosition({0, 0, 5});
    Cast(*monster, Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,0.5,false,0)") + each.nodes));
    RunFrames(2);
    EXPECT_THAT(monster->Position(), IsNear(each.landing)) << each.nodes;
    RunSeconds(0.6f);
  }
}

TEST_F(SkillControllerTest, ATurnRunsAtItsRateAndEndsOnItsAngle) {
  struct Case {
    const char* call;
    /// At 0.7 and at 1.3 seconds.
    float halfway, end, tolerance;
  };
  // A turn starts from its first angle and runs from its fourth argument to its fifth. 0 to 90
  // over 1 second is at 45 halfway; turned the other way it passes -45 and still ends on 90. With
  // both times equal it is done at once. In the last case -1 less 0.5 and then less 1.1 degrees
  // gives -1.5 and -2.1.
  const Case cases[] = {
      {"TurnAngle(0,90,true,0.2,1.2)", 45, 90, 3},
      {"TurnAngle(0,90,false,0.2,1.2)", -45, 90, 3},
      {"TurnAngle(10,40,true,0.4,0.4)", 40, 40, 0.01f},
      // The whole degrees wrap before they are divided: the rate is -1 degree a second.
      {"TurnAngle(-1,2147483647,true,0.2,2147483648.2)", -1.5f, -2.1f, 0.1f},
  };
  for (const Case& each : cases) {
    monster->Object().SetEulerAngles({});
    Cast(*monster,
         Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,1.5,false,0)") + TreeAction(each.call)));
    RunSeconds(0.1f);
    EXPECT_NEAR(Heading(*monster), 0, 0.01f) << each.call;
    RunSeconds(0.6f);
    EXPECT_NEAR(Heading(*monster), each.halfway, each.tolerance) << each.call;
    RunSeconds(0.6f);
    EXPECT_NEAR(Heading(*monster), each.end, 0.1f) << each.call;
    RunSeconds(0.5f);
  }
}

TEST_F(SkillControllerTest, ALookWaitsForATargetBeforeItsTimeRuns) {
  Hero& hero = FacingAhead(LeaderHero());
  hero.MyCtrl->Target = nullptr;
  Cast(hero, Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,3,false,0)") +
                   TreeAction("KeepLookAtTarget(0,2,0)")));
  // Longer than the look's 2 seconds: had its time run without a target, the look would be over
  // before the monster is set as one.
  RunSeconds(2.5f);
  monster->Object().SetPosition({5, 0, 0});
  hero.MyCtrl->Target = *monster;
  RunSeconds(0.2f);
  EXPECT_FALSE(hero.MyCtrl->EnableTurn) << "the look has its two seconds still";
  EXPECT_NEAR(Heading(hero), 90, 1);
  // 3.2 seconds in, the cast of 3 is over, while the look would have until about 4.5.
  RunSeconds(0.5f);
  EXPECT_TRUE(hero.MyCtrl->EnableTurn) << "the end of the cast gives the turning back";
}

TEST_F(SkillControllerTest, CalledMonstersStandAtTheirOffsetAlongTheWorldAxes) {
  // Turned by 90 so that an offset that followed the heading would land elsewhere: (0, 0, 5) plus
  // 2 in x and 3 in z must give (2, 0, 8).
  monster->Object().SetEulerAngles({0, 90, 0});
  monster->MyCtrl->Target = nullptr;
  const auto& roster = Arena().Battlers;
  const size_t units = roster.size();
  EXPECT_EQ(Cast(*monster, Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,1,false,0)") +
                                 TreeAction("CallMonster(1,2,3,0,0)"))),
            TreeStatus::Success);
  RunFrames(2);
  ASSERT_EQ(roster.size(), units + 1);
  EXPECT_THAT(roster.back()->Position(), IsNear({2, 0, 8}));

  // With 1 as the fourth argument the offset counts from the target, so the action fails without
  // one. With the leader at the origin as target, an x of -1 gives (-1, 0, 0).
  EXPECT_EQ(Cast(*monster, Skill(TreeAction("CallMonster(1,0,0,1,0)"))), TreeStatus::Failure) << "no target";
  monster->MyCtrl->Target = LeaderHero();
  EXPECT_EQ(Cast(*monster, Skill(TreeAction("CallMonster(1,-1,0,1,0.5)"))), TreeStatus::Success);
  RunSeconds(0.3f);
  EXPECT_EQ(roster.size(), units + 1) << "not yet";
  RunSeconds(0.3f);
  ASSERT_EQ(roster.size(), units + 2);
  EXPECT_THAT(roster.back()->Position(), IsNear({-1, 0, 0}));
}

TEST_F(SkillControllerTest, ACastFindsItsTargetAndItsBulletKillsIt) {
  // The rows form a chain: the search finds the target, emitter 61 fires bullet 1, and the
  // bullet's countID 71 leads to the damage. A wrong id in it would leave the monster alive.
  SetRows("FindTargetConfig", R"([{"Id": 1, "Rule": [[9, 90, 0, 0]], "Count": 1, "AreaFilter": [1]}])");
  SetRows("EmitterConfig", R"([{"ID": 61, "effectID": 141, "tpye": 1, "Param": [1, 0, 0, 0, 1, 0, 5, 9],
                               "born": [1, 1, 0, 0, 0], "direction": 1, "shottimes": 1, "BulletID": 1}])");
  SetRows("CountConfig", R"([{"ID": 71, "Damage": {"0": [4, 1000, 0, 0, 0]}}])");
  SetBullet(R"({"shapeType": 1, "shapeParam": [1], "countID": 71})");
  Hero& hero = FacingAhead(LeaderHero());
  monster->Object().SetPosition({1, 0, 6});
  // The monster stands off the heading, so the hero turns to it before firing. The emitter's delay
  // of 0.2 is why the monster is still alive right after the cast.
  const int shot =
      Skill(TreeAction("DoSkill()") + TreeAction("DoAnimation('Attack',0,1,false,0)") + TreeAction("FindTarget(1)") +
            TreeAction("LookAtTarget()") + TreeAction("DoEmitter(61,1,0.2,1)"));
  ASSERT_EQ(Cast(hero, shot), TreeStatus::Success);
  EXPECT_EQ(hero.MyCtrl->Target, Handle<Battler>(*monster));
  EXPECT_FALSE(monster->HasDied());
  EXPECT_TRUE(RunUntil([&] { return monster->HasDied(); }, 3));
}

}  // namespace
}  // namespace darbi::test
