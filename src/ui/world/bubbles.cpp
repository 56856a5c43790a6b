/*
 * Shows text balloons on scene objects: a timed speech and the tip of a prop. Init builds the
 * panel, SetActive switches both the object and the frame calls, and LateUpdate turns and centres
 * the balloon while those calls run. The speech also checks its time there and switches itself
 * off.
 */
#include "ui/world/bubbles.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/widgets.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/texts.h"
#include "foundation/toolkits/texts.h"
#include "ui/world/speech.h"

namespace darbi {

void BubbleView::Init(SceneObject& go, std::string_view compName) {
  // A repeated call on the same object keeps the built panel; another object gets a new one.
  if (!Ui() || Go != &go) FightUIBaseView::Init(go, compName);
}

void BubbleView::SetActive(bool b) {
  if (Go) Go->SetActive(b);
  SetLateUpdate(b);
}

void BubbleView::LateUpdate() {
  FightUIBaseView::LateUpdate();
  if (Ui()) Ui()->SetPosition({-Ui()->Width() / 2, 0});
}

void BubbleChatView::InitView() { Ui()->Child<gui::TextField>("n61").MarkupEnabled = true; }

void BubbleChatView::ShowText(int id, float time, float yPos, std::string_view faceRes) {
  if (!FillSpeechBalloon(*Ui(), id, !faceRes.empty(), ToolKits::GetFightIconUrl(faceRes))) return;
  Go->SetLocalPosition({0, yPos, 0});
  SetActive(true);
  _showTime = time;
  _initTime = Time::Now();
}

void BubbleChatView::LateUpdate() {
  BubbleView::LateUpdate();
  // Shown at 10 for 3 seconds, it goes in the first frame past 13.
  if (Time::Now() - _initTime > _showTime) HideText();
}

void ItemBubbleChatView::InitView() { Ui()->Child<gui::TextField>("n66").MarkupEnabled = true; }

void ItemBubbleChatView::ShowTips(int id) {
  const auto row = ConfigDataMgr::GetConfigData<CommonTextConfig>(id);
  Ui()->Child("n66").SetText(row ? std::string_view(row->Text) : "No Text!");
}

}  // namespace darbi
