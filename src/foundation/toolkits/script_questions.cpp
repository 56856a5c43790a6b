/*
 * Passes questions to script functions and converts the answers to C++ values. The functions in
 * KeptFunctions are held in one Global, while the camera and resource calls give the name at each
 * call. Where a list is expected, an optional result type lets a nil answer become an empty list.
 */
#include "foundation/toolkits/script_questions.h"

#include "engine/base/global.h"
#include "engine/scene/scenes.h"
#include "engine/script/convert.h"

namespace darbi::ToolKits {
namespace {

struct KeptFunctions {
  script::KeptFunction adOrPayFunction{"Config.GetAdOrPayCostData"};
  script::KeptFunction adOrPayNumFunction{"Config.GetAdOrPayMaxCount"};
  script::KeptFunction getToolCountFunction{"ToolManager.GetToolCount"};
};

template <class T>
using ListOrNil = std::optional<std::vector<T>>;

}  // namespace

std::vector<int> GetAdorPayData(int id, int index) {
  return Global<KeptFunctions>().adOrPayFunction.Call<ListOrNil<int>>(id, index).value_or(std::vector<int>());
}

int GetAdorPayDataMaxNum(int id) { return Global<KeptFunctions>().adOrPayNumFunction.Call<int>(id); }

int GetToolCount(int toolId) { return Global<KeptFunctions>().getToolCountFunction.Call<int>(toolId); }

std::vector<float> GetPVPCameraPos() {
  std::vector<float> numbers;
  for (const char* function : {"CameraParamPos", "CameraRotation"}) {
    // A nil part adds nothing. The numbers are joined without a separator, so the order of the two
    // names decides which come first.
    if (const auto part = script::Call<ListOrNil<float>>(function))
      numbers.insert(numbers.end(), part->begin(), part->end());
  }
  return numbers;
}

void CheckResUseState(std::string_view url) {
  if (Scenes::CurrentName() != "Client" && Scenes::CurrentName() != "Login")
    script::Call("ClassifyRes.CheckResUseState", url);
}

}  // namespace darbi::ToolKits
