/*
 * Restarts the effect's age at zero and keeps the clock's rate equal to the simulation speed.
 */
#include "engine/media/render/particle_system.h"

namespace darbi {

void ParticleSystem::Play() {
  _isStarted = IsActiveAndEnabled();
  // The speed is also a record field, which can be filled without the setter.
  _age.SetRate(_speed);
  _age.MoveTo(0);
}

void ParticleSystem::SetSimulationSpeed(float speed) {
  _speed = speed;
  _age.SetRate(speed);
}

void ParticleSystem::OnEnable() {
  if (PlayOnEnable) Play();
}

}  // namespace darbi
