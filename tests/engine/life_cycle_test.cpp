#include "tests/engine/probe.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using LifeCycleTest = EngineTest;

class EveryHook : public Probe {
  void OnPhysicsStep() override { Note("physics"); }
  void OnAfterFrame() override { Note("after"); }
  void OnBeforeRender() override { Note("render"); }
  void OnPause(bool) override { Note("pause"); }
  void OnFocus(bool) override { Note("focus"); }
  void OnQuit() override { Note("quit"); }
};

class Early : public Probe {
  int CallOrder() const override { return -1; }
};

TEST_F(LifeCycleTest, HooksComeInTheirOrder) {
  settings.virtualFrameSeconds = 0.05f;
  Restart();
  SceneObject::Create("a")->AddComponent<EveryHook>();
  EXPECT_EQ(ProbeLog::Take(), "a.create a.enable");
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "a.start a.physics a.physics a.frame a.after a.render");
  Time::SetScale(0);
  RunFrames();
  engine->SetPaused(true);
  engine->SetFocus(false);
  EXPECT_EQ(ProbeLog::Take(), "a.frame a.after a.render a.pause a.focus");

  std::string last;
  ProbeLog::On("a.destroy", [&] { last = ProbeLog::Take(); });
  Restart();
  EXPECT_EQ(last, "a.quit a.disable a.destroy");
}

TEST_F(LifeCycleTest, OrderGoesByClassThenAgeAndSurvivesDisabling) {
  const auto a = Probe::Make("a");
  Probe::Make("b");
  RunFrames();
  SceneObject::Create("early")->AddComponent<Early>();
  a->SetEnabled(false);
  a->SetEnabled(true);
  ProbeLog::Take();
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "early.start early.frame a.frame b.frame");
}

TEST_F(LifeCycleTest, UnderAnInactiveHolderOnlyTheCreationHookRuns) {
  const auto holder = SceneObject::Create("holder");
  holder->SetActive(false);
  const auto idle = Probe::Make("idle", holder);
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "idle.create");
  EXPECT_TRUE(idle->IsEnabled() && idle->Object().IsActiveSelf());
  EXPECT_FALSE(SceneObject::FindActive("idle"));

  idle->Object().SetParent(nullptr);
  RunFrames();
  idle->Object().SetParent(holder);
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "idle.enable idle.start idle.frame idle.disable");
}

TEST_F(LifeCycleTest, DestructionWaitsForTheEndOfTheFrame) {
  const auto a = Probe::Make("a");
  const auto child = Probe::Make("child", a->Object());
  ProbeLog::On("a.frame", [&] { Destroy(a->Object()); });
  ProbeLog::On("child.destroy", [&] { EXPECT_EQ(a->Object().Find("child"), &child->Object()); });
  ProbeLog::Take();
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(),
            "a.start child.start a.frame child.frame a.disable a.destroy child.disable child.destroy");
  EXPECT_FALSE(a || child);
}

TEST_F(LifeCycleTest, CodeGoesOnAfterDestroyingItsOwnObjectAndItsParent) {
  const auto parent = Probe::Make("parent");
  Probe& a = *Probe::Make("a", parent->Object());
  Probe::Make("later", parent->Object());
  parent->Object().SetPosition({1, 2, 3});
  ProbeLog::On("a.destroy", [&] { DestroyNow(parent->Object()); });
  ProbeLog::On("a.frame", [&] {
    DestroyNow(a.Object());
    EXPECT_EQ(a.Object().Position(), Vec3(1, 2, 3));
    a.Object().SetActive(true);
    a.Object().SetParent(nullptr);
    a.SetEnabled(true);
  });
  RunFrames();
  EXPECT_THAT(ProbeLog::Take(), ::testing::EndsWith("a.frame a.disable a.destroy parent.disable parent.destroy "
                                                    "later.disable later.destroy"));
  EXPECT_TRUE(SceneObject::Roots().empty());
}

TEST_F(LifeCycleTest, AnErrorCostsOnlyTheHookThatRaisedIt) {
  ProbeLog::On("a.create", [] { Probe::Make("inner"); });
  ProbeLog::On("a.frame", [] { Fail("broken"); });
  Probe::Make("a");
  EXPECT_EQ(ProbeLog::Take(), "a.create inner.create inner.enable a.enable");
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "a.start inner.start a.frame inner.frame");
  EXPECT_EQ(FailureCount(), 1);
  EXPECT_THAT(TakeFailures(), ElementsAre("broken"));
}

TEST_F(LifeCycleTest, PosesFollowTheHierarchy) {
  const auto parent = SceneObject::Create("parent");
  const auto child = SceneObject::Create("child", parent);
  child->SetLocalPosition({0, 0, 1});
  EXPECT_EQ(child->Position(), Vec3(0, 0, 1));
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  EXPECT_THAT(child->Position(), IsNear({12, 0, 0}));

  child->SetPosition({0.1f, 0.2f, 0.3f});
  EXPECT_EQ(child->Position(), Vec3(0.1f, 0.2f, 0.3f));
  child->LookAt(child->Position());
  child->SetParent(nullptr);
  EXPECT_EQ(child->LocalPosition(), Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_THAT(child->Forward(), IsNear({1, 0, 0}));
  EXPECT_EQ(child->LocalScale(), Vec3(2, 2, 2));

  child->SetParent(parent, Keep::LocalPose);
  EXPECT_THAT(child->Position(), IsNear({10.6f, 0.4f, -0.2f}));
  EXPECT_THAT([&] { parent->SetParent(child); }, RaisesError("below itself"));
  EXPECT_THAT([&] { child->SetPosition({NAN, 0, 0}); }, RaisesError("\"child\""));
}

}  // namespace
}  // namespace darbi::test
