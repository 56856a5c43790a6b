/*
 * Checks when component hooks run, how activity and poses pass down the object tree, and how
 * objects are moved, found and destroyed. Most hook tests let probes note each hook in ProbeLog,
 * which tests read and empty with Take; actions set with ProbeLog::On run inside a hook, to
 * destroy or create things in the middle of a walk. The tests of moves keep their own model or a
 * second object beside the engine's and compare the two after seeded random steps.
 */
#include <array>
#include <bit>
#include <random>

#include "engine/media/render/lines.h"
#include "tests/engine/probe.h"
#include "tests/support/allocations.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using LifeCycleTest = EngineTest;

// Comparing bit patterns tells 0 from -0 and lets a NaN equal itself, neither of which float
// comparison does.
std::array<uint32_t, 3> Bits(Vec3 v) {
  return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}
std::array<uint32_t, 4> Bits(Quat q) {
  return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
          std::bit_cast<uint32_t>(q.w)};
}

/// A new parent the long way: the scale that keeps the world scale, then the world position, then the rotation.
void ReparentPieceByPiece(SceneObject& object, Handle<SceneObject> parent) {
  // The world pose has to be read before SetParent, which keeps the local pose here and so changes
  // the world one.
  const Vec3 position = object.Position(), scale = object.WorldScale();
  const Quat rotation = object.Rotation();
  object.SetParent(parent, Keep::LocalPose);
  // A parent flattened to 0 on an axis has no scale that could restore the old one, so the local
  // scale becomes 0 there. Otherwise a world scale of 6 under a parent of 2 gives 3.
  const auto divide = [](float a, float b) { return b == 0 ? 0 : a / b; };
  const Vec3 by = parent ? parent->WorldScale() : Vec3(1);
  object.SetLocalScale({divide(scale.x, by.x), divide(scale.y, by.y), divide(scale.z, by.z)});
  object.SetPosition(position);
  object.SetRotation(rotation);
}

// Adds the remaining hooks to those that Probe notes by itself, such as create, enable, start and
// frame.
class EveryHook : public Probe {
  void OnPhysicsStep() override { Note("physics"); }
  void OnAfterFrame() override { Note("after"); }
  void OnBeforeRender() override { Note("render"); }
  void OnPause(bool) override { Note("pause"); }
  void OnFocus(bool) override { Note("focus"); }
  void OnQuit() override { Note("quit"); }
};

// A lower call order runs earlier, so this class goes before plain probes however late it is made.
class Early : public Probe {
  int CallOrder() const override { return -1; }
};

TEST_F(LifeCycleTest, HooksComeInTheirOrder) {
  settings.virtualFrameSeconds = 0.05f;
  Restart();
  SceneObject::Create("a")->AddComponent<EveryHook>();
  EXPECT_EQ(ProbeLog::Take(), "a.create a.enable");
  // A frame of 0.05 s holds two physics steps of 0.02 s, and the remaining 0.01 s is carried over.
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "a.start a.physics a.physics a.frame a.after a.render");
  // With time standing still no physics step falls due, but the hooks of the frame itself go on.
  Time::SetScale(0);
  RunFrames();
  engine->SetPaused(true);
  engine->SetFocus(false);
  EXPECT_EQ(ProbeLog::Take(), "a.frame a.after a.render a.pause a.focus");

  std::string last;
  // The hook is noted before its action runs, so the text taken here already ends with a.destroy.
  ProbeLog::On("a.destroy", [&] { last = ProbeLog::Take(); });
  Restart();
  EXPECT_EQ(last, "a.quit a.disable a.destroy");
}

TEST_F(LifeCycleTest, OrderGoesByClassThenAgeAndSurvivesDisabling) {
  const auto a = Probe::Make("a");
  Probe::Make("b");
  RunFrames();
  SceneObject::Create("early")->AddComponent<Early>();
  // Going off and on again must not make the component younger: a still comes before b.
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
  // The object's own flags stay on; only the holder keeps it from being active. Enable and start
  // are put off until it first leaves the holder.
  EXPECT_TRUE(idle->IsEnabled() && idle->Object().IsActiveSelf());
  EXPECT_FALSE(SceneObject::FindActive("idle"));

  idle->Object().SetParent(nullptr);
  RunFrames();
  idle->Object().SetParent(holder);
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "idle.enable idle.start idle.frame idle.disable");
}

// Hooks follow changes of the effective state, which needs the object's own flag and those of all
// its ancestors. Each step starts from the state the last one left, so the rows cannot be
// reordered.
TEST_F(LifeCycleTest, AnObjectWakesAndSleepsOnlyWhenItsPlaceOrFlagsChangeWhetherItIsActiveInTheHierarchy) {
  const auto holder = SceneObject::Create("holder");
  holder->SetActive(false);
  const auto hidden = SceneObject::Create("hidden");
  hidden->SetActive(false);
  const auto layer = SceneObject::Create("layer");
  const auto other = SceneObject::Create("other");
  SceneObject& visual = Probe::Make("v", holder)->Object();
  SceneObject& child = Probe::Make("c", visual)->Object();
  ProbeLog::Take();

  struct Step {
    std::function<void()> act;
    const char* hooks;
    bool visualActive, childActive;
  };
  // Two rows show a flag that changes unseen. The child is switched on below the hidden parent
  // without a hook, and wakes only when the visual moves to the active layer. Near the end the
  // layer comes back on, but the visual's own flag is off, so both sleep until that is set too.
  const Step steps[] = {
      {[&] { visual.SetActive(true); }, "", false, false},
      {[&] { visual.SetParent(layer); }, "v.enable c.enable", true, true},
      {[&] { visual.SetParent(other); }, "", true, true},
      {[&] { visual.SetActive(true); }, "", true, true},
      {[&] { child.SetActive(false); }, "c.disable", true, false},
      {[&] { visual.SetParent(hidden); }, "v.disable", false, false},
      {[&] { child.SetActive(true); }, "", false, false},
      {[&] { visual.SetParent(holder); }, "", false, false},
      {[&] { visual.SetParent(layer); }, "v.enable c.enable", true, true},
      {[&] { layer->SetActive(false); }, "v.disable c.disable", false, false},
      {[&] { layer->SetActive(false); }, "", false, false},
      {[&] { visual.SetActive(false); }, "", false, false},
      {[&] { layer->SetActive(true); }, "", false, false},
      {[&] { visual.SetActive(true); }, "v.enable c.enable", true, true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i].act();
    EXPECT_EQ(ProbeLog::Take(), steps[i].hooks);
    EXPECT_EQ(visual.IsActiveInHierarchy(), steps[i].visualActive);
    EXPECT_EQ(child.IsActiveInHierarchy(), steps[i].childActive);
  }
}

TEST_F(LifeCycleTest, DestructionWaitsForTheEndOfTheFrame) {
  const auto a = Probe::Make("a");
  const auto child = Probe::Make("child", a->Object());
  ProbeLog::On("a.frame", [&] { Destroy(a->Object()); });
  // The parent goes first, yet its list of children must still be whole while the child's destroy
  // hook runs.
  ProbeLog::On("child.destroy", [&] { EXPECT_EQ(a->Object().Find("child"), &child->Object()); });
  ProbeLog::Take();
  RunFrames();
  // The child still gets its frame hook after the call to Destroy, because the removal waits until
  // the walk is over.
  EXPECT_EQ(ProbeLog::Take(),
            "a.start child.start a.frame child.frame a.disable a.destroy child.disable child.destroy");
  EXPECT_FALSE(a || child);
}

// Sets DestroyNow against Destroy. The component b goes at once and misses even the first physics
// step. The object c is only marked in the frame hook and still gets its own, then DestroyNow
// takes it before its after hook, and the earlier request must not destroy it a second time.
TEST_F(LifeCycleTest, AComponentDestroyedInAHookGetsNoLaterHookAndTheOthersKeepTheirOrder) {
  settings.virtualFrameSeconds = 0.05f;
  Restart();
  for (const char* name : {"a", "b", "c", "d"}) SceneObject::Create(name)->AddComponent<EveryHook>();
  const auto b = SceneObject::FindActive("b")->GetComponent<EveryHook>();
  const auto c = SceneObject::FindActive("c");
  // Each is destroyed by the one before it in the walk, in hooks that it has yet to get in this frame.
  ProbeLog::On("a.physics", [&] { DestroyNow(b); });
  ProbeLog::On("a.frame", [&] { Destroy(c); });
  ProbeLog::On("a.after", [&] { DestroyNow(c); });
  ProbeLog::Take();
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(),
            "a.start b.start c.start d.start a.physics b.disable b.destroy c.physics d.physics a.physics c.physics "
            "d.physics a.frame c.frame d.frame a.after c.disable c.destroy d.after a.render d.render");
  // Their memory has been released by now; the walks of the next frames go on without them. By 0.10 s three more
  // steps of 0.02 s are due, by 0.15 s two.
  RunFrames(2);
  EXPECT_EQ(ProbeLog::Take(),
            "a.physics d.physics a.physics d.physics a.physics d.physics a.frame d.frame a.after d.after a.render "
            "d.render a.physics d.physics a.physics d.physics a.frame d.frame a.after d.after a.render d.render");
  // Only the component of b was destroyed, so its object is still found; c was destroyed as a
  // whole object.
  EXPECT_TRUE(SceneObject::FindActive("b"));
  EXPECT_FALSE(c);
}

TEST_F(LifeCycleTest, CodeGoesOnAfterDestroyingItsOwnObjectAndItsParent) {
  const auto parent = Probe::Make("parent");
  // A plain reference, because a handle would be empty once the object is destroyed, and the hook
  // below goes on using the object.
  Probe& a = *Probe::Make("a", parent->Object());
  Probe::Make("later", parent->Object());
  parent->Object().SetPosition({1, 2, 3});
  // Destroys the parent while its child is in the middle of being destroyed. Each hook must still
  // come once, and the sibling goes before it gets its frame hook.
  ProbeLog::On("a.destroy", [&] { DestroyNow(parent->Object()); });
  ProbeLog::On("a.frame", [&] {
    DestroyNow(a.Object());
    // The destroyed object keeps its last pose until its memory is released. The calls after this
    // must not bring it back: no enable follows in the log, and no root is left.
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
  // The inner probe is made inside the create hook of a, so it is created and enabled before a
  // itself is enabled.
  ProbeLog::On("a.create", [] { Probe::Make("inner"); });
  ProbeLog::On("a.frame", [] { Fail("broken"); });
  Probe::Make("a");
  EXPECT_EQ(ProbeLog::Take(), "a.create inner.create inner.enable a.enable");
  RunFrames();
  EXPECT_EQ(ProbeLog::Take(), "a.start inner.start a.frame inner.frame");
  EXPECT_EQ(FailureCount(), 1);
  EXPECT_THAT(TakeFailures(), ElementsAre("broken"));
}

TEST_F(LifeCycleTest, AComponentMadeByHandIsOnNoObjectAndAskingForOneRaises) {
  const Probe loose;
  EXPECT_FALSE(loose.HasObject());
  EXPECT_THAT([&] { loose.Object(); }, RaisesError("Probe is not on a scene object"));
  const Handle<Probe> placed = Probe::Make("placed");
  EXPECT_EQ(placed->Object().Name, "placed");
}

TEST_F(LifeCycleTest, PosesFollowTheHierarchy) {
  const auto parent = SceneObject::Create("parent");
  const auto child = SceneObject::Create("child", parent);
  child->SetLocalPosition({0, 0, 1});
  EXPECT_EQ(child->Position(), Vec3(0, 0, 1));
  parent->SetPosition({10, 0, 0});
  parent->SetEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  // The turn of 90 degrees about y takes the local z axis to world x, and the scale doubles the
  // distance: 10 + 2 * 1 = 12.
  EXPECT_THAT(child->Position(), IsNear({12, 0, 0}));

  child->SetPosition({0.1f, 0.2f, 0.3f});
  // Exact equality is meant: the position comes back as it was set, with no rounding from the way
  // through the parent's turn and scale.
  EXPECT_EQ(child->Position(), Vec3(0.1f, 0.2f, 0.3f));
  // Looking at its own position gives no direction, so the rotation stays as it was, facing x
  // along with the parent.
  child->LookAt(child->Position());
  child->SetParent(nullptr);
  EXPECT_EQ(child->LocalPosition(), Vec3(0.1f, 0.2f, 0.3f));
  EXPECT_THAT(child->Forward(), IsNear({1, 0, 0}));
  EXPECT_EQ(child->LocalScale(), Vec3(2, 2, 2));

  // The local pose now counts from the parent again. Doubled, it is (0.2, 0.4, 0.6); the turn
  // takes z to x and x to -z, and the parent adds 10 to x.
  child->SetParent(parent, Keep::LocalPose);
  EXPECT_THAT(child->Position(), IsNear({10.6f, 0.4f, -0.2f}));
  EXPECT_THAT([&] { parent->SetParent(child); }, RaisesError("below itself"));
  EXPECT_THAT([&] { child->SetPosition({NAN, 0, 0}); }, RaisesError("\"child\""));
}

// Two equal objects are moved to the same new parent, one by SetParent and one by
// ReparentPieceByPiece. Their poses must agree to the last bit, so a change in the order of the
// arithmetic in SetParent can fail here even when the result is as precise.
TEST_F(LifeCycleTest, AMovedObjectKeepsExactlyTheWorldPoseThatSettingItPieceByPieceGives) {
  std::mt19937 draws(7);
  const auto number = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(draws); };
  const auto scale = [&] {
    // Flattened, mirrored and plain axes too.
    const auto axis = [&] {
      // Of the axes, 15% are flattened to 0, 15% are left at 1, 10% are mirrored, and the rest lie
      // between 0.01 and 3.
      const float pick = number(0, 1);
      return pick < 0.15f ? 0.0f : pick < 0.3f ? 1.0f : pick < 0.4f ? -number(0.1f, 3) : number(0.01f, 3);
    };
    return Vec3(axis(), axis(), axis());
  };
  const auto posed = [&](std::string name, Handle<SceneObject> parent) {
    const auto object = SceneObject::Create(std::move(name), parent);
    object->SetLocalPosition({number(-50, 50), number(-5, 5), number(-50, 50)});
    // Some rotations come slightly off their unit length, as sums of turns do.
    object->SetLocalRotation(Quat(number(-1, 1), number(-1, 1), number(-1, 1), number(-1, 1)) *
                             number(0.999999f, 1.000001f));
    object->SetLocalScale(scale());
    return object;
  };

  // The remainders by 3, 4 and 5 pick where the old parent hangs, the new parent, and whether the
  // objects start as roots. They share no factor, so all combinations come up every 60 rounds,
  // five times in 300.
  for (int round = 0; round < 300; ++round) {
    const auto grandparent = posed("grandparent", nullptr);
    const auto parent = posed("parent", grandparent);
    const auto old = posed("old", round % 3 == 0 ? nullptr : grandparent);
    const int newParent = round % 4;
    std::array<Handle<SceneObject>, 2> objects, children;
    for (size_t i = 0; i < 2; ++i) {
      objects[i] = SceneObject::Create("object", round % 5 == 0 ? nullptr : old);
      children[i] = SceneObject::Create("child", objects[i]);
    }
    // Both start from the same local poses, drawn once.
    const Vec3 position{number(-50, 50), number(-5, 5), number(-50, 50)}, objectScale = scale();
    const Quat rotation = Math::FromEuler(number(0, 360), number(0, 360), number(0, 360));
    for (size_t i = 0; i < 2; ++i) {
      objects[i]->SetLocalPosition(position);
      objects[i]->SetLocalRotation(rotation);
      objects[i]->SetLocalScale(objectScale);
      children[i]->SetLocalPosition({1, 2, 3});
    }
    const Handle<SceneObject> target = newParent == 0 ? nullptr : newParent == 1 ? grandparent : parent;
    objects[0]->SetParent(target);
    ReparentPieceByPiece(*objects[1], target);

    SCOPED_TRACE(round);
    EXPECT_EQ(objects[0]->Parent(), target);
    EXPECT_EQ(Bits(objects[0]->LocalPosition()), Bits(objects[1]->LocalPosition()));
    EXPECT_EQ(Bits(objects[0]->LocalRotation()), Bits(objects[1]->LocalRotation()));
    EXPECT_EQ(Bits(objects[0]->LocalScale()), Bits(objects[1]->LocalScale()));
    EXPECT_EQ(Bits(objects[0]->Position()), Bits(objects[1]->Position()));
    EXPECT_EQ(Bits(objects[0]->Rotation()), Bits(objects[1]->Rotation()));
    EXPECT_EQ(Bits(objects[0]->WorldScale()), Bits(objects[1]->WorldScale()));
    // The children are not touched by the move, so a child that misses its parent's change shows
    // up here.
    EXPECT_EQ(Bits(children[0]->Position()), Bits(children[1]->Position()));
    EXPECT_EQ(Bits(children[0]->Rotation()), Bits(children[1]->Rotation()));
    // Destroying the grandparent may already take the old parent and both objects with it, so the
    // calls below also have to accept handles whose object is gone.
    DestroyNow(grandparent);
    DestroyNow(old);
    for (const auto& object : objects) DestroyNow(object);
  }
}

TEST_F(LifeCycleTest, AMoveThatWouldTakeAnObjectOutOfTheFiniteWorldRaises) {
  const auto tiny = SceneObject::Create("tiny");
  tiny->SetLocalScale(Vec3(1e-30f));
  const auto far = SceneObject::Create("far");
  far->SetPosition({1e30f, 0, 0});
  // Keeping the world position would need a local x of 1e30 / 1e-30 = 1e60, far beyond the largest
  // float of about 3.4e38.
  EXPECT_THAT([&] { far->SetParent(tiny); }, RaisesError("is no position for the object \"far\""));
}

TEST_F(LifeCycleTest, AnObjectLeavesItsSiblingsWithTheOthersInTheirOrder) {
  std::mt19937 draws(3);
  const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(draws); };
  const auto layer = SceneObject::Create("layer");
  const auto pool = SceneObject::Create("pool");
  std::vector<Handle<SceneObject>> inLayer, inPool;
  for (int step = 0; step < 2000; ++step) {
    // The newest, the oldest, the only one and any between leave, as bullets and pooled visuals do.
    const bool fromLayer = inPool.empty() || (!inLayer.empty() && pick(2) == 0);
    // Step 0 creates the first object, so from then on at least one of the lists has something to
    // move, and the choice above never falls on an empty one.
    if (step % 7 == 0) {
      inLayer.push_back(SceneObject::Create("new", layer));
      continue;
    }
    auto& from = fromLayer ? inLayer : inPool;
    auto& to = fromLayer ? inPool : inLayer;
    // Half of the draws go to the ends, where removal has its special cases: 0 takes the oldest, 1
    // the newest, and the others any.
    const size_t kind = pick(4);
    const size_t index = kind == 0 ? 0 : kind == 1 ? from.size() - 1 : pick(from.size());
    const Handle<SceneObject> moving = from[index];
    moving->SetParent(fromLayer ? pool : layer);
    from.erase(from.begin() + static_cast<ptrdiff_t>(index));
    // A moved object joins its new parent as the last child, whatever its place was before.
    to.push_back(moving);
    ASSERT_EQ(layer->Children(), inLayer) << step;
    ASSERT_EQ(pool->Children(), inPool) << step;
  }
}

// Pooled visuals go to and fro between the pool's holder and their layer, now and then a few more than ever before.
// Moving them takes no allocation, and both parents keep their children in the order in which they came.
TEST_F(LifeCycleTest, AFewMoreChildrenThanEverBeforeTakeNoAllocationAndKeepTheirOrder) {
  const auto store = SceneObject::Create("store");
  const auto layer = SceneObject::Create("layer");
  // The largest high is 1024, and the extra 128 leave room for the visits that go just past it.
  constexpr size_t kMade = 1024 + 128;
  for (size_t i = 0; i < kMade; ++i) SceneObject::Create("pooled", store);
  std::vector<Handle<SceneObject>> inLayer, inStore;
  // Reserved up front so that the test's own lists do not allocate while allocations are counted.
  inLayer.reserve(kMade);
  inStore.reserve(kMade);
  std::mt19937 draws(5);
  const auto visit = [&](int count) {
    const std::vector<Handle<SceneObject>>& stored = store->Children();
    // The children are copied before any of them moves, since each move changes the list that
    // stored refers to.
    inLayer.assign(stored.begin(), stored.begin() + static_cast<ptrdiff_t>(count));
    inStore.assign(stored.begin() + static_cast<ptrdiff_t>(count), stored.end());
    for (const Handle<SceneObject>& each : inLayer) each->SetParent(layer);
    EXPECT_EQ(layer->Children(), inLayer);
    // Back in another order, which leaves gaps in the layer's list.
    std::ranges::shuffle(inLayer, draws);
    for (const Handle<SceneObject>& each : inLayer) each->SetParent(store);
    inStore.insert(inStore.end(), inLayer.begin(), inLayer.end());
    EXPECT_EQ(store->Children(), inStore);
    EXPECT_TRUE(layer->Children().empty());
  };
  EXPECT_THAT(AllocationsJustPastEachHigh({64, 256, 1024}, visit), Each(0));
}

TEST_F(LifeCycleTest, ObjectsThatLeaveUnwatchedKeepTheOthersInOrderAmongChildrenAndRoots) {
  std::mt19937 draws(11);
  const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(draws); };
  const auto layer = SceneObject::Create("layer");
  // Counted after the layer is made, so the layer is among these roots.
  const size_t rootsBefore = SceneObject::Roots().size();
  std::vector<Handle<SceneObject>> inLayer, atRoot;
  for (int i = 0; i < 300; ++i) inLayer.push_back(SceneObject::Create("made", layer));
  for (int step = 0; step < 3000; ++step) {
    // Long runs of moves and destructions with nobody looking, then a look.
    const bool fromLayer = atRoot.empty() || (!inLayer.empty() && pick(3) > 0);
    auto& from = fromLayer ? inLayer : atRoot;
    const size_t index = pick(from.size());
    const Handle<SceneObject> moving = from[index];
    from.erase(from.begin() + static_cast<ptrdiff_t>(index));
    // This destroys 273 of the 300 objects over 3000 steps, so 27 remain and the list chosen above
    // is never empty.
    if (step % 11 == 0) {
      DestroyNow(moving);
    } else {
      moving->SetParent(fromLayer ? nullptr : layer);
      (fromLayer ? atRoot : inLayer).push_back(moving);
    }
    // Looks only at every 97th step, so that many removals pile up between two readings of the
    // lists.
    if (step % 97 != 0) continue;
    ASSERT_EQ(layer->Children(), inLayer) << step;
    const auto& roots = SceneObject::Roots();
    ASSERT_EQ(std::vector(roots.begin() + static_cast<ptrdiff_t>(rootsBefore), roots.end()), atRoot) << step;
  }
  // Destroying the layer takes its children, and leaves the roots as they were.
  DestroyNow(layer);
  for (const Handle<SceneObject>& child : inLayer) EXPECT_FALSE(child);
  const auto& roots = SceneObject::Roots();
  // The layer was itself a root and is gone, so the objects at the root start one place earlier.
  EXPECT_EQ(std::vector(roots.begin() + static_cast<ptrdiff_t>(rootsBefore) - 1, roots.end()), atRoot);
}

TEST_F(LifeCycleTest, SearchesForAClassThatNothingExtendsFindWhatTheCastFinds) {
  const auto object = SceneObject::Create("object");
  const auto child = SceneObject::Create("child", object);
  object->AddComponent<LineRenderer>();
  const auto first = object->AddComponent<TrailRenderer>();
  object->AddComponent<Probe>();
  const auto second = child->AddComponent<TrailRenderer>();

  EXPECT_EQ(object->GetComponent<TrailRenderer>(), first);
  // The search upwards begins at the child itself, so it finds the child's own component before
  // the parent's.
  EXPECT_EQ(child->GetComponentInParent<TrailRenderer>(), second);
  EXPECT_THAT(object->GetComponentsInChildren<TrailRenderer>(), ElementsAre(first, second));
  EXPECT_FALSE(child->GetComponent<LineRenderer>());
  // A base class still finds the first of its kind.
  EXPECT_EQ(object->GetComponent<Renderer>(), object->GetComponent<LineRenderer>());
  // The line and both trails count, while the probe is no renderer.
  EXPECT_THAT(object->GetComponentsInChildren<Renderer>(), ::testing::SizeIs(3));
}

}  // namespace
}  // namespace darbi::test
