#pragma once

#include "engine/media/render/image_effect.h"

namespace darbi {

/// A vignette: darkens or tints the corners of its camera's picture, and can mix a blurred copy into them.
class BlackCorner : public ImageEffect {
 public:
  enum class MaskMode { Auto = 0, EllipseX = 1, EllipseY = 2 };

  DARBI_RECORD(BlackCorner);
  DARBI_FIELD(MaskMode, mode);
  /// These two go from 0 up to, but not including, 1.
  DARBI_FIELD_INIT(float, cornerIntensity) = 0.5f;
  DARBI_FIELD(float, blurIntensity);
  DARBI_FIELD_INIT(float, cornerMask) = 1;
  DARBI_FIELD(float, blurSpread);
  DARBI_FIELD_INIT(Color, cornerColor) = Math::kBlack;
  /// The ellipse's other half axis, when the one that the mode names is 1.
  DARBI_FIELD_INIT(float, ellipseB) = 0.5f;

 protected:
  void OnEnable() override;
  void OnRenderImage(const Picture& source, const Picture& destination) override;

 private:
  void AllocateResource();
  TemporaryPicture Blur(const Picture& source);
  void DrawCorners(const Picture& source, const Picture& destination);

  /// The loader's shared asset. It is kept while the effect is disabled.
  std::shared_ptr<Material> _material;
};

}  // namespace darbi
