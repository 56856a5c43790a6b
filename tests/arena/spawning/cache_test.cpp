/*
 * Checks which assets the cache lists for a fight, and that loading them leaves objects ready in
 * the pool. Rows and trees come first, since StartCache begins a new list by walking from a
 * stage's tree through the rows it names. Calls such as CacheDropEffect add to that list, Listed()
 * reads it back as "name:kind", and running AsynLoad to its end empties it. The cache is a single
 * instance, and what it has already walked carries over to the next StartCache.
 */
#include "arena/arena_mgr.h"
#include "arena/spawning/cache_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "startup/assets/res_mgr.h"
#include "tests/game_support/fight_test.h"
#include "units/summon.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

CacheMgr& Cache() { return CacheMgr::Instance(); }

/// Effect n has the asset "#fx<n>", and sound n has "#sound<n>".
class CacheTest : public FightTest {
 protected:
  CacheTest() {
    Json::Array effects, sounds;
    // Rows 8 and 9 exist too, so an effect missing from a list was not reached, rather than
    // lacking a row.
    for (int id = 1; id <= 9; ++id) {
      effects.push_back(Json::Object{{"ID", id}, {"Effect", fmt::format("#fx{}", id)}});
      sounds.push_back(Json::Object{{"ID", id}, {"Resource", fmt::format("#sound{}", id)}});
    }
    SetRows("EffectConfig", Json(effects).Dump());
    SetRows("SoundConfig", Json(sounds).Dump());
  }

  /// The listed assets whose names begin with "#", each with its kind.
  static std::vector<std::string> Listed() {
    std::vector<std::string> listed;
    // The "#" keeps the game's own assets out: "#fx1" of kind 0 becomes "fx1:0".
    for (const auto& [path, kind] : Cache().LoadObject()) {
      if (path.starts_with('#')) listed.push_back(fmt::format("{}:{}", path.substr(1), kind));
    }
    return listed;
  }

  static void OfferStage(const std::string& name, std::initializer_list<const char*> calls) {
    std::string nodes;
    for (const char* call : calls) nodes += TreeNode("Sequence", TreeAction(call));
    OfferTree(name, "SceneController", TreeNode("Sequence", nodes));
  }
};

TEST_F(CacheTest, FollowsATreeThroughMonstersSkillsEmittersAndBuffs) {
  SetRows("MonsterRandomConfig", R"([{"ID":1,"MonsterID":[[2,1]]}])");
  // Random row 1 leads to monster 2, the ogre, and its skill's tree Throw gives fx3 and fx4. The
  // second DeadDisAppear entry is one number shorter than the first and must cause no error.
  SetRows("MonsterConfig", R"([
    {"MonsterID":2,"Model":"#ogre","Skills":[12],"DeadDisAppear":[[1,0,0,2],[1,0,0]],"SpeDeadDisAppear":[[9,2,0,9]]},
    {"MonsterID":3,"Model":"#imp","Type":5}])");
  SetRows("SkillConfig", R"([{"Id":12,"TreeID":"skills/Throw.xml"}])");
  OfferTree("Throw", "SkillController", TreeAction("CreateWindWall(3,1,1,1,true,true,0,4)"));
  // Buff 1 leads to buff 2, which gives fx5, and to emitter 1 with fx6, whose bullet gives fx7 and
  // the imp. The bullet names emitter 1 again, so the walk must end on rows that form a loop. Buff
  // 3 would give fx9, which stays off the list although a 3 stands in two of these rows.
  SetRows("BuffConfig", R"([{"ID":1,"EffectType":8,"EffectData":[2,1.9],"BuffMerge":[[9,2]]},
                            {"ID":2,"BuffLayerEffect":[5],"BuffUnite":{"3":[1]}},{"ID":3,"BuffLayerEffect":[9]}])");
  SetRows("EmitterConfig", R"([{"ID":1,"effectID":6,"BulletID":1}])");
  SetRows("BulletConfig", R"([{"ID":1,"effectID":7,"CallMonster":[3],"EndAddBuff":[[1,3]],"HitCreateEmitter":[1]}])");
  OfferStage("First",
             {"CallRandom(1,0,[1,2],0,0,0,0,0)", "AddBuffToHero(1)", "TimeOverTips(1,2,7)", "CallSound(Id,0)"});

  Cache().StartCache("First", nullptr, false);
  EXPECT_THAT(Listed(), UnorderedElementsAre("ogre:3", "imp:5", "fx1:0", "fx2:0", "fx3:0", "fx4:0", "fx5:0", "fx6:0",
                                             "fx7:0", "sound2:1", "sound7:1"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre());

  // A later stage follows buffs, emitters and bullets again, but no monster and no tree.
  OfferStage("Second", {"CallMonster(2,0,0,0,0,0,0,0)", "AddBuffToHero(1)"});
  Cache().StartCache("Second", nullptr, false);
  EXPECT_THAT(Listed(), UnorderedElementsAre("fx5:0", "fx6:0", "fx7:0"));
  // Starting the same stage again does not follow its buffs, emitters and bullets a second time.
  Cache().StartCache("Second", nullptr, false);
  EXPECT_THAT(Listed(), ElementsAre());
}

TEST_F(CacheTest, EveryRunListsTheInstancedMonstersWithTheirAnimationsAndTheCommonSounds) {
  // The value "4" lists sound4, while "5.5" is no whole number and lists no sound.
  SetRows("Commondefine", R"([{"ID":3,"value":"4"},{"ID":4,"value":"5.5"}])");
  // Listed first as a model, by an effect of the fixed set, and so it stays.
  SetRows("EffectConfig", R"([{"ID":198,"Effect":"NaiveGaussian"}])");
  Cache().StartCache("Level", nullptr, false);

  std::vector<std::string> expected;
  // The order counts too: each model with "_Opt", then its 14 animations as kind 2. With the two
  // single models at the end that makes 32 entries.
  for (const std::string model : {"Monster02_MarrowsB", "Monster02_MarrowsC"}) {
    expected.push_back(model + "_Opt:0");
    for (const char* animation : {"_Attack.animMap", "_Attack2.animMap", "_Born.animMap", "_Damage.animMap",
                                  "_Die.animMap", "_Die2.animMap", "_Die3.animMap", "_Die4.animMap", "_Fast.animMap",
                                  "_Idle.animMap", "_None.animMap", "_Run.animMap", "_Stun.animMap", "_Walk.animMap"}) {
      expected.push_back(model + animation + ":2");
    }
  }
  expected.insert(expected.end(), {"item_yingxin:0", "Service_Helicopter_1A:0"});
  std::vector<std::string> fixed;
  for (const auto& [path, kind] : Cache().LoadObject()) {
    if (path.starts_with("Monster02_Marrows") || path == "item_yingxin" || path == "Service_Helicopter_1A") {
      fixed.push_back(fmt::format("{}:{}", path, kind));
    }
  }
  EXPECT_EQ(fixed, expected);
  EXPECT_EQ(Cache().LoadObject().GetOr("NaiveGaussian", 9), CacheMgr::Model);
  const std::vector<std::string> listed = Listed();
  EXPECT_THAT(listed, ::testing::Contains("sound4:1"));
  EXPECT_THAT(listed, ::testing::Not(::testing::Contains("sound5:1")));
}

TEST_F(CacheTest, DropGroupsAndChoicesMayNameEachOther) {
  // Item 1 leads on to item 2, whose Function ends in group 1 again, yet the missing row 404 is
  // reported once. Of the three pick-up sounds the first two are listed.
  SetRows("DropRandomConfig", R"([{"ID":1,"DropConfigID":[[1,1],[404,1]]},{"ID":2,"DropConfigID":[[2,1],[1,1]]}])");
  SetRows("DropConfig", R"([{"Id":1,"ItemCode":1},{"Id":2,"ItemCode":2}])");
  SetRows("ItemConfig", R"([{"Code":1,"Type":4,"Function":[2],"Model":"#box"},
                            {"Code":2,"Type":10,"Function":[9,9,1],"Effect":[1],"PickUpSoundId":[2,3,4]}])");
  Cache().CacheDropEffect(1);
  Cache().CacheDropEffect(3);
  Cache().CacheSoundEffect();
  EXPECT_THAT(Listed(), ElementsAre("box:0", "fx1:0", "sound2:1", "sound3:1"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("DropConfigDatas配表找不到 ID = 404",
                                                  "战场掉落表配置了物品ID =3但是DropRandomConfigDatas找不到改数据"));
}

TEST_F(CacheTest, AFightFindsItsUnitsReadyAndAChosenItemIsMadeAtOnce) {
  SetRows("SceneConfig", R"([{"MapID":1,"environmentnoise":[43]}])");
  SetRows("MonsterConfig", R"([{"MonsterID":5,"Type":5}])");
  SetRows("ItemConfig", R"([{"Code":1,"Type":2}])");
  // The wait of 100 seconds holds the call back, so the idle Brute was made ahead from the tree
  // and already carries its Summon component.
  SetLevelTree(TreeNode("Wait", TreeSetting("Seconds", "100")) + TreeAction("CallMonster(5,0,0,0,0,0,0,0)"));
  StartFight();
  EXPECT_EQ(ArenaMgr::BgMusic(), 43);
  ObjectPoolMgr& pool = ObjectPoolMgr::Instance();
  ASSERT_EQ(pool.IdleCount("Brute"), 1);
  EXPECT_TRUE(pool.Spawn("Brute")->GetComponent<Summon>());

  RunLua("CacheMgr.Instance:CacheChooseEffect(1)");
  EXPECT_EQ(pool.IdleCount("Crate"), 1);
  EXPECT_TRUE(Cache().LoadObject().empty());
}

TEST_F(CacheTest, SlowLoadingIsSpreadOverFramesAndOutlastsAChangeOfTheList) {
  SetRows("ItemConfig", R"([{"Code":1,"Type":2,"Effect":[1,2,3]}])");
  int completions = 0;
  Cache().StartCache(
      "Level", [&] { ++completions; }, false);
  Cache().CacheChooseEffect(1);

  // Each of the three missing assets takes a frame's worth of real time to complain about.
  const Routine load = Cache().AsynLoad();
  int steps = 0;
  // The listener has to exist before the first Step, because it is what uses up the time: two
  // frames pass at each error, and the load then pauses.
  const LogListener slow([&](const LogLine& line) { RunFrames(line.type == LogType::Error ? 2 : 0); });
  while (load.Step()) {
    ++steps;
    EXPECT_TRUE(AssetResLoader::Instance().IsCacheing);
    EXPECT_EQ(completions, 0);
    // Adding to the list during the load must neither break the walk over it nor leave an entry
    // behind.
    Cache().CacheMonster(kMonster);
  }
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(AssetResLoader::Instance().IsCacheing);
  EXPECT_TRUE(Cache().LoadObject().empty());
}

}  // namespace
}  // namespace darbi::test
