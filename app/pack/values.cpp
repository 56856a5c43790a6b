#include "app/pack/values.h"

#include <algorithm>
#include <array>

#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/skills.h"
#include "services/player/player_data.h"
#include "units/battler_define.h"

namespace darbi {
namespace {

/// The kinds of a chapter; 5 and 6 are none.
constexpr std::array kChapterKinds = {
    PlayerData::DungeonType::None,        PlayerData::DungeonType::Main,        PlayerData::DungeonType::Gold,
    PlayerData::DungeonType::Chip,        PlayerData::DungeonType::Activity,    PlayerData::DungeonType::Expedition,
    PlayerData::DungeonType::Unlimited,   PlayerData::DungeonType::WorldBoss,   PlayerData::DungeonType::PVP,
    PlayerData::DungeonType::Pet,         PlayerData::DungeonType::GuildBattle, PlayerData::DungeonType::LuckyMonster,
    PlayerData::DungeonType::Cooperation, PlayerData::DungeonType::CSPVP,       PlayerData::DungeonType::NewHeroDungeon,
    PlayerData::DungeonType::Mine,
};

/// A goal is its type and the value that the type compares with; further values are not read.
constexpr size_t kGoalValues = 2;

/// The values of one entry of a target search's `Rule` that are read; further ones are not.
constexpr size_t kRuleValues = 4;

void CheckFindTarget(const FindTargetConfig& row, std::string_view place) {
  for (size_t i = 0; i < row.Rule.size(); ++i) {
    if (row.Rule[i].size() >= kRuleValues) continue;
    Fail("{}: Rule: entry {} needs four values, a radius, an angle limit, a rotation and an offset, and has {}", place,
         i + 1, row.Rule[i].size());
  }
  if (row.Count < 0) Fail("{}: Count: {} is below 0: it is how many units a search finds at most", place, row.Count);
  for (const int type : row.AreaFilter) {
    if (type < BattlerDefine::LittleMonster || type > BattlerDefine::ToolMonster) {
      Fail("{}: AreaFilter: {} is no kind of unit: the kinds are {} to {}", place, type, BattlerDefine::LittleMonster,
           BattlerDefine::ToolMonster);
    }
  }
}

void CheckDungeon(const DungeonConfig& row, std::string_view place) {
  if (row.Goal.size() < kGoalValues) {
    Fail("{}: Goal: needs two values, a goal type and its value, and has {}", place, row.Goal.size());
  }
}

void CheckChapter(const DungeonInfo& row, std::string_view place) {
  if (std::ranges::find(kChapterKinds, row.Type) != kChapterKinds.end()) return;
  Fail("{}: Type: {} is no kind of chapter: the kinds are 0 to 4 and 7 to 17", place, row.Type);
}

/// Calls `check` with each row of the table of `T` and its place, as "file: row N", when the content has that table.
template <Record T>
void EachRow(const PackedContent& content, void (*check)(const T& row, std::string_view place)) {
  const PackedContent::Table* table = content.tables.Find(std::string(RecordName<T>()));
  if (!table) return;
  int row = 0;
  for (const auto& [id, record] : table->rows) {
    check(*static_cast<const T*>(record.get()), fmt::format("{}: row {}", table->file, ++row));
  }
}

}  // namespace

void CheckValues(const PackedContent& content) {
  EachRow<FindTargetConfig>(content, &CheckFindTarget);
  EachRow<DungeonConfig>(content, &CheckDungeon);
  EachRow<DungeonInfo>(content, &CheckChapter);
}

}  // namespace darbi
