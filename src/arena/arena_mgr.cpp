// The life of the arena: its creation, the start of the fight, its frames and its end.
#include "arena/arena_mgr.h"

#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/dialog_controller.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/destination_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/buffs/shield_data.h"
#include "combat/hits/count_mgr.h"
#include "engine/base/containers.h"
#include "foundation/config/records/maps.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/bullets/wind_wall.h"
#include "services/game_setting.h"
#include "services/net/messages/requests.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "services/running_fight.h"
#include "startup/lua/data_transfer.h"
#include "ui/fight/fight_guide_ctrl.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/ai/arbos_event_mgr.h"
#include "units/battler.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

/// A unit's group is a byte.
constexpr size_t kGroupLimit = 256;
constexpr float kSampleSeconds = 1;
/// The record of frame rates takes a sample a second for as long as the fight lasts, and a dungeon's end reports all
/// of them (how many, their mean, the lowest and the highest), as scripts see them: it makes room ahead for ten
/// minutes of samples at a time and more, so that a fight's frames seldom find it full.
constexpr size_t kSamplesAhead = 600;
constexpr int kFpsBucketSize = 5;
/// The `type` of a quit that the player has asked for.
constexpr int kQuitByPlayer = 2;

template <class... Tables>
void MakeRoomForAllGroups(Tables&... tables) {
  (tables.reserve(kGroupLimit), ...);
}

}  // namespace

ArenaMgr::ArenaMgr() {
  MakeRoomForAllGroups(Friends, Heros, Summons, DeadHeros, AllHeroDic, HeroBuffDict, HeroBuffCountDict,
                       HeroBuffTypeDict, AllGroupEnergy, AllMechaGroupEnergy);
}

ArenaMgr::~ArenaMgr() = default;

Handle<ArenaMgr> ArenaMgr::Instance() { return Global<Handle<ArenaMgr>>(); }

void ArenaMgr::OnCreate() {
  Global<Handle<ArenaMgr>>() = this;
  RunningFight::Begin(*this);
  IsStop = IsMultiTeamFight();
  Player::Inst().Data.SetCurrentSceneHero(TeamIndex);
  FightStartTime = CreateStartTime = TeamStartTime = Time::Now();
  _timeLast = Time::UnscaledNow();

  InitLight();
  SetPointLight();
  DisableTerrainScripts();
  SetReviveBuffConfig();
  InintKillingSpreeData();

  DataTransfer::OnArenaState(DataTransferDefine::ArenaStateEnter, 0);
  EnterFightScene() = 1;
  LoadSavedChoices();
}

void ArenaMgr::OnStart() {
  const SceneConfig& scene = SceneMgr::inst().Scene();
  StartStatistics();
  DestinationMgr::Inst().Init();
  Require(SceneController::Instance(), "the arena's SceneController").InitPlayer(scene.SceneAiTree);
  if (const auto dialogue = DialogController::Instance()) dialogue->InitBT(scene.SceneDialog);
  InitAllGroupEnergy();
  if (!Require(SpawnMgr::Instance(), "the arena's SpawnMgr").Init()) return;
  CountMgr::Instance().Init();
  // The leader has to hear of a death before the judge does.
  Require(Leader::Instance(), "the map's Leader").FirstBindHero();
  BuffMgr::Instance().Init();
  Require(FightEndCtrl::Instance(), "the arena's FightEndCtrl").Init();

  AudioMgr::Reset();
  AudioMgr::PlayBgMusic(BgMusic());
  CreatePlane();
  StartRoutine(EntrySequence());
  HandleContinueFight();

  FightViewCtrl& display = Require(FightViewCtrl::Instance(), "the arena's FightViewCtrl");
  display.HideRedAlarm();
  display.ShowWorldBossHurt();
  Object().AddComponent<FightGuideCtrl>();
  AddHeroAblityToFightSelectItems();
  SendDungeonStartLog();

  if (IsMultiTeamFight()) {
    display.CallAwaitedFightLuaFN("ShowStart");
  } else {
    StartFight();
  }
}

void ArenaMgr::StartFight() {
  IsStop = false;
  IsStopByMecha = false;
  TeamStartTime = Time::Now();
  SceneController::Instance()->ReSetDungonTime();
}

void ArenaMgr::HandleContinueFight() {
  PlayerData& data = Player::Inst().Data;
  data.RecoverLastFightData();
  data.IsFightEnd = 0;
  IsFightEnd = false;
}

void ArenaMgr::OnFrame() {
  if (IsStop) return;
  TirneTimeScale = std::max(TirneTimeScale, Time::Scale());
  ArbosEventMgr::Inst().Update();
  SampleFrameRate();
  KillingSpreeLoop();
}

void ArenaMgr::SampleFrameRate() {
  ++_frames;
  const float elapsed = Time::UnscaledNow() - _timeLast;
  if (elapsed < kSampleSeconds) return;
  const int fps = Truncate(static_cast<float>(_frames) / elapsed);
  if (!GameSetting::IsTimeScaleZero()) {
    KeepRoomAhead(secFpsList, secFpsList.size() + 1, kSamplesAhead);
    secFpsList.push_back(fps);
  }
  _frames = 0;
  _timeLast = Time::UnscaledNow();
  ++fpsList.GetOrAdd(fps / kFpsBucketSize);
}

void ArenaMgr::OnDestroy() {
  SpawnMgr::HeroIdx() = SpawnMgr::kFirstHeroIdx;
  SpawnMgr::MonsterIdx() = SpawnMgr::kFirstMonsterIdx;
  Battler::OnDieEvent().Clear();
  ArbosEventMgr::Inst().Destroy();
  AllHeroDic.Clear();
  AudioMgr::Reset();
  // A script's error must not cost the player the switches that are written below.
  Guarded([] { DataTransfer::OnArenaState(DataTransferDefine::ArenaStateExit, 0); });
  EnterFightScene() = 0;
  if (Instance() == this) Global<Handle<ArenaMgr>>() = nullptr;
  ShieldDataMgr::Instance().Clear();
  WindWallMgr::Instance().Clear();
  GameSetting::WriteAutoSkillData();
}

void ArenaMgr::QuitFight() {
  const PlayerData& data = Player::Inst().Data;
  AudioMgr::SoundVolume() = static_cast<float>(data.OpenSound());
  AudioMgr::Instance().SetAllAudioVolume(false, true);

  C2GQuitFight message;
  message.curChapterId = data.CurChapterId();
  message.curDungeonIdx = data.CurDungeonIdx;
  message.type = kQuitByPlayer;
  message.dungeonEndLog = GetDungeonEndLog(ResultQuit);
  message.chapterEndLog = GetChapterEndLog(ResultQuit);
  NetworkMgr::SendToServer(message, NetMsgRcvHandler::OnQuitFight);
}

}  // namespace darbi
