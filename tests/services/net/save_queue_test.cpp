/*
 * Follows saved values from SaveUtil through the batches of DBSaveHandler to the peer. It checks
 * the timing and order of batches, what happens to values of a failed one, and how the login fills
 * the cache. Each value is enciphered with its own key as the RC4 key.
 */
#include "services/game_setting.h"
#include "services/net/db_save_handler.h"
#include "services/net/save_util.h"
#include "services/running_fight.h"
#include "tests/game_support/account_test.h"

namespace darbi::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SaveQueueTest : public AccountTest {
 protected:
  /// The batches that the peer has got, each as "key=value key=value ".
  std::vector<std::string> Batches() const {
    std::vector<std::string> batches;
    for (const std::string& message : Messages("C2GSaveData")) {
      std::string& text = batches.emplace_back();
      // saveData is JSON text inside the JSON message, so it is parsed a second time.
      const Json batch = Json::Parse(Json::Parse(message).At("saveData").AsText());
      for (const auto& [key, stored] : batch.AsObject()) text += key + "=" + RC4::Decrypt(key, stored.AsText()) + " ";
    }
    return batches;
  }
};

TEST_F(SaveQueueTest, ChangesGoOutOnceASecondInTheOrderTheyFirstCame) {
  // Set before the login, so it appears in no batch, neither now nor afterwards.
  SaveUtil::SetValue("early", 1);
  RunSeconds(1.1f);
  LogInQuietly();
  SaveUtil::SetValue("b", 0);
  SaveUtil::SetValue("a", CountTable{{7, 2}});
  // The second value replaces the first but "b" keeps its place, so the batch reads b=1 before a.
  SaveUtil::SetValue("b", 1);
  EXPECT_EQ(SaveUtil::GetValue("unsaved", 5), 5);
  // The first read stored its default of 5, which wins over the new default. It is not sent,
  // though.
  EXPECT_EQ(SaveUtil::GetValue("unsaved", 6), 5);
  RunSeconds(0.8f);
  EXPECT_THAT(Batches(), IsEmpty());
  RunSeconds(3);
  // Nearly four seconds bring one batch: without changes none goes out.
  EXPECT_THAT(Batches(), ElementsAre(R"(b=1 a={"7":2} )"));
}

TEST_F(SaveQueueTest, ValuesOfAFailedBatchArriveLaterUnlessTheyHaveChanged) {
  LogInQuietly();
  SaveUtil::SetValue("kept", 1);
  SaveUtil::SetValue("changed", 1);
  peer.ReplyOnce(PeerReply::Drop());
  DBSaveHandler::Save();
  // Changed while the first batch is still under way, so its failure must not bring the old 1
  // back.
  SaveUtil::SetValue("changed", 2);
  peer.ReplyOnce(PeerReply::Ok("{}"));
  DBSaveHandler::Save();
  peer.ReplyOnce(PeerReply::Status(500));
  RunSeconds(4);
  // Both values are lost with the first batch. "changed" has already gone out as 2, so only "kept"
  // returns; the 500 fails it once more and it is sent again.
  EXPECT_THAT(Batches(), ElementsAre("kept=1 changed=1 ", "changed=2 ", "kept=1 ", "kept=1 "));
}

TEST_F(SaveQueueTest, AFailedBatchNeitherUnpausesAFightNorReachesAnotherRole) {
  LogInQuietly();
  const Tracked arena;
  RunningFight::Begin(arena);
  // The fight is already paused. The end of a save must not set the scale to 1 as the end of other
  // requests does.
  Time::SetScale(0);
  GameSetting::SetServerUrl(HttpPeer::RefusingUrl("/"));
  SaveUtil::SetValue("mine", 1);
  DBSaveHandler::Save();
  RunFrames(2);
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_THAT(TakeEvents(), IsEmpty());

  peer.ReplyOnce(PeerReply::Drop());
  GameSetting::SetServerUrl(peer.Url("/"));
  DBSaveHandler::Save();
  // The role changes before the failure is known. The batch belongs to role 77, so it is dropped
  // instead of being queued for 78.
  Data().roleId = 78;
  Time::SetScale(1);
  RunSeconds(2);
  EXPECT_THAT(Batches(), ElementsAre("mine=1 "));
}

TEST_F(SaveQueueTest, TheLoginReplacesTheCacheAndDamagedValuesRaise) {
  SaveUtil::SetValue("old", 1);
  Player::LoadSaveData(ToJsonText(OrderedMap<std::string, std::string>{
      {"good", RC4::Encrypt("good", "5")}, {"table", RC4::Encrypt("table", R"({"1":2})")}, {"damaged", "*"}}));
  EXPECT_EQ(SaveUtil::GetValue("old", 0), 0);
  EXPECT_EQ(SaveUtil::GetValue("good", 0), 5);
  // The stored object deciphers well but is no integer. The error names the key, as it does for
  // the value that is not Base64.
  EXPECT_THAT([] { SaveUtil::GetValue("table", 0); }, RaisesError("table"));
  EXPECT_THAT([] { SaveUtil::GetValue("damaged", 0); }, RaisesError("damaged"));

  EXPECT_THROW(Player::LoadSaveData("[1]"), Error);
  // The old cache is gone even when the new data is refused, so the default comes back.
  EXPECT_EQ(SaveUtil::GetValue("good", 0), 0);
}

}  // namespace
}  // namespace darbi::test
