/*
 * Follows requests from NetworkMgr to the peer and their outcome back to the handler. It covers
 * the enciphered envelope, what may be sent before the login, the freezing of a fight during the
 * wait, the pause report, the script interface and the socket connection. Sending only starts a
 * request: the tests run two frames before they look at the peer or expect a handler to have run.
 */
#include "services/net/messages/requests.h"

#include "engine/scene/scene_object.h"
#include "services/game_setting.h"
#include "services/net/rc4.h"
#include "services/net/socket/serv_conn.h"
#include "services/running_fight.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using RequestsTest = AccountTest;

TEST_F(RequestsTest, AMessageTravelsEncipheredInTheAccountsEnvelope) {
  LogInQuietly();
  NetworkMgr::SendClickLog("fight", "9", 1, "True", "");
  RunFrames(2);

  const PeerRequest request = peer.Requests().at(0);
  const std::string message = R"({"interface_type":"fight","page_id":"9","page_type":1,"action":"True","info":""})";
  EXPECT_EQ(request.method + " " + request.target, "POST /C2GClickLog");
  // The key is the fixed text followed by the uid "u7", so the same message is enciphered
  // differently for each account. The uid, the token and the role id travel in the clear beside
  // it.
  EXPECT_EQ(request.body, R"({"uid":"u7","time":null,"token":"secret-token","data":")" +
                              RC4::Encrypt_utf8("mu527r4zu7", message) + R"(","roleId":77})");
  EXPECT_THAT(TakeEvents(), IsEmpty());
}

TEST_F(RequestsTest, OnlyLoginMessagesPassBeforeTheLoginAndNoneWithoutTheManager) {
  int handled = 0;
  const auto count = [&](const HttpCall&) { ++handled; };
  // Not a login message, so it is dropped and its handler is not called.
  NetworkMgr::SendToServer(C2GSaveData{}, count);
  // A missing uid is written as "0", and the key uses that "0" too. An empty uid, set next, stays
  // empty in both places.
  Player::Inst().Uid.reset();
  NetworkMgr::SendToServer("C2GRoleLogin", "{}", count);
  Player::Inst().Uid = "";
  NetworkMgr::SendToServer("C2GSDKUrl", "{}", count);
  // The two requests already started still finish without the manager, while the logout after it
  // is not sent.
  DestroyNow(NetworkMgr::Inst());
  NetworkMgr::SendToServer(C2GLogout{}, count);
  RunFrames(2);

  const auto envelope = [](const std::string& uid) {
    return fmt::format(R"({{"uid":"{}","time":null,"token":"","data":"{}","roleId":0}})", uid,
                       RC4::Encrypt_utf8("mu527r4z" + uid, "{}"));
  };
  EXPECT_THAT(peer.Requests(), ElementsAre(::testing::Field(&PeerRequest::body, envelope("0")),
                                           ::testing::Field(&PeerRequest::body, envelope(""))));
  // Of the four calls only the two that were sent get an outcome.
  EXPECT_EQ(handled, 2);
}

TEST_F(RequestsTest, TheWaitFreezesOnlyAFightAndEndsBeforeTheHandlerRuns) {
  LogInQuietly();
  NetworkMgr::SendToServer(C2GLogout{});
  EXPECT_EQ(Time::Scale(), 1);
  RunFrames(2);
  EXPECT_THAT(TakeEvents(), ElementsAre("8 1 0", "8 2 0"));

  const Tracked arena;
  RunningFight::Begin(arena);
  peer.ReplyOnce(PeerReply::Drop());
  float scaleInHandler = -1;
  // The handler tells three cases apart: -1 if it did not run, -2 if there was an answer, else the
  // scale it saw. The 1 expected below means that it ran unanswered and after the fight was
  // released.
  NetworkMgr::SendToServer(C2GGM{}, [&](const HttpCall& call) { scaleInHandler = call.response ? -2 : Time::Scale(); });
  EXPECT_EQ(Time::Scale(), 0);
  RunFrames(2);
  EXPECT_EQ(scaleInHandler, 1);
  // The dropped connection adds "8 2 1" before the usual end of the wait.
  EXPECT_THAT(TakeEvents(), ElementsAre("8 1 0", "8 2 1", "8 2 0"));
}

TEST_F(RequestsTest, WithoutABaseAddressARequestEndsUnansweredAndSaysWhy) {
  LogInQuietly();
  GameSetting::SetServerUrl(std::nullopt);
  bool wasUnanswered = false;
  // The handler must run even though nothing could be sent, or the caller would wait forever.
  NetworkMgr::SendToServer(C2GGuide{}, [&](const HttpCall& call) { wasUnanswered = !call.response; });
  RunFrames(2);
  EXPECT_TRUE(wasUnanswered);
  EXPECT_THAT(Logged(LogType::Error), ElementsAre(HasSubstr("ServerUrl is not set")));
}

TEST_F(RequestsTest, PausingIsReportedWithTheLocalClock) {
  LogInQuietly();
  Time::SetClock(ClockTime(std::chrono::seconds(1000)), std::chrono::minutes(60));
  engine->SetPaused(true);
  engine->SetPaused(false);
  RunFrames(2);
  // The local clock is 1000 + 3600 = 4600 seconds. Pausing sends action type 2 and resuming 3.
  EXPECT_THAT(Messages("C2GLoginActionType"),
              ElementsAre(R"({"actionType":2,"time":4600.0})", R"({"actionType":3,"time":4600.0})"));
  EXPECT_THAT(Logged(LogType::Info), Contains("OnApplicationPause r = True"));
}

TEST_F(RequestsTest, TheScriptsGetEveryOutcomeAndTheTimingsOfAnswers) {
  // Used in the order of the calls in the script: the chat, the first GET and the POST. The last
  // GET goes to an address that refuses it.
  peer.ReplyOnce(PeerReply::Ok("fine"));
  peer.ReplyOnce(PeerReply::Status(408, "late"));
  peer.ReplyOnce(PeerReply::Ok("posted"));
  RunLua(R"(
    local url, nowhere = ...
    net = Assets.NLua.Scripts.NetworkAdapter.Instance
    seen = {}
    local function Note(success, text) table.insert(seen, tostring(success) .. " " .. text) end
    GameSetting.CollectNetTiming = true
    net:RegisterCbFunc(function(protocol, func, data, success, text) func(success, protocol .. data .. text) end)
    net:SendToServer("C2GChat", '{"content":"hi"}', Note)
    net:HttpGet(url, Note)
    net:HttpPost(url, "raw", function() error("a faulty handler") end)
    net:HttpGet(nowhere, Note))",
         peer.Url("/web"), HttpPeer::RefusingUrl());
  RunFrames(2);

  // The POST handler raises before noting anything, yet the GET after it still reports. An error
  // status passes its body on; a refused connection gives an empty text.
  EXPECT_THAT(Eval<std::vector<std::string>>("seen"),
              ElementsAre(R"(true C2GChat{"content":"hi"}fine)", "false late", "false "));
  EXPECT_THAT(Messages("C2GChat"), ElementsAre(R"({"content":"hi"})"));
  // Plain posts travel as they are, without envelope or cipher. Index 0 is the GET.
  EXPECT_EQ(peer.Requests("/web").at(1).body, "raw");
  EXPECT_THAT(TakeFailures(), ElementsAre(HasSubstr("a faulty handler")));
  EXPECT_THAT(Logged(LogType::Error), Contains("no ErrorCode in config:38"));
  // Only the request that got no answer raises an event.
  EXPECT_THAT(TakeEvents(), ElementsAre("8 2 1"));

  const Json timings = Json::Parse(Eval<std::string>("net:GetNetTimingData()"));
  // Four calls leave two timings, with the codes 200 and 408.
  ASSERT_EQ(timings.AsArray().size(), 2);
  EXPECT_THAT(timings.AsArray()[0].Dump(),
              HasSubstr(R"({"remote":null,"socket_reused":false,"code":200,"url":null,"method":null,"timing_dns":)"));
  EXPECT_EQ(timings.AsArray()[1].At("code"), Json(408));
  // Reading the timings also empties them.
  EXPECT_TRUE(Eval<bool>("net:GetNetTimingData() == nil"));
}

TEST_F(RequestsTest, SocketFramesGoToTheHandlerOfTheirCommand) {
  std::vector<std::string> received;
  NetworkMgr::Inst()->RegisterNetEvent(10005, [&](std::string_view text) {
    // A handler may remove itself while it is being called. The second frame with this command
    // then finds no handler and is ignored.
    NetworkMgr::Inst()->UnRegisterNetEvent(10005);
    received.emplace_back(text);
  });
  LoginServConn connection;
  connection.SetUrl("127.0.0.1", "9");
  connection.Connect();
  // Connecting finishes in a later frame, not inside Connect().
  EXPECT_TRUE(connection.IsConnecting());
  RunFrames(2);
  EXPECT_TRUE(connection.IsConnected() && !connection.IsConnecting());

  const auto socket = connection.Client().As<MemoryWebSocket>();
  connection.Send(10006, "tick");
  socket->OnText.Raise("10005hello");
  socket->OnText.Raise("10005again");
  // A frame starts with a command of five digits and the rest is its text. Four digits or a start
  // without digits raise.
  EXPECT_THROW(socket->OnText.Raise("1000"), Error);
  EXPECT_THROW(socket->OnText.Raise("hello there"), Error);
  EXPECT_EQ(socket->Url, "ws://127.0.0.1:9/vorn2/ws");
  EXPECT_THAT(socket->Sent, ElementsAre("10006tick"));
  EXPECT_THAT(received, ElementsAre("hello"));

  connection.Close();
  // The client is let go once frames have run after Close().
  RunFrames(2);
  EXPECT_FALSE(connection.Client());
}

}  // namespace
}  // namespace darbi::test
