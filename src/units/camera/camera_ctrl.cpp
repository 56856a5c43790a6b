#include "units/camera/camera_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/records/maps.h"
#include "foundation/toolkits/builders.h"
#include "foundation/toolkits/script_questions.h"
#include "services/game_setting.h"
#include "ui/effects/rapid_blur.h"

namespace darbi {

/// A change of the field of view in degrees, over seconds of real time, and the time scale that it holds meanwhile.
struct CameraCtrl::Zoom {
  float from, to, seconds;
  Ease ease;
  float timeScale;
};

namespace {

constexpr CameraCtrl::Zoom kZoomIn{46, 30, 2, Ease::OutExpo, 0.1f};
constexpr CameraCtrl::Zoom kVictoryZoomOut{30, 60, 1, Ease::InExpo, 1};
constexpr CameraCtrl::Zoom kGameOverZoomOut{30, 46, 1, Ease::InExpo, 1};

}  // namespace

Handle<CameraCtrl> CameraCtrl::Instance() { return Global<Handle<CameraCtrl>>(); }

void CameraCtrl::OnCreate() {
  Global<Handle<CameraCtrl>>() = this;
  _camera = Object().GetComponent<Camera>();
  ApplySceneRow();
  ReadPvpPose();
}

void CameraCtrl::ApplySceneRow() {
  const ConfigRef<SceneConfig> scene = SceneMgr::inst().SceneData;
  if (!scene) return;
  if (scene->CameraRotation.size() == 3) Object().SetEulerAngles(ToolKits::GetVector3(scene->CameraRotation));
  if (scene->CameraOffset.size() == 3) OffsetPos = ToolKits::GetVector3(scene->CameraOffset);
}

void CameraCtrl::ReadPvpPose() {
  const std::vector<float> pose = ToolKits::GetPVPCameraPos();
  if (pose.size() < 6) Fail("CameraParamPos and CameraRotation must give six numbers, not {}", pose.size());
  pvpPosition = {pose[0], pose[1], pose[2]};
  pvpRotation = {pose[3], pose[4], pose[5]};
}

void CameraCtrl::OnStart() { RapidBlurEffect = Object().GetComponent<RapidBlur>(); }

void CameraCtrl::SetRapidBlurEffectEnable(int able) { RapidBlurEffect->SetEnabled(able == 1); }

void CameraCtrl::Destroy() {
  _camera = nullptr;
  Tweens::KillOwnedBy(*this);
  Global<Handle<CameraCtrl>>() = nullptr;
}

// Following

void CameraCtrl::OnAfterFrame() {
  if (SceneMgr::inst().IsPVPChapter()) {
    Object().SetPosition(pvpPosition + OffsetPos * Stretch);
    Object().SetEulerAngles(pvpRotation);
  } else if (Target) {
    MoveTo(Math::Lerp(Object().Position(), Target->Position() + OffsetPos * Stretch, FollowSpeed));
  }
}

void CameraCtrl::SetPos(Vec3 pos) { MoveTo(pos + OffsetPos * Stretch); }

void CameraCtrl::MoveTo(Vec3 position) { Object().SetPosition({position.x, OffsetPos.y, position.z}); }

// Zooms

Tween CameraCtrl::StartZoom(const Zoom& zoom, void (*setTimeScale)(float)) {
  const auto step = [this, setTimeScale, timeScale = zoom.timeScale](float angle) {
    if (!_camera) return;
    setTimeScale(timeScale);
    _camera->FieldOfView = angle;
  };
  return Tweens::Value(*this, zoom.from, zoom.to, zoom.seconds, step).SetEase(zoom.ease).IgnoreTimeScale();
}

void CameraCtrl::FightEnd() {
  if (std::exchange(_isFightEnd, true)) return;
  StartZoom(kZoomIn, ArenaMgr::SetTimeScale).OnComplete([this] { FightEnd2(); });
}

void CameraCtrl::FightEnd2() { StartZoom(kVictoryZoomOut, ArenaMgr::SetTimeScale); }

// The fight's own time scale is left alone here, since a revive goes on with it.
void CameraCtrl::GameOver1(std::function<void()> cb) {
  StartZoom(kZoomIn, GameSetting::SetTimeScale).OnComplete([this, cb] { GameOver2(cb); });
}

void CameraCtrl::GameOver2(std::function<void()> cb) {
  StartZoom(kGameOverZoomOut, GameSetting::SetTimeScale).OnComplete([cb] {
    if (cb) Guarded(cb);
  });
}

}  // namespace darbi
