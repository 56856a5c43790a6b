/*
 * Registers the media components under their scene names, queues the script bindings and starts
 * the render stage, all from one call at engine start.
 */
#include "engine/media/media.h"

#include "engine/media/animation/animator.h"
#include "engine/media/animation/clip_player.h"
#include "engine/media/audio/audio_source.h"
#include "engine/media/physics/collider.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/graphics.h"
#include "engine/media/render/lighting.h"
#include "engine/media/render/lines.h"
#include "engine/media/render/particle_system.h"
#include "engine/scene/component_classes.h"
#include "engine/script/binders.h"

namespace darbi {

void RegisterMedia() {
  // These names are separate from the "Engine." names that scripts use. Collider has no entry,
  // since it is abstract and cannot be created itself.
  RegisterComponent<Camera>("Camera");
  RegisterComponent<Light>("Light");
  RegisterComponent<SceneLighting>("SceneLighting");
  RegisterComponent<TerrainShading>("TerrainShading");
  RegisterComponent<PostProcessing>("PostProcessing");
  RegisterComponent<MeshRenderer>("MeshRenderer");
  RegisterComponent<SkinnedRenderer>("SkinnedRenderer");
  RegisterComponent<LineRenderer>("LineRenderer");
  RegisterComponent<TrailRenderer>("TrailRenderer");
  RegisterComponent<ParticleSystem>("ParticleSystem");
  RegisterComponent<Animator>("Animator");
  RegisterComponent<ClipPlayer>("ClipPlayer");
  RegisterComponent<AudioSource>("AudioSource");
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<SphereCollider>("SphereCollider");
  RegisterComponent<MeshCollider>("MeshCollider");
  // This hands over the function itself and does not call it, as there is no module here to bind
  // into.
  script::AddBinder(BindMedia);
  // Starting creates the global frame state, whose constructor hooks into the input and render
  // stages.
  Graphics::Start();
}

}  // namespace darbi
