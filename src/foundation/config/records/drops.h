#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One drop: an item, how many of it, and when it may fall.
struct DropConfig {
  DARBI_RECORD(DropConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(TableText, Info);
  /// An `ItemConfig` code.
  DARBI_FIELD(XInt32, ItemCode);
  DARBI_FIELD(int, MinCount);
  DARBI_FIELD(int, MaxCount);
  /// The hero whose level it depends on; 0 for none.
  DARBI_FIELD(int, Belong);
  /// Whether that hero has to be alive.
  DARBI_FIELD(bool, IsHeroAlive);
  /// `TriggerConfig` ids.
  DARBI_FIELD(std::vector<int>, Trigger);
  /// [lowest, highest] each.
  DARBI_FIELD(Rows<int>, HeroLevels);
  /// [lowest, highest] each.
  DARBI_FIELD(Rows<int>, ChapterIds);
  DARBI_FIELD(std::vector<float>, BounceParam);
};

/// A group of drops to draw from.
struct DropRandomConfig {
  DARBI_RECORD(DropRandomConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, ItemType);
  /// [`DropConfig` id, weight] each.
  DARBI_FIELD(Rows<XInt32>, DropConfigID);
  /// How many draws are made.
  DARBI_FIELD(int, Random);
  DARBI_FIELD(TableText, Info);
};

/// One drop placed on a map.
struct DropSpawnConfig {
  DARBI_RECORD(DropSpawnConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, MapID);
  DARBI_FIELD(int, dropID);
  DARBI_FIELD(int, Tag);
  DARBI_FIELD(float, Position_x);
  DARBI_FIELD(float, Position_z);
  DARBI_FIELD(float, Orientation);
  DARBI_FIELD(TableText, Info);
};

}  // namespace darbi
