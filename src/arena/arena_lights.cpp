// The map's light and ground, as a fight sets them up.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/media/physics/collider.h"
#include "engine/media/render/lighting.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/records/maps.h"
#include "foundation/toolkits/builders.h"
#include "services/player/player.h"

namespace darbi {
namespace {

constexpr float kDefaultIntensity = 0.6f;
constexpr float kDefaultShadowStrength = 0.6f;
/// Positions in a map's `Light`, after red, green and blue.
constexpr size_t kIntensityAt = 3;
constexpr size_t kShadowStrengthAt = 4;
constexpr int kFullQuality = 1;

// Fails when the child is missing or carries no Light, so callers get a reference that needs no
// null check.
Light& LightOf(const SceneObject& arena, std::string_view child) {
  const Handle<SceneObject> object = arena.Find(child);
  const Handle<Light> light = object ? object->GetComponent<Light>() : nullptr;
  if (!light) Fail("the arena has no light \"{}\"", child);
  return *light;
}

// Only lists of four or five values count. {255, 255, 255, 0.8} gives intensity 0.8 with the
// default shadow strength 0.6, and a fifth value replaces that default. Any other length falls
// back to the default tint, intensity and shadow strength.
void ApplyMapLight(Light& light, const std::vector<float>& values) {
  const bool hasShadowStrength = values.size() == kShadowStrengthAt + 1;
  const bool isComplete = values.size() == kIntensityAt + 1 || hasShadowStrength;
  light.Tint = isComplete ? ToolKits::GetColor(values, true) : ToolKits::GetColor(255, 250, 212);
  light.Intensity = isComplete ? values[kIntensityAt] : kDefaultIntensity;
  light.ShadowStrength = hasShadowStrength ? values[kShadowStrengthAt] : kDefaultShadowStrength;
  // A list that is too long still switches the light by its fourth value.
  light.SetEnabled(values.size() <= kIntensityAt || values[kIntensityAt] > 0);
}

template <class T>
void DisableAll(const SceneObject& root) {
  for (const Handle<T> each : root.GetComponentsInChildren<T>()) each->SetEnabled(false);
}

}  // namespace

// Fails if either light is missing. The skill light starts black and switched off.
void ArenaMgr::InitLight() {
  Light& sceneLight = LightOf(Object(), "SceneLight");
  Light& skillLight = LightOf(Object(), "SkillLight");
  ApplyMapLight(sceneLight, SceneMgr::inst().Scene().Light);
  skillLight.Tint = Math::kBlack;
  skillLight.SetEnabled(false);

  // The lists run parallel: index 0 is the scene light, index 1 the skill light. They are filled
  // after the map's values are applied, so the stored originals are those of this map.
  SceneLight = {sceneLight, skillLight};
  OrinalLightColor = {sceneLight.Tint, skillLight.Tint};
  OrinalLightIntensity = {sceneLight.Intensity, skillLight.Intensity};
  OrinalAmLightColor = RenderSettings::Current().AmbientColor;
}

// Nothing here turns the object on again, so a later change to full quality does not bring it back
// by this call.
void ArenaMgr::SetPointLight() {
  if (Player::Inst().Data.ViewQuality() == kFullQuality) return;
  if (const auto pointLights = SceneObject::FindActive("Light")) pointLights->SetActive(false);
}

// A map without an active "Terrain" is left as it is. The components are disabled, not removed.
void ArenaMgr::DisableTerrainScripts() {
  const Handle<SceneObject> terrain = SceneObject::FindActive("Terrain");
  if (!terrain) return;
  DisableAll<TerrainShading>(*terrain);
  DisableAll<MeshCollider>(*terrain);
}

}  // namespace darbi
