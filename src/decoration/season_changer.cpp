#include "decoration/season_changer.h"

namespace darbi {
namespace {

constexpr float kSpring = 1;
constexpr float kSummer = 2;
constexpr float kAutumn = 3;
constexpr float kWinter = 4;

}  // namespace

void SeasonChanger::OnFrame() {
  if (seasonCounter >= kWinter + 1) seasonCounter = kSpring;
  if (!(duration > 0)) return;

  const auto easeLeaves = [this](Color first, Color second) {
    Ease(leavesMat1, first);
    Ease(leavesMat2, second);
  };
  if (seasonCounter == kSpring) {
    easeLeaves(Spring1, Spring2);
    Ease(grassMat, GrassSummer);
  } else if (seasonCounter == kSummer) {
    easeLeaves(Summer1, Summer2);
  } else if (seasonCounter == kAutumn) {
    easeLeaves(Autumn1, Autumn2);
  } else if (seasonCounter == kWinter) {
    easeLeaves(Winter1, Winter2);
    Ease(grassMat, GrassWinter);
  }
}

void SeasonChanger::Ease(const AssetRef<Material>& material, Color target) const {
  if (material) material->SetMainColor(Math::Lerp(material->MainColor(), target, Time::Delta() / duration));
}

}  // namespace darbi
