/*
 * Exercises the bridge between the C++ game code and the Lua scripts in both directions. Events
 * raised in C++ reach Lua functions that were stored by slot number, and server answers handed
 * over by scripts as JSON text end up in the player data, the network state and the random seed.
 * The player data and the stored functions are shared state, so the order of logins, answers and
 * clearing matters within a test. Much of the checking concerns what stays unchanged when an
 * answer is malformed, partial or carries a failure status.
 */
#include "startup/lua/data_transfer.h"

#include "engine/device/device.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/plain_widgets.h"
#include "engine/widgets/tree/panel.h"
#include "foundation/util/l_random.h"
#include "services/game_setting.h"
#include "startup/lua/bindings.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::SizeIs;

class DataTransferTest : public AccountTest {
 protected:
  // The bindings must be in place before the last line looks the class up. Transfer is a Lua
  // global, so later scripts in the same VM can use the short name.
  DataTransferTest() {
    RegisterScriptBridge();
    Lua().BindAll();
    RunLua("Transfer = Assets.NLua.Scripts.DataTransfer");
  }
};

TEST_F(DataTransferTest, EachEventReachesItsOwnSlot) {
  // Slots are filled from -1 to 11, beyond both ends of those that report below, to show that such
  // numbers do no harm. Counting with select("#") keeps nil arguments in the recorded text, where
  // the # operator on a table could lose them.
  RunLua(R"(
    for slot = -1, 11 do
      Transfer.SetGameEvtFunc(slot, function(...)
        local texts = { slot }
        for i = 1, select("#", ...) do texts[i + 1] = tostring((select(i, ...))) end
        table.insert(events, table.concat(texts, " "))
      end)
    end)");
  // No value at all raises no event, whereas the empty text on the next line does: it is recorded
  // as the slot and name followed by a space.
  DataTransfer::OnUpdateData("absent", std::nullopt);
  DataTransfer::OnUpdateData("C2GGM", "");
  DataTransfer::OnSceneLoaded("Lobby", true);
  DataTransfer::OnArenaState(DataTransferDefine::ArenaStateResult, 1);
  DataTransfer::OnBatterStateChanged(DataTransferDefine::BattlerTypeTank, 7, 8, 1);
  DataTransfer::ShowView("ShowLose", "{}");
  DataTransfer::OnNotifyLuaData(1, {});
  DataTransfer::OnNotifyLuaData(1, Json::Array{2});
  DataTransfer::OnLoadDungeon();
  // Clearing drops the stored functions, so the second OnLoadDungeon adds nothing and "10" is
  // expected once.
  DataTransfer::ClearLuaFunction();
  DataTransfer::OnLoadDungeon();
  EXPECT_THAT(TakeEvents(),
              ElementsAre("0 C2GGM ", "1 Lobby true", "2 2 1", "5 3 7 8 1", "7 ShowLose {}", "9 1 [2]", "10"));
}

TEST_F(DataTransferTest, OnlyTheDataNoticeSwallowsErrors) {
  RunLua("for slot = 9, 10 do Transfer.SetGameEvtFunc(slot, function() error('handler') end) end");
  // Both handlers raise. The error from slot 9 stops inside OnNotifyLuaData, while the one from
  // slot 10 travels on to the C++ caller.
  DataTransfer::OnNotifyLuaData(1, 5);
  EXPECT_THAT(DataTransfer::OnLoadDungeon, RaisesError("handler"));
}

TEST_F(DataTransferTest, TheAbilityPoolFunctionIsOptionalAndKept) {
  EXPECT_EQ(DataTransfer::GetHeroAbilityPool(1, 2), std::nullopt);
  // The call before this found no function, and that miss is not remembered: the global is picked
  // up once it exists. With 0 stars it returns nil, which arrives as nullopt.
  RunLua("function CsGetHeroAbilityPool(id, stars) return stars > 0 and ('[%d,%d]'):format(id, stars) or nil end");
  EXPECT_EQ(DataTransfer::GetHeroAbilityPool(1, 0), std::nullopt);
  // The function found earlier is held apart from the global, so it still answers "[1,2]" after
  // the global is gone. ClearLuaFunction lets go of it, and the next lookup by name finds nothing.
  RunLua("CsGetHeroAbilityPool = nil");
  EXPECT_EQ(DataTransfer::GetHeroAbilityPool(1, 2), std::vector({1, 2}));
  DataTransfer::ClearLuaFunction();
  EXPECT_EQ(DataTransfer::GetHeroAbilityPool(1, 2), std::nullopt);
}

TEST_F(DataTransferTest, AReconnectKeepsTheRoleOfTheFirstLogin) {
  RunLua(R"(Transfer.OnRoleLoginSuccess('{"userId":"a","roleId":77,"adult":1,"saveData":"{}"}'))");
  EXPECT_THAT(Device::TakeRecordedCalls(), Contains(R"(CrashReporter.SetUserId("77"))"));
  // The reconnect carries no saveData and is accepted. It replaces the user id and the unlocked
  // chapters, but role 77 and the adult flag stay, and no device call is made.
  RunLua(R"(
    Transfer.SetLoginState(false)
    Transfer.OnRoleLoginSuccess('{"userId":"b","isReconnect":true,"roleId":5,"unLockChapters":{"3":2}}'))");
  EXPECT_EQ(Player::Inst().Uid, "b");
  EXPECT_TRUE(NetworkMgr::Inst()->IsLoginSucess);
  EXPECT_EQ(Data().UnLockChapters.GetOr(3), 2);
  EXPECT_EQ(std::pair(Data().roleId, Data().Adult), std::pair(int64_t{77}, 1));
  EXPECT_THAT(Device::TakeRecordedCalls(), IsEmpty());

  // The first text is broken JSON, the second valid JSON that is not an object. Both must raise
  // before the user id is touched.
  for (const char* text : {"{", "null"}) {
    EXPECT_THAT(LuaError(fmt::format("Transfer.OnRoleLoginSuccess('{}')", text)), HasSubstr("OnRoleLoginSuccess"));
  }
  EXPECT_EQ(Player::Inst().Uid, "b");
}

TEST_F(DataTransferTest, ALoginAnswerIsTakenWholeOrNotAtAll) {
  LogIn();
  Data().SetOpenMusic(0);
  DataTransfer::SetLoginState(false);
  // An object cut short, an array in place of an object, and no saveData at all. The values start
  // with a comma because they are pasted in right after roleId.
  for (const char* saveData : {R"(,"saveData":"{")", R"(,"saveData":"[1]")", ""}) {
    const std::string answer = fmt::format(R"({{"userId":"b","loginToken":"t","roleId":5{}}})", saveData);
    EXPECT_THAT([&] { LogIn(answer); }, RaisesError("saveData")) << answer;
    // The answer names user b and role 5, so finding the earlier values here shows that saveData
    // is checked before the other fields are stored.
    EXPECT_EQ(Player::Inst().Uid, "u7");
    EXPECT_EQ(Player::Inst().LoginToken, "secret-token");
    EXPECT_EQ(Data().roleId, 77);
    EXPECT_FALSE(NetworkMgr::Inst()->IsLoginSucess);
  }
  EXPECT_EQ(Data().OpenMusic(), 0) << "the saved values of the role are still there";

  // A damaged value costs that value alone, every time the server hands it back.
  for (int login = 0; login < 2; ++login) {
    // Resetting the level lets the check for 1 prove that this login set it, rather than the
    // previous round of the loop.
    Data().Level = 0;
    LogIn(R"({"userId":"c","roleId":5,"saveData":"{\"OpenMusic\":\"!!\",\"ChapterCounts\":\"*\"}"})");
    EXPECT_EQ(Player::Inst().Uid, "c");
    EXPECT_EQ(Data().roleId, 5);
    EXPECT_TRUE(NetworkMgr::Inst()->IsLoginSucess);
    // The unreadable text gives 1, not the 0 that was set before the logins.
    EXPECT_EQ(Data().OpenMusic(), 1);
    EXPECT_EQ(Player::Inst().GetChapterCount(7), 0);
    EXPECT_EQ(Data().Level, 1) << "the configuration data is set up";
    const auto errors = Logged(LogType::Error);
    // The log keeps growing over both rounds, so one new error per login means a count of 1 and
    // then 2.
    EXPECT_EQ(
        std::ranges::count_if(errors, [](const std::string& line) { return line.find("OpenMusic") != line.npos; }),
        login + 1);
  }
}

TEST_F(DataTransferTest, ADungeonStartMakesTheWorldBossRecordThatIsMissing) {
  LogInQuietly();
  // With no record to write into, the answer has to create one before it can store the boss
  // fields.
  Data().WorldBossData = nullptr;
  RunLua(
      R"(Transfer.OnUpdateDungeonData([[{"curDungeonIdx":2,"remainReviveIndex":3,"battleCode":777,"chooseDic":{"5":1},
    "worldBossData":{"curWorldBossId":9,"curWorldBossLv":2,"curWorldBossHP":1.5,"allWorldBossAttrs":[{"3":20}]},
    "groupEnergyData":{"1":{"recoverEnergy":2}}}]]))");
  EXPECT_EQ(Data().CurDungeonIdx, 2);
  EXPECT_EQ(Data().RemainReviveIndex(), 3);
  EXPECT_EQ(LRandom::randSeed(), 777);
  EXPECT_EQ(Data().ChooseDic.GetOr(5), 1);
  EXPECT_EQ(Data().GroupEnergyData.At(1).recoverEnergy, 2);
  ASSERT_TRUE(Data().WorldBossData);
  const WorldBossData& boss = *Data().WorldBossData;
  EXPECT_EQ((std::tuple<int, int, double>(boss.curWorldBossId, boss.curWorldBossLv, boss.curWorldBossHP)),
            std::tuple(9, 2, 1.5));
  // The attack sent as 20 comes back as 20.0, because the attributes are held as floating-point
  // numbers.
  EXPECT_EQ(ToJsonText(boss.allWorldBossAttrs), R"([{"3":20.0}])");
}

TEST_F(DataTransferTest, TheFightsAnswersFillThePlayerData) {
  LogInQuietly();
  // The same dungeon data arrives twice, with 10 and then 20 as the boss attribute. A single entry
  // of 20 at the end shows that the list is replaced, not added to. Status 9 does not keep this
  // answer from being taken, and an isVip of 2 does not make the player a VIP.
  RunLua(R"(
    Transfer.OnDungeonStart('{"chapterId":4,"updateData":"gold"}')
    for _, attack in ipairs { 10, 20 } do
      Transfer.OnUpdateDungeonData(([[{"status":9,"curChapterId":4,"curDungeonIdx":2,"battleCode":12345,"isVip":2,
        "remainReviveIndex":3,"selectHeros":[{"Id":6}],
        "worldBossData":{"curWorldBossLv":5,"allWorldBossAttrs":[{"3":%d}]} }]]):format(attack))
    end
    Transfer.OnQuitFight('{"chapterMaxHurt":8.5,"arenascore":30}'))");
  EXPECT_THAT(TakeEvents(), ElementsAre("0 G2CFightStart gold", "6 0 4"));
  EXPECT_EQ(LRandom::randSeed(), 12345);
  EXPECT_EQ(Data().CurDungeonIdx, 2);
  EXPECT_EQ(Data().RemainReviveIndex(), 3);
  EXPECT_EQ(Data().SelectedHeros.at(0).Id, 6);
  EXPECT_FALSE(Data().IsVip);
  EXPECT_EQ(ToJsonText(Data().WorldBossData->allWorldBossAttrs), R"([{"3":20.0}])");
  EXPECT_EQ(std::pair(Data().ChaptermaxHurt, Data().Arenascore), std::pair(8.5, 30));
}

TEST_F(DataTransferTest, MarkedComponentsReportTheirVisibilityWhileTheHookIsInstalled) {
  gui::Packages::Add("Test", R"({"id": "abcdefgh", "components": {"Card": {"children": {"art:image": {}}}}})");
  const auto card = gui::Cast<gui::Panel>(gui::Packages::Create("Test", "Card"));
  const Handle<gui::Widget> art = card->GetChild("art");
  const Handle<gui::Widget> plain = gui::Create<gui::Image>();
  for (gui::Widget* each : {static_cast<gui::Widget*>(&*card), &*art, &*plain}) each->UserData = "xE";
  RecordEvents(4);
  // The second hiding changes nothing and is not reported, and the last one comes after the hook
  // is removed. That leaves one false and one true from the card; the two images carry the same
  // mark but report nothing.
  RunLua(R"(
    Transfer.RegisterFuiEvent(true)
    local card, art, plain = ...
    card.Visible, art.Visible, plain.Visible = false, false, false
    card.Visible = false
    card.Visible = true
    Transfer.RegisterFuiEvent(false)
    card.Visible = false)",
         card, art, plain);
  const auto events = TakeEvents();
  ASSERT_THAT(events, SizeIs(2));
  EXPECT_THAT(events[0], EndsWith(" Card false"));
  EXPECT_THAT(events[1], EndsWith(" Card true"));
  gui::Dispose(Handle<gui::Widget>(card));
  // This image was never given a parent, so disposing of the card does not reach it.
  gui::Dispose(plain);
}

TEST_F(DataTransferTest, TheScriptsHandOverHeroesGardenAndCallbacks) {
  int calls = 0;
  const std::function<void()> action = [&] { ++calls; };
  const std::function<void(int)> counted = [&](int count) { calls += count; };
  RunLua(R"(
    local action, counted = ...
    Transfer.SetSelectedHero('[{"Id":6},{"Id":9}]')
    Transfer.SetGardenData('{"curCount":3,"effects":{"1":[5]}}')
    Transfer.CallAction(action)
    Transfer.CallAction(counted, 10)
    Transfer.CallAction(nil)
    Transfer.ShowGmLayer())",
         action, counted);
  // The plain action adds 1 and the counted one 10, while the nil call is passed over: 1 + 10 =
  // 11.
  EXPECT_EQ(calls, 11);
  ASSERT_THAT(Data().SelectedHeros, SizeIs(2));
  EXPECT_EQ(Data().SelectedHeros[1].Id, 9);
  EXPECT_EQ(Data().Garden()->curCount, 3);
  // Its setter works the effects out from the plants, of which there are none.
  EXPECT_TRUE(Data().Garden()->effects.empty());
  // A list that cannot be parsed raises an error and leaves the two heroes chosen before in place.
  EXPECT_THAT(LuaError("Transfer.SetSelectedHero('[{')"), Not(IsEmpty()));
  EXPECT_EQ(Data().SelectedHeros.size(), 2u);
}

TEST_F(DataTransferTest, AFailedAnswerShowsItsStatusAndOnlyTheQuitLeavesTheFight) {
  LogInQuietly();
  GameSetting::UseLuaFightLogic() = true;
  // The failed start is dropped: its update data raises no event and the chapter stays 0. The
  // failed quit still opens the end view, as lost and with the whole answer as text, but its hurt
  // and score are not stored.
  RunLua(R"(
    FightEndLuaCtrl = { ShowEndView = function(won, text) table.insert(events, ("end %s %s"):format(tostring(won), text)) end }
    Transfer.OnDungeonStart('{"status":6,"chapterId":4,"updateData":"gold"}')
    Transfer.OnQuitFight('{"status":5,"chapterMaxHurt":8.5,"arenascore":30}'))");
  EXPECT_THAT(Logged(LogType::Error), IsSupersetOf({"no ErrorCode in config:6", "no ErrorCode in config:5"}));
  EXPECT_THAT(TakeEvents(), ElementsAre(R"(end false {"status":5,"chapterMaxHurt":8.5,"arenascore":30})"));
  EXPECT_EQ(Data().CurChapterId(), 0);
  EXPECT_EQ(std::pair(Data().ChaptermaxHurt, Data().Arenascore), std::pair(0.0, 0));
}

}  // namespace
}  // namespace darbi::test
