#pragma once

#include "engine/media/play_head.h"
#include "engine/media/render/renderer.h"

namespace darbi {

/// A cloud of particles about its object. Only its age is kept; a host makes up the particles from that.
class ParticleSystem : public Renderer {
 public:
  DARBI_RECORD_EXTENDS(ParticleSystem, Renderer);
  /// The seconds of one burst at speed 1.
  DARBI_FIELD_INIT(float, Duration) = 1;
  DARBI_FIELD(bool, Loop);
  /// Starts afresh whenever it becomes active and enabled, as a pooled effect must.
  DARBI_FIELD_INIT(bool, PlayOnEnable) = true;
  DARBI_FIELD_INIT(int, Count) = 12;
  /// How far the particles fly and how big each is, in its object's units.
  DARBI_FIELD_INIT(float, Radius) = 1;
  DARBI_FIELD_INIT(float, ParticleSize) = 0.15f;

  void Play();
  void Stop() { _isStarted = false; }
  bool IsPlaying() const { return _isStarted && (Loop || Age() < Duration); }
  /// The simulated seconds since it was started.
  float Age() const { return _isStarted ? static_cast<float>(_age.Position()) : 0; }

  float SimulationSpeed() const { return _speed; }
  void SetSimulationSpeed(float speed);

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  Mesh::Box LocalBounds() const override { return {Math::kZero, Vec3(2 * Radius)}; }

 private:
  DARBI_FIELD_NAMED("SimulationSpeed", _speed, float) = 1;
  PlayHead _age;
  bool _isStarted = false;
};

}  // namespace darbi
