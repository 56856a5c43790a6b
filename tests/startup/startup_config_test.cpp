/*
 * The tests cover the two sources of the startup configuration: the local file in the package,
 * which names the servers, and the answer fetched from the first server that gives a good one. The
 * fixture has two HTTP peers, one playing those servers and one taking the log records, from which
 * Steps() reads how far a fetch got. Init() has to come before Fetch(), as it supplies the servers
 * to ask.
 */
#include "startup/startup_config.h"

#include "engine/base/text.h"
#include "foundation/toolkits/compression.h"
#include "services/log/client_log_mgr.h"
#include "services/platform/stand_ins.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class StartupConfigTest : public EngineTest {
 protected:
  StartupConfigTest() {
    InstallPlatformStandIns();
    logServer.ReplyToOthers(PeerReply::Ok(""));
    ClientLogMgr::Instance();
    ClientLogMgr::SetLogServer(logServer.Url("/log"));
  }

  bool Init(const std::string& localFile) {
    TestPackage().AddText("Config/StartupConfig", "config", localFile).Install();
    return config.Init();
  }

  /// Answers the codes that the callback has got.
  std::vector<int> Fetch() {
    std::vector<int> codes;
    config.FetchStartupConfig([&](int code) { codes.push_back(code); });
    // A fixed number of frames, not a wait for the callback, so that a second call would be caught
    // as well. The code is 0 when a server has answered and 1 when none has.
    RunFrames(10);
    return codes;
  }

  /// How often each step of the funnel has arrived.
  std::map<std::string, int> Steps() const {
    std::map<std::string, int> steps;
    for (const PeerRequest& request : logServer.Requests()) {
      const std::string record = ToolKits::Depress(request.body);
      // Adding the result even when it is false creates the key, so a step that never came is
      // listed with 0. A step counts once for each record, however often the record contains it.
      for (const char* step : {"10100", "10101", "10198", "10199"}) steps[step] += Text::Contains(record, step);
    }
    return steps;
  }

  HttpPeer peer, logServer;
  StartupConfig& config = StartupConfig::Instance();
  const std::filesystem::path cache = settings.dataFolder / "Cache/startup.conf";
};

TEST_F(StartupConfigTest, ReadsTheLocalFile) {
  EXPECT_FALSE(config.Init());
  // The bundle is there now, but without the asset "config", and that fails as well.
  TestPackage().AddText("Config/StartupConfig", "other", "").Install();
  EXPECT_FALSE(config.Init());

  const std::string servers = fmt::format("server={0}/a\nserver={0}/b\nserver={0}/a\n", peer.Url());
  // A line is trimmed and split at its first "=", so the name keeps the second one. Blank lines
  // and unknown keys pass without an error; a line without a key or without "=" does not.
  ASSERT_TRUE(Init("  name=A=B \r\n\n=x\nbare\nother=1\nversion=7\n" + servers));
  EXPECT_EQ(config.ConfigName(), "A=B");
  EXPECT_THAT(Logged(LogType::Error), ElementsAre("Read config Assetbundle failed", "Config Found Line:=xformat error",
                                                  "Config Found Line:bareformat error"));
  // Reading the file again must not add its servers a second time.
  ASSERT_TRUE(config.Init());
  EXPECT_THAT(Fetch(), ElementsAre(1));
  const std::vector<PeerRequest> requests = peer.Requests();
  // Three server lines, one of them a repeat, lead to two requests. This is an ASSERT because the
  // first request is indexed next.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].target, "/a/7/com.example.darbi/android/config.txt?info=0");
  EXPECT_THAT(Logged(LogType::Error), Contains("No Cache StartupInfo"));
}

TEST_F(StartupConfigTest, ABadLineIsQuotedWithEscapesAndCutShort) {
  // A NUL, a terminal's escape and a tab from outside, and a line far longer than a message shows.
  const std::string strange = std::string("bad\0line", 8) + "\x1b[2J\tend";
  const std::string longLine(60, 'x');
  ASSERT_TRUE(Init(strange + "\n" + longLine + "\n"));
  EXPECT_THAT(Logged(LogType::Error),
              ElementsAre(R"(Config Found Line:bad\x00line\x1b[2J\tendformat error)",
                          "Config Found Line:" + std::string(Text::kQuotedCharacters, 'x') + "…format error"));
  // Fetched items go through a parser with a message of its own, which has to escape the line in
  // the same way.
  config.ParseItems(strange + "\n");
  EXPECT_THAT(Logged(), Contains(R"([DARBI] ConfigLine:bad\x00line\x1b[2J\tend,Format Error)"));
}

TEST_F(StartupConfigTest, ItemsHaveTypedGettersWithDefaults) {
  EXPECT_EQ(config.GetServerId(), "10001");
  // Unlike in the local file, an empty key is accepted here and a key may repeat, with the single
  // getters taking its first value. The last line break leaves one empty line, which is logged
  // once.
  config.ParseItems("cdn=\r\nn= -3 \nn=x\n=nameless\nword=x\nserver_id=5\n");
  EXPECT_EQ(config.ConfigItemAsString("cdn"), "");
  EXPECT_EQ(config.ConfigItemAsString(""), "nameless");
  EXPECT_EQ(config.ConfigItemAsInt("n", 9), -3);
  EXPECT_EQ(config.ConfigItemAsInt("word", 9), 9);
  // In an array an unreadable number becomes 0, whereas the single getter answers the caller's
  // default.
  EXPECT_EQ(config.ConfigItemAsIntArray("n"), (std::vector{-3, 0}));
  EXPECT_FALSE(config.ConfigItemAsString("none") || config.ConfigItemAsStringArray("none"));
  EXPECT_THAT(Logged(), Contains("[DARBI] ConfigLine:,Format Error").Times(1));
  EXPECT_EQ(config.GetServerId(), "5");
  config.SetServerId("6");
  EXPECT_EQ(config.GetServerId(), "6");
}

TEST_F(StartupConfigTest, TheFirstGoodAnswerCountsAndIsKeptForWhenThereIsNone) {
  // The servers are tried in this order: one that is no address, one that refuses the connection,
  // then three that take the replies queued below one by one. The last must never be reached.
  Init(fmt::format(
      "server=nonsense\nserver={1}\nserver={0}/fails\nserver={0}/empty\nserver={0}/good\nserver={0}/unasked",
      peer.Url(), HttpPeer::RefusingUrl()));
  const std::string text = "obb_key=s3cret\r\ncdn=there";
  for (const PeerReply& reply : {PeerReply::Status(500, "cdn=wrong"), PeerReply::Ok(""), PeerReply::Ok(text)}) {
    peer.ReplyOnce(reply);
  }
  EXPECT_THAT(Fetch(), ElementsAre(0));
  EXPECT_EQ(Files::Read(cache), text);
  // Five of the six servers are tried, hence five times 10100; a sixth would mean that "/unasked"
  // was asked too.
  EXPECT_EQ(Steps(), (std::map<std::string, int>{{"10100", 5}, {"10101", 2}, {"10198", 1}, {"10199", 1}}));
  EXPECT_THAT(Logged(), Contains(StartsWith("Request StartupConfig Exception:")));
  EXPECT_THAT(Logged(), Contains(HasSubstr("cdn=there")));
  // The answer is logged, but without the value of obb_key, although the cache keeps the text
  // unchanged.
  EXPECT_THAT(Logged(), Not(Contains(HasSubstr("s3cret"))));

  // No reply is queued any more, so the code is 1 and the items come from the cache. They replace
  // those of the first fetch, or "there" would be listed twice.
  EXPECT_THAT(Fetch(), ElementsAre(1));
  EXPECT_THAT(config.ConfigItemAsStringArray("cdn").value(), ElementsAre("there"));
}

TEST_F(StartupConfigTest, ACacheThatCannotBeWrittenDoesNotStopTheStart) {
  Init("server=" + peer.Url());
  // A file where the folder should be makes writing the cache fail, and the fetched answer has to
  // count all the same.
  Files::Write(cache.parent_path(), "a file in the folder's place");
  peer.ReplyToOthers(PeerReply::Ok("a=1"));
  EXPECT_THAT(Fetch(), ElementsAre(0));
  EXPECT_THAT(Logged(LogType::Exception), ElementsAre(HasSubstr("startup.conf")));
}

}  // namespace
}  // namespace darbi::test
