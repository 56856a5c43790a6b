#pragma once

#include "engine/scene/component.h"

namespace darbi {

struct DungeonConfig;

enum class Verdict {
  Open,
  Won,
  Lost,
  /// A defeat that no revive can undo.
  LostForGood,
};

/// What a unit's death or a prop's pick means for the dungeon, by its `FailureConditions` and then its `Goal`. A row
/// that is too short for its type never holds.
Verdict Judge(const DungeonConfig& dungeon, Handle<Component> obj);

}  // namespace darbi
