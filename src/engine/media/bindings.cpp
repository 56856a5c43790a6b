/*
 * Offers cameras, lights, materials, renderers, animation, sound and physics to scripts, by naming
 * C++ classes and their members in a script module. BindMedia is the way in and hands the same
 * module to one helper for each area. Where a class and its base are both bound here, the base
 * comes first, as with PropertyBlock and Material. The names in quotes are what scripts use, so
 * changing one breaks the scripts that use it even though the C++ still compiles.
 */
#include "engine/media/animation/animator.h"
#include "engine/media/animation/clip_player.h"
#include "engine/media/audio/audio_source.h"
#include "engine/media/media.h"
#include "engine/media/physics/collider.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/lighting.h"
#include "engine/media/render/lines.h"
#include "engine/media/render/particle_system.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

void BindCamerasAndLights(script::Module& module) {
  // Main is looked up by Camera::Main at each read and is none while no enabled camera has IsMain
  // set. Setting or resetting the view matrix is not offered here.
  module.Class<Camera, Component>("Engine.Camera")
      .Fields()
      .StaticProperty("Main", &Camera::Main)
      .Method("WorldToViewport", &Camera::WorldToViewport)
      .Method("WorldToScreen", &Camera::WorldToScreen)
      .Method("ViewportToWorld", &Camera::ViewportToWorld)
      .Method("ScreenToWorld", &Camera::ScreenToWorld)
      .Method("ViewportRay", &Camera::ViewportRay)
      .Method("ScreenRay", &Camera::ScreenRay);

  module.Class<Light, Component>("Engine.Light").Fields();
  // The lambda spells out its Color& return type because a deduced one would be a plain Color, and
  // scripts would then change a copy.
  module.Statics("Engine.RenderSettings").StaticProperty("AmbientColor", []() -> Color& {
    // Current() gives the live settings, which a scene switch puts back to their defaults, so a
    // colour set by a script lasts no longer than the scene.
    return RenderSettings::Current().AmbientColor;
  });
}

void BindMaterials(script::Module& module) {
  // Width and Height are read-only here, while TemporaryPicture sets them from C++ when it hands
  // out a pooled image.
  module.Class<Texture>("Engine.Texture")
      .ReadOnly("Name", &Texture::Name)
      .ReadOnly("Width", &Texture::Width)
      .ReadOnly("Height", &Texture::Height);

  module.Class<Shader>("Engine.Shader").Static("Find", &Shader::Find).ReadOnly("Name", &Shader::Name);

  // Bound ahead of Material, which names it as its base, so the getters and setters by property
  // name are listed once.
  module.Class<PropertyBlock>("Engine.PropertyBlock")
      .Method("Has", &PropertyBlock::Has)
      .Method("GetFloat", &PropertyBlock::GetFloat)
      .Method("SetFloat", &PropertyBlock::SetFloat)
      .Method("GetColor", &PropertyBlock::GetColor)
      .Method("SetColor", &PropertyBlock::SetColor)
      .Method("GetVector", &PropertyBlock::GetVector)
      .Method("SetVector", &PropertyBlock::SetVector)
      .Method("GetTexture", &PropertyBlock::GetTexture)
      .Method("SetTexture", &PropertyBlock::SetTexture);

  // MainColor and MainTexture each come with a getter and a setter, so an assignment runs the
  // setter's code instead of writing a field.
  module.Class<Material, PropertyBlock>("Engine.Material")
      .Constructor<const Shader&>()
      .Property("Name", &Material::Name)
      .Property("ShaderName", &Material::ShaderName)
      .Property("MainColor", &Material::MainColor, &Material::SetMainColor)
      .Property("MainTexture", &Material::MainTexture, &Material::SetMainTexture)
      .Property("MainTextureOffset", &Material::MainTextureOffset)
      .Method("EnableKeyword", &Material::EnableKeyword)
      .Method("DisableKeyword", &Material::DisableKeyword)
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
}

void BindRenderers(script::Module& module) {
  // SharedMaterial is the one with a setter. The lambda for OwnMaterial returns by value, so even
  // if the method gave a reference, the script would get a value of its own.
  module.Class<Renderer, Component>("Engine.Renderer")
      .Property("SharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
      .Property("OwnMaterial", [](Renderer& renderer) { return renderer.OwnMaterial(); })
      .Property("Properties", &Renderer::Properties)
      .Property("IsVisible", &Renderer::IsVisible);
  module.Class<MeshRenderer, Renderer>("Engine.MeshRenderer");
  module.Class<SkinnedRenderer, Renderer>("Engine.SkinnedRenderer");

  module.Class<LineRenderer, Renderer>("Engine.LineRenderer")
      .Property("Points", &LineRenderer::Points)
      .Property("Width", &LineRenderer::Width);

  // Unlike a line's points, those of a trail are not offered, as OnBeforeRender records them from
  // the object's movement.
  module.Class<TrailRenderer, Renderer>("Engine.TrailRenderer")
      .Property("Lifetime", &TrailRenderer::Lifetime)
      .Property("Width", &TrailRenderer::Width)
      .Method("Clear", &TrailRenderer::Clear);

  module.Class<ParticleSystem, Renderer>("Engine.ParticleSystem")
      .Property("Duration", &ParticleSystem::Duration)
      .Property("Loop", &ParticleSystem::Loop)
      .Property("SimulationSpeed", &ParticleSystem::SimulationSpeed, &ParticleSystem::SetSimulationSpeed)
      .Property("IsPlaying", &ParticleSystem::IsPlaying)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

void BindAnimation(script::Module& module) {
  // Values after a method pointer are defaults for its last parameters, so Play has them for its
  // last two and CrossFade for its last one.
  module.Class<Animator, Component>("Engine.Animator")
      .Property("Speed", &Animator::Speed, &Animator::SetSpeed)
      .Method("Play", &Animator::Play, Animator::kAnyLayer, 0.0f)
      .Method("CrossFade", &Animator::CrossFade, Animator::kAnyLayer)
      .Method("CurrentState", &Animator::CurrentState, 0)
      .Method("NormalizedTime", &Animator::NormalizedTime, 0)
      .Method("GetFloat", &Animator::GetFloat)
      .Method("SetFloat", &Animator::SetFloat)
      .Method("GetBool", &Animator::GetBool)
      .Method("SetBool", &Animator::SetBool);

  module.Class<ClipPlayer, Component>("Engine.ClipPlayer")
      .Method("Play", &ClipPlayer::Play)
      .Method("Stop", &ClipPlayer::Stop)
      .Method("IsPlaying", &ClipPlayer::IsPlaying);
}

void BindSound(script::Module& module) {
  module.Class<AudioClip>("Engine.AudioClip").ReadOnly("Name", &AudioClip::Name).ReadOnly("Length", &AudioClip::Length);

  // Clip needs a pair of lambdas because the member is not a plain pointer: it is read through
  // Get() and assigned from a shared_ptr. That pointer arrives by value and is moved on, which
  // spares a second change of its reference count.
  module.Class<AudioSource, Component>("Engine.AudioSource")
      .Property(
          "Clip", [](const AudioSource& source) { return source.Clip.Get(); },
          [](AudioSource& source, std::shared_ptr<AudioClip> clip) { source.Clip = std::move(clip); })
      .Property("Volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .Property("Loop", &AudioSource::Loops, &AudioSource::SetLoops)
      .Property("SpatialBlend", &AudioSource::SpatialBlend)
      .Property("IsPlaying", &AudioSource::IsPlaying)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

void BindPhysics(script::Module& module) {
  // Scripts make rays through New, and both members are read-only afterwards, so the direction
  // keeps the length it was given here.
  module.Class<Ray>("Engine.Ray")
      .Static("New",
              [](Vec3 origin, Vec3 direction) {
                // Collider::Cast counts in multiples of the direction, so that must be one unit
                // long for distances to be world units. With (0, 0, 5) left as it is, a hit 10
                // units away would be reported at distance 2.
                return Ray{origin, Math::Normalized(direction)};
              })
      .ReadOnly("Origin", &Ray::origin)
      .ReadOnly("Direction", &Ray::direction)
      .Method("PointAt", &Ray::PointAt);

  module.Class<RayHit>("Engine.RayHit")
      .ReadOnly("Collider", &RayHit::collider)
      .ReadOnly("Point", &RayHit::point)
      .ReadOnly("Distance", &RayHit::distance);

  // The forms below name this class as their base, so it has to be bound before them. It is
  // abstract in C++, and a RayHit refers to its collider by this type.
  module.Class<Collider, Component>("Engine.Collider");
  module.Class<BoxCollider, Collider>("Engine.BoxCollider").Fields();
  module.Class<SphereCollider, Collider>("Engine.SphereCollider").Fields();
  module.Class<MeshCollider, Collider>("Engine.MeshCollider");
  // Default arguments are not part of a function pointer's type, so those of Raycast have to be
  // given again here. The largest float lets every finite distance through.
  module.Statics("Engine.Physics").Static("Raycast", &Physics::Raycast, std::numeric_limits<float>::max(), kAllLayers);
}

}  // namespace

// RegisterMedia passes this function to script::AddBinder. A new component that both scenes and
// scripts use needs an entry in one of these helpers and another in RegisterMedia.
void BindMedia(script::Module& module) {
  BindCamerasAndLights(module);
  BindMaterials(module);
  BindRenderers(module);
  BindAnimation(module);
  BindSound(module);
  BindPhysics(module);
}

}  // namespace darbi
