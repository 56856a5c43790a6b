/*
 * Declares a record type for each language variant of the tool, equipment, garden and interface
 * text tables. Variants with equal fields share one base and differ only in type name, which is
 * what lets the reader know each of them. A field added to a base therefore reaches every variant
 * derived from it, including bases that live in `texts.h`. The helper macro leaves the closing
 * semicolon to its use and is undefined at the end, so it doesn't leak into files that include
 * this one.
 */
#pragma once

#include "foundation/config/records/texts.h"

namespace darbi {

// Layouts with one language's texts in place of text ids. The game reads none of them, but a table file may hold
// them, and one record type that the reader does not know fails the whole file.

#define DARBI_SAME_LAYOUT(Name, Base) \
  struct Name : Base {                \
    DARBI_RECORD_EXTENDS(Name, Base); \
  }

// Stands apart from `ToolConfig` because `Name` and `Desc` change from int to text, which
// inheritance could not do. It also has fewer fields, with no `Name_1`, `Desc_1` or sale data. A
// field added to `ToolConfig` doesn't appear here by itself.
struct ToolConfig_Cn {
  DARBI_RECORD(ToolConfig_Cn);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(TableText, Desc);
  DARBI_FIELD(TableText, Res);
  DARBI_FIELD(int, Quality);
  DARBI_FIELD(int, IsOverlay);
  DARBI_FIELD(int, CanUse);
  DARBI_FIELD(std::vector<int>, Params);
};
// The other languages derive from the `_Cn` layout, so a field added there changes all four.
DARBI_SAME_LAYOUT(ToolConfig_En, ToolConfig_Cn);
DARBI_SAME_LAYOUT(ToolConfig_In, ToolConfig_Cn);
DARBI_SAME_LAYOUT(ToolConfig_Th, ToolConfig_Cn);

struct Equip_Cn {
  DARBI_RECORD(Equip_Cn);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, Board);
  DARBI_FIELD(int, Quality);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, RoleRequire);
  DARBI_FIELD(TableText, Desc);
  DARBI_FIELD(int, StrID);
  DARBI_FIELD(int, StrLvMax);
  DARBI_FIELD(Rows<int>, BaseParemeter);
  DARBI_FIELD(Rows<int>, RandomParemeter);
  DARBI_FIELD(int, RandomTimes);
  DARBI_FIELD(Rows<int>, RandomBuffPool);
  DARBI_FIELD(int, RandomNum);
  DARBI_FIELD(Rows<int>, RetrieveReward);
};
DARBI_SAME_LAYOUT(Equip_En, Equip_Cn);
DARBI_SAME_LAYOUT(Equip_In, Equip_Cn);
DARBI_SAME_LAYOUT(Equip_Th, Equip_Cn);

struct EquipBuff_Cn {
  DARBI_RECORD(EquipBuff_Cn);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(TableText, Desc);
};
DARBI_SAME_LAYOUT(EquipBuff_En, EquipBuff_Cn);
DARBI_SAME_LAYOUT(EquipBuff_In, EquipBuff_Cn);
DARBI_SAME_LAYOUT(EquipBuff_Th, EquipBuff_Cn);

// Here `Name`, `PlantDesc` and `UpDesc` hold the texts themselves, so the `NameInfo`,
// `PlantDescInfo` and `UpDescInfo` fields of `GardenPlants` have no counterpart.
struct GardenPlants_Cn {
  DARBI_RECORD(GardenPlants_Cn);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(int, Lv);
  DARBI_FIELD(TableText, Name);
  DARBI_FIELD(TableText, Icon);
  DARBI_FIELD(TableText, Bg);
  DARBI_FIELD(TableText, PlantDesc);
  DARBI_FIELD(TableText, UpDesc);
  DARBI_FIELD(TableText, ParaDesc);
  DARBI_FIELD(std::vector<float>, UpEffect);
};
DARBI_SAME_LAYOUT(GardenPlants_En, GardenPlants_Cn);
DARBI_SAME_LAYOUT(GardenPlants_In, GardenPlants_Cn);
DARBI_SAME_LAYOUT(GardenPlants_Th, GardenPlants_Cn);

// The one variant of this table with an extra field, `Note`. For that reason the other languages
// derive from `CommonTextConfig` and not from this type, which would give them `Note` as well.
struct CommonTextConfig_Cn : CommonTextConfig {
  DARBI_RECORD_EXTENDS(CommonTextConfig_Cn, CommonTextConfig);
  DARBI_FIELD(TableText, Note);
};
DARBI_SAME_LAYOUT(CommonTextConfig_De, CommonTextConfig);
DARBI_SAME_LAYOUT(CommonTextConfig_En, CommonTextConfig);
DARBI_SAME_LAYOUT(CommonTextConfig_In, CommonTextConfig);
DARBI_SAME_LAYOUT(CommonTextConfig_Pt, CommonTextConfig);
DARBI_SAME_LAYOUT(CommonTextConfig_Th, CommonTextConfig);

DARBI_SAME_LAYOUT(SystemTipConfig_Cn, SystemTipConfig);
DARBI_SAME_LAYOUT(SystemTipConfig_De, SystemTipConfig);
DARBI_SAME_LAYOUT(SystemTipConfig_En, SystemTipConfig);
DARBI_SAME_LAYOUT(SystemTipConfig_In, SystemTipConfig);
DARBI_SAME_LAYOUT(SystemTipConfig_Pt, SystemTipConfig);
DARBI_SAME_LAYOUT(SystemTipConfig_Th, SystemTipConfig);

DARBI_SAME_LAYOUT(ErrorCodeConfig_Cn, ErrorCodeConfig);
DARBI_SAME_LAYOUT(ErrorCodeConfig_De, ErrorCodeConfig);
DARBI_SAME_LAYOUT(ErrorCodeConfig_En, ErrorCodeConfig);
DARBI_SAME_LAYOUT(ErrorCodeConfig_In, ErrorCodeConfig);
DARBI_SAME_LAYOUT(ErrorCodeConfig_Pt, ErrorCodeConfig);
DARBI_SAME_LAYOUT(ErrorCodeConfig_Th, ErrorCodeConfig);
// This suffix occurs for the error codes only; the other tables have no `_Tn` layout.
DARBI_SAME_LAYOUT(ErrorCodeConfig_Tn, ErrorCodeConfig);

#undef DARBI_SAME_LAYOUT

}  // namespace darbi
