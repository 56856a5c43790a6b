#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One constant of the game, kept as text.
struct Commondefine {
  DARBI_RECORD(Commondefine);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, value);
  DARBI_FIELD(TableText, desc1);
};

/// One icon of the main screen.
struct MainUIIconConfig {
  DARBI_RECORD(MainUIIconConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, UIIcon);
  DARBI_FIELD(TableText, UIIconS);
  DARBI_FIELD(int, UINane);
  DARBI_FIELD(int, UIOrder);
  DARBI_FIELD(TableText, Comment);
};

/// One feature that the player unlocks.
struct SystemUnlock {
  DARBI_RECORD(SystemUnlock);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(std::vector<int>, ConditionIdList);
  DARBI_FIELD(int, PushWindow);
  DARBI_FIELD(TableText, Desc);
  DARBI_FIELD(int, IsOpen);
};

/// One placement of a resource.
struct ResPro {
  DARBI_RECORD(ResPro);
  DARBI_FIELD(int, NId);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(bool, ActivityID);
  DARBI_FIELD(TableText, MapID);
  DARBI_FIELD(int, Number);
  DARBI_FIELD(TableText, Model);
  DARBI_FIELD(TableText, CompentName);
  DARBI_FIELD(std::vector<TableText>, CreateEffect);
  DARBI_FIELD(OrderedMap<std::string, std::vector<int>>, Components);
};

}  // namespace darbi
