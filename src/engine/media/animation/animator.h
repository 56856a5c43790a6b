#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/base/containers.h"
#include "engine/media/play_head.h"
#include "engine/scene/component.h"

namespace darbi {

struct AnimatorState {
  DARBI_RECORD(AnimatorState);
  /// In seconds at speed 1.
  DARBI_FIELD_INIT(float, Length) = 1;
  /// The float parameter that multiplies its speed, if any.
  DARBI_FIELD(std::string, SpeedParameter);
};

/// Keeps which named state a model shows on each of its layers, and how far that has played. It runs in game time,
/// stands still while it is disabled, and goes back to its default state when its object becomes inactive.
class Animator : public Component {
 public:
  static constexpr int kLayerCount = 4;
  /// Stands for the layer that has the state, which is taken to be the first.
  static constexpr int kAnyLayer = -1;

  DARBI_RECORD(Animator);
  DARBI_FIELD(std::string, DefaultState);
  /// A state that is not listed here has the defaults.
  DARBI_FIELD(OrderedMap<std::string, AnimatorState>, States);

  /// Times are normalised: 1 is the length of a state.
  void Play(std::string_view state, int layer = kAnyLayer, float startTime = 0);
  /// Starts the state and blends it in, over that part of the length of the state it leaves.
  void CrossFade(std::string_view state, float fadeTime, int layer = kAnyLayer);

  const std::string& CurrentState(int layer = 0) const { return LayerAt(layer).state; }
  /// Goes on counting beyond 1.
  float NormalizedTime(int layer = 0) const { return static_cast<float>(LayerAt(layer).time.Position()); }
  /// How much of the current state shows, from 0 to 1. It is below 1 only during a cross-fade.
  float FadeWeight(int layer = 0) const;

  float Speed() const { return _speed; }
  void SetSpeed(float speed);

  /// A parameter that was never set reads as 0 or false.
  float GetFloat(const std::string& name) const { return _floats.GetOr(name); }
  void SetFloat(const std::string& name, float value);
  bool GetBool(const std::string& name) const { return _bools.GetOr(name); }
  void SetBool(const std::string& name, bool value) { _bools.Set(name, value); }

 protected:
  void OnCreate() override;
  void OnEnable() override { RefreshRates(); }
  void OnDisable() override;

 private:
  struct Layer {
    std::string state;
    PlayHead time;
    /// The normalised time at which the state has faded in.
    float fadeEnd = 0;
  };

  const Layer& LayerAt(int layer) const { return At(_layers, layer == kAnyLayer ? 0 : layer, "the animator's layers"); }
  Layer& LayerAt(int layer) { return const_cast<Layer&>(std::as_const(*this).LayerAt(layer)); }
  float LengthOf(const std::string& state) const;
  void RefreshRate(Layer& layer) const;
  void RefreshRates();

  DARBI_FIELD_NAMED("Speed", _speed, float) = 1;
  DARBI_FIELD_NAMED("Floats", _floats, OrderedMap<std::string, float>);
  DARBI_FIELD_NAMED("Bools", _bools, OrderedMap<std::string, bool>);
  std::array<Layer, kLayerCount> _layers;
};

}  // namespace darbi
