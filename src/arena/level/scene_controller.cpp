// The level script's life and tick, and what it shows: captions, sounds, camera effects and lights.
#include "arena/level/scene_controller.h"

#include "arena/arena_mgr.h"
#include "arena/fight_day_time_ctrl.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/media/render/lighting.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/texts.h"
#include "foundation/toolkits/builders.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/effects/effect.h"
#include "services/game_setting.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_ctrl.h"

namespace darbi {
namespace {

using ConfigDataMgr::RequireConfigData;

// The least game time between two ticks, compared with a strict greater-than. What is left over is
// not carried on: with frames of 0.04 s the tick comes on the third frame, so every 0.12 s.
constexpr float kTickSeconds = 0.1f;

// The values are also indices: into the arena's lights and their saved colours, and into
// `_lightChanges`. They must stay 0 and 1.
enum LightMode { SceneLightMode = 0, SkillLightMode = 1 };
/// The places after red, green and blue in a light's list.
enum LightColumn { IntensityColumn = 3, ShadowColumn = 4 };
// For a start list that gives an intensity but no shadow strength.
constexpr float kDefaultShadowStrength = 0.6f;

struct LevelStatics {
  bool isStop = false;
};

// Dereferences the view and the panel unchecked, so it may be called only while the fight view
// exists.
FUI_Dungeon& DungeonPanel() { return *FightViewCtrl::Instance()->View->m_n38; }

Routine PlaySoundAfter(int audioId, float delayTime) {
  co_await WaitSeconds(delayTime);
  AudioMgr::Play(audioId);
}

/// What a light change fades.
struct Lighting {
  Color colour;
  float intensity;
  Color ambient;
};

// Sets the light at once, before the fade begins. Only a list of four or five entries counts: {r,
// g, b, 2} gives intensity 2 and shadow strength 0.6, {r, g, b, 2, 0.3} gives 0.3 for the shadow.
// A list of another length leaves the light as it is.
void ApplyStart(const SceneLightConfig& row, Light& light) {
  const int count = CountOf(row.StartRGB);
  if (count == IntensityColumn + 1 || count == ShadowColumn + 1) {
    light.Tint = ToolKits::GetColor(row.StartRGB, true);
    light.Intensity = row.StartRGB[IntensityColumn];
    light.ShadowStrength = count > ShadowColumn ? row.StartRGB[ShadowColumn] : kDefaultShadowStrength;
  }
  if (row.StartAmbientLight.size() > 1) {
    RenderSettings::Current().AmbientColor = ToolKits::GetColor(row.StartAmbientLight, false);
  }
}

// What the row leaves out goes to the saved lighting, not to what the light shows now, so a row
// without end colours fades back to the arena's own.
Lighting TargetOf(const SceneLightConfig& row, const Lighting& saved) {
  Lighting target = saved;
  if (row.EndRGB.size() > 1) {
    target.colour = ToolKits::GetColor(row.EndRGB, true);
    // The size test above lets a list of three entries through, which has no intensity, so this
    // read goes through `At` with the list's name and not by plain index.
    target.intensity = At(row.EndRGB, IntensityColumn, "SceneLightConfig.EndRGB");
  }
  if (row.EndAmbientLight.size() > 1) target.ambient = ToolKits::GetColor(row.EndAmbientLight, false);
  return target;
}

/// Starts from the present lighting, in place of the fade that `fade` holds.
void Fade(Tween& fade, Light& light, const Lighting& to, float seconds) {
  // Read after `ApplyStart` has run, so a row's start values are where its fade begins.
  const Lighting from{light.Tint, light.Intensity, RenderSettings::Current().AmbientColor};
  // The old fade goes first; otherwise two tweens would write the same light on each frame.
  fade.Kill();
  fade = Tweens::Value(light, 0, 1, seconds, [&light, from, to](float t) {
    // At the end the target itself is set, so no rounding of the interpolation stays behind.
    // Halfway from intensity 1 to 3 the light has 2.
    light.Tint = t < 1 ? Math::Lerp(from.colour, to.colour, t) : to.colour;
    light.Intensity = t < 1 ? Math::Lerp(from.intensity, to.intensity, t) : to.intensity;
    RenderSettings::Current().AmbientColor = t < 1 ? Math::Lerp(from.ambient, to.ambient, t) : to.ambient;
  });
}

// Mode 0 or 1 leaves just one light on; another value would turn both off, which is why
// `ChangeLight` maps its mode first.
void SwitchToLight(int mode) {
  const auto& lights = ArenaMgr::Instance()->SceneLight;
  lights[SceneLightMode]->SetEnabled(mode == SceneLightMode);
  lights[SkillLightMode]->SetEnabled(mode == SkillLightMode);
}

}  // namespace

Handle<SceneController> SceneController::Instance() { return Global<Handle<SceneController>>(); }

// One flag for the map's agent and a stage's, handed out by reference so that callers can set it.
bool& SceneController::IsStop() { return Global<LevelStatics>().isStop; }

// The first agent claims the instance. A stage's agent, made later, finds it taken, and so
// `Instance()` goes on naming the map's.
void SceneController::OnCreate() {
  if (!Instance()) Global<Handle<SceneController>>() = this;
}

void SceneController::OnDestroy() {
  StopAllRoutines();
  // Also for a stage's agent, which only ever goes with the map.
  Global<Handle<SceneController>>() = nullptr;
  UnloadTrees();
}

bool SceneController::InitPlayer(const std::string& btree) { return SetCurrentTree(btree); }

void SceneController::OnFrame() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // Returns before the countdown too, so the stage timer stands still as long as the fight does.
  if (GameSetting::IsTimeScaleZero() || IsStop() || !arena || arena->IsStop) return;
  if (Time::Now() - _lastTime > kTickSeconds) {
    // An error in the tree leaves the status of the tick before. As the time is noted after it all
    // the same, the next try comes an interval later and not on the next frame.
    Guarded([this] { _status = TickTree(); });
    _lastTime = Time::Now();
    WatchGoal();
    WatchUncalledRows();
  }
  // Counts on each running frame, not just on ticks. The test comes before the subtraction, so
  // 0.01 s less a frame of 0.02 s gives -0.01, and there it stays.
  if (_restTime >= 0) _restTime -= Time::Delta();
}

// The caption

void SceneController::ShowCaption(std::string_view title, std::string_view number) {
  DungeonPanel().m_n36->SetText(title);
  DungeonPanel().m_n38->SetText(number);
}

void SceneController::ChangeDungeonTips(int title, int num, float duration) {
  // Saved just once: a second change during the first must not take the first one's text for the
  // original.
  if (_lastDungeonTips.empty() || _lastDungenonNum.empty()) {
    _lastDungeonTips = DungeonPanel().m_n36->Text();
    _lastDungenonNum = DungeonPanel().m_n38->Text();
  }
  // Also when the new caption has no duration: an older restore still waiting would otherwise
  // overwrite it.
  _captionRestore.Stop();
  if (duration > 0) _captionRestore = StartRoutine(RestoreCaptionAfter(duration));
  ShowCaption(RequireConfigData<CommonTextConfig>(title)->Text, RequireConfigData<CommonTextConfig>(num)->Text);
}

Routine SceneController::RestoreCaptionAfter(float duration) {
  co_await WaitSeconds(duration);
  ShowCaption(_lastDungeonTips, _lastDungenonNum);
}

// Sounds and the camera

void SceneController::CallSound(int audioId, float delayTime) {
  if (delayTime > 0) {
    StartRoutine(PlaySoundAfter(audioId, delayTime));
  } else {
    AudioMgr::Play(audioId);
  }
}

void SceneController::DoCameraEffect(int id, float z) {
  _cameraEffect = SpawnMgr::Instance()->SpawnEffect(id, nullptr);
  if (!_cameraEffect) return;
  SceneObject& object = *_cameraEffect->gameObject;
  // The parent comes first, as the position, scale and angles below are relative to the camera.
  object.SetParent(CameraCtrl::Instance()->Object());
  object.SetLocalPosition({0, 0, z});
  object.SetLocalScale(Vec3(1));
  object.SetLocalEulerAngles(Vec3(0));
}

void SceneController::RemoveCameraEffect() {
  if (_cameraEffect && _cameraEffect->gameObject && _cameraEffect->gameObject->IsActiveSelf()) _cameraEffect->Destroy();
}

// Lights

void SceneController::ChangeLight(int lightId, int mode) {
  // The arena has two lights: any mode but the scene light's is the skill light's.
  const int light = mode == SceneLightMode ? SceneLightMode : SkillLightMode;
  LightChange& change = _lightChanges[light];
  // A copy, as the asked row goes in front of its group: row 5 with group {6, 7} plays 5, 6, 7.
  // The groups of 6 and 7 are not followed.
  std::vector<int> lightIds = RequireConfigData<SceneLightConfig>(lightId)->GroupID;
  lightIds.insert(lightIds.begin(), lightId);
  // Stops the sequence but not its tween, which the new sequence kills in its first `Fade`.
  change.routine.Stop();
  change.routine = StartRoutine(PlayLights(std::move(lightIds), light));
}

Routine SceneController::PlayLights(std::vector<int> lightIds, int mode) {
  const ArenaMgr& arena = *ArenaMgr::Instance();
  const Handle<Light> light = arena.SceneLight[mode];
  // The arena's original lighting, not the present one, so a change that cuts into another still
  // returns to the right colours.
  const Lighting saved{arena.OrinalLightColor[mode], arena.OrinalLightIntensity[mode], arena.OrinalAmLightColor};
  Tween& fade = _lightChanges[mode].fade;
  SwitchToLight(mode);

  for (const int id : lightIds) {
    const auto row = RequireConfigData<SceneLightConfig>(id);
    ApplyStart(*row, *light);
    Fade(fade, *light, TargetOf(*row, saved), row->Time);
    if (const auto day = FightDayTimeCtrl::Instance()) day->SetDayOrNight(static_cast<DayOrNight>(row->TurnDayOrNight));
    // The fade and the hold together: a `Time` of 2 and a `KeepTime` of 3 wait 5 s. Without
    // `IsBack` the next row then starts from the lighting reached here.
    co_await WaitSeconds(row->Time + row->KeepTime);
    if (row->IsBack == 1) {
      Fade(fade, *light, saved, row->BackTime);
      co_await WaitSeconds(row->BackTime);
    }
  }
  // The skill light gives way when its rows are through; the scene light just stays on.
  if (mode == SkillLightMode) SwitchToLight(SceneLightMode);
}

}  // namespace darbi
