/*
 * Runs small behaviour trees against a recording agent and compares what it said with an expected
 * story. The helpers build the tree's XML as text, Start offers it under one name and loads it
 * into the actor, and Play ticks it once a second, so the order of nodes, their results and the
 * passing of time all end up in one short string. Other tests cover loading mistakes, trees
 * changed during their own tick, properties shared between agents, and the packer, which checks
 * the same documents before the game reads them.
 */
#include "app/pack/tree_package.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/trees/tree_workspace.h"
#include "tests/support/engine_test.h"
#include "tests/support/trees.h"

namespace darbi::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using enum TreeStatus;

// Only Kneel is registered by name below, so a tree has to write Stand as the number 1.
enum class Stance { Stand = 1, Kneel = 2 };

// Everything a tree does to this agent leaves its trace in said. The tree itself chooses the
// status Say returns, so one method can play a succeeding, failing or running leaf.
class Actor : public TreeAgent {
 public:
  TreeStatus Say(const std::string& word, TreeStatus answer) {
    said += word;
    return answer;
  }
  // The parameters mix values, references, lists and an enumeration on purpose: each kind has to
  // be converted from the text of the tree.
  void Take(bool flag, double number, std::string text, const std::vector<int>& ids, std::vector<float> shares,
            Stance stance) {
    said += fmt::format("{} {} {} {} {} {}", flag, number, text, fmt::join(ids, "/"), fmt::join(shares, "/"),
                        static_cast<int>(stance));
  }

  std::string said;
  // Runs once: Meddle takes it out before calling it, so a function that ticks the tree again
  // doesn't call itself without end.
  std::function<void()> meddle;
  float range = 0.1f;
};

// The word is quoted inside the tree's text, while the answer stands bare and may be a status name
// or its number, as in Say('e',1).
std::string Say(const std::string& word, const std::string& answer = "Success") {
  return TreeAction("Say('" + word + "'," + answer + ")");
}

std::string Wait(const std::string& seconds) { return TreeNode("Wait", TreeSetting("Seconds", seconds)); }
// The same pair of settings serves an Assignment node and an Effector attachment.
std::string Set(const std::string& name, const std::string& to) {
  return TreeSetting("Set", name) + TreeSetting("To", to);
}
std::string Effector(const std::string& content) {
  return R"(<attachment class="Effector" flag="effector">)" + content + "</attachment>";
}

class TreeTest : public EngineTest {
 protected:
  TreeTest() {
    // Count gives the length of what was said so far, so a condition on it changes its answer as
    // the tree speaks, with no outside state to set up.
    RegisterAgent<Actor>("Actor")
        .Method("Say", &Actor::Say)
        .Method("Take", &Actor::Take)
        .Method("Count", [](Actor& self) { return CountOf(self.said); })
        .Method("Meddle", [](Actor& self) { TakeAndCall(self.meddle); })
        .Property("Range", &Actor::range)
        .Enumeration<Stance>({{"Kneel", Stance::Kneel}});
  }

  static Handle<Actor> NewActor() { return SceneObject::Create("Actor")->AddComponent<Actor>(); }

  bool Start(const std::string& root) {
    OfferTree("Tree", "Actor", root);
    // A loaded tree is kept by name, and each case reuses the name "Tree"; without unloading, the
    // case before would be played again.
    TreeWorkspace::Instance().UnloadAll();
    actor->said.clear();
    return actor->SetCurrentTree("Tree");
  }

  /// One tick a second: what was said, each tick closed by + (success), - (failure) or . (running).
  std::string Play(size_t ticks) {
    std::string story;
    for (size_t i = 0; i < ticks; ++i) {
      const size_t before = actor->said.size();
      // The status is the index into the marks: 0 is Invalid and shows as a question mark, 1
      // Success, 2 Failure, 3 Running.
      const char mark = "?+-."[static_cast<int>(actor->TickTree())];
      story += actor->said.substr(before) + mark;
      RunSeconds(1);
    }
    return story;
  }

  std::string LastError() { return Logged(LogType::Error).empty() ? "" : Logged(LogType::Error).back(); }

  // Member initialisers run before the constructor's body, so this agent is made before its class
  // is registered; creating one must not depend on the registration.
  Handle<Actor> actor = NewActor();
};

TEST_F(TreeTest, EachNodeClassRunsItsChildrenInItsOwnWay) {
  const std::string a = Say("a"), b = Say("b"), no = Say("n", "Failure"), busy = Say("r", "Running");
  const std::string until = TreeSetting("Until", "Success"), early = "Self::Count() < 2";
  // Offered once for all cases: unloading drops the loaded trees but not the documents on offer.
  OfferTree("Inner", "Actor", TreeNode("Sequence", a + Wait("0.5")));
  // Only the last part of the path names the tree; the folders need not exist.
  const std::string inner = TreeNode("SubTree", TreeSetting("Tree", "any/folder/Inner"));
  // A few stories traced. With Wait 1.5 the ticks at 0 and 1 second are running and the one at 2
  // says b; a isn't repeated, since a sequence resumes at its running child. A Loop without a
  // count makes one round a tick, with a count of 3 all three in one tick. After "ar" the count is
  // 2 and the condition no longer holds: If was asked only on entry, so r goes on, while While is
  // asked every tick and fails the node. An Effector without After runs after a failure too.
  const std::pair<std::string, std::string> cases[] = {
      {TreeNode("Sequence", a + Wait("1.5") + b), "a..b+a."},
      {TreeNode("Sequence", a + no + b), "an-an-"},
      {TreeNode("Selector", no + Say("i", "Invalid") + a + b), "nia+"},
      {TreeNode("IfElse", TreeCondition(early) + a + no), "a+a+n-"},
      {TreeNode("IfElse", no + a), "n+"},
      {TreeNode("Parallel", a + TreeNode("Sequence", Wait("0.5") + b)), "a.b+a."},
      {TreeNode("Parallel", TreeNode("Sequence", a + busy) + no), "arn-arn-"},
      {TreeNode("Parallel", until + no + busy + Wait("0.5")), "nr.r+nr."},
      {TreeNode("Loop", no), "n.n."},
      {TreeNode("Loop", TreeSetting("Count", "3") + a), "aaa+aaa+"},
      {TreeNode("Loop", until + TreeNode("Inverter", TreeNode("Sequence", a + TreeCondition(early)))), "a.a+"},
      {TreeNode("Sequence", inner + inner), "a.a.+"},
      {TreeNode("Sequence", TreeSetting("If", early) + a + busy), "ar.r."},
      {TreeNode("Sequence", TreeSetting("While", early) + a + busy), "ar.-"},
      {TreeNode("Sequence", "<custom>" + TreeCondition(early) + "</custom>" + busy), "r.r.-"},
      {TreeNode("Sequence", no + Effector(TreeSetting("Method", "Self::Say('e',1)")) +
                                Effector(TreeSetting("Method", "Self::Say('s',1)") + TreeSetting("After", "Success"))),
       "ne-"},
  };
  for (const auto& [root, story] : cases) {
    ASSERT_TRUE(Start(root)) << LastError();
    // The marks sort before the letter a, so counting the characters below it gives the ticks to
    // play: 4 for "a..b+a.".
    EXPECT_EQ(Play(std::ranges::count_if(story, [](char each) { return each < 'a'; })), story) << root;
  }
}

TEST_F(TreeTest, ARandomChoiceDrawsByWeightAndStaysWithARunningChild) {
  ASSERT_TRUE(
      Start(TreeNode("RandomChoice", TreeSetting("Weights", "[2,0,1]") + Say("a") + Say("b") + Say("c", "Running"))));
  // The weights add up to 3: draws 0 and 1 fall to a, 2 to c, and b with weight 0 has no share.
  // The last 0 would choose a, but c is still running and no new draw is made.
  Random::Script({0, 1, 2, 0});
  EXPECT_EQ(Play(4), "a+a+c.c.");
}

TEST_F(TreeTest, AStateMachineFollowsItsTransitions) {
  const auto to = [](const std::string& id, const std::string& more) {
    return R"(<attachment class="Transition" flag="transition">)" + TreeSetting("To", id) + more + "</attachment>";
  };
  const auto state = [](const std::string& id, const std::string& content) {
    return R"(<node class="State" id=")" + id + "\">" + content + "</node>";
  };
  const std::string effect = "<attachment>" + Effector(TreeSetting("Method", "Self::Say('t',1)")) + "</attachment>";
  // State 1 says a on each tick until two characters are said, then runs the transition's effect
  // t. The state changed to starts on the following tick: 7 waits for two ticks, then 2 says z
  // and, having no transition, ends the machine with success. The tick after that begins again in
  // state 1.
  const std::string states = state("1", Say("a") + to("7", TreeSetting("If", "Self::Count() == 2") + effect)) +
                             state("2", Say("z")) + state("7", Wait("0.5") + to("2", ""));
  // A state machine needs fsm="true" on its behavior, which is why the whole document is written
  // out here.
  OfferDocument("Machine", R"(<behavior agenttype="Actor" fsm="true" version="5">)" + TreeNode("StateMachine", states) +
                               "</behavior>");
  ASSERT_TRUE(actor->SetCurrentTree("Machine")) << LastError();
  EXPECT_EQ(Play(6), "a.at...z+a.");
}

TEST_F(TreeTest, PassesEveryKindOfValue) {
  // The first condition compares a float property with 0.1, which are unequal once the float is
  // widened to double, yet it has to hold. The comma and bracket in 'a,b)' must not end the
  // argument, and '<' has to survive the XML. The assignment comes before Take, so Take gets the
  // new 2.5.
  ASSERT_TRUE(Start(TreeNode(
      "Sequence",
      TreeCondition("0.1 == Range") + TreeCondition("not Self::Count() > 0.5") + TreeCondition("'<' != \"(\"") +
          TreeCondition("Self::Say('',0) == Invalid") + TreeNode("Assignment", Set("Self.Actor::Range", "2.5")) +
          TreeNode("Action", TreeSetting("Method", "Self.Actor::Take(true, Range, 'a,b)', [1, 2], [0.5], Kneel)")) +
          TreeAction("Take(false,Self::Count(),'',[],[],1)"))))
      << LastError();
  EXPECT_EQ(actor->TickTree(), Success);
  // Kneel arrives as 2. The second call counts the 23 characters of the first, and its empty text
  // and lists leave only the spaces between them.
  EXPECT_EQ(actor->said, "true 2.5 a,b) 1/2 0.5 2false 23    1");
}

TEST_F(TreeTest, AMistakeFailsTheLoadWithTreeNodeAndReason) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(<node class="Sequence"><node class="Dance" id="7"/></node>)", "node 7 (Dance): there is no such node class"},
      {TreeAction("Sing()"), "no method \"Sing\""},
      {TreeAction("Say('a')"), "takes 2 argument(s), not 1"},
      {TreeAction("Say('a',1.5)"), "argument 2 of Say"},
      {TreeAction("Say('a,1)"), "takes 2"},
      {TreeCondition("Self::Count()"), "compare it"},
      {TreeCondition("Range < 'a'"), "cannot be tested"},
      {TreeNode("Sequence", TreeSetting("Whlie", "true")), "no property \"Whlie\""},
      {TreeNode("Inverter", ""), "cannot have 0"},
      {TreeNode("SubTree", TreeSetting("Tree", "Tree")), "includes itself"},
      {"<pars/>" + Say("a"), "exactly one child"},
  };
  for (const auto& [root, reason] : cases) {
    EXPECT_FALSE(Start(root));
    EXPECT_THAT(LastError(), AllOf(HasSubstr("tree \"Tree\""), HasSubstr(reason)));
    // A failed load leaves the agent without a tree, and a tick without one answers Invalid.
    EXPECT_EQ(actor->TickTree(), Invalid);
  }
  ASSERT_TRUE(Start(Say("a")));
  // The document has just loaded for Actor, so this refusal is about the agent's class: a plain
  // TreeAgent can't run a tree written for Actor.
  EXPECT_FALSE(SceneObject::Create("Other")->AddComponent<TreeAgent>()->LoadTree("Tree"));
}

TEST_F(TreeTest, AnOldVersionAndUnknownAttachmentsStillLoad) {
  OfferDocument("a.b", R"(<behavior name="Old" agenttype="Actor" version="4"><node class="Sequence">
      <attachment class="Odd" flag="precondition"/><custom><node class="Odd"/></custom></node></behavior>)");
  // Both kinds of slash and the .xml ending are cut off, but the dot within a.b belongs to the
  // name.
  EXPECT_TRUE(actor->SetCurrentTree("one\\two/a.b.xml"));
  EXPECT_EQ(actor->TickTree(), Success);
  // The message uses the behavior's own name, Old, not the name it was loaded by.
  EXPECT_THAT(LastError(), HasSubstr("'Old' Version(4), while Version(5) is supported"));
}

TEST_F(TreeTest, ATreeWithLocalsBesideItsRootDoesNotLoad) {
  OfferDocument("Locals", R"(<behavior name="Locals" agenttype="Actor" version="5">
      <pars><par name="n" type="int" value="1"/></pars><node class="Sequence"/></behavior>)");
  EXPECT_FALSE(actor->SetCurrentTree("Locals"));
  // Locals of an inner node are left alone.
  OfferDocument("Inner", R"(<behavior name="Inner" agenttype="Actor" version="5"><node class="Sequence">
      <pars><par name="n" type="int" value="1"/></pars></node></behavior>)");
  EXPECT_TRUE(actor->SetCurrentTree("Inner"));
}

TEST_F(TreeTest, AMethodMayTakeTheTreeFromUnderItsOwnTick) {
  OfferTree("Other", "Actor", TreeNode("Sequence", Say("o") + Say("r", "Running") + Say("x") + Say("x") + Say("x")));
  Actor& self = *actor;
  // The part before the bar comes from the tick that is meddled with, the part after it from the
  // next. Once the tree is reset, unloaded, replaced, ticked again or its agent destroyed, the
  // outer tick must go no further, so b isn't said by it. Unloading the workspace is the
  // exception: the tick under way finishes, giving "ab".
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { self.ResetTree(); }, "a|ab"},
      {[&] { self.UnloadTrees(); }, "a|"},
      {[&] { self.TickTree(); }, "aab|ab"},
      {[&] { self.SetCurrentTree("Other"), self.TickTree(); }, "aor|r"},
      {[&] { TreeWorkspace::Instance().UnloadAll(); }, "ab|ab"},
      {[&] { DestroyNow(Handle(self.Object())); }, "a|"},
  };
  for (const auto& [meddle, story] : cases) {
    ASSERT_TRUE(Start(TreeNode("Parallel", TreeNode("Sequence", Say("a") + TreeAction("Meddle()")) + Say("b"))));
    self.meddle = meddle;
    // The interrupted tick answers Success in every case, even when no tree or agent is left.
    EXPECT_EQ(self.TickTree(), Success);
    self.said += "|";
    self.TickTree();
    EXPECT_EQ(self.said, story);
  }
}

TEST_F(TreeTest, AnErrorResetsTheTreeAndUnloadingBringsTheNewDocument) {
  ASSERT_TRUE(Start(TreeNode("Sequence", Say("a") + TreeAction("Meddle()"))));
  actor->meddle = [] { Fail("broken"); };
  // The error passes through to the caller, but the tree is reset on the way, so the next tick
  // starts again at a.
  EXPECT_THAT([&] { actor->TickTree(); }, RaisesError("broken"));
  OfferTree("Tree", "Actor", Say("b"));
  // Offering a new document changes nothing while the old tree is loaded. After the unloading
  // below, the agent picks up the new one on its next tick, with no call to SetCurrentTree.
  EXPECT_EQ(Play(1), "a+");
  TreeWorkspace::Instance().UnloadAll();
  EXPECT_EQ(Play(1), "b+");
}

TEST_F(TreeTest, DescribedPropertiesAreEachAgentsOwnUnlessStatic) {
  OfferDocument("SkillTree.meta", R"(<agents signature="12"><agent type="Actor"><properties>
      <property name="Own" type="string" defaultvalue="a"/>
      <property name="Shared" type="string" defaultvalue="a" static="true"/>
      <property name="Range" type="Unknown" member="true"/></properties></agent></agents>)");
  // The effectors run when the sequence ends, so the first tick still says both defaults and the
  // second says b and c.
  ASSERT_TRUE(Start(TreeNode("Sequence", TreeAction("Say(Own,1)") + TreeAction("Say(Shared,1)") +
                                             Effector(Set("Own", "'b'")) + Effector(Set("Shared", "'c'")))));
  EXPECT_EQ(Play(2), "aa+bc+");
  // A new agent starts with Own at its default a, but sees the c that the first agent left in
  // Shared.
  actor = NewActor();
  actor->SetCurrentTree("Tree");
  EXPECT_EQ(Play(1), "ac+");
  // The signature is reported once, though two agents have used the tree.
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Signature is:12"));
}

TEST_F(TreeTest, ThePackerChecksTreesAndNamesFileAndLine) {
  const auto pack = [&](const std::string& root) {
    Files::Write(folder / "trees/ai/Guard.xml", "<behavior agenttype='Actor' version='5'>\n" + root + "</behavior>");
    return PackTrees(folder / "trees");
  };
  // Packing the same trees twice has to give the same result.
  EXPECT_EQ(pack(Say("a")), pack(Say("a")));
  EXPECT_THAT([&] { pack(TreeAction("Sing()")); },
              RaisesError("Guard.xml: line 2: node (Action): Actor has no method"));
  EXPECT_THAT([&] { pack(TreeNode("Sequence", "<attachment class='Effector'/>")); }, RaisesError("no attachment"));
  EXPECT_THAT([&] { pack("<node>"); }, RaisesError("Guard.xml: line 2"));
  // Trees are looked up by file name without the folder, so two folders can't both hold a
  // Guard.xml.
  Files::Write(folder / "trees/Guard.xml", "<behavior/>");
  EXPECT_THAT([&] { pack(Say("a")); }, RaisesError("a file of this name"));
}

}  // namespace
}  // namespace darbi::test
