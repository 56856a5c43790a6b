/*
 * Copies the camera's picture into a smaller temporary one, runs the material's two blur passes
 * over that several times, and copies the result to the destination, which scales it back up.
 * Where the device has no support for image effects, the component disables itself at start.
 */
#include "ui/effects/rapid_blur.h"

#include "engine/device/device.h"
#include "engine/scene/component_classes.h"
#include "startup/assets/res_mgr.h"

namespace darbi {
namespace {

// The passes of the material's shader.
constexpr int kDownSamplePass = 0;
constexpr int kBlurPasses[] = {1, 2};

constexpr std::string_view kSpreadProperty = "_DownSampleValue";
/// More would overflow the shift.
constexpr int kMostHalvings = 30;

}  // namespace

void RapidBlur::OnStart() {
  if (!Device::Facts().supportsImageEffects) SetEnabled(false);
}

void RapidBlur::OnRenderImage(const Picture& source, const Picture& destination) {
  if (!_material) _material = ResMgr::Load<Material>("NaiveGaussian");
  // Until the material can be loaded, the picture is passed on unblurred, and the next call tries
  // the load again.
  if (!_material) return Copy(source, destination);

  const int halvings = Math::Clamp(DownSampleNum, 0, kMostHalvings);
  // Fewer pixels need a smaller step. With the defaults 2 and 3 this is 1 / 4 * 3 = 0.75, and the
  // three iterations below use 0.75, 1.75 and 2.75.
  const float spread = 1 / static_cast<float>(1 << halvings) * BlurSpreadSize;
  const int width = source->Width >> halvings;
  const int height = source->Height >> halvings;

  _material->SetFloat(kSpreadProperty, spread);
  source->IsSmooth = true;
  TemporaryPicture picture(width, height);
  Copy(source, picture, *_material, kDownSamplePass);
  for (int i = 0; i < BlurIterations; ++i) {
    _material->SetFloat(kSpreadProperty, spread + static_cast<float>(i));
    for (const int pass : kBlurPasses) {
      TemporaryPicture next(width, height);
      Copy(picture, next, *_material, pass);
      picture = std::move(next);
    }
  }
  Copy(picture, destination);
}

void RegisterUiEffects() { RegisterComponent<RapidBlur>("RapidBlur"); }

}  // namespace darbi
