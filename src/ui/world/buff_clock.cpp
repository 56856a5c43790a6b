/*
 * Runs a countdown over a unit as a dial or a bar. SetTime restarts the count and turns the hang
 * point on, so Init has to come first. OnAfterFrame then updates the view of the current type,
 * which is built on first use and kept for later timers. Advance alone moves the time and ends the
 * timer.
 */
#include "ui/world/buff_clock.h"

#include "engine/scene/scene_object.h"
#include "engine/tweens/tween.h"
#include "engine/widgets/widgets.h"
#include "engine/widgets/world_panel.h"
#include "ui/world/fight_camera.h"

namespace darbi {
namespace {

/// The face shakes through its last moments.
constexpr float kShakeSeconds = 0.7f;
const ShakeShape kShake{.strength = Vec3(2), .vibrato = 20, .randomness = 90};

}  // namespace

void BuffClock::Init(SceneObject& go) {
  Go = go;
  go.SetLocalScale(Math::kOne);
  go.SetActive(false);
}

void BuffClock::SetTime(float time, int type) {
  _totalTime = time;
  _curTime = 0;
  _hasShaken = false;
  _clockType = type;
  ShowPanel();
}

void BuffClock::ShowPanel() {
  if (_clockView) _clockView->SetVisible(_clockType == kClockFace);
  if (_progressView) _progressView->SetVisible(_clockType == kBar);
  Go->SetActive(true);
}

void BuffClock::SetActive(bool active) {
  if (Go) Go->SetActive(active);
}

void BuffClock::OnAfterFrame() {
  if (!Go || !Go->IsActiveSelf()) return;
  // The turn comes before the views are built, since the upright one gets its world rotation just
  // once, under the already turned hang point.
  FaceFightCamera(*Go);
  if (_clockType == kClockFace) UpdateClockFace();
  if (_clockType == kBar) UpdateBar();
}

void BuffClock::UpdateClockFace() {
  // Upright in the world on purpose, while the bar turns with the camera: the face is drawn for that slant.
  if (!_clockView) _clockView = CreateView("BuffClock", {}, Vec3(0.025f), true);
  // A timer of 0 seconds stops here, before the divisions below.
  if (!Advance(*_clockView)) return;
  _clockView->Child<gui::Loader>("n4").SetFillAmount(_curTime / _totalTime);
  _clockView->Child("n2").Rotation = _curTime / _totalTime * 360;
  // A 5 second timer shakes once, from about 4.3 on; one shorter than 0.7 shakes in its first
  // frame.
  if (!_hasShaken && _totalTime - _curTime < kShakeSeconds) {
    Tweens::ShakeScale(*Go, kShakeSeconds, kShake);
    _hasShaken = true;
  }
}

void BuffClock::UpdateBar() {
  if (!_progressView) _progressView = CreateView("BuffProgress", {0, -0.3f, 0}, {0.017f, 0.017f, 1}, false);
  if (Advance(*_progressView)) gui::Cast<gui::ProgressBar>(_progressView)->SetValue((1 - _curTime / _totalTime) * 100);
}

gui::Panel& BuffClock::CreateView(std::string_view name, Vec3 position, Vec3 scale, bool isUpright) {
  SceneObject& host = *SceneObject::Create(std::string(name), Go);
  host.SetLocalPosition(position);
  host.SetLocalScale(scale);
  if (isUpright) host.SetEulerAngles({});
  return host.AddComponent<gui::WorldPanel>()->CreateUi("Fight", name);
}

bool BuffClock::Advance(gui::Panel& view) {
  if (_curTime < _totalTime) {
    // The cap lets the last frame draw the exact end: at 4.99 of 5, a step of 0.03 gives 5, and
    // the next call puts the view away.
    _curTime = std::min(_totalTime, _curTime + Time::Delta());
    return true;
  }
  view.SetVisible(false);
  Go->SetActive(false);
  return false;
}

}  // namespace darbi
