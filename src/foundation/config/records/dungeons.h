#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One dungeon, which is one fight.
struct DungeonConfig {
  DARBI_RECORD(DungeonConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Remark);
  DARBI_FIELD(int, DungeonAttLv);
  /// [map id, weight] each.
  DARBI_FIELD(Rows<int>, MapID);
  DARBI_FIELD(OrderedMap<int, std::vector<int>>, DropForMonster);
  DARBI_FIELD(std::vector<int>, Goal);
  DARBI_FIELD(Rows<int>, FailureConditions);
  DARBI_FIELD(Rows<int>, CheckCheat);
  DARBI_FIELD(int, Exp);
  DARBI_FIELD(int, ShowType);
  DARBI_FIELD(std::vector<int>, OverStep);
  DARBI_FIELD(OrderedMap<int, int>, DropLimit);
  DARBI_FIELD(Rows<int>, KillingSpreeItem);
  DARBI_FIELD(int, SeatPosType);
  DARBI_FIELD(int, RelivePos);
  DARBI_FIELD(OrderedMap<int, std::vector<float>>, FixAttr);
  DARBI_FIELD(std::vector<int>, AddBuffList);
  DARBI_FIELD(std::vector<int>, RandomTips);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(Rows<int>, OpenType);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(std::vector<int>, ChoosePayID);
};

/// One chapter: its dungeons, its rewards and what unlocks it.
struct DungeonInfo {
  DARBI_RECORD(DungeonInfo);
  DARBI_FIELD(int, ID);
  /// The chapter's number. The highest among the unlocked main chapters is the player's progress.
  DARBI_FIELD(int, ChapterIndex);
  /// 1 for a main chapter.
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, DifficultyLevel);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(int, Name);
  /// Its dungeons, in order.
  DARBI_FIELD(std::vector<int>, Needdungeon);
  DARBI_FIELD(TableText, Chaptericon);
  DARBI_FIELD(TableText, Effect);
  DARBI_FIELD(int, Highestdungeon);
  DARBI_FIELD(Rows<int>, Dungeonaward);
  /// What may unlock when it is finished. The first becomes the current chapter.
  DARBI_FIELD(std::vector<int>, NextChapters);
  /// [least account level, chapter to finish first, another such chapter]; chapter 0 counts as finished.
  DARBI_FIELD(std::vector<int>, Dungeonopen);
  DARBI_FIELD(int, Dungeonbeef);
  DARBI_FIELD(int, RelivePayId);
  DARBI_FIELD(int, Dungeondec);
  /// The least fight count that the player has once the next chapter unlocks.
  DARBI_FIELD(int, FightCount);
  DARBI_FIELD(Rows<int>, FirstReward);
  DARBI_FIELD(Rows<int>, PassReward);
  DARBI_FIELD(Rows<int>, FightReward);
  DARBI_FIELD(int, PassMail);
  DARBI_FIELD(std::vector<int>, Evaluate);
  DARBI_FIELD(int, ShowDouble);
  DARBI_FIELD(Rows<int>, HeroPool);
  DARBI_FIELD(int, HeroRandomCount);
  /// Which animations play, as bits: 1 on entering, 2 on leaving.
  DARBI_FIELD(int, IsPlayChaptAni);
  DARBI_FIELD(OrderedMap<int, Rows<int>>, ChapterRewards);
  DARBI_FIELD(TableText, Comic);
  DARBI_FIELD(int, ComicMusic);
  DARBI_FIELD(int, ShowRecommend);
  DARBI_FIELD(int, ChoosePayId);
  DARBI_FIELD(int, CanSpeedUp);
  DARBI_FIELD(std::vector<int>, Energy);
};

/// One stage of the endless fight.
struct InfiniteFightConfig {
  DARBI_RECORD(InfiniteFightConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Index);
  DARBI_FIELD(int, Tips);
  DARBI_FIELD(int, DungeonAttLv);
  DARBI_FIELD(OrderedMap<int, std::vector<int>>, DropForMonster);
  DARBI_FIELD(Rows<int>, LayerRewards);
  DARBI_FIELD(std::vector<int>, LayerMonsters);
  DARBI_FIELD(std::vector<int>, Goal);
  DARBI_FIELD(Rows<int>, CheckCheat);
  DARBI_FIELD(std::vector<int>, AddBuffList);
  DARBI_FIELD(int, BoxId);
  DARBI_FIELD(TableText, StageName);
  DARBI_FIELD(int64_t, TeamPower);
  DARBI_FIELD(float, PowerRatio);
};

}  // namespace darbi
