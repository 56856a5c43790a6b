#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One season of the endless fight.
struct InfiniteBaseConfig {
  DARBI_RECORD(InfiniteBaseConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, Desc);
  DARBI_FIELD(int, ChapterId);
  DARBI_FIELD(std::vector<int>, LayerRewards);
  DARBI_FIELD(std::vector<int>, FightLayerRewards);
  DARBI_FIELD(std::vector<int>, RankRewards);
  DARBI_FIELD(std::vector<int>, StartTime);
  DARBI_FIELD(std::vector<int>, EndTime);
  DARBI_FIELD(int, IsOpen);
  DARBI_FIELD(int, DailyCount);
  DARBI_FIELD(Rows<float>, ResetParam);
  DARBI_FIELD(Rows<float>, NextResetParam);
  DARBI_FIELD(int, SkipStageNum);
  DARBI_FIELD(int, RankMailId);
};

/// How a monster of the endless fight is shown.
struct InfiniteMonsterConfig {
  DARBI_RECORD(InfiniteMonsterConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(float, Scale);
};

/// One world boss.
struct WorldBossConfig {
  DARBI_RECORD(WorldBossConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Title);
  DARBI_FIELD(std::vector<int>, Desc);
  DARBI_FIELD(TableText, SmallIcon);
  DARBI_FIELD(TableText, BigIcon);
  DARBI_FIELD(int, MonsterID);
  DARBI_FIELD(int, ChapterId);
  DARBI_FIELD(int, MaxLv);
};

/// One entry to a gold dungeon.
struct GoldDungeon {
  DARBI_RECORD(GoldDungeon);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, GroudId);
  DARBI_FIELD(std::vector<int>, LevelLimit);
  DARBI_FIELD(std::vector<int>, ChapterLimit);
  DARBI_FIELD(int, SerialNumber);
  DARBI_FIELD(TableText, DungeonType);
  DARBI_FIELD(int, ChapterId);
  DARBI_FIELD(std::vector<int>, OpenTime);
  DARBI_FIELD(int, Times);
  DARBI_FIELD(TableText, BGRes);
  DARBI_FIELD(TableText, ItemRes);
  DARBI_FIELD(TableText, DungeonRes);
};

/// One entry of the exploration menu.
struct ExploreDungeonMain {
  DARBI_RECORD(ExploreDungeonMain);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, WindowType);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, ComName);
  DARBI_FIELD(int, UnLockId);
  DARBI_FIELD(int, LockTips);
};

/// One gold dungeon of the exploration.
struct ExploreDungeonGold : GoldDungeon {
  DARBI_RECORD_EXTENDS(ExploreDungeonGold, GoldDungeon);
  DARBI_FIELD(int, IsOpen);
};

/// One park dungeon of the exploration.
struct ExploreDungeonPark : ExploreDungeonGold {
  DARBI_RECORD_EXTENDS(ExploreDungeonPark, ExploreDungeonGold);
};

}  // namespace darbi
