/*
 * Keeps the display's state in one global record that the functions read and write; nothing here
 * touches a real display.
 */
#include "engine/device/screen.h"

#include "engine/base/error.h"
#include "engine/base/global.h"

namespace darbi {
namespace {

struct ScreenState {
  int width = 750;
  int height = 1334;
  float dpi = 300;
  bool isFullScreen = true;
  bool neverSleeps = false;
};

ScreenState& State() { return Global<ScreenState>(); }

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
bool Screen::IsFullScreen() { return State().isFullScreen; }

void Screen::SetResolution(int width, int height, bool isFullScreen) {
  // Checked before the first assignment, so a refused size leaves the old resolution whole.
  if (width < 1 || height < 1) Fail("a screen cannot be {} by {} pixels", width, height);
  State().width = width;
  State().height = height;
  State().isFullScreen = isFullScreen;
}

void Screen::SetDisplay(int width, int height, float dpi) {
  // Keeps the full-screen choice. A bad size raises here, before the new dpi is stored.
  SetResolution(width, height, IsFullScreen());
  State().dpi = dpi;
}

bool Screen::NeverSleeps() { return State().neverSleeps; }
void Screen::SetNeverSleeps(bool neverSleeps) { State().neverSleeps = neverSleeps; }

// Callers get the shared settings themselves, so what they assign is seen by later readers.
QualitySettings& Quality() { return Global<QualitySettings>(); }

}  // namespace darbi
