/*
 * Turns seconds into clock text, cuts numbers to two decimals, reads the local clock and builds
 * image addresses. ToTimeStr writes the hours and leaves the rest to GetMinutsAndSeconds. The
 * address functions differ only in the prefix that Url puts before the unchanged icon name.
 */
#include "foundation/toolkits/texts.h"

#include <cmath>

#include "engine/base/text.h"
#include "engine/loop/time.h"

namespace darbi::ToolKits {
namespace {

std::string Url(std::string_view prefix, std::string_view icon) { return std::string(prefix).append(icon); }

}  // namespace

// 90061 seconds give 25 hours here and 01:01 from the other function, so the text is 25:01:01.
std::string ToTimeStr(int time) { return Text::Format("{0:D2}:", time / 3600) + GetMinutsAndSeconds(time); }

std::string GetMinutsAndSeconds(int seconds) {
  // Whole hours are dropped before the minutes are counted: 3725 % 3600 is 125, which makes 2
  // minutes, and 3725 % 60 is 5, so 02:05.
  return Text::Format("{0:D2}:{1:D2}", seconds % 3600 / 60, seconds % 60);
}

// Cut in floating point: through an integer, a number past 21474836.47 would come back clamped.
float ChangeNum(float num) { return std::trunc(num * 100) / 100; }

// The duration is counted in double, so fractions of a second stay in the result.
double GetTimeStamp() { return std::chrono::duration<double>(Time::LocalClock().time_since_epoch()).count(); }

std::string GetEquipIconUrl(std::string_view icon) { return Url("ui://Equip/", icon); }
std::string GetItemsIconUrl(std::string_view icon) { return Url("ui://Items/", icon); }
std::string GetSkillIconUrl(std::string_view icon) { return Url("ui://Skill/", icon); }
std::string GetFightIconUrl(std::string_view icon) { return Url("ui://Fight/", icon); }
std::string GetHomeIconUrl(std::string_view icon) { return Url("ui://Home/", icon); }
std::string GetTeamIconUrl(std::string_view icon) { return Url("ui://Team/", icon); }
std::string GetShopIconUrl(std::string_view icon) { return Url("ui://Shop/", icon); }
std::string GetCampsiteUrl(std::string_view icon) { return Url("ui://Campsite/", icon); }
std::string GetCommonUrl(std::string_view icon) { return Url("ui://Common/", icon); }

}  // namespace darbi::ToolKits
