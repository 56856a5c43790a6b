#pragma once

#include "ui/world/fight_ui_base_view.h"

namespace darbi {

/// A balloon in the scene that stays centred over its point.
class BubbleView : public FightUIBaseView {
 public:
  /// Only the first call on an object builds the view.
  void Init(SceneObject& go, std::string_view compName) override;
  void SetActive(bool b);

 protected:
  void LateUpdate() override;
};

/// A speech that goes away by itself.
class BubbleChatView final : public BubbleView {
 public:
  /// Shows it for `time` seconds of game time, `yPos` above its parent.
  void ShowText(int id, float time, float yPos, std::string_view faceRes);
  void HideText() { SetActive(false); }

 private:
  void InitView() override;
  void LateUpdate() override;

  float _showTime = 0;
  float _initTime = 0;
};

/// The tip over a prop.
class ItemBubbleChatView final : public BubbleView {
 public:
  void ShowTips(int id);

 private:
  void InitView() override;
};

}  // namespace darbi
