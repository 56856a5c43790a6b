/*
 * Builds behaviour trees as XML in memory and ticks agents through them, checking the status of
 * each tick, the moment the next wait ends and whether an agent may be left alone for a while. A
 * test puts a root node into roots, gives a walker that tree by name, and then alternates ticks
 * with simulated time. The tree is loaded through the workspace's source, so a root must be in
 * roots before an agent asks for it.
 */
#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/trees/tree_workspace.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using enum TreeStatus;

class Walker : public TreeAgent {
 public:
  // Succeeds at once, so it never holds a sequence up, and said records which leaves ran and in
  // what order.
  TreeStatus Say(const std::string& word) {
    said += word;
    return Success;
  }

  std::string said;
};

XmlElement Node(std::string nodeClass, std::vector<XmlElement> children = {}) {
  return {"node", {{"class", std::move(nodeClass)}}, std::move(children)};
}

XmlElement Leaf(std::string nodeClass, std::string property, std::string value) {
  return Node(std::move(nodeClass), {XmlElement{"property", {{std::move(property), std::move(value)}}}});
}

XmlElement Say(const std::string& word) { return Leaf("Action", "Method", "Self::Say('" + word + "')"); }

/// Trees written here as their root nodes, without the game's documents.
class TreesTest : public EngineTest {
 protected:
  TreesTest() {
    RegisterAgent<Walker>("Walker").Method("Say", &Walker::Say);
    // Wraps the root in the behavior element that a tree document needs. An unknown name gives
    // nullopt, which makes SetCurrentTree fail; a StateMachine root also needs the fsm mark.
    const auto load = [this](const std::string& name) -> std::optional<XmlDocument> {
      const XmlElement* root = roots.Find(name);
      if (!root) return std::nullopt;
      XmlElement behavior{"behavior", {{"agenttype", "Walker"}, {"version", "5"}}, {*root}};
      if (root->Attribute("class") == "StateMachine")
        behavior = {"behavior", {{"agenttype", "Walker"}, {"version", "5"}, {"fsm", "true"}}, {*root}};
      return XmlDocument{behavior};
    };
    TreeWorkspace::Instance().SetSource({load, [](std::string_view) { return std::vector<std::string>(); }});
  }

  static Walker& NewWalker() { return *SceneObject::Create("Walker")->AddComponent<Walker>(); }

  OrderedMap<std::string, XmlElement> roots;
};

TEST_F(TreesTest, AgentsShareATreeAndEachKeepsItsOwnPlaceInIt) {
  roots.Set("Patrol", Node("Sequence", {Say("a"), Leaf("Wait", "Seconds", "1"), Say("b")}));
  roots.Set("Rest", Say("r"));
  Walker &first = NewWalker(), &second = NewWalker();
  // An agent without a tree has nothing to run, which is Invalid and not a failure.
  EXPECT_EQ(first.TickTree(), Invalid);
  ASSERT_TRUE(first.SetCurrentTree("Patrol"));
  ASSERT_TRUE(second.SetCurrentTree("Patrol"));
  EXPECT_EQ(TreeWorkspace::Instance().Load("Patrol"), TreeWorkspace::Instance().Load("Patrol"));

  // The waits start at each agent's own first tick: the first's ends at 1.0, the second's at 1.5.
  // At 1.1 seconds one has ended and the other runs on, although they share the tree.
  EXPECT_EQ(first.TickTree(), Running);
  RunSeconds(0.5f);
  EXPECT_EQ(second.TickTree(), Running);
  RunSeconds(0.6f);
  EXPECT_EQ(first.TickTree(), Success);
  EXPECT_EQ(second.TickTree(), Running);

  // Another tree, and then the first again, which starts at its root.
  ASSERT_TRUE(second.SetCurrentTree("Rest"));
  EXPECT_EQ(second.TickTree(), Success);
  ASSERT_TRUE(second.SetCurrentTree("Patrol"));
  EXPECT_EQ(second.TickTree(), Running);
  EXPECT_EQ(first.said, "ab");
  // One a from the first visit to Patrol, r from Rest, and another a because Patrol starts over.
  // The b is never reached.
  EXPECT_EQ(second.said, "ara");

  EXPECT_FALSE(second.SetCurrentTree("Missing"));
  // The failed switch does not fall back to Patrol: the agent is left without a tree.
  EXPECT_EQ(second.TickTree(), Invalid);
}

TEST_F(TreesTest, AnAgentTellsWhenTheFirstOfItsRunningWaitsEnds) {
  roots.Set("Watch", Node("Sequence", {Node("Parallel", {Leaf("Wait", "Seconds", "3"), Leaf("Wait", "Seconds", "5")}),
                                       Say("a"), Leaf("Wait", "Seconds", "2"), Say("b")}));
  Walker& walker = NewWalker();
  ASSERT_TRUE(walker.SetCurrentTree("Watch"));
  EXPECT_EQ(walker.SoonestWaitEnd(), std::nullopt) << "nothing runs before the first tick";
  const double start = Time::PreciseNow();
  EXPECT_EQ(walker.TickTree(), Running);
  EXPECT_NEAR(walker.SoonestWaitEnd().value_or(0), start + 3, 1e-6);
  // The shorter has ended, the longer runs on.
  RunSeconds(4);
  // At 4 seconds the wait of 3 is over, but the Parallel still runs for the wait of 5, which is
  // now the soonest end.
  EXPECT_EQ(walker.TickTree(), Running);
  EXPECT_NEAR(walker.SoonestWaitEnd().value_or(0), start + 5, 1e-6);
  RunSeconds(1.5f);
  EXPECT_EQ(walker.TickTree(), Running);
  EXPECT_EQ(walker.said, "a");
  // At 5.5 seconds the Parallel ends, and the same tick says a and starts the next wait. Its 2
  // seconds count from this tick, not from when the earlier wait was due.
  EXPECT_NEAR(walker.SoonestWaitEnd().value_or(0), Time::PreciseNow() + 2, 1e-6);
  RunSeconds(2.5f);
  EXPECT_EQ(walker.TickTree(), Success);
  EXPECT_EQ(walker.SoonestWaitEnd(), std::nullopt);

  // A wait that never ends is no end to tell, whichever place it has among the waits.
  roots.Set("Endless",
            Node("Sequence", {Node("Parallel", {Leaf("Wait", "Seconds", "Infinity"), Leaf("Wait", "Seconds", "3")}),
                              Leaf("Wait", "Seconds", "Infinity")}));
  Walker& endless = NewWalker();
  ASSERT_TRUE(endless.SetCurrentTree("Endless"));
  EXPECT_EQ(endless.TickTree(), Running);
  EXPECT_NEAR(endless.SoonestWaitEnd().value_or(0), Time::PreciseNow() + 3, 1e-6);
  RunSeconds(4);
  EXPECT_EQ(endless.TickTree(), Running);
  // The 3 second wait is over, so what still runs waits for ever and there is no end to give.
  EXPECT_EQ(endless.SoonestWaitEnd(), std::nullopt);
}

TEST_F(TreesTest, AnAgentIsParkedOnlyWhileAllItRunsIsAWaitThatEndsLaterThanAsked) {
  // The two waits sit far apart on purpose: 2 seconds lies between the 1 and the 3600 that are
  // asked about, and 7200 beyond both. The soonest one decides.
  roots.Set("Park",
            Node("Sequence",
                 {Node("Parallel", {Node("Loop", {Leaf("Wait", "Seconds", "2")}), Leaf("Wait", "Seconds", "7200")}),
                  Say("a")}));
  roots.Set("Poll", Node("Loop", {Say("p")}));
  roots.Set("Endless", Node("Parallel", {Leaf("Wait", "Seconds", "Infinity"), Leaf("Wait", "Seconds", "5000")}));
  Walker& walker = NewWalker();
  ASSERT_TRUE(walker.SetCurrentTree("Park"));
  EXPECT_TRUE(walker.IsParked(3600)) << "nothing runs before the first tick";
  EXPECT_EQ(walker.TickTree(), Running);
  EXPECT_FALSE(walker.IsParked(3600)) << "the loop's short wait ends within the hour";
  EXPECT_TRUE(walker.IsParked(1)) << "and not within a second";

  Walker& poller = NewWalker();
  ASSERT_TRUE(poller.SetCurrentTree("Poll"));
  EXPECT_EQ(poller.TickTree(), Running);
  EXPECT_FALSE(poller.IsParked(1)) << "a loop with nothing running below it works on every tick";

  // The infinite wait sets no limit, so the 5000 seconds decide: later than 3600, sooner than
  // 6000.
  Walker& endless = NewWalker();
  ASSERT_TRUE(endless.SetCurrentTree("Endless"));
  EXPECT_EQ(endless.TickTree(), Running);
  EXPECT_TRUE(endless.IsParked(3600));
  EXPECT_FALSE(endless.IsParked(6000)) << "the finite wait ends within that";

  roots.Set("Short", Leaf("Wait", "Seconds", "1"));
  Walker& done = NewWalker();
  ASSERT_TRUE(done.SetCurrentTree("Short"));
  EXPECT_EQ(done.TickTree(), Running);
  EXPECT_FALSE(done.IsParked(3600));
  RunSeconds(1.5f);
  EXPECT_EQ(done.TickTree(), Success);
  EXPECT_TRUE(done.IsParked(3600)) << "a tree that has ended runs nothing";
}

/// A test that is made on every tick while a wait runs may end the wait, or leave the state that waits.
TEST_F(TreesTest, AnAgentIsNotParkedWhileATestIsMadeOnEveryTick) {
  const auto property = [](std::string name, std::string value) {
    return XmlElement{"property", {{std::move(name), std::move(value)}}};
  };
  // Ends well after the 3600 seconds asked about below, so where the answer is false, the wait's
  // length is not the reason.
  const XmlElement wait = Leaf("Wait", "Seconds", "7200");
  const auto waitWith = [&](XmlElement child) {
    XmlElement with = wait;
    with.children.push_back(std::move(child));
    return with;
  };
  const auto state = [](std::string id, std::vector<XmlElement> children) {
    return XmlElement{"node", {{"class", "State"}, {"id", std::move(id)}}, std::move(children)};
  };
  // A state machine that waits in its first state, and leaves it by a transition of these properties.
  const auto leaving = [&](std::vector<XmlElement> transition) {
    return Node("StateMachine", {state("1", {wait, XmlElement{"attachment",
                                                              {{"class", "Transition"}, {"flag", "transition"}},
                                                              std::move(transition)}}),
                                 state("2", {wait})});
  };
  // Each tree is paired with whether its agent counts as parked after one tick. A call to
  // Self::Say stands for a test whose answer may change, because it runs agent code; a comparison
  // of constants cannot change.
  const std::pair<XmlElement, bool> cases[] = {
      {Node("Sequence", {waitWith(property("While", "Self::Say('w')"))}), false},
      {Node("Sequence", {waitWith(XmlElement{"custom", {}, {Say("c")}})}), false},
      {leaving({property("If", "Self::Say('t')"), property("To", "2")}), false},
      // Tested only when it starts; a way out once the state's own work has ended.
      {Node("Sequence", {waitWith(property("If", "Self::Say('i')"))}), true},
      {leaving({property("To", "2")}), true},
      // A test of constants answers the same on every tick.
      {Node("Sequence", {waitWith(property("While", "true"))}), true},
      {leaving({property("If", "false"), property("To", "2")}), true},
      {Node("Sequence", {waitWith(property("While", "1 == 1"))}), true},
      {Node("Sequence", {waitWith(property("While", "not false"))}), true},
      {Node("Sequence", {waitWith(property("While", "2.5 > 1"))}), true},
      {Node("Sequence", {waitWith(property("While", "'a' != 'b'"))}), true},
      // Made on every tick by a node above the wait.
      {Node("Sequence", {property("While", "Self::Say('a')"), Node("Sequence", {wait})}), false},
      // A branch that has ended, test and all, is not run again.
      {Node("Parallel", {Leaf("Condition", "Test", "Self::Say('p')"), wait}), true},
  };
  int index = 0;
  for (const auto& [root, isParked] : cases) {
    // Trees are shared by name, so each case takes a new one and cannot be handed the tree of the
    // case before.
    const std::string name = "Tree" + std::to_string(++index);
    roots.Set(name, root);
    Walker& walker = NewWalker();
    ASSERT_TRUE(walker.SetCurrentTree(name));
    // The wait has to be running first, because an agent whose tree has ended is parked as well
    // and the answer would mean nothing.
    EXPECT_EQ(walker.TickTree(), Running);
    EXPECT_EQ(walker.IsParked(3600), isParked) << walker.said;
  }
}

}  // namespace
}  // namespace darbi::test
