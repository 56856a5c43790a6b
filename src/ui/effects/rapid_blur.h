#pragma once

#include "engine/media/render/image_effect.h"

namespace darbi {

/// Blurs the fight camera's picture while it is enabled, which is while a modal view is open.
class RapidBlur : public ImageEffect {
 public:
  DARBI_RECORD(RapidBlur);
  /// How often the picture's sides are halved before it is blurred.
  DARBI_FIELD_INIT(int, DownSampleNum) = 2;
  DARBI_FIELD_INIT(float, BlurSpreadSize) = 3;
  /// Each one samples wider than the one before.
  DARBI_FIELD_INIT(int, BlurIterations) = 3;

 protected:
  void OnStart() override;
  void OnRenderImage(const Picture& source, const Picture& destination) override;

 private:
  std::shared_ptr<Material> _material;
};

void RegisterUiEffects();

}  // namespace darbi
