#pragma once

#include <string>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace darbi {

struct FUI_ArrowGuide;

/// Points from the screen's border at the nearest hero prop, the nearest three-choose-one prop, the boss and the last
/// few marked monsters. The fight display adds it to its own object.
class FightArrowCtrl final : public Component {
 public:
  /// False while there is no fight display.
  static Handle<FightArrowCtrl> Instance();

  Handle<FUI_ArrowGuide> HeroArrow;
  Handle<FUI_ArrowGuide> PropArrow;
  Handle<FUI_ArrowGuide> BossArrow;
  Handle<FUI_ArrowGuide> MonsterArrow;

  /// The top and the right tenth of the screen do not count.
  static bool IsInCameraView(Vec3 position);

 private:
  void OnCreate() override;
  void OnFrame() override;

  void UpdateMonsterArrow();
  void PointOrHide(FUI_ArrowGuide& arrow, Handle<Component> target);
  void PointAt(FUI_ArrowGuide& arrow, Vec3 target);

  /// The distance text, in a buffer that is reused.
  std::string _stringBuilder;
};

}  // namespace darbi
