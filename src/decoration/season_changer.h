#pragma once

#include "engine/bundles/asset_ref.h"
#include "engine/media/render/material.h"
#include "engine/scene/component.h"

namespace darbi {

/// Eases the colours of the foliage's materials towards those of the season.
class SeasonChanger : public Component {
 public:
  DARBI_RECORD(SeasonChanger);
  /// 1 is spring, 2 summer, 3 autumn and 4 winter; 5 wraps to spring. Any other value changes nothing.
  DARBI_FIELD(float, seasonCounter);
  /// Each frame closes its share of this many seconds of the distance that is left.
  DARBI_FIELD_INIT(float, duration) = 2;
  DARBI_FIELD(AssetRef<Material>, leavesMat1);
  DARBI_FIELD(AssetRef<Material>, leavesMat2);
  DARBI_FIELD(AssetRef<Material>, grassMat);
  DARBI_FIELD(Color, Summer1);
  DARBI_FIELD(Color, Summer2);
  DARBI_FIELD(Color, Autumn1);
  DARBI_FIELD(Color, Autumn2);
  DARBI_FIELD(Color, Winter1);
  DARBI_FIELD(Color, Winter2);
  DARBI_FIELD(Color, Spring1);
  DARBI_FIELD(Color, Spring2);
  DARBI_FIELD(Color, GrassSummer);
  DARBI_FIELD(Color, GrassWinter);

  void changeSeason() { ++seasonCounter; }

 private:
  void OnFrame() override;
  void Ease(const AssetRef<Material>& material, Color target) const;
};

}  // namespace darbi
