/*
 * Checks how scenes and templates turn JSON into objects, and in which order the hooks run while
 * scenes replace each other. Probe writes its hooks into a shared log, and an action registered
 * for one hook lets a test look around or load another scene at that very moment. ProbeLog::Take
 * returns the log and empties it, so each comparison covers the calls since the last one.
 */
#include "engine/scene/scenes.h"

#include "engine/scene/template.h"
#include "tests/engine/probe.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;

class ScenesTest : public EngineTest {
 protected:
  ScenesTest() {
    RegisterComponent<Probe>("Probe");
    // The two probes refer to each other, one from the root and one by a relative path, so neither
    // order of creation alone could resolve both. The disabled probe on "b" gets a create hook but
    // no enable, start or frame.
    AddScene("Old", R"({"objects": [
      {"name": "a", "components": [{"class": "Probe", "fields": {"friendOf": "/b", "target": "kid", "number": 7}}],
       "children": [{"name": "kid", "position": [1, 2, 3], "active": false}]},
      {"name": "b", "components": [{"class": "Probe", "enabled": false, "fields": {"friendOf": "../a"}}]}]})");
    AddScene("New", R"({"objects": [{"name": "n", "components": [{"class": "Probe"}]}]})");
  }

  static Probe& Named(const char* name) { return *SceneObject::FindActive(name)->GetComponent<Probe>(); }
};

TEST_F(ScenesTest, FieldsAndReferencesAreSetBeforeTheFirstHook) {
  ProbeLog::On("a.create", [] {
    EXPECT_EQ(Named("a").number, 7);
    // Runs before the create hook of "b", whose reference back to "a" must be set already.
    EXPECT_EQ(Named("a").friendOf->friendOf, &Named("a"));
    EXPECT_EQ(Named("a").target->Position(), Vec3(1, 2, 3));
  });
  Scenes::Load("Old");
  RunFrames();
  // Create and enable run inside Load, object by object; start and frame follow in the next frame.
  EXPECT_EQ(ProbeLog::Take(), "a.create a.enable b.create a.start a.frame");
}

TEST_F(ScenesTest, ASceneIsReplacedFromACallbackWithAllDestroyHooksFirst) {
  Scenes::Load("Old");
  Probe::Make("kept")->Object().KeepAcrossScenes();
  Probe& a = Named("a");
  ProbeLog::On("b.destroy", [] {
    // "a" has had its destroy hook by now but is still reachable, as objects go away only after
    // all these hooks have run.
    EXPECT_EQ(Named("b").friendOf->number, 7);
    // An object made during the teardown belongs to the old scene and is destroyed with it.
    Probe::Make("straggler");
  });
  ProbeLog::On("a.frame", [&] {
    // Drops everything noted so far, so the log begins with the replacement itself.
    ProbeLog::Take();
    Scenes::Load("New");
    // The component whose hook is running keeps its memory until the hook returns, while handles
    // to destroyed objects are already empty.
    EXPECT_EQ(a.number, 7);
    EXPECT_FALSE(a.friendOf);
  });
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(),
            "a.disable a.destroy b.destroy straggler.create straggler.enable straggler.disable straggler.destroy "
            "n.create n.enable kept.frame n.start");
  EXPECT_EQ(Scenes::CurrentName(), "New");
  EXPECT_EQ(Scenes::ObjectCount(), 2);
}

TEST_F(ScenesTest, ACreationHookMayMoveOnToTheNextScene) {
  ProbeLog::On("a.create", [] { Scenes::Load("New"); });
  Scenes::Load("Old");
  // The old scene ends halfway through its creation: "a" was never enabled, so it gets no disable,
  // and "b" gets no hooks at all.
  EXPECT_EQ(ProbeLog::Take(), "a.create a.destroy n.create n.enable");
}

TEST_F(ScenesTest, LoadsOverFramesTakeTheirTurnsAndEndAlsoWhenTheyFail) {
  const auto old = Scenes::LoadAsync("Old"), missing = Scenes::LoadAsync("Nowhere"), next = Scenes::LoadAsync("New");
  RunFrames();
  // A load takes more than one frame, and the second one finishes it.
  EXPECT_FALSE(old->IsDone());
  RunFrames();
  EXPECT_TRUE(old->IsDone());
  EXPECT_EQ(Scenes::CurrentName(), "Old");
  // The missing scene must count as done and give up its turn, or the load behind it would wait
  // for ever.
  ASSERT_TRUE(RunUntil([&] { return next->IsDone(); }));
  EXPECT_TRUE(missing->IsDone());
  EXPECT_THAT(TakeFailures(), ElementsAre("there is no scene \"Nowhere\""));
}

TEST_F(ScenesTest, ADamagedFileNamesThePlaceAndChangesNothing) {
  Scenes::Load("New");
  ProbeLog::Take();
  // Puts the damaged component on a child of an object with a good one. The log must stay empty,
  // so the whole text is checked before the first hook runs.
  const auto with = [](const std::string& component) {
    return R"({"objects": [{"name": "x", "components": [{"class": "Probe"}], "children": [{"name": "y", "components": [)" +
           component + "]}]}]}";
  };
  const std::pair<std::string, std::string> cases[] = {
      {"{\n\"objects\": [}", "malformed JSON at line 2"},
      {R"({"objects": [{"position": [1, 2]}]})", "objects: 0: position: expected 3 numbers"},
      {with(R"({"class": "Nope"})"), "/x/y: there is no component class \"Nope\""},
      {with(R"({"class": "Probe", "fields": {"numbr": 1}})"), "/x/y: Probe: numbr: Probe has no such field"},
      {with(R"({"class": "Probe", "fields": {"target": "../z"}})"), "/x/y: Probe: target: there is no object \"../z\""},
  };
  for (const auto& [text, message] : cases) {
    AddScene("Bad", text);
    EXPECT_THAT([] { Scenes::Load("Bad"); }, RaisesError("scene \"Bad\": " + message));
  }
  EXPECT_EQ(ProbeLog::Take(), "");
  EXPECT_EQ(Scenes::ObjectCount(), 1);
}

TEST_F(ScenesTest, EachInstanceOfATemplatePointsAtItsOwnObjects) {
  const Template unit = Template::Parse("unit", R"({"name": "u", "position": [0, 1, 0], "children": [{"name": "hand"}],
                                                    "components": [{"class": "Probe", "fields": {"target": "hand"}}]})");
  const auto first = unit.Instantiate();
  const auto second = unit.Instantiate(first);
  // The second instance hangs below the first, so "u/hand" is the second one's own hand and not
  // the template's or the first one's.
  EXPECT_EQ(second->GetComponent<Probe>()->target, first->Find("u/hand"));
  // Each instance sits 1 above its parent, and two levels add up to 2.
  EXPECT_EQ(second->Position(), Vec3(0, 2, 0));
  EXPECT_EQ(first->GetComponentsInChildren<Component>().size(), 2);
}

}  // namespace
}  // namespace darbi::test
