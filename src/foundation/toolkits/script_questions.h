#pragma once

#include <string_view>
#include <vector>

/// What the library asks the scripts. A missing function or a script error raises.
namespace darbi::ToolKits {

/// What the `index`th use of an advert-or-pay item costs; empty when there is no such use.
std::vector<int> GetAdorPayData(int id, int index);
int GetAdorPayDataMaxNum(int id);
/// How many of an inventory item the player owns.
int GetToolCount(int toolId);
/// The fixed camera of fights between players: the numbers of its position, followed by those of its rotation.
std::vector<float> GetPVPCameraPos();
/// Tells the scripts that an interface resource is in use, except while the game starts or logs in.
void CheckResUseState(std::string_view url);

}  // namespace darbi::ToolKits
