#pragma once

#include <string>
#include <string_view>

namespace darbi::ToolKits {

/// "hh:mm:ss"; the hours go past 24.
std::string ToTimeStr(int time);
/// "mm:ss" within the hour.
std::string GetMinutsAndSeconds(int seconds);
/// Cuts the number to two decimals, towards zero.
float ChangeNum(float num);
/// Seconds from 1970 to what the device's clock shows. The zone's offset is in it on purpose: the server expects it.
double GetTimeStamp();

/// The address of an image in one of the interface packages.
std::string GetEquipIconUrl(std::string_view icon);
std::string GetItemsIconUrl(std::string_view icon);
std::string GetSkillIconUrl(std::string_view icon);
std::string GetFightIconUrl(std::string_view icon);
std::string GetHomeIconUrl(std::string_view icon);
std::string GetTeamIconUrl(std::string_view icon);
std::string GetShopIconUrl(std::string_view icon);
std::string GetCampsiteUrl(std::string_view icon);
std::string GetCommonUrl(std::string_view icon);

}  // namespace darbi::ToolKits
