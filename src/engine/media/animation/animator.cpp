/*
 * Tracks a named state for each layer and lets a play head work out how far it has run. The head's
 * rate combines the animator's speed, an optional float parameter and the state's length. Whatever
 * changes one of these or enables or disables the component must refresh the rates, or the heads
 * run on at the old one.
 */
#include "engine/media/animation/animator.h"

#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

constexpr float kShortestLength = 0.001f;

}  // namespace

void Animator::Play(std::string_view state, int layer, float startTime) {
  Layer& playing = LayerAt(layer);
  playing.state = state;
  playing.fadeEnd = 0;
  playing.time.MoveTo(startTime);
  RefreshRate(playing);
}

void Animator::CrossFade(std::string_view state, float fadeTime, int layer) {
  Layer& playing = LayerAt(layer);
  // Measured before `Play` replaces the state. Fading over 0.25 of a 2 s state takes 0.5 s, which
  // is 0.125 of a new state that lasts 4 s. `fadeEnd` is set last because `Play` clears it.
  const float fadeSeconds = fadeTime * LengthOf(playing.state);
  Play(state, layer);
  playing.fadeEnd = fadeSeconds / LengthOf(playing.state);
}

float Animator::FadeWeight(int layer) const {
  const float fadeEnd = LayerAt(layer).fadeEnd;
  return fadeEnd > 0 ? Math::Clamp01(NormalizedTime(layer) / fadeEnd) : 1;
}

void Animator::SetSpeed(float speed) {
  _speed = speed;
  RefreshRates();
}

void Animator::SetFloat(const std::string& name, float value) {
  _floats.Set(name, value);
  RefreshRates();
}

void Animator::OnCreate() {
  // A component that woke earlier may have chosen a state already.
  if (CurrentState().empty()) Play(DefaultState);
}

void Animator::OnDisable() {
  RefreshRates();
  // Disabling the component alone freezes the states where they are; only an inactive object
  // resets them.
  if (Object().IsActiveInHierarchy()) return;
  for (int layer = 0; layer < kLayerCount; ++layer) Play(layer == 0 ? DefaultState : std::string_view(), layer);
}

float Animator::LengthOf(const std::string& state) const {
  const AnimatorState* listed = States.Find(state);
  return std::max(kShortestLength, listed ? listed->Length : AnimatorState().Length);
}

void Animator::RefreshRate(Layer& layer) const {
  if (layer.state.empty() || !IsActiveAndEnabled()) return layer.time.SetRate(0);
  const AnimatorState* listed = States.Find(layer.state);
  // A speed parameter that was never set counts as 1 here, although `GetFloat` reads it as 0.
  const float factor = listed ? _floats.GetOr(listed->SpeedParameter, 1) : 1;
  layer.time.SetRate(_speed * factor / LengthOf(layer.state));
}

void Animator::RefreshRates() {
  for (Layer& layer : _layers) RefreshRate(layer);
}

}  // namespace darbi
