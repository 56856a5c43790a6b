#pragma once

#include "engine/math/math.h"
#include "tests/game_support/account_test.h"
#include "tests/support/trees.h"

namespace darbi {
class ArenaMgr;
class Hero;
class Monster;
}  // namespace darbi

namespace darbi::test {

/// A logged-in client with all that a small fight needs. A test changes what it cares about and starts the fight:
///
///     SetRows("MonsterConfig", R"([{"MonsterID": 2, "Type": 2}])");
///     StartFight();
///     Monster& boss = SpawnMonster(2, {0, 0, 5});
///
/// The content is in the folder "fight" beside this file:
/// - The map is level from -40 to 40. A wall stands at x 20 to 21 and a pond lies at x -24 to -20, both from z -5 to 5.
///   The camera looks along +z, and the leader starts at the origin, with the second hero 1.4 to its left.
/// - A hero has 1000 hit points, attack 100 and speed 5; a monster 500, 50 and 3. Nobody has defence, a chance of
///   critical hits or a skill, and all run the tree "Idle". The dungeons have no goal, and are lost with the last hero.
/// - The templates are "Knight" and "Brute" for units, "Spark" for effects, "Arrow" for bullets and "Crate" for props.
/// - The scripts do nothing but note their calls; "scripts.lua" has the values that they answer with.
class FightTest : public AccountTest {
 protected:
  static constexpr int kChapter = 1;
  /// The chapter's two dungeons, and their one map.
  static constexpr int kDungeon = 1001;
  static constexpr int kLastDungeon = 1002;
  static constexpr int kMap = 1;
  /// The squad.
  static constexpr int kHero = 101;
  static constexpr int kSecondHero = 102;
  static constexpr int kMonster = 1;

  FightTest();

  // Setting the stage

  /// Sets the given fields of rows, each of which has to have its id. A new row starts from "row_defaults.json".
  void SetRows(std::string_view table, std::string_view jsonRows);
  /// Adds a hero's rows for level 1 and stars 1 to 3, or changes its `HeroConfig` row. That row's key is the hero id,
  /// and so is its level row's; the keys of the other two tables are the hero id times 10, plus the star.
  void SetHero(int heroId, std::string_view jsonFields = "{}");
  /// Replaces the squad, and drops the other groups. Heroes that have no rows get them.
  void SetSquad(std::initializer_list<int> heroIds);
  /// Adds a hero to what the server says the dungeon is fought with, and answers its record for changes.
  FightHeroData& Enlist(int heroId, int group = 1);
  /// The map's tree runs these nodes in order, once. It starts during the entry sequence.
  void SetLevelTree(std::string_view nodes);
  void AddTemplate(const std::string& name, std::string json);

  // Running it

  /// Loads a dungeon of the chapter, and runs until the arena has started and the loading view is gone.
  void LoadFight(int dungeonIdx = 0);
  /// The same, and then until the entry sequence has released the stick and the display, which takes half a second.
  void StartFight(int dungeonIdx = 0);

  static ArenaMgr& Arena();
  /// The hero under the stick.
  static Hero& LeaderHero();
  /// A living hero; raises when there is none.
  static Hero& HeroOf(int heroId, int group = 1);
  /// Spawns and places it, as the level script does.
  static Monster& SpawnMonster(int monsterId = kMonster, Vec3 position = {0, 0, 5});

  /// The calls of script functions since the last time, each with its plain arguments: "FightView.ShowStopView true".
  /// `TakeEvents` has the events, here also those of scenes (1), the arena (2), units (5), views (7) and loads (10).
  std::vector<std::string> TakeCalls();

 private:
  void MergeRows(std::string_view table, const Json::Array& rows);
  void MergeHero(int heroId, Json fields);

  /// By table and id, as JSON, so that a later change can be merged in.
  OrderedMap<std::string, OrderedMap<int, Json>> _rows;
};

}  // namespace darbi::test
