/*
 * Checks the object pool, the seats of a squad, and the spawner that builds units, props, bullets
 * and effects on pooled objects. An object leaves the pool through Spawn and returns through
 * GiveBack, DestroyImmediate or the death of its unit; IdleCount, PoolKey or the object's identity
 * then tell where it went. Spawning tests set up rows and squad before StartFight or LoadFight,
 * because the units are built from them. The pool and the spawner are single instances that the
 * fight uses as well.
 */
#include "arena/arena_mgr.h"
#include "arena/spawning/destination_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/device/device.h"
#include "engine/math/random.h"
#include "engine/media/animation/animator.h"
#include "engine/media/render/lines.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scenes.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "projectiles/effects/effect.h"
#include "projectiles/props/prop.h"
#include "services/player/game_data.h"
#include "tests/game_support/fight_test.h"
#include "tests/support/allocations.h"
#include "tests/support/matchers.h"
#include "units/control/battler_ctrl.h"
#include "units/summon.h"
#include "units/tank.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

ObjectPoolMgr& Pool() { return ObjectPoolMgr::Instance(); }
SpawnMgr& Spawner() { return *SpawnMgr::Instance(); }

using ObjectPoolTest = FightTest;

TEST_F(ObjectPoolTest, AnObjectComesBackOnceActiveAndWithoutItsTrail) {
  const Handle<SceneObject> first = Pool().Spawn("Arrow");
  EXPECT_NE(Pool().Spawn("Arrow"), first);
  first->SetParent(nullptr);
  // The object moves over two frames so that its trail has points to lose.
  for (const float x : {1.0f, 2.0f}) {
    first->SetPosition({x, 0, 0});
    RunFrames();
  }
  const TrailRenderer& trail = *first->GetComponent<TrailRenderer>();
  ASSERT_FALSE(trail.Points().empty());

  // The object is handed back twice and then switched off, yet it is filed once. A double entry
  // would give the same object to two users.
  Pool().GiveBack(first);
  Pool().DestroyImmediate("Arrow", first);
  first->SetActive(false);
  EXPECT_EQ(Pool().IdleCount("Arrow"), 1);
  EXPECT_TRUE(ObjectPoolMgr::IsInPool(first));
  EXPECT_FALSE(Pool().SpawnObj("Arrow", true));

  EXPECT_EQ(Pool().Spawn("Arrow"), first);
  EXPECT_TRUE(first->IsActiveSelf() && trail.Points().empty());
  // Without the folder and the ending "_2" the key is "EmptyEffect". The key given here decides
  // where the object is filed, though it was spawned as an Arrow.
  Pool().DestroyImmediate("Effects/EmptyEffect_2", first);
  EXPECT_EQ(Pool().Spawn("EmptyEffect"), first);
}

// A pool that has to make an object, once the memory of others has come back, takes none from the system: the objects,
// their components and the lists of the making come from kept memory, and the idle list has room for all it made.
TEST_F(ObjectPoolTest, ANewInstanceAfterOthersWereDestroyedTakesNoAllocation) {
  const auto spawn = [](int count) {
    std::vector<Handle<SceneObject>> objects;
    // Reserving up front makes this list cost one allocation for either count, the one allowed
    // below.
    objects.reserve(20);
    for (int i = 0; i < count; ++i) objects.push_back(Pool().Spawn("Spark"));
    return objects;
  };
  for (const Handle<SceneObject> object : spawn(20)) Pool().GiveBack(object);
  // All but one are destroyed, and their memory comes back at the end of the frame.
  Pool().CleanMultiEffect();
  RunFrames();
  const int64_t made = Pool().MadeCount();
  const int64_t before = AllocationsSoFar();
  // One Spark is still idle, so 9 of the 10 are made. Giving them back is measured as well, which
  // is why the idle list must not have to grow.
  const std::vector<Handle<SceneObject>> objects = spawn(10);
  for (const Handle<SceneObject> object : objects) Pool().GiveBack(object);
  EXPECT_EQ(AllocationsSoFar() - before, 1) << "the list of the objects";
  EXPECT_EQ(Pool().MadeCount() - made, 9);
  EXPECT_EQ(Pool().IdleCount("Spark"), 10);
}

TEST_F(ObjectPoolTest, IdleObjectsAreTrimmedAndGoWithTheScene) {
  const Handle<SceneObject> objects[] = {Pool().Spawn("Spark"), Pool().Spawn("Spark"), Pool().Spawn("Spark")};
  for (const Handle<SceneObject> object : objects) Pool().GiveBack(object);
  // An idle object may be destroyed from outside. The trim must not keep the dead entry as its one
  // survivor, so the second Spark stays and the third goes.
  DestroyNow(objects[0]);
  Pool().SpawnObj("Crate", true);
  Pool().CleanMultiEffect();
  RunFrames();
  EXPECT_TRUE(objects[1] && !objects[2]);

  // The names given here are kept whatever their number, so the Crate stays with a 0 and the Spark
  // goes.
  Pool().CleanUnuseEffect({{"Crate", 0}});
  EXPECT_EQ(Pool().IdleCount("Spark"), 0);
  EXPECT_EQ(Pool().IdleCount("Crate"), 1);
  Scenes::Load("Empty");
  EXPECT_EQ(Pool().IdleCount("Crate"), 0);
}

TEST_F(ObjectPoolTest, AnEmptyObjectStandsInForAMissingAsset) {
  EXPECT_FALSE(Pool().SpawnObj("Nothing", false));
  // The empty object passes through the pool like any other, and the three requests together log
  // one error.
  Pool().GiveBack(Pool().Spawn("Nothing"));
  EXPECT_TRUE(Pool().Spawn("Nothing"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Load Object name:Nothing Not found"));
}

using SpawningTest = FightTest;

TEST_F(SpawningTest, AFightStartsWithoutAComplaint) {
  StartFight();
  EXPECT_THAT(Logged(LogType::Error), SizeIs(0));
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(0));
  EXPECT_THAT(TakeEvents(), ::testing::Contains("1 MapField false"));
  EXPECT_EQ(LeaderHero().ID, kHero);
  EXPECT_EQ(LeaderHero().Hp(), 1000);
  EXPECT_THAT(LeaderHero().Position(), IsNear(Vec3(0)));
  EXPECT_EQ(SpawnMonster().Hp(), 500);
}

TEST_F(SpawningTest, TheSquadStartsInFormationOnThisSideOfAWall) {
  // LoadFight(1) takes the entry at index 1, whose first two numbers are x = 19 and z = 2.
  SetRows("SceneConfig", R"([{"MapID":1,"Charposition":[[0,0,0,0,0],[19,2,0,0,5]]}])");
  SetHero(103, R"({"ModelScale":150})");
  SetHero(104, R"({"Type":98})");
  SetSquad({101, 102, 103, 104});
  LoadFight(1);
  EXPECT_EQ(Spawner().RelivePos, Vec3(19, 0, 2));
  // Hero 102 stands at 19 - 1.4 = 17.6. Hero 103 would stand at 19 + 1.4 = 20.4, but the wall
  // holds it at about 20. Its ModelScale is a percentage, so 150 gives 1.5.
  EXPECT_THAT(HeroOf(102).BornPos, IsNear(Vec3(17.6f, 0, 2)));
  EXPECT_EQ(HeroOf(103).OffsetPos, Vec3(1.4f, 0, 0));
  EXPECT_NEAR(HeroOf(103).BornPos.x, 20, 0.3f);
  EXPECT_EQ(HeroOf(103).Object().LocalScale(), Vec3(1.5f));
  EXPECT_EQ(Arena().Pet->OffsetPos, Vec3(0, 0, -1.4f));
}

TEST_F(SpawningTest, TheSeatsAreEighteenAndThoseOfTheScripts) {
  // The extra offset must be set before Init, which puts it after the 18 fixed seats, at index 18.
  GameData::Values().ExtraOffsets = {{7, 0, 7}};
  DestinationMgr::Inst().Init();
  const std::vector<Vec3>& seats = DestinationMgr::Inst().DestOffsets;
  ASSERT_THAT(seats, SizeIs(19));
  // Seats 3, 6 and 7 lie 1.4 from the middle, seats 13 and 16 lie 2.1 from it, and seat 9 lies 2.8
  // from it. For seat 16 that is 1.48492 times the square root of 2.
  for (const auto& [seat, offset] : {std::pair(3, Vec3(0, 0, 1.4f)),
                                     {6, Vec3(1.21207f, 0, 0.70062f)},
                                     {7, Vec3(-1.21207f, 0, -0.70062f)},
                                     {9, Vec3(-2.8f, 0, 0)},
                                     {13, Vec3(0, 0, -2.1f)},
                                     {16, Vec3(-1.48492f, 0, -1.48492f)},
                                     {18, Vec3(7, 0, 7)}}) {
    EXPECT_THAT(seats[seat], IsNear(offset)) << seat;
  }
}

TEST_F(SpawningTest, BetweenPlayersEachHeroTakesItsSeatAndTheVehicleIsOneOfThem) {
  // Type 10 makes this a fight between players: the sides stand at z = -5 and z = 5, and the first
  // faces the second along +z.
  SetRows("DungeonInfo", R"([{"ID":1,"Type":10}])");
  SetHero(199, R"({"Type":99})");
  Enlist(199, 2).Pos = 3;
  LoadFight(1);
  EXPECT_THAT(HeroOf(kSecondHero).BornPos, IsNear(Vec3(2, 0, -5)));
  EXPECT_THAT(HeroOf(kSecondHero).Forward(), IsNear(Vec3(0, 0, 1)));
  EXPECT_THAT(HeroOf(199, 2).BornPos, IsNear(Vec3(6, 0, 5)));
}

TEST_F(SpawningTest, CarriesCooldownsAndTheDead) {
  SetRows("SkillConfig", R"([{"Id":1,"StartSkillCD":50,"IsResetCD":1},{"Id":2,"StartSkillCD":50}])");
  SetHero(103, R"({"Skill":[1,2]})");
  SetHero(199, R"({"Type":99})");
  Enlist(103).SkillCdTime = {{{1, 20.0f}, {2, 20.0f}, {3, 20.0f}}};
  Enlist(199).Hp = 0;
  FightHeroData& dead = Enlist(104);
  dead.Hp = 0;
  dead.SkillCdTime = {{{1, 20.0f}, {2, 20.0f}}};
  LoadFight();

  // Skill 1 has IsResetCD set and goes on from the saved 20, while skill 2 starts at its own 50.
  // The time saved for skill 3 is dropped, as the hero has no such skill.
  const auto& cooldowns = HeroOf(103).MyCtrl->SkillCdTime;
  EXPECT_THAT(cooldowns, SizeIs(2));
  EXPECT_NEAR(cooldowns.At(1).GetRawValue(), 20, 0.1f);
  EXPECT_NEAR(cooldowns.At(2).GetRawValue(), 50, 0.1f);

  // The vehicle 199 has no hit points either but is not counted here. Hero 104 keeps an entry
  // without an object, and saving still writes its MaxHp.
  ASSERT_THAT(Arena().GetDeadHeros(1), SizeIs(1));
  EXPECT_TRUE(dead.SkillCdTime->empty());
  const Hero& placeholder = *Arena().AllHeroDic.At(1).At(104);
  EXPECT_FALSE(placeholder.HasObject());
  EXPECT_EQ(placeholder.ID, 104);
  Data().SaveLastFightData();
  EXPECT_EQ(dead.MaxHp, 1000);
}

TEST_F(SpawningTest, ASharedModelCarriesExactlyTheKindAskedFor) {
  SetRows("MonsterConfig", R"([{"MonsterID":1,"Model":"Knight"},{"MonsterID":5,"Type":5,"Model":"Knight"}])");
  SetRows("ItemConfig", R"([{"Code":30,"Type":3,"Function":[102]}])");
  SetRows("DropConfig", R"([{"Id":20,"ItemCode":30}])");
  SetHero(199, R"({"Type":99})");
  Enlist(199);
  StartFight();
  const auto expectOnly = [](Entity& entity, const std::type_info& kind) {
    // A Summon is also a Monster, so the exact class is compared. The count of one catches a
    // component left over from an earlier use of the object.
    EXPECT_EQ(typeid(entity), kind);
    EXPECT_THAT(entity.Object().GetComponentsInChildren<Entity>(), SizeIs(1));
  };

  HeroOf(kSecondHero).Suicide(false, false);
  for (const int id : {5, 1, 5, 1}) {
    Monster& monster = SpawnMonster(id);
    expectOnly(monster, id == 5 ? typeid(Summon) : typeid(Monster));
    monster.Suicide(false, false);
  }
  EXPECT_EQ(Pool().IdleCount("Knight"), 3);

  Prop& rescue = *Spawner().SpawnProp(ConfigDataMgr::RequireConfigData<DropConfig>(20));
  expectOnly(rescue, typeid(Prop));
  EXPECT_EQ(rescue.Object().GetComponent<Animator>()->CurrentState(), "Help");
  expectOnly(*Spawner().SpawnTank(Data().GetMechaHeroData()), typeid(Tank));
}

TEST_F(SpawningTest, AnInstancedModelGoesBackWhereItCameFrom) {
  SetRows("MonsterConfig", R"([{"MonsterID":1,"Model":"Monster02_MarrowsB"}])");
  AddTemplate("Monster02_MarrowsB", R"({"components": [{"class": "Animator"}], "children": [{"name": "Body"}]})");
  StartFight();
  Monster& first = SpawnMonster();
  // The object is pooled under the "_Opt" name while ResPath keeps the name from the row. Filed
  // under the plain name, it would not be found by the next spawn.
  EXPECT_EQ(first.Object().PoolKey, "Monster02_MarrowsB_Opt");
  EXPECT_EQ(first.ResPath, "Monster02_MarrowsB");
  first.Suicide(false, false);
  EXPECT_EQ(&SpawnMonster(), &first);

  Device::Facts().supportsInstancing = false;
  EXPECT_EQ(SpawnMonster().Object().PoolKey, "Monster02_MarrowsB");
}

TEST_F(SpawningTest, AUnitThatCannotBeSetUpLeavesNothingOnTheMap) {
  SetRows("MonsterConfig", R"([{"MonsterID":2,"MonsterAbilityId":404}])");
  StartFight();
  EXPECT_THAT([] { SpawnMonster(2); }, RaisesError("404"));
  // After a failed set-up no half-made monster may hang under the enemies' parent. An unknown hero
  // gives an empty result instead of an error.
  EXPECT_THAT(Spawner().EnemyParent->Children(), SizeIs(0));
  EXPECT_FALSE(Spawner().SpawnHero(404, 1));
}

TEST_F(SpawningTest, DropGroupsRepeatDoubleAndSkipAsTheirRowsSay) {
  SetRows("ItemConfig", R"([{"Code":31,"Type":2},{"Code":32,"Type":2}])");
  SetRows("DropConfig", R"([{"Id":21,"ItemCode":31},{"Id":22,"ItemCode":32},{"Id":23,"ItemCode":404}])");
  // Group 1 takes 4 of its 4 entries, each once, so the weight of 900 still gives a single item
  // 31. Entry 0 drops nothing and logs nothing, and 23 names a missing item, which is reported and
  // skipped.
  SetRows("DropRandomConfig", R"([{"ID":1,"Type":2,"Random":4,"DropConfigID":[[21,900],[22,1],[0,1],[23,1]]},
                                  {"ID":2,"ItemType":1,"Random":2,"DropConfigID":[[21,1]]}])");
  StartFight();
  Spawner().SpawnProp(1, {0, 0, 20});
  EXPECT_EQ(ToJsonText(Arena().dropItems), R"({"31":1,"32":1})");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("ItemConfig 缺少ID:404"));

  // Group 2 yields its single entry twice. The 0.5 is the chance of doubling: a draw of 0.5 leaves
  // 2 items, while 0.49 lies below it and gives 4.
  Data().Garden()->effects.Set(2, {0.5f});
  for (const auto& [draw, count] : {std::pair(0.5, 2), {0.49, 4}}) {
    Arena().dropItems.Clear();
    Random::Script({draw, 0});
    Spawner().SpawnProp(2, {0, 0, 20}, 1, 2, 0, 360, 6);
    EXPECT_EQ(Arena().dropItems.GetOr(31), count);
  }
  EXPECT_EQ(Arena().Props.back()->DropRandomId, 2);
  EXPECT_EQ(Arena().Props.back()->RandomDropGroupId(), 6);
}

TEST_F(SpawningTest, VisualsTakeTheirHangPointOrAreHidden) {
  SetRows("EffectConfig", R"([{"ID":1,"Effect":"Arrow","BindPointID":3,"Size":[1,2,3]}])");
  StartFight();
  SceneObject& hand = LeaderHero().GetHangPoint("Hand");
  // The row's size is multiplied by the scale of the hand: (1, 2, 3) by (2, 2, 1) gives (2, 4, 3).
  // The bullet starts at the hand but has the bullet layer as its parent.
  hand.SetLocalScale({2, 2, 1});
  const Handle<SceneObject> bullet = Spawner().SpawnBullet(1, LeaderHero());
  EXPECT_THAT(bullet->Position(), IsNear(hand.Position()));
  EXPECT_EQ(bullet->LocalScale(), Vec3(2, 4, 3));
  EXPECT_EQ(bullet->Parent(), Spawner().BulletLayer);

  // A hidden effect is replaced by EmptyEffect, so the caller still gets an object. The list hides
  // effect 1 alone, and ShowEffect then hides 141 too.
  ArenaMgr::InvisibleEffects() = {1};
  EXPECT_EQ(Spawner().SpawnBullet(1, nullptr)->PoolKey, "EmptyEffect");
  EXPECT_EQ(Spawner().SpawnEffect(141, nullptr)->gameObject->PoolKey, "Spark");
  ArenaMgr::ShowEffect() = false;
  EXPECT_EQ(Spawner().SpawnEffect(141, nullptr)->gameObject->PoolKey, "EmptyEffect");

  // Id 0 returns nothing without a message, while the unknown 404 is logged.
  EXPECT_FALSE(Spawner().SpawnEffect(0, nullptr));
  EXPECT_FALSE(Spawner().SpawnHitEffect(404, nullptr, LeaderHero(), nullptr));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("特效表中不存在该特效， effId = 404"));
}

TEST_F(SpawningTest, TheDevelopersSpawnsComeInColumnsAndByTheClock) {
  StartFight();
  Spawner().TestFixedSpawnEnemy();
  Spawner().TestFixedSpawnEnemy();
  ASSERT_THAT(Arena().Monsters, SizeIs(20));
  EXPECT_THAT(Arena().Monsters.back()->Position(), IsNear(Vec3(2, 0, 18)));

  SpawnMgr::DefaultFirstMapId() = kMonster;
  SpawnMgr::FlushInterval() = 0.4f;
  // Counting from now keeps the number exact: at intervals of 0.4 seconds, one second has room for
  // two spawns, which makes 22.
  SpawnMgr::LastTime() = Time::Now();
  SpawnMgr::IsAutoFlushEnemy() = true;
  RunSeconds(1);
  EXPECT_THAT(Arena().Monsters, SizeIs(22));
}

/// A row sets only where on the ground plane a thing stands; the ground under it may lie at any height.
TEST_F(ObjectPoolTest, APlaceIsOffTheGroundOnlyWhenNoGroundLiesNearItOnTheGroundPlane) {
  // The ground ends at x = 9. The origin passes although the ground lies 150 above it, x = 100
  // passes at 91 from the edge, and x = 120 fails at 111.
  Navigation::SetMesh(std::make_shared<NavMesh>(
      BakeNavMesh(FromJsonText<NavGeometry>(R"({"ground": [{"corners": [[-9, -9], [9, 9]], "height": 150}]})"))));
  SpawnMgr::NameOffTheGround({0, 0, 0}, "on the plateau", "a monster");
  SpawnMgr::NameOffTheGround({100, 0, 0}, "near the plateau", "a monster");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());
  SpawnMgr::NameOffTheGround({120, 0, 0}, "beside the plateau", "a monster");
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("beside the plateau puts a monster where no ground of the map is within 100 units"));
}

}  // namespace
}  // namespace darbi::test
