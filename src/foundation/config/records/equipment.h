/*
 * Lays out the records of equipment, of the texts for its bonuses and of its refinement levels.
 * Each begins with an `int` because `RecordType::IdOf` reads the first field as the id, so no
 * field may be put before it.
 */
#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One piece of equipment.
struct Equip {
  DARBI_RECORD(Equip);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, NameInfo);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, Board);
  DARBI_FIELD(int, Quality);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, RoleRequire);
  DARBI_FIELD(int, Desc);
  DARBI_FIELD(TableText, DescInfo);
  DARBI_FIELD(int, StrID);
  DARBI_FIELD(int, StrLvMax);
  DARBI_FIELD(Rows<int>, BaseParemeter);
  DARBI_FIELD(Rows<int>, RandomParemeter);
  DARBI_FIELD(int, RandomTimes);
  DARBI_FIELD(Rows<int>, RandomBuffPool);
  DARBI_FIELD(Rows<int>, RandomItemPool);
  DARBI_FIELD(int, RandomNum);
  DARBI_FIELD(Rows<int>, RetrieveReward);
};

/// The description of one equipment bonus.
struct EquipBuff {
  DARBI_RECORD(EquipBuff);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, Desc);
  DARBI_FIELD(TableText, DescInfo);
};

/// One refinement level of one piece of equipment.
struct EquipStrengthen {
  DARBI_RECORD(EquipStrengthen);
  // The id of this record; `keyID` is an ordinary field here, though it is the id in the two types
  // above.
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, RefineLv);
  // Rows of floats, unlike the integer rows of `Equip`; the reader refuses elements tagged as
  // another type.
  DARBI_FIELD(Rows<float>, RefineRevise);
  DARBI_FIELD(std::vector<int>, RefineCost);
  DARBI_FIELD(std::vector<int>, RetrieveReward);
  DARBI_FIELD(std::vector<int>, RefundReward);
};

}  // namespace darbi
