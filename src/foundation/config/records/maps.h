#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// One battle map.
struct SceneConfig {
  DARBI_RECORD(SceneConfig);
  DARBI_FIELD(int, MapID);
  DARBI_FIELD(TableText, Resource);
  DARBI_FIELD(TableText, Remark);
  DARBI_FIELD(Rows<int>, Course);
  DARBI_FIELD(Rows<float>, Charposition);
  DARBI_FIELD(TableText, SceneAiTree);
  DARBI_FIELD(TableText, SceneDialog);
  DARBI_FIELD(std::vector<float>, Light);
  DARBI_FIELD(std::vector<int>, environmentnoise);
  DARBI_FIELD(int, DayOrNight);
  DARBI_FIELD(int, DayTimes);
  DARBI_FIELD(int, NightTimes);
  DARBI_FIELD(std::vector<float>, CameraRotation);
  DARBI_FIELD(std::vector<float>, CameraOffset);
  DARBI_FIELD(int, Name);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(float, BornMove);
};

/// One change of a map's light.
struct SceneLightConfig {
  DARBI_RECORD(SceneLightConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  /// Further rows of this table that are played with it.
  DARBI_FIELD(std::vector<int>, GroupID);
  DARBI_FIELD(std::vector<float>, StartRGB);
  DARBI_FIELD(std::vector<float>, EndRGB);
  DARBI_FIELD(std::vector<float>, StartAmbientLight);
  DARBI_FIELD(std::vector<float>, EndAmbientLight);
  DARBI_FIELD(float, Time);
  DARBI_FIELD(float, KeepTime);
  DARBI_FIELD(int, IsBack);
  DARBI_FIELD(float, BackTime);
  DARBI_FIELD(int, TurnDayOrNight);
};

/// An area of a map that notices who enters it.
struct MapTriggerZone {
  DARBI_RECORD(MapTriggerZone);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, MapID);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(int, Zone);
  DARBI_FIELD(int, TriggerTimes);
  DARBI_FIELD(std::vector<int>, BoxCoord);
  DARBI_FIELD(int, DefaultState);
  DARBI_FIELD(TableText, model);
};

}  // namespace darbi
