/*
 * Feeds prepared server replies to the handlers of NetMsgRcvHandler and checks the account data,
 * the events and the log afterwards. Deliver queues one reply, sends a request with the handler
 * under test, runs two frames and returns the events. SendReport instead sends a real dungeon end,
 * which is repeated until a readable answer comes or the login is lost. Replies are used up in the
 * order they were queued, so they must be queued before the request goes out.
 */
#include "engine/scene/scenes.h"
#include "services/game_setting.h"
#include "services/net/messages/requests.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/running_fight.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class AnswersTest : public AccountTest {
 protected:
  // Messages other than those of the login are dropped before it, so no handler would run.
  AnswersTest() { LogInQuietly(); }

  /// Has the handler receive that reply, and answers the events that it raised besides those of the wait indicator.
  std::vector<std::string> Deliver(void (*handler)(const HttpCall&), PeerReply reply) {
    peer.ReplyOnce(std::move(reply));
    // The message sent does not matter: the handler alone decides how the reply is read, and
    // events name the handler's own message, such as C2GDungeonEnd.
    NetworkMgr::SendToServer(C2GGuide{}, handler);
    RunFrames(2);
    return TakeEvents();
  }
  std::vector<std::string> Deliver(void (*handler)(const HttpCall&), const char* body) {
    return Deliver(handler, PeerReply::Ok(body));
  }

  static void SendReport() {
    NetworkMgr::SendToServer(C2GDungeonEnd{.curChapterId = 1}, NetMsgRcvHandler::OnDungeonEnd);
  }
};

TEST_F(AnswersTest, ADungeonEndReplacesTheChapterStateButKeepsGainsThatItLacks) {
  Data().WinDungeonIds = {101};
  Data().LastSceneHeros.Set(1, {std::make_shared<FightHeroData>()});
  Data().SetUserData("ChooseItemData", "{}");
  Data().SetUserData("LastMapIDNew", "{}");
  const auto rewards = Data().CurFightRewards;
  Time::SetScale(2);

  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnDungeonEnd,
                      R"({"curChapterId":4,"curDungeonIdx":2,"isWin":true,"fightCount":9,"updateData":"block",
                          "heroCureCounter":{"1":{"5":2.5}},"unLockChapters":{"4":2},"selectedHeros":[]})"),
              ElementsAre("6 0 4", "0 C2GDungeonEnd block", "9 1 []"));
  EXPECT_EQ(Data().CurDungeonIdx, 2);
  EXPECT_EQ(Data().FightCount, 9);
  EXPECT_EQ(Data().HeroCureCounter.At(1).At(5), 2.5);
  EXPECT_EQ(Data().UnLockChapters, (CountTable{{4, 2}}));
  EXPECT_THAT(Data().LastSceneHeros, IsEmpty());
  // The answer has no winDungeonIds and no curFightRewards, so the old ones stay. The hero list
  // and the two user data entries are cleared all the same.
  EXPECT_THAT(Data().WinDungeonIds, ElementsAre(101));
  EXPECT_EQ(Data().CurFightRewards, rewards);
  // An absent boxId reads as -1 and adds no box. The second answer gives 0, which is a real id and
  // is added.
  EXPECT_THAT(Data().UnlimitedBoxs, IsEmpty());
  EXPECT_EQ(Data().GetUserData<std::string>("ChooseItemData") + Data().GetUserData<std::string>("LastMapIDNew"), "");
  // The handler puts the time scale back from 2 to normal speed.
  EXPECT_EQ(Time::Scale(), 1);

  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnDungeonEnd, R"({"curChapterId":4,"boxId":0,"curFightRewards":{"3":8}})"),
              IsEmpty());
  EXPECT_THAT(Data().UnlimitedBoxs, ElementsAre(0));
  EXPECT_EQ(Data().CurFightRewards->At(3), 8);
}

TEST_F(AnswersTest, TheReportIsRepeatedByteForByteUntilTheServerAnswers) {
  // Short enough for the stalled reply below to time out within the test. The restart follows the
  // change, so the client has to be started and logged in again.
  settings.longestNetworkWaitSeconds = 0.2f;
  Restart();
  StartClient();
  LogInQuietly();
  const Tracked arena;
  RunningFight::Begin(arena);
  Data().CurDungeonIdx = 1;
  // Four ways to get no usable answer: a dropped connection, an error with JSON, an error page,
  // and a server that stays silent.
  for (const PeerReply& failure : {PeerReply::Drop(), PeerReply::Status(500, R"({"error":"x"})"),
                                   PeerReply::Status(502, "<html>"), PeerReply::Stall()}) {
    peer.ReplyOnce(failure);
  }
  peer.ReplyOnce(PeerReply::Ok(R"({"curDungeonIdx":2})"));

  SendReport();
  // Four attempts fit into this time and none of them may touch the data. The fifth, with the good
  // answer, follows in the next three seconds.
  RunSeconds(3.9f);
  EXPECT_EQ(peer.Requests().size(), 4);
  EXPECT_EQ(Data().CurDungeonIdx, 1);
  RunSeconds(3);
  EXPECT_EQ(Data().CurDungeonIdx, 2);
  EXPECT_EQ(peer.Requests().size(), 5);
  // The repeats must carry the first body unchanged, not one rebuilt from newer data.
  EXPECT_THAT(peer.Requests(), Each(::testing::Field(&PeerRequest::body, peer.Requests()[0].body)));
  // The opening "8 1 0" comes once for all five attempts. Each attempt ends with "8 2 0", and the
  // two that got no answer at all, the dropped and the stalled one, put "8 2 1" before it: 1 + 2 +
  // 1 + 1 + 2 + 1 = 8 events.
  EXPECT_THAT(TakeEvents(), ElementsAre("8 1 0", "8 2 1", "8 2 0", "8 2 0", "8 2 0", "8 2 1", "8 2 0", "8 2 0"));
  // Neither the token nor the text that begins the RC4 key may appear in the log.
  EXPECT_THAT(Logged(), Each(Not(::testing::AnyOf(HasSubstr("secret-token"), HasSubstr("mu527r4z")))));
}

TEST_F(AnswersTest, TheRepeatsEndWithTheLogin) {
  peer.ReplyToOthers(PeerReply::Status(503));
  SendReport();
  // Time for the first attempt and one repeat.
  RunSeconds(1.5f);
  NetworkMgr::Inst()->IsLoginSucess = false;
  RunSeconds(1);
  // Setting the flag again does not revive the report, so the count stays at 2.
  NetworkMgr::Inst()->IsLoginSucess = true;
  RunSeconds(2);
  EXPECT_EQ(peer.Requests().size(), 2);
}

TEST_F(AnswersTest, ARefusedReportIsAnOverdueLoginWhateverTheHttpStatus) {
  // Row 61 is the question that an overdue login shows. The next test leaves it out.
  tables->Add("SystemTipConfig0", R"([{"ID": 61, "Content": "Log in again", "ConfirmName": "OK"}])");
  const Tracked arena;
  RunningFight::Begin(arena);
  Deliver(NetMsgRcvHandler::OnDungeonEnd, PeerReply::Status(401, R"({"status":5,"curDungeonIdx":3})"));
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("no ErrorCode in config:5"));
  EXPECT_FALSE(NetworkMgr::Inst()->IsLoginSucess);
  EXPECT_EQ(Time::Scale(), 0) << "the fight waits for the answer";
  // The refusal carries an index of 3, which must not be applied.
  EXPECT_EQ(Data().CurDungeonIdx, 0);
}

TEST_F(AnswersTest, AnOverdueLoginWithoutItsTipGoesToTheLoginAtOnce) {
  // Without the tip there is no question to wait for, so the handler loads this scene itself and
  // has to release the frozen time.
  AddScene("Login", R"({"objects": []})");
  const Tracked arena;
  RunningFight::Begin(arena);
  Deliver(NetMsgRcvHandler::OnDungeonEnd, PeerReply::Status(401, R"({"status":5})"));
  EXPECT_THAT(Logged(LogType::Error), ::testing::Contains("SystemTipConfig has no row 61, so the overdue login asks "
                                                          "nothing"));
  EXPECT_THAT(Logged(LogType::Error), ::testing::Contains(HasSubstr("id = 61")));
  EXPECT_EQ(Time::Scale(), 1) << "nothing is left waiting";
  EXPECT_EQ(Scenes::CurrentName(), "Login");
}

TEST_F(AnswersTest, AReportWhoseAnswerCannotBeReadGoesOutAgain) {
  Data().FightCount = 3;
  // In turn: JSON cut off, bytes after a complete object, a web page, a null, and a field of the
  // wrong type. The second needs its explicit length of 14, since its 12 characters of JSON are
  // followed by a NUL and an "x".
  for (const std::string& body :
       {std::string(R"({"status":0,"curChapterId":)"), std::string("{\"status\":0}\0x", 14), std::string("<html>"),
        std::string("null"), std::string(R"({"fightCount":1,"heroList":[1]})")}) {
    peer.ReplyOnce(PeerReply::Ok(body));
  }
  peer.ReplyOnce(PeerReply::Ok(R"({"fightCount":4})"));
  SendReport();
  RunSeconds(4.9f);
  // The fifth body held a valid fightCount of 1 next to its bad heroList. The old 3 shows that an
  // answer is parsed as a whole before any of it is applied.
  EXPECT_EQ(Data().FightCount, 3);
  RunSeconds(2);
  EXPECT_EQ(peer.Requests().size(), 6);
  EXPECT_EQ(Data().FightCount, 4);
  const auto notRead = [](const char* why) {
    return AllOf(StartsWith("C2GDungeonEnd got an answer that cannot be read, so it is sent again: G2CDungeonEnd: "),
                 HasSubstr(why));
  };
  // The first text ends after 27 characters, so the fault is at column 28. In the second, the NUL
  // at column 13 is refused rather than taken for the end.
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(notRead("malformed JSON at line 1, column 28"),
                                                  notRead("malformed JSON at line 1, column 13"), notRead("malformed"),
                                                  notRead("expected an object"), notRead("heroList")));
  // Unreadable answers to the report are logged and retried. For OnGm in the next test they
  // surface as failures.
  EXPECT_THAT(TakeFailures(), IsEmpty());
}

TEST_F(AnswersTest, AnAnswerThatDoesNotParseOrIsAnErrorPageChangesNothing) {
  Data().FightCount = 3;
  // The last body fails at a key that is not a number, after a valid fightCount, which must not be
  // applied either.
  for (const char* body : {"<html>", "null", R"({"fightCount":1,"unLockChapters":{"x":1}})"}) {
    Deliver(NetMsgRcvHandler::OnGm, body);
    EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("G2CGM")));
  }
  for (const auto handler : {NetMsgRcvHandler::OnGm, NetMsgRcvHandler::OnQuitFight}) {
    // An error status ends quietly: even a well-formed body hands on no update.
    EXPECT_THAT(Deliver(handler, PeerReply::Status(500, R"({"updateData":"x"})")), IsEmpty());
  }
  EXPECT_EQ(Data().FightCount, 3);
}

TEST_F(AnswersTest, QuittingTakesTheScoresAlwaysAndTheCountersOnSuccess) {
  // With a failing status the score and the update are still taken, but fightCount is not.
  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnQuitFight, R"({"status":4,"arenascore":50,"fightCount":2,"updateData":"u"})"),
              ElementsAre("0 C2GQuitFight u"));
  EXPECT_EQ(Data().Arenascore, 50);
  EXPECT_EQ(Data().FightCount, 0);
  EXPECT_THAT(Logged(LogType::Error), Contains("no ErrorCode in config:4"));

  // No status counts as success, so the counters are taken now, except heroCureCounter, which this
  // handler leaves alone.
  Deliver(NetMsgRcvHandler::OnQuitFight,
          R"({"fightCount":2,"heroHurtCounter":{"1":{"5":7}},"heroCureCounter":{"1":{"5":7}}})");
  EXPECT_EQ(Data().FightCount, 2);
  EXPECT_EQ(Data().HeroHurtCounter.At(1).At(5), 7);
  EXPECT_THAT(Data().HeroCureCounter, IsEmpty());
}

TEST_F(AnswersTest, ARedrawIsAppliedOrRefusedByItsType) {
  const auto redraw = [&](int type) {
    // Doubled braces are literal braces to fmt; only the single pair takes the type.
    const auto body =
        fmt::format(R"({{"type":{},"chooseDic":{{"4":2}},"curChooseAgainIndex":1,"updateData":"u"}})", type);
    return Deliver(NetMsgRcvHandler::OnChangeBuilder, body.c_str());
  };
  for (const int type : {0, -1, -2, -3, -4}) EXPECT_THAT(redraw(type), IsEmpty());
  // Five refused types give three error lines, and none of them changes the index or raises an
  // event.
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr(":97"), HasSubstr(":14"), HasSubstr(":14")));
  EXPECT_EQ(Data().CurChooseAgainIndex, 0);

  EXPECT_THAT(redraw(1), ElementsAre("0 C2GChangeBuilder u"));
  EXPECT_EQ(Data().ChooseDic, (CountTable{{4, 2}}));
  EXPECT_EQ(Data().CurChooseAgainIndex, 1);
}

TEST_F(AnswersTest, TheSmallAnswersHandTheirUpdateOn) {
  Data().UnLockChapters = {{1, 0}};
  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnGm, R"({"fightCount":6,"updateData":"u"})"), ElementsAre("0 C2GGM u"));
  EXPECT_EQ(Data().FightCount, 6);
  // OnGm clears the unlocked chapters when the answer lacks them.
  EXPECT_THAT(Data().UnLockChapters, IsEmpty());
  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnAdsLog, R"({"updateData":"u"})"), ElementsAre("0 C2GAdsLog u"));
  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnFightEndAdReward, R"({"updateData":"u"})"),
              ElementsAre("0 C2GFightAdReward u"));
  // A status other than 0 holds the update back here, whereas OnQuitFight passes it on.
  EXPECT_THAT(Deliver(NetMsgRcvHandler::OnFightEndAdReward, R"({"status":1,"updateData":"u"})"), IsEmpty());
}

}  // namespace
}  // namespace darbi::test
