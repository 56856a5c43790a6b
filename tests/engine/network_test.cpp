/*
 * Checks the HTTP client, its blocking worker and the TCP socket against a scripted local peer. A
 * test first tells the peer how to answer, then sends, lets frames run and compares the outcome of
 * the call with the requests the peer recorded. Answers and handlers reach the game thread in
 * frames, so nothing is expected before RunFrames. On the virtual clock one frame is enough to
 * finish a call; tests that need a request to stay open switch to the real clock or use a worker.
 */
#include "engine/network/http.h"
#include "engine/network/http_worker.h"
#include "engine/network/tcp_socket.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_peer.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

class NetworkTest : public EngineTest {
 protected:
  // Returns failed calls as well, so callers must look at the response, which is empty when no
  // answer came.
  std::shared_ptr<HttpCall> Complete(HttpRequest request) {
    const auto call = Http::Send(std::move(request));
    RunFrames();
    EXPECT_TRUE(call->IsDone());
    return call;
  }

  // The setting has to change before Restart, which starts the engine again with it.
  void UseRealClock() {
    settings.virtualClock = false;
    Restart();
  }

  int Port() const { return std::stoi(peer.Url().substr(peer.Url().rfind(':') + 1)); }

  HttpPeer peer;
};

TEST_F(NetworkTest, RequestsEndInOrderInTheNextFrameAndCanBeSentAgain) {
  peer.ReplyToOthers([](const PeerRequest& request) { return PeerReply::Ok(request.path); });
  // Game time stands still here, and the answers must arrive all the same.
  Time::SetScale(0);
  // The length is passed because the zero byte would otherwise end the text after "a". The body is
  // 2,000,003 bytes long and must arrive unchanged.
  const Bytes body = Bytes("a\0b", 3) + Bytes(2'000'000, 'x');
  std::vector<std::string> answers;
  const auto note = [&](const HttpCall& call) {
    answers.push_back(Require(call.response, "the answer").body);
    // Only the first answer finds a size of 1, so the request is repeated once and not for ever.
    // The failure then raised must not keep the second handler from running in the same frame.
    if (answers.size() == 1) Http::Send(call.request, call.handler);
    if (answers.size() == 1) Fail("a broken handler");
  };
  Http::Send({.method = HttpMethod::Post, .url = peer.Url("/first"), .body = body}, note);
  Http::Send({.url = peer.Url("/second")}, note);
  EXPECT_THAT(answers, ElementsAre());
  RunFrames();
  EXPECT_THAT(answers, ElementsAre("/first", "/second"));
  EXPECT_THAT(TakeFailures(), ElementsAre("a broken handler"));
  // The request sent from within a handler gets its answer one frame later, not in the frame that
  // sent it.
  RunFrames();
  EXPECT_THAT(answers, ElementsAre("/first", "/second", "/first"));
  for (const PeerRequest& request : peer.Requests("/first")) {
    EXPECT_TRUE(request.body == body);
    EXPECT_EQ(request.Header("Content-Type"), "");
  }
}

TEST_F(NetworkTest, AnErrorStatusIsAnAnswerAndCarriesItsTiming) {
  peer.ReplyOnce(PeerReply::Status(503, "later"));
  // Retries are for requests without an answer. A 503 is an answer, so the peer sees one request
  // despite the three retries, and the call holds both a response and an error.
  const auto call = Complete({.url = peer.Url("/"), .retries = 3});
  ASSERT_TRUE(call->response);
  EXPECT_EQ(call->response->body, "later");
  EXPECT_EQ(call->error, "HTTP 503 Service Unavailable");
  EXPECT_THAT(peer.Requests(), SizeIs(1));
  std::vector<std::string> steps;
  for (const HttpTimingStep& step : call->timing) steps.push_back(step.name);
  EXPECT_THAT(steps, ElementsAre("DNS Lookup", "TCP Connection", "Request Sent", "Waiting (TTFB)", "Headers",
                                 "Response Received", "Finished in"));
}

TEST_F(NetworkTest, AStalledDroppedOrCutRequestIsRetriedAsOftenAsAsked) {
  // Each kind of failure gets a peer of its own, so the counts don't mix. One retry makes two
  // requests in all, and the short silence limit ends the stalled ones.
  for (const PeerReply& failure : {PeerReply::Stall(), PeerReply::Drop(), {PeerReply::Kind::Cut, 200, "abcdef"}}) {
    HttpPeer flaky;
    flaky.ReplyToOthers(failure);
    const auto call = Complete({.url = flaky.Url("/"), .silenceSeconds = 0.05f, .retries = 1});
    EXPECT_FALSE(call->response);
    EXPECT_NE(call->error, "");
    EXPECT_TRUE(flaky.AwaitRequests(2));
    EXPECT_THAT(flaky.Requests(), SizeIs(2));
  }
  // One-time replies are used up in order: the first try is cut off, and the retry gets "whole"
  // with nothing left over from "broken".
  peer.ReplyOnce({PeerReply::Kind::Cut, 200, "broken"});
  peer.ReplyOnce(PeerReply::Ok("whole"));
  EXPECT_EQ(Complete({.url = peer.Url("/"), .retries = 1})->response.value().body, "whole");
  EXPECT_FALSE(Complete({.url = HttpPeer::RefusingUrl()})->response);
}

TEST_F(NetworkTest, APostThatLosesItsKeptConnectionIsNotSentAgain) {
  // Like a proxy that passes a request on and then drops the connection to the game.
  HttpPeer proxy(PeerConnections::KeptAlive);
  proxy.ReplyOnce(PeerReply::Ok("counted"));
  // This drop meets the second POST, which travels on the connection the first one left open. The
  // server may already have acted on it, so even two retries must not repeat it.
  proxy.ReplyOnce(PeerReply::Drop());
  proxy.ReplyToOthers(PeerReply::Ok("counted again"));
  const auto post = [&](std::string body) {
    return Complete({.method = HttpMethod::Post, .url = proxy.Url("/fight"), .body = std::move(body), .retries = 2});
  };
  EXPECT_EQ(post("first")->response.value().body, "counted");
  const auto lost = post("second");
  EXPECT_FALSE(lost->response);
  EXPECT_EQ(lost->error, "the connection closed before the answer came, and a POST is not sent again");
  // This must stop the test when it fails, as the next line reads the second request.
  ASSERT_THAT(proxy.Requests(), SizeIs(2));
  EXPECT_EQ(proxy.Requests()[1].body, "second");

  // A GET may go again on a new connection: it changes nothing on the server.
  EXPECT_EQ(post("third")->response.value().body, "counted again");
  proxy.ReplyOnce(PeerReply::Drop());
  // The request names no retries itself, yet it reaches the peer twice: once for the drop and once
  // on a new connection.
  EXPECT_EQ(Complete({.url = proxy.Url("/list")})->response.value().body, "counted again");
  EXPECT_THAT(proxy.Requests("/list"), SizeIs(2));
  // Three POSTs and the two requests for "/list".
  EXPECT_THAT(proxy.Requests(), SizeIs(5));
}

TEST_F(NetworkTest, RoutesAlsoTakeSecureAddressesAndRedirections) {
  // Names under .invalid never resolve, so an answer proves that the route was taken. It matches
  // whatever the case of the name, the scheme or the port.
  Http::Route("Cdn.invalid", peer.Url());
  // The relative location is resolved against "/old". Its space is sent as %20 and its query is
  // kept, while the peer finds the reply under the decoded path.
  peer.Reply("/old", {.status = 302, .location = "new file?v=2"});
  peer.Reply("/new file", PeerReply::Ok("here"));
  EXPECT_EQ(Complete({.url = "https://cdn.INVALID:7000/old"})->response.value().body, "here");
  EXPECT_EQ(peer.Requests().at(1).target, "/new%20file?v=2");
  // The server is told the host that was asked for, in lower case and with its port, not the
  // peer's own address.
  EXPECT_EQ(peer.Requests().at(1).Header("Host"), "cdn.invalid:7000");

  // A redirection to itself would go on for ever without a limit.
  peer.Reply("/loop", {.status = 302, .location = "/loop"});
  EXPECT_THAT(Complete({.url = peer.Url("/loop")})->error, HasSubstr("too often"));
}

TEST_F(NetworkTest, OnlyWebAddressesAreAskedAndOnlyPackageFilesAreRead) {
  const std::string inside = settings.packageFolder / "a.txt";
  const std::string outside = settings.dataFolder / "secret.txt";
  Files::Write(inside, "packed");
  Files::Write(outside, "secret");
  peer.Reply("/trap", {.status = 302, .location = "file://" + outside});
  // A file address must fail both when asked for directly and when a server redirects to it, even
  // for a file inside the package.
  for (const std::string& url : {"file://" + inside, peer.Url("/trap"), std::string("no address"), std::string()}) {
    EXPECT_FALSE(Complete({.url = url})->response) << url;
  }
  EXPECT_EQ(Complete({.url = "http://192.0.2.1/"})->error, "there is no route to 192.0.2.1");

  const auto packed = Http::ReadPackageFile("file://" + inside);
  // This path begins with the package folder and leaves it again through "..", so comparing
  // beginnings alone would let it pass.
  const auto escaped = Http::ReadPackageFile((settings.packageFolder / "../data/secret.txt").string());
  // Package files keep to the rule for requests: the call ends in a later frame, never inside the
  // function that starts it.
  EXPECT_FALSE(packed->IsDone());
  RunFrames();
  EXPECT_EQ(packed->response.value().body, "packed");
  EXPECT_THAT(escaped->error, HasSubstr("not in the package"));
}

TEST_F(NetworkTest, OnTheRealClockFramesGoOnWhileARequestStalls) {
  UseRealClock();
  peer.Reply("/slow", PeerReply::Stall("at last"));
  const auto slow = Http::Send({.url = peer.Url("/slow")});
  const auto quick = Http::Send({.url = peer.Url("/quick")});
  // Waiting for both requests to arrive makes sure that the slow one is really under way when it
  // is found unfinished.
  ASSERT_TRUE(RunUntil([&] { return quick->IsDone() && peer.Requests().size() == 2; }));
  EXPECT_FALSE(slow->IsDone());
  peer.Release();
  ASSERT_TRUE(RunUntil([&] { return slow->IsDone(); }));
  EXPECT_EQ(slow->response.value().body, "at last");
}

TEST_F(NetworkTest, ARequestSentWhileQuittingStillGoesOut) {
  // The request must leave, but its handler belongs to the run that is ending and must not be
  // called.
  Http::Send({.url = peer.Url("/bye")}, [](const HttpCall&) { ADD_FAILURE(); });
  Restart();
  EXPECT_TRUE(peer.AwaitRequests(1));
}

TEST_F(NetworkTest, AWorkerStreamsBothWaysAndTheNextFrameWaitsForIt) {
  Http::Route("files.invalid", peer.Url());
  peer.Reply("/up", {.kind = PeerReply::Kind::AnswerWithoutLength, .body = "thanks"});
  std::vector<std::string> heard;
  const HttpWorker worker([&](BlockingHttp& http) {
    // The source hands out "ab" without end; the upload size of 6 stops it after three pieces,
    // which gives "ababab".
    HttpStreams streams{.upload = [](std::span<char> buffer) { return std::string_view("ab").copy(buffer.data(), 2); },
                        .uploadSize = 6};
    streams.onHead = [&](int status, int64_t length) {
      heard.push_back(fmt::format("{} {}", status, length));
      // The result decides whether the body is read. The 404 returns false, so "unread" never
      // reaches onData, though its length of 6 is noted. An answer without a length reports -1.
      return status == kHttpOk;
    };
    streams.onData = [&](std::string_view piece) { heard.emplace_back(piece); };
    http.Send({.method = HttpMethod::Post, .url = "http://files.invalid/up"}, streams);
    // Send blocks until its answer is complete, so this reply is set up after the first request is
    // over.
    peer.ReplyOnce(PeerReply::Status(404, "unread"));
    EXPECT_EQ(http.Send({.url = peer.Url("/")}, streams).status, 404);
    // An error in a callback leaves Send and ends the worker's function; it is then found among
    // the failures.
    http.Send({.url = peer.Url("/up")}, {.onData = [](std::string_view) { Fail("the disk is full"); }});
  });
  // The frame waits for the worker, which is why the list it fills can be read afterwards without
  // a lock.
  RunFrames();
  EXPECT_THAT(heard, ElementsAre("200 -1", "thanks", "404 6"));
  EXPECT_EQ(peer.Requests().at(0).body, "ababab");
  EXPECT_THAT(TakeFailures(), ElementsAre("the disk is full"));
}

TEST_F(NetworkTest, DestroyingAWorkerCancelsItsRequest) {
  peer.ReplyOnce(PeerReply::Stall());
  const HttpWorker worker(
      [&](BlockingHttp& http) { EXPECT_THAT([&] { http.Send({.url = peer.Url("/")}); }, RaisesError("cancelled")); });
  // The request must have arrived before the worker is destroyed at the end of the scope. The
  // destruction makes the blocked Send raise "cancelled".
  EXPECT_TRUE(peer.AwaitRequests(1));
}

TEST_F(NetworkTest, ATcpSocketTalksAndIsWokenByAShutdown) {
  std::array<char, 12> buffer{};
  TcpSocket talker;
  talker.Connect("127.0.0.1", Port());
  ASSERT_TRUE(talker.Send("GET / HTTP/1.1\r\n\r\n"));
  EXPECT_THAT(std::string(buffer.data(), talker.Receive(buffer)), StartsWith("HTTP/1.1"));

  TcpSocket waiter;
  waiter.Connect("127.0.0.1", Port());
  // Declared after the socket and the buffer, the thread is joined before either goes away.
  // Receive gives 0 whether the shutdown comes before or during its wait.
  const std::jthread receiver([&] { EXPECT_EQ(waiter.Receive(buffer), 0u); });
  waiter.Shutdown();
  EXPECT_FALSE(waiter.Send("late"));

  EXPECT_THAT([] { TcpSocket().Connect("127.0.0.1", 1); }, RaisesError("refused"));
  // Connect takes numeric addresses and looks up no names, not even "localhost".
  EXPECT_THAT([] { TcpSocket().Connect("localhost", 80); }, RaisesError("not an IPv4 address"));
}

}  // namespace
}  // namespace darbi::test
