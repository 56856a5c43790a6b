// The short sequences that open and close a dungeon. They run beside the fight and never stop it. All their waits are
// in game time.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/dialog_controller.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/media/animation/animator.h"
#include "engine/media/render/camera.h"
#include "engine/scene/template.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/maps.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/player/player.h"
#include "startup/assets/res_mgr.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_guide_ctrl.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/camera/camera_ctrl.h"
#include "units/camera/camera_shake_mgr.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/control/random_positions.h"
#include "units/hero.h"

namespace darbi {
namespace {

constexpr int kPlaneSound = 43;
constexpr float kPlaneFlightSeconds = 1.5f;
/// The bits of a chapter's `IsPlayChaptAni`.
constexpr int kFliesIn = 1;
// The bits combine: a value of 3 flies in and out, and 0 does neither.
constexpr int kFliesOut = 2;
/// The tutorial's dungeon, where the squad arrives on foot.
constexpr int kWalkInDungeonId = 11;
constexpr float kWalkInSearchRadius = 5;

// Needs the chapter's row in SpawnMgr, so it can be asked only once that is set.
bool ChapterPlays(int bit) {
  return (Require(SpawnMgr::Instance()->DungeonInfo, "the chapter's row").IsPlayChaptAni & bit) != 0;
}

void EnableStick(bool enabled) { JoyStickCtrl::Instance()->SetEnable(enabled); }

void ShowDisplay(bool visible) { FightViewCtrl::Instance()->View->SetVisible(visible); }

BattlerCtrl& LeaderCtrl() { return *Require(Leader::Instance()->CurHero, "the leader's hero").MyCtrl; }

// The squad heads for a random point near the spot that lies BornMove towards negative z from the
// leader. The run goes on until EndWalkIn drops the path, so the two belong together.
void StartWalkIn() {
  const Vec3 ahead = Leader::Instance()->Position() + Vec3(0, 0, -SceneMgr::inst().Scene().BornMove);
  LeaderCtrl().Run();
  LeaderCtrl().MyNavAgent->SetDestination(ToolKits::GetRandPos(ahead, kWalkInSearchRadius));
}

void EndWalkIn() {
  LeaderCtrl().Idle();
  LeaderCtrl().MyNavAgent->ResetPath();
}

/// The flags of the level script and the dialogue as they were before an entry.
struct HeldScene {
  // Both members are read at construction, which is why Hold creates the object before it changes
  // anything.
  bool isLevelStopped = SceneController::IsStop();
  bool isDialogueOver = DialogController::StopBT();

  // Of the two saved flags only the dialogue's is changed here. The level's flag is saved because
  // it may change while the entry waits.
  static HeldScene Hold() {
    const HeldScene before;
    DialogController::StopBT() = true;
    EnableStick(false);
    ShowDisplay(false);
    return before;
  }

  // Overwrites whatever was written to the flags since Hold. The stick and the display are left to
  // the caller, as not every entry turns the stick on again.
  void Release() const {
    SceneController::IsStop() = isLevelStopped;
    DialogController::StopBT() = isDialogueOver;
  }
};

// Accepts null, so the sequences need no check for a missing aircraft.
void Show(Handle<SceneObject> object, bool visible) {
  if (object) object->SetActive(visible);
}

void PlayPlaneState(Handle<SceneObject> plane, std::string_view state) {
  if (const auto animator = plane ? plane->GetComponentInChildren<Animator>() : nullptr) animator->Play(state);
}

}  // namespace

void ArenaMgr::CreatePlane() {
  // The loader has logged a missing aircraft. The sequences then keep their timing without one.
  const auto model = ResMgr::Load<Template>("Service_Helicopter_1A");
  if (!model) return;
  _plane = model->Instantiate();
  _plane->SetLocalScale(Vec3(1));
  // Only the camera's yaw is taken over; pitch and roll stay zero, so the aircraft remains level.
  if (const auto camera = Camera::Main()) _plane->SetEulerAngles({0, camera->Object().EulerAngles().y, 0});
  _plane->SetActive(false);
}

// The aircraft is placed where the leader's hero stands at this moment and does not follow him
// afterwards. The sound plays even without a model.
void ArenaMgr::PlayEnterAni() {
  AudioMgr::Play(kPlaneSound);
  if (_plane) _plane->SetPosition(Leader::Instance()->CurHero->Position());
  PlayPlaneState(_plane, "MoveIn");
}

// Sets no position: the aircraft leaves from where PlayEnterAni put it.
void ArenaMgr::PlayExitAni() {
  AudioMgr::Play(kPlaneSound);
  PlayPlaneState(_plane, "MoveOut");
}

// The heroes of all groups, the pet and the mecha are gathered into a copy first, so the loop does
// not walk Heros while SetActive runs. Empty handles and units not in use are passed over.
void ArenaMgr::SetAllHeroActive(bool active) {
  Snapshot<Handle<Hero>> all;
  for (const auto& [group, heroes] : Heros) all.insert(all.end(), heroes.begin(), heroes.end());
  all.insert(all.end(), {Pet, Mecha});
  for (const Handle<Hero> hero : all) {
    if (hero && hero->IsInUse()) hero->SetActive(active);
  }
  Leader::Instance()->Object().SetActive(active);
}

// The walk-in dungeon is compared only when it opens its chapter; a later dungeon gets the short
// entry whatever its id.
Routine ArenaMgr::EntrySequence() {
  const SceneMgr& flow = SceneMgr::inst();
  if (!flow.IsFirstDungeonOfChapter()) return PlayEnterDungeonAni();
  return flow.DungeonId() == kWalkInDungeonId ? PlayHeroEnter() : PlayEnterChapterAni();
}

// With a flight the waits add up to 3.5 seconds (1.5 in, 0.5 walking, 1.5 out), without one to
// 0.5. The fight's clock starts after them.
Routine ArenaMgr::PlayEnterChapterAni() {
  const bool flies = ChapterPlays(kFliesIn);
  Show(_plane, true);
  const HeldScene held = HeldScene::Hold();
  if (flies) {
    // The squad stays hidden until the aircraft has arrived, then appears and walks off from it.
    SetAllHeroActive(false);
    PlayEnterAni();
    co_await WaitSeconds(kPlaneFlightSeconds);
  }
  SetAllHeroActive(true);
  StartWalkIn();
  co_await WaitSeconds(0.5f);

  EndWalkIn();
  ShowDisplay(true);
  if (flies) {
    PlayExitAni();
    co_await WaitSeconds(kPlaneFlightSeconds);
  }
  // Against other players the stick stays off here, since Hold disabled it and Release does not
  // touch it.
  if (!SceneMgr::inst().IsPVPChapter()) EnableStick(true);
  held.Release();
  FightStartTime = Time::Now();
  Show(_plane, false);
  FightGuideCtrl::Instance()->Guide();
}

// The same hold and release as the chapter's entry, but with a longer walk and no aircraft.
Routine ArenaMgr::PlayHeroEnter() {
  const HeldScene held = HeldScene::Hold();
  SetAllHeroActive(true);
  StartWalkIn();
  co_await WaitSeconds(1.5f);

  EndWalkIn();
  EnableStick(true);
  ShowDisplay(true);
  held.Release();
  FightStartTime = Time::Now();
  FightGuideCtrl::Instance()->Guide();
  co_await NextFrame();
}

Routine ArenaMgr::PlayEnterDungeonAni() {
  Show(_plane, false);
  // Saved before the squad is activated and written back a frame later, so a change to the flag in
  // between does not last.
  const bool wasLevelStopped = SceneController::IsStop();
  EnableStick(false);
  SetAllHeroActive(true);
  co_await NextFrame();

  // Also between players, unlike the entry into a chapter.
  EnableStick(true);
  ShowDisplay(true);
  SceneController::IsStop() = wasLevelStopped;
  FightStartTime = Time::Now();
}

void ArenaMgr::CleanEffect() {
  Show(Object().Find("BulletLayer"), false);
  Show(Object().Find("EffectLayer"), false);
}

void ArenaMgr::SetHeroEnable() {
  EnableStick(false);
  // Works on a copy of Battlers, and each unit is guarded by itself, so one that fails does not
  // keep the rest from being stopped. Only heroes lose their buffs.
  for (const Handle<Battler> unit : Snapshot(Battlers)) {
    if (!unit) continue;
    Guarded([&] {
      unit->MyCtrl->BreakSkill();
      unit->MyCtrl->SetEnabled(true);
      if (unit.As<Hero>()) BuffMgr::OnClearBuff(*unit);
    });
  }
  if (const auto shakes = CameraShakeMgr::Instance()) shakes->Stop();
}

// Returns at once. The callback is moved into the routine, which has to own it across its waits.
void ArenaMgr::StartPlayExitDungeonAni(std::function<void()> callback) {
  StartRoutine(PlayExitDungeonAni(std::move(callback)));
}

void ArenaMgr::StartPlayExitChapterAni(std::function<void()> callback) {
  StartRoutine(PlayExitChapterAni(std::move(callback)));
}

Routine ArenaMgr::PlayExitDungeonAni(std::function<void()> callback) {
  CleanEffect();
  co_await WaitSeconds(0.1f);

  ShowDisplay(false);
  AudioMgr::Reset();
  // The end items are collected in two steps: they fly to the hero now, and PickUpDungeonItem
  // picks those that are left after the wait.
  LastDungeonPickItem();
  Player::Inst().Data.SaveLastFightData();
  SetHeroEnable();
  co_await WaitSeconds(0.4f);

  PickUpDungeonItem();
  if (callback) callback();
}

// The waits come to 2.3 game seconds, or 5.8 with a flight. The callback comes last, after the
// items are picked up, and may be empty.
Routine ArenaMgr::PlayExitChapterAni(std::function<void()> callback) {
  const bool flies = ChapterPlays(kFliesOut);
  CleanEffect();
  CameraCtrl::Instance()->FightEnd();
  co_await WaitSeconds(2.1f);

  // The wait above runs at whatever time scale the fight ended with: at 0.5 its 2.1 seconds take
  // 4.2 real ones. From here on the waits run at normal speed.
  SetTimeScale(1);
  LastDungeonPickItem();
  ShowDisplay(false);
  co_await WaitSeconds(0.2f);

  Player::Inst().Data.SaveLastFightData();
  SetHeroEnable();
  if (flies) {
    // The entry left the aircraft inactive, so it has to be shown before its animation plays.
    Show(_plane, true);
    PlayEnterAni();
    co_await WaitSeconds(kPlaneFlightSeconds);
    // The squad disappears once the aircraft is there, half a second before it leaves.
    SetAllHeroActive(false);
    co_await WaitSeconds(0.5f);
    PlayExitAni();
  }
  AudioMgr::Reset();
  if (flies) co_await WaitSeconds(kPlaneFlightSeconds);

  PickUpDungeonItem();
  if (callback) callback();
}

}  // namespace darbi
