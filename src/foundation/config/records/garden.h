#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// A garden plant at one level. Found by `Type` and `Lv`.
struct GardenPlants {
  DARBI_RECORD(GardenPlants);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, Lv);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, NameInfo);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, Bg);
  DARBI_FIELD(int, PlantDesc);
  DARBI_FIELD(TableText, PlantDescInfo);
  DARBI_FIELD(int, UpDesc);
  DARBI_FIELD(TableText, UpDescInfo);
  DARBI_FIELD(TableText, ParaDesc);
  /// Pairs of a `GardenEffectType` and its value.
  DARBI_FIELD(std::vector<float>, UpEffect);
};

/// A plant at one level, with its buffs.
struct PlantConfig {
  DARBI_RECORD(PlantConfig);
  DARBI_FIELD(int, Id);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, Lv);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, PlantDesc);
  DARBI_FIELD(TableText, UpDesc);
  DARBI_FIELD(std::vector<int>, BuffList);
};

/// One building of the campsite.
struct CampBuildings {
  DARBI_RECORD(CampBuildings);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, NameInfo);
  DARBI_FIELD(int, Desc);
  DARBI_FIELD(TableText, DescInfo);
};

/// One level of a campsite building.
struct CampBuildingUpgrade {
  DARBI_RECORD(CampBuildingUpgrade);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, BuildingID);
  DARBI_FIELD(int, Lv);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(std::vector<int>, UpGradeCost);
  DARBI_FIELD(Rows<int>, UpGradeEffects);
  DARBI_FIELD(int, NeedPassDun);
  DARBI_FIELD(int, UpGradeTime);
  DARBI_FIELD(int, ADController);
};

/// The name of one effect of a campsite building.
struct CampBuildingEffect {
  DARBI_RECORD(CampBuildingEffect);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(TableText, NameInfo);
};

}  // namespace darbi
