#pragma once

#include <memory>

#include "engine/base/containers.h"
#include "engine/scene/component.h"

namespace darbi {

/// Counters by key. One that was never touched reads as -1, which the level scripts tell from "back at 0".
class NumDic {
 public:
  using Table = OrderedMap<int, int>;

  void Plus(int key, int value);
  /// Stops at 0.
  void Sub(int key, int value);
  int Get(int key) const { return _data->GetOr(key, -1); }
  void Clear() { _data->Clear(); }

  /// The table itself, shared and not copied. Setting null starts an empty one.
  const std::shared_ptr<Table>& GetData() const { return _data; }
  void SetData(std::shared_ptr<Table> data);

 private:
  std::shared_ptr<Table> _data = std::make_shared<Table>();
};

/// What one fight has counted so far, for the level script's questions and for the dungeon's goal.
struct FightCounters {
  // Deaths, by monster id, type and group
  NumDic SuicideMonsterIdCount;
  NumDic KillMonsterIdCount;
  NumDic KillMonsterTypeCount;
  NumDic KillMonsterGroupCount;
  /// Only monsters whose row has `IsCount`. Each endless stage starts it afresh.
  int KillMonsterCount = 0;

  // Living monsters, by type, group and random call
  NumDic AliveMonsterTypeCount;
  NumDic AliveMonsterGroupCount;
  NumDic AliveMonsterRandGroupCount;
  int AliveMonsterCount = 0;

  // Props on the map, by drop id and by random-drop group
  NumDic AliveDropGroupCount;
  NumDic AliveRandomDropGroupCount;

  // Pick-ups, by drop id, spawn id, random-drop group, item type and hero type
  NumDic PickedDropCount;
  NumDic PickedDropSpawnCount;
  NumDic PickedRandomDropGroupCount;
  NumDic PickedPropTypeCount;
  NumDic PickedHeroTypeCount;
  int PickedAllPropCount = 0;
  int PickedHeroCount = 0;

  // The heroes in the fight and their stars, by hero type
  NumDic HeroTypeCount;
  NumDic HeroTypeStarCount;
  int AllHeroTypeCount = 0;
  int AllHeroTypeStarCount = 0;
};

/// The counters of the running fight, on the arena's object.
class StatsMgr final : public Component, public FightCounters {
 public:
  /// False outside a fight.
  static Handle<StatsMgr> Instance();

  /// How often each item code has been handed over. It lasts for the chapter, and is saved with it.
  static NumDic& PickePropCount();

  /// Empties `PickePropCount` too.
  void Clear();

 private:
  void OnCreate() override;
};

}  // namespace darbi
