/*
 * Draws the vignette in up to four passes of one material. Each frame makes sure the material is
 * there, prepares a small blurred copy if both blur settings are above zero, and ends with the
 * pass that writes the destination. The steps hand values on through the material, so each
 * property must be set before the copy that needs it.
 */
#include "decoration/black_corner.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "startup/assets/res_mgr.h"

namespace darbi {
namespace {

// The passes of the material's shader.
constexpr int kAutoMaskPass = 0;
constexpr int kShrinkPass = 1;
constexpr int kBlurPass = 2;
constexpr int kEllipseMaskPass = 3;

constexpr std::string_view kBlurKeyword = "USE_BLUR";

}  // namespace

void BlackCorner::OnEnable() {
  ImageEffect::OnEnable();
  AllocateResource();
}

void BlackCorner::AllocateResource() {
  // After a failed load the material stays null, so the next rendered frame tries again.
  if (_material) return;
  try {
    _material = ResMgr::LoadOrRaise<Material>("BlackCorner");
  } catch (const Error& error) {
    Log::Error("failed to load shader {0}, error={1}", Object().Name, error.what());
  }
}

void BlackCorner::OnRenderImage(const Picture& source, const Picture& destination) {
  AllocateResource();
  if (!_material) return Copy(source, destination);

  // Declared outside the branch so that the temporary picture outlives DrawCorners, which draws
  // with it.
  std::optional<TemporaryPicture> blurred;
  if (blurIntensity > 0 && blurSpread > 0) {
    blurred = Blur(source);
    _material->SetTexture("_VignetteTex", *blurred);
    _material->EnableKeyword(kBlurKeyword);
  } else {
    // A keyword stays set on the material between frames, so it has to be switched off explicitly.
    _material->DisableKeyword(kBlurKeyword);
  }
  DrawCorners(source, destination);
}

TemporaryPicture BlackCorner::Blur(const Picture& source) {
  TemporaryPicture result(source->Width / 4, source->Height / 4);
  const TemporaryPicture between(source->Width / 4, source->Height / 4);
  Copy(source, result, *_material, kShrinkPass);
  _material->SetVector("_BlurAxis", {0, blurSpread, 0, 0});
  Copy(result, between, *_material, kBlurPass);
  const float aspect = static_cast<float>(source->Width) / static_cast<float>(source->Height);
  // A spread of 1.6 on a 1600 by 1000 picture gives 1.6 down but 1 across.
  _material->SetVector("_BlurAxis", {blurSpread / aspect, 0, 0, 0});
  Copy(between, result, *_material, kBlurPass);
  return result;
}

void BlackCorner::DrawCorners(const Picture& source, const Picture& destination) {
  // Maps 0 to 1 onto 0 to infinity: 0.5 gives 1 and 0.9 gives 9, while 1 would divide by zero.
  _material->SetFloat("_CornerIntensity", cornerIntensity / (1 - cornerIntensity));
  _material->SetFloat("_BlurIntensity", blurIntensity / (1 - blurIntensity));
  _material->SetFloat("_CornerMask", cornerMask);
  _material->SetColor("_CornerColor", cornerColor);
  const float squeeze = 1 / (ellipseB * ellipseB);
  if (mode == MaskMode::EllipseX) _material->SetVector("_EllipseAxis", {1, squeeze, 0, 0});
  if (mode == MaskMode::EllipseY) _material->SetVector("_EllipseAxis", {squeeze, 1, 0, 0});
  Copy(source, destination, *_material, mode == MaskMode::Auto ? kAutoMaskPass : kEllipseMaskPass);
}

}  // namespace darbi
