/*
 * Fixes the JSON form of the network messages in both directions. Requests write all their fields
 * in order, with null for unset optional ones; answers ignore unknown fields and keep defaults for
 * absent ones.
 */
#include "services/net/messages/answers.h"
#include "services/net/messages/requests.h"
#include "services/net/messages/script_messages.h"
#include "services/player/player.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

using MessagesTest = EngineTest;

TEST_F(MessagesTest, EveryFieldIsWrittenInOrderAndUnsetOnesAreNull) {
  EXPECT_EQ(ToJsonText(C2GLogout{}), "{}");
  EXPECT_EQ(ToJsonText(C2GReceiveRadarData{}), R"({"eventId":0,"dispathHeros":{}})");

  C2GQuitFight quit{.curChapterId = 3, .type = 2};
  // Emplacing the log makes its defaults visible in the text, while the untouched dungeonEndLog
  // stays null. The negative key has to survive as the string "-4".
  quit.chapterEndLog.emplace().heroDie = CountTable{{-4, 1}};
  EXPECT_EQ(ToJsonText(quit),
            R"({"curChapterId":3,"curDungeonIdx":0,"type":2,"dungeonEndLog":null,"chapterEndLog":{"chapterId":0,)"
            R"("dungeonId":0,"heroList":null,"abilityList":null,"skillList":null,"sceneId":0,"difficulty":0,)"
            R"("dungeonType":0,"duration":0,"resultType":0,"heroDie":{"-4":1},"reviveTimes":0,"bossHp":0.0,)"
            R"("dungeonLevel":0,"isWin":false,"completion":0}})");
}

TEST_F(MessagesTest, AnswersKeepTheirDefaultsAndTellAbsentFromEmpty) {
  const auto end = FromJsonText<G2CDungeonEnd>(
      R"({"unknown":1,"curFightRewards":{"-7":20},"winDungeonIds":[],"heroList":{"1":[{"Id":5,"Hp":2.5}]}})");
  // The defaults for absent numbers are not always 0, and handlers rely on -1 meaning no box.
  EXPECT_EQ(end.boxId, -1);
  EXPECT_EQ(end.unlimitedIndex, 1);
  EXPECT_EQ(end.curFightRewards->At(-7), 20);
  // An empty list is present and so replaces old data; an absent table tells the handler to leave
  // it.
  EXPECT_TRUE(end.winDungeonIds);
  EXPECT_FALSE(end.unLockChapters);
  const FightHeroData& hero = *end.heroList->At(1).at(0);
  EXPECT_EQ(hero.Hp, 2.5);
  EXPECT_EQ(hero.Order, 1);
  EXPECT_FALSE(hero.SkillCdTime);

  // A null in a hero list is refused while parsing, so readers can dereference each entry.
  EXPECT_THAT([] { FromJsonText<G2CDungeonEnd>(R"({"heroList":{"1":[null]}})"); }, RaisesError("heroList"));
}

}  // namespace
}  // namespace darbi::test
