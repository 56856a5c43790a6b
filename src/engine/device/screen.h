#pragma once

namespace darbi {

/// The picture that the game draws. It starts as a display of 750 by 1334 pixels at 300 dpi.
namespace Screen {

/// The present resolution in pixels, which is also what touch positions are measured in.
int Width();
int Height();
/// The display's own dots per inch, whatever the resolution.
float Dpi();
bool IsFullScreen();

/// Draws at another resolution from now on. Raises for a size below one pixel.
void SetResolution(int width, int height, bool isFullScreen);
/// For the host: the display that it draws on.
void SetDisplay(int width, int height, float dpi);

/// Whether the display is kept from dimming.
bool NeverSleeps();
void SetNeverSleeps(bool neverSleeps);

}  // namespace Screen

enum class ShadowQuality { None, HardOnly, All };

/// What the game asks of whoever draws it.
struct QualitySettings {
  /// 0 is the plainest.
  int level = 2;
  ShadowQuality shadows = ShadowQuality::All;
  /// World units from the camera.
  float shadowDistance = 40;
};

QualitySettings& Quality();

}  // namespace darbi
