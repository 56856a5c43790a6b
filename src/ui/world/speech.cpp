/*
 * Fills the face and text that both kinds of speech balloon share; the callers show the balloon
 * only on true.
 */
#include "ui/world/speech.h"

#include "engine/base/log.h"
#include "engine/widgets/widgets.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"

namespace darbi {

bool FillSpeechBalloon(gui::Panel& balloon, int textId, bool hasFace, std::string_view faceUrl) {
  gui::Loader& face = balloon.Child<gui::Panel>("n62").Child<gui::Loader>("n63");
  // This "n63" is the balloon's own child, apart from the loader of that name inside "n62".
  balloon.Child("n63").SetVisible(hasFace);
  face.SetVisible(hasFace);
  face.SetUrl(faceUrl);

  const auto row = ConfigDataMgr::GetConfigData<CommonTextConfig>(textId);
  if (!row) {
    Log::Error("文本id不存在：{}", textId);
    return false;
  }
  balloon.Child("n61").SetText(row->Text);
  return true;
}

}  // namespace darbi
