#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace darbi {

namespace gui {
class Widget;
}

struct FUI_FightGuideView;
struct FUI_GudieTips;
struct FUI_GuideView;
struct FUI_GuideView_1;
struct FUI_GuideView_2;
struct FUI_GuideView_4;

/// The tutorial of the first dungeons, and the level script's one-off guide pages. A step stops the fight until the
/// player touches it; events of the fight release the steps one by one. The arena adds it to its own object.
class FightGuideCtrl final : public Component {
 public:
  /// The dungeons that have a tutorial: of moving and picking up, of casting, and of the automatic skills.
  static constexpr int kFirstDungeon = 11;
  static constexpr int kSkillDungeon = 12;
  static constexpr int kAutoSkillDungeon = 101;

  /// False until it has started.
  static Handle<FightGuideCtrl> Instance();

  /// Shows the next step, if one is waiting.
  void Guide();

  /// Shows a page once per role. `txtInfo` and `imgInfo` are [x, y, width, height] or the start of that, with x and y
  /// as fractions of the page's area.
  void ShowGuideView(const std::vector<float>& txtInfo, int descID, const std::vector<float>& imgInfo,
                     std::string_view imgName, int guideId, bool isShowImage);
  void GuideEnd(int guideId);

  /// The name of the step shown last, such as "Guide1000"; empty before the first.
  std::string_view LastGuideName() const { return _lastGuideName; }

  /// Reports a step to the server. `duration` is in seconds.
  static void sendGuideInfo(int guideType, std::string_view name, std::string_view opt, float duration);
  static void SetSkillBtnsTouchable(bool b);
  /// A copy without a parent, at the item's place on the root.
  static Handle<gui::Widget> Clone(const gui::Widget& item);

 private:
  struct Step {
    std::string_view name;
    void (FightGuideCtrl::*show)();
  };

  void OnStart() override;
  void OnDestroy() override;

  void ReportFinish();

  void StartPages();
  void ClosePageOnTouch(gui::Widget& page, int tipTextId);
  void Guide1000();
  void Guide1001();
  void Guide1007();

  void WaitForEnergy();
  void StartAutoSkillGuide();
  void Guide2000();
  void Guide2001();
  /// Stops the fight and shows the overlay, with the copy on it.
  void PointAt(gui::Widget& copy, int textId, float handRotation, Vec2 handOffset);

  std::deque<Step> _guideSteps;
  /// The step that was shown last, and the real time of that.
  std::string_view _lastGuideName;
  float _lastTime = 0;

  Handle<FUI_GuideView_1> _guideView1;
  Handle<FUI_GuideView_2> _guideView2;
  Handle<FUI_GuideView_4> _guideView4;
  Handle<FUI_GudieTips> _guideTips;
  /// The overlay with the pointing hand.
  Handle<FUI_GuideView> _uiGuideView;
  /// The level script's page.
  Handle<FUI_FightGuideView> _fightGuideView;
};

}  // namespace darbi
