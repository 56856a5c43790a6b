#include "engine/device/key_value_store.h"
#include "engine/device/screen.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/net/save_util.h"
#include "services/player/game_data.h"
#include "services/player/garden_mgr.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlayerTest : public AccountTest {
 protected:
  PlayerTest() {
    tables->Add("DungeonInfo", R"([
      {"ID":1,"Type":1,"ChapterIndex":1,"Needdungeon":[1,2,3],"NextChapters":[2,3,4],"FightCount":7},
      {"ID":2,"Type":1,"ChapterIndex":6,"Needdungeon":[4],"Dungeonopen":[9]},
      {"ID":3,"Type":1,"ChapterIndex":3,"Needdungeon":[5,6],"Dungeonopen":[5,1,0]},
      {"ID":4,"Type":2,"ChapterIndex":8,"Needdungeon":[7],"Dungeonopen":[1,1,3]},
      {"ID":15,"Type":15}])");
    tables->Add("HeroConfig", R"([{"KeyID":1,"ID":5,"Type":1},{"KeyID":2,"ID":90,"Type":99}])");
  }

  static CountTable SavedProgress() { return SaveUtil::GetValue("FinishChapters", CountTable()); }

  Player& player = Player::Inst();
};

TEST_F(PlayerTest, TheLoginLoadsSavedSettingsAndTheRolesState) {
  Screen::SetDisplay(1080, 2340, 400);
  const OrderedMap<std::string, std::string> saved = {
      {"OpenSound", DBStruct::GetSaveString("OpenSound", 0)},
      {"ViewQuality", DBStruct::GetSaveString("ViewQuality", 0)},
      {"ChapterCounts", DBStruct::GetSaveString("ChapterCounts", CountTable{{7, 1}})}};
  LogIn(Json::Parse(R"({"roleId":77,"curChapterId":3,"isOpenGM":true,"remainReviveIndex":2,
                        "unLockHeros":{"5":{"starLv":2,"breakLv":4}},"selectedHeros":[{"Id":9},{"Id":5}]})")
            .Set("saveData", ToJsonText(saved))
            .Dump());

  EXPECT_EQ(Data().OpenMusic(), 1);
  EXPECT_EQ(Data().OpenSound(), 0);
  EXPECT_EQ(std::tuple(Screen::Width(), Screen::Height(), Quality().level), std::tuple(540, 1170, 0));
  EXPECT_EQ(std::tuple(Data().Level, Data().OldLevel, Data().OldHeroCount), std::tuple(1, 1, 1));
  EXPECT_EQ(std::tuple(Data().AddPowerInterval, Data().AddPowerValue), std::tuple(300, 2));
  EXPECT_EQ(std::tuple(Data().GetHeroStarLv(5), Data().GetHeroBreakLv(5), Data().GetHeroStarLv(6)),
            std::tuple(2, 4, 0));
  EXPECT_EQ(std::tuple(player.GetSelectHeroIdx(5), player.GetSelectHeroIdx(6)), std::tuple(1, -1));
  EXPECT_TRUE(GameData::Values().IsDebug && NetworkMgr::Inst()->IsReconnect);
  // The chapter and the revives are taken without telling the scripts or the server.
  EXPECT_EQ(std::tuple(Data().CurChapterId(), Data().RemainReviveIndex()), std::tuple(3, 2));
  EXPECT_THAT(TakeEvents(), IsEmpty());
  EXPECT_FALSE(SaveUtil::FindStoredText("RemainReviveCount"));

  Data().SetViewQuality(1);
  EXPECT_EQ(std::tuple(Screen::Width(), Screen::Height(), Quality().level), std::tuple(1080, 2340, 2));
  player.AddChapterCount(7);
  EXPECT_EQ(SaveUtil::GetValue("ChapterCounts", CountTable()), (CountTable{{7, 2}}));
}

TEST_F(PlayerTest, PausingSilencesWhatIsOnAndResumingRestoresOnlyThat) {
  const auto volumes = [] { return std::pair(AudioMgr::MusicVolume(), AudioMgr::SoundVolume()); };
  Data().SetOpenMusic(1);
  Data().SetOpenSound(0);
  Data().PauseAudio();
  EXPECT_EQ(volumes(), std::pair(0.0f, 0.0f));
  Data().ResumeAudio();
  EXPECT_EQ(volumes(), std::pair(1.0f, 0.0f));
}

TEST_F(PlayerTest, FinishingAChapterOpensThoseWhoseConditionsHold) {
  Data().Level = 5;
  Data().SetCurChapterId(1);
  EXPECT_THAT([&] { player.UnLockDungeon(); }, RaisesError("has no key 1"));
  Data().UnLockChapters = {{1, 1}};
  player.UnLockDungeon();
  EXPECT_FALSE(SaveUtil::FindStoredText("FinishChapters"));
  player.UnLockDungeon();
  EXPECT_EQ(SavedProgress(), (CountTable{{1, 2}}));
  EXPECT_FALSE(player.IsFinishChapter(1));

  player.UnLockChapter();
  // Chapter 2 needs a higher level and 4 needs chapter 3, yet the first one listed becomes the current one.
  EXPECT_EQ(SavedProgress(), (CountTable{{1, 3}, {3, 0}}));
  EXPECT_EQ(std::tuple(Data().CurChapterId(), Data().CurDungeonIdx, Data().FightCount), std::tuple(2, 0, 7));
  EXPECT_THAT(TakeEvents(), ElementsAre("6 0 1", "6 0 2"));
  EXPECT_EQ(std::tuple(player.GetdungeonIdx(1), player.GetdungeonIdx(2)), std::tuple(2, -1));

  // A chapter without successors is saved too, but not twice.
  Data().SetCurChapterId(3);
  player.UnLockChapter();
  EXPECT_EQ(SavedProgress(), (CountTable{{1, 3}, {3, 2}}));
  SaveUtil::OnClear();
  player.UnLockChapter();
  EXPECT_THAT(SavedProgress(), IsEmpty());
}

TEST_F(PlayerTest, TheHighestChapterIsToldInThreeWays) {
  EXPECT_THROW(Data().GetMaxChapterId(), Error);
  EXPECT_THROW(Data().MaxChapterIdToInt(), Error);
  Data().UnLockChapters = {{1, 3}, {105, 0}, {2, 1}};
  EXPECT_EQ(Data().GetMaxChapterId(), "105_0");
  EXPECT_EQ(Data().MaxChapterIdToInt(), 101);
  Data().UnLockChapters.Set(4, 0);
  EXPECT_EQ(Data().GetMaxUnLockMainChapter(), 6);
}

TEST_F(PlayerTest, TheCurrentRosterSharesItsRecordsAndPicksATeamOnlyInATeamFight) {
  Data().LastSceneHeros =
      FromJsonText<Rosters>(R"({"1":[{"Id":5,"TeamIndex":1},{"Id":90,"TeamIndex":2}],"2":[{"Id":5,"TeamIndex":1}]})");
  const auto mecha = Data().LastSceneHeros.At(1)[1];
  EXPECT_THAT([] { Data().GetMechaHeroData(); }, RaisesError("has no key 1"));
  Data().SetCurrentSceneHero(2);
  EXPECT_EQ(Data().CurrentSceneHeros(), Data().LastSceneHeros);
  EXPECT_TRUE(Data().HaveMecha());
  EXPECT_EQ(Data().GetMechaHeroData(), mecha);

  Data().SetCurChapterId(15);
  Data().SetCurrentSceneHero(2);
  EXPECT_EQ(Data().CurrentSceneHeros(), (Rosters{{1, {mecha}}, {2, {}}}));
  EXPECT_FALSE(Data().HaveMecha() || Data().GetMechaHeroData());

  const auto sharedWithTheFight = Data().CurEquipRewards;
  Data().SetRemainReviveIndex(4);
  player.ClearChapterFightData();
  Data().SetCurrentSceneHero(2);
  EXPECT_THAT(Data().CurrentSceneHeros(), IsEmpty());
  EXPECT_NE(Data().CurEquipRewards, sharedWithTheFight);
  EXPECT_EQ(SaveUtil::GetValue("RemainReviveCount", 0), 1);
}

TEST_F(PlayerTest, OffersAreKeptOnTheDevicePerRole) {
  Data().roleId = 77;
  EXPECT_EQ(Data().LastBoxId, -1);
  EXPECT_THROW(Data().AppendChooseItem(3, {1}), Error);
  Data().ReplaceChooseItem({1}, 1);
  EXPECT_FALSE(KeyValueStore::Has("ChooseItemData77"));

  Data().ChooseItems.GetOrAdd(3);
  Data().AppendChooseItem(3, {101, 102});
  Data().AppendChooseItem(3, {103});
  Data().LastBoxId = 3;
  Data().ReplaceChooseItem({104, 105}, 2);
  Restart();
  EXPECT_EQ(KeyValueStore::GetText("ChooseItemData77"), R"({"3":[[101,102],[104,105]]})");
}

TEST_F(PlayerTest, TheGardensEffectsFollowItsPlants) {
  tables->Add("GardenPlants", R"([
    {"ID":1,"Type":1,"Lv":3,"UpEffect":[2,0.1,4,9]},{"ID":2,"Type":2,"Lv":1,"UpEffect":[2.9,0.05]},
    {"ID":3,"Type":3,"Lv":1,"UpEffect":[3]},{"ID":4,"Type":4,"Lv":1,"UpEffect":[1,501.7]}])");
  RunLua("Player.Inst.Data.Garden = {plants = {[1] = 3, [2] = 1, [3] = 1, [4] = 1, [5] = 8}, effects = {[4] = {1}}}");
  EXPECT_EQ(GardenMgr::GetGardenAddition(GardenEffectType::ExtraEquipProp), 0.1f + 0.05f);
  EXPECT_EQ(GardenMgr::GetGardenAddition(GardenEffectType::ExtraChipProp), 0);
  EXPECT_EQ(GardenMgr::GetGardenAddition(GardenEffectType::HeroUpgrade), 0);
  EXPECT_THAT(GardenMgr::GetGardenBuffList(), ElementsAre(501));
}

TEST_F(PlayerTest, ScriptsReachTheDataItself) {
  RunLua(R"(
    local data = Player.Inst.Data
    assert(Player.Inst.Uid == "0" and Player.Inst:IsMe(0) and PlayerData.IsPVPDungeon(12))
    data:Reset()
    data.CurChapterId = 1
    data.SelectedHeros:Add(HeroData(5, 2, 3, 10, 20))
    data:AddLastSceneHero(FightHeroData(5, 1, 1, 10, 20, 300, {[7] = 1.5}), false)
    data.CurFightRewards[3] = 8
    data:SetUserData("n", 4)
    data:SetUserData("t", 1.5)
    assert(data:GetUserData("n", "int") == 4 and data:GetUserData("t", "string") == "1.5")
    assert(not pcall(data.SetUnlockHero, data, '{"2":{"starLv":3},"x":{}}'))
    data:SetBuffExtraHurtData('{"1":0.5,"2":[]}')
    GameData.IsHideSkillBtn = GameData.MonsterGroupId == 100)");
  EXPECT_THAT(TakeEvents(), ElementsAre("6 0 1"));
  EXPECT_EQ(player.GetSelectHeroIdx(5), 1);
  EXPECT_EQ(Data().LastSceneHeros.At(0)[0]->SkillCdTime->At(7), 1.5f);
  EXPECT_EQ(Data().CurFightRewards->At(3), 8);
  EXPECT_EQ(Data().GetHeroStarLv(2), 3);
  EXPECT_EQ(Data().GetBuffExtraHurtData(1), 0.5f);
  EXPECT_EQ(Logged(LogType::Error).size(), 1);
  EXPECT_TRUE(GameData::Values().IsHideSkillBtn);
}

TEST_F(PlayerTest, ScriptsMakeACarriedBuffFromItsIdStacksAndDungeons) {
  RunLua(R"(
    local buff = HeroBuffData(7, 2, 3)
    assert(buff.id == 7 and buff.count == 2 and buff.continueSection == 3 and buff.teamIndex == 0)
    local empty = HeroBuffData()
    assert(empty.id == 0 and empty.continueSection == 0)
    Player.Inst.Data.HeroBuffs = {[1] = {[7] = buff}})");
  const HeroBuffData& carried = Data().HeroBuffs.At(1).At(7);
  EXPECT_EQ(std::tuple(carried.id, carried.count, carried.teamIndex, carried.continueSection), std::tuple(7, 2, 0, 3));
}

}  // namespace
}  // namespace darbi::test
