/*
 * Drives the customer service from Lua, with an HTTP peer as its server. Init sets the account and
 * the callback, Access fetches a token, and that token then signs the other requests. One request
 * runs at a time; its outcome reaches the callback as action, success, text and the caller's own
 * mark, which the tests compare as one line joined by bars. Requests without images go as a form,
 * those with images in parts.
 */
#include "services/platform/customer_service/customer_service.h"

#include "build_settings.h"
#include "engine/base/text.h"
#include "engine/media/render/texture.h"
#include "foundation/util/md5_util.h"
#include "startup/startup_config.h"
#include "tests/services/platform/platform_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

constexpr const char* kGranted = R"({"status":0,"result":{"token":"t0ps3cret"}})";

// Computes the expected signature apart from the service: the MD5 of the text and the key after
// it, in lower case.
std::string Signed(const std::string& text) {
  return Text::ToLower(MD5Util::GetMD5(text + std::string(settings::kCustomerServiceKey)));
}

class CustomerServiceTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    StartupConfig::Instance().ParseItems("customer_url=" + peer.Url());
    // The answer to each request for which a test has queued nothing else.
    peer.ReplyToOthers(PeerReply::Ok("fine"));
    RunLua(R"(
      service = Sdk.CustomerService.CustomerService
      function Init() service.Init('{"GameId":80,"ChannelId":3,"ServerId":"s1","RoleId":"77","SystemType":9}', Hear) end
      sender = '{"AccountId":"acc","RoleName":"Ann","VipLevel":2}')");
  }

  /// Starts a request from the script, and answers what that then hears.
  std::vector<std::string> Ask(const std::string& call, const std::string& argument = "") {
    // The call itself tells only whether a request was started; the result comes later through the
    // callback.
    EXPECT_TRUE(Eval<bool>("service." + call, argument));
    return AwaitHeard();
  }

  /// A new file, as a JSON list of its path.
  std::string ImageList(const Bytes& bytes) {
    // The path is the same each time, so a later call overwrites the file of an earlier one.
    Files::Write(folder / "shot.png", bytes);
    return Json(Json::Array{(folder / "shot.png").string()}).Dump();
  }

  HttpPeer peer;
};

TEST_F(CustomerServiceTest, AccessIsSignedAndItsTokenSignsTheRest) {
  RunLua("Init()");
  // Without a token both token and sign are sent empty, and the request goes out all the same.
  EXPECT_THAT(Ask("StatusQuery(nil, 'c0')"), ElementsAre("1|true|fine|c0"));
  peer.ReplyOnce(PeerReply::Ok(kGranted));
  EXPECT_THAT(Ask("Access(5, 1, 'c1')"), ElementsAre(fmt::format("0|true|{}|c1", kGranted)));
  EXPECT_THAT(Ask("RobotAnswer('a&b=c 好')"), ElementsAre("4|true|fine|nil"));
  EXPECT_THAT(Ask("FeedbackQuery()"), ElementsAre("2|true|fine|nil"));
  EXPECT_THAT(Ask("FeedbackAdd(sender, 6, 'hi', 'c2', '[]')"), ElementsAre("3|true|fine|c2"));

  std::vector<std::string> sent;
  for (const PeerRequest& request : peer.Requests()) sent.push_back(request.target + " " + request.body);
  // The game id 80, channel 3, server "s1" and role 77, then the idfa, joined without separators.
  const std::string accessSign = Signed("803s177000000000000000");
  // After the access only the token is signed, so this part is the same for each request.
  const std::string pass = "token=t0ps3cret&sign=" + Signed("t0ps3cret");
  // The system type is sent as 4 although Init was given 9. Values are form-encoded: a space
  // becomes "+", and "&" and "=" are escaped so that they cannot split the fields. The empty image
  // list keeps FeedbackAdd in this form.
  EXPECT_THAT(sent,
              ElementsAre("/SDKServer/SDK/feedBack/statusQuery token=&sign=",
                          "/SDKServer/SDK/access gameId=80&serverId=s1&roleId=77&channelId=3&systemType=4"
                          "&history=false&idfa=000000000000000&sign=" +
                              accessSign,
                          "/SDKServer/SDK/robot/answer " + pass + "&message=a%26b%3Dc+%E5%A5%BD",
                          "/SDKServer/SDK/feedBack/feedBackQuery " + pass + "&feedBackId=",
                          "/SDKServer/SDK/feedBack/feedBackAdd " + pass +
                              "&type=6&account=acc&roleName=Ann&content=hi&phone=&model=Darbi+virtual+phone&vipLev=2"));
  EXPECT_EQ(peer.Requests()[0].Header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(peer.Requests()[0].Header("contentType"), "UTF-8");

  // One upload, so that the log is also checked for the path that sends parts.
  Ask("FeedbackAdd(sender, 6, 'hi', nil, ...)", ImageList("x"));
  for (const std::string& secret : {std::string("t0ps3cret"), Signed("t0ps3cret"), accessSign}) {
    EXPECT_THAT(Logged(), Each(Not(HasSubstr(secret))));
  }
}

TEST_F(CustomerServiceTest, ARefusedAccessSaysWhyAndKeepsTheOldToken) {
  RunLua("Init()");
  peer.ReplyOnce(PeerReply::Ok(kGranted));
  Ask("Access(1, 1)");
  // The 500 carries a body that would grant access, yet it counts as a network failure. Missing
  // statuses count as 0, so the last case gets as far as its empty result. The refused tokens
  // begin like the old one, so the search of the log at the end finds them too.
  const std::pair<PeerReply, std::string> cases[] = {
      {PeerReply::Drop(), "network failed"},
      {PeerReply::Status(500, kGranted), "network failed"},
      {PeerReply::Ok(""), "json invalid"},
      {PeerReply::Ok(R"({"result":{"token":"t0ps3cret2)"), "json invalid"},
      {PeerReply::Ok(R"({"status":3,"msg":"banned","result":{"token":"t0ps3cret3"}})"), "banned"},
      {PeerReply::Ok(R"({"status":0})"), "nil"},
      {PeerReply::Ok(R"({"result":{}})"), "no token"},
  };
  for (const auto& [reply, reason] : cases) {
    peer.ReplyOnce(reply);
    EXPECT_THAT(Ask("Access(1, 1, 'c')"), ElementsAre("0|false|" + reason + "|c"));
  }
  peer.ReplyOnce(PeerReply::Status(404));
  EXPECT_THAT(Ask("StatusQuery('9')"), ElementsAre("1|false|NotFound|nil"));
  // After seven refusals the first token still signs.
  EXPECT_EQ(peer.Requests().back().body, "token=t0ps3cret&sign=" + Signed("t0ps3cret") + "&feedBackId=9");
  EXPECT_THAT(Logged(), Each(Not(HasSubstr("t0ps3cret"))));
}

TEST_F(CustomerServiceTest, OneRequestRunsAtATimeAndBadJsonStartsNone) {
  EXPECT_NE(LuaError("service.Init('null', Hear)"), "");
  // Before a successful Init a request is refused with false and a log line, not with an error.
  EXPECT_FALSE(Eval<bool>("service.RobotAnswer('a')"));
  RunLua("Init()");
  EXPECT_NE(LuaError("service.FeedbackAdd('{', 1, 'x')"), "");
  EXPECT_NE(LuaError("service.FeedbackAdd(sender, 1, 'x', nil, '[1,')"), "");
  // The first callback replaces itself and starts another request from within, so the service must
  // be free again before it calls back. The inner callback leaves out action 99, the progress
  // reports.
  RunLua(R"(
    service.SetLuaFunction(function(...)
      service.SetLuaFunction(function(action, ...) if action ~= 99 then Hear(action, ...) end end)
      Hear(service.RobotAnswer("again", "second"), ...)
    end)
    Hear(service.RobotAnswer("a", "first"), service.RobotAnswer("b")))");
  // "a" was started; "b" came while it was running and was refused.
  EXPECT_THAT(TakeHeard(), ElementsAre("true|false"));
  RunFrames(3);
  EXPECT_THAT(TakeHeard(), ElementsAre("true|4|true|fine|first", "4|true|fine|second"));
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre("CustomerService Not Init", StartsWith("FeedbackAdd:"), "CustomerService is Busy"));
}

TEST_F(CustomerServiceTest, FilesGoAsPartsThatNoContentCanForge) {
  RunLua("Init()");
  // The NUL and the byte above 127 show that the file is sent unchanged.
  const Bytes picture = Bytes("\x89PNG\0", 5) + Bytes(10000, 'p');
  // Four asterisks in the content do not clash with the boundary of five, so the usual boundary
  // stays.
  Ask("FeedbackAdd(sender, 6, '**** hi', nil, ...)", ImageList(picture));
  std::string expected;
  // Token and sign are empty because this test never asks for access.
  const std::pair<const char*, const char*> fields[] = {
      {"token", ""},       {"sign", ""},           {"type", "6"}, {"account", "acc"},
      {"roleName", "Ann"}, {"content", "**** hi"}, {"phone", ""}, {"model", "Darbi virtual phone"},
      {"vipLev", "2"},
  };
  for (const auto& [key, value] : fields) {
    expected += fmt::format("\r\n--*****\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}", key, value);
  }
  expected +=
      "\r\n--*****\r\nContent-Disposition: form-data; name=\"image\"; filename=\"0_0.png\"\r\n"
      "Content-Type:image/png\r\n\r\n" +
      picture + "\r\n--*****--\r\n";
  EXPECT_EQ(peer.Requests().at(0).body, expected);
  EXPECT_EQ(peer.Requests().at(0).Header("Content-Type"), "multipart/form-data; boundary=*****");

  // Lua turns the escapes into real line breaks, so the content holds a complete delimiter. The
  // next request has one inside the file instead.
  Ask("FeedbackAdd(sender, 6, '\\r\\n--*****\\r\\n', nil, ...)", ImageList("plain"));
  Ask("FeedbackAdd(sender, 6, 'plain', nil, ...)", ImageList("\r\n--*****--\r\n"));
  for (const size_t index : {1, 2}) {
    const PeerRequest request = peer.Requests().at(index);
    const std::string boundary = Text::Split(request.Header("Content-Type"), "=").at(1);
    // The service must pick another boundary when the usual one occurs in the data. The content
    // itself stays as it was, as the last check shows.
    EXPECT_THAT(boundary, Not(HasSubstr("*")));
    EXPECT_THAT(request.body, EndsWith("\r\n--" + boundary + "--\r\n"));
    EXPECT_THAT(request.body, HasSubstr("\r\n--*****"));
  }
  // The request counts as started, and the missing file is reported through the callback like
  // other failures.
  EXPECT_THAT(Ask("FeedbackAdd(sender, 6, '', nil, '[\"/absent.png\"]')"),
              ElementsAre(StartsWith("3|false|cannot read")));
}

/// Only on the real clock do frames pass while a request is under way.
class SlowCustomerServiceTest : public CustomerServiceTest {
 protected:
  SlowCustomerServiceTest() {
    settings.virtualClock = false;
    // The restart comes after the change of the clock setting.
    Restart();
  }
};

TEST_F(SlowCustomerServiceTest, ProgressIsReportedWhenItMovesAndQuittingDoesNotWaitForTheServer) {
  // The server takes the request but does not answer, so it is still open at the restart.
  peer.ReplyOnce(PeerReply::Stall());
  RunLua("Init() service.FeedbackAdd(sender, 1, 'x', 'c', ...)", ImageList(Bytes(10000, 'p')));
  ASSERT_TRUE(peer.AwaitRequests(1));
  RunFrames(3);
  // Three frames pass but the progress stays at 1.00, so it is reported once.
  EXPECT_THAT(TakeHeard(), ElementsAre("99|true|1.00|nil"));
  // Shutting down has to abandon the open request without waiting or raising.
  Restart();
  EXPECT_THAT(Logged(LogType::Exception), IsEmpty());
}

TEST_F(CustomerServiceTest, OnlyAnImageBecomesATexture) {
  Files::Write(folder / "a.png", Texture(3, 2).EncodePng());
  Files::Write(folder / "b.png", "words");
  EXPECT_EQ(Require(CustomerService::CreateTexture(folder / "a.png"), "the texture").Width, 3);
  // A file that is not an image gives null, not an error.
  EXPECT_EQ(CustomerService::CreateTexture(folder / "b.png"), nullptr);
}

}  // namespace
}  // namespace darbi::test
