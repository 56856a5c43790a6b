// What a map's trees may call: the fight's flow, events, tips, camera, stages and the dialogue.
#include "arena/level/vocabulary.h"

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/level/dialog_controller.h"
#include "arena/level/register.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/cache_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "engine/scene/component_classes.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/maps.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "services/player/player.h"
#include "ui/fight/fight_guide_ctrl.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/ai/arbos_event_mgr.h"
#include "units/camera/camera_shake_mgr.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

using Level = SceneController;
using Words = LevelVocabulary<SceneController>;
using Ints = const std::vector<int>&;
using Floats = const std::vector<float>&;

// True on the edge as well: with a `Zone` of 5, a leader 3 off on one axis and 4 on the other has
// 9 + 16 = 25 against 25. The distance is compared with the radius times itself, so it has to be
// the squared one, whatever the helper's name suggests. Needs a leader on the map.
bool IsArrivalMapTriggerZone(int id) {
  const auto zone = ConfigDataMgr::RequireConfigData<MapTriggerZone>(id);
  const auto radius = static_cast<float>(zone->Zone);
  return ToolKits::GetSqrtDistance(Leader::Instance()->Object().Position(), zone->BoxCoord) <= radius * radius;
}

// Bullets already in flight go too, not just the emitters that the word is named for.
void KillEmitter() {
  BulletMgr::Instance().CleanAllBullet();
  EmitterMgr::Instance().CleanAllEmitter();
}

// Milder than `KillEmitter`: of bullets and emitters only the unused ones go, so it does not clear
// those still at work. The collection comes last, so that it can take what the calls before it let
// go.
void CacheStageEffect() {
  ObjectPoolMgr::Instance().CleanMultiEffect();
  EmitterMgr::Instance().CleanUnUseEmitter();
  BulletMgr::Instance().CleanUnUseBullet();
  CacheMgr::Instance().StartGC();
}

// The strings are what trees call by, so they must stay spelt as the trees have them,
// "DungeronWin" included. Whether a lambda returns something decides its kind: one without a
// result becomes an action that succeeds, one with a result becomes a question. Adding or dropping
// a `return` therefore changes what the tree gets.
void AddFlowWords(Words& words) {
  // Most words here act on the fight as a whole and ignore the agent. The stage timer is the
  // exception: it belongs to the agent that calls, so the map's tree and a stage's tree each set
  // and read their own.
  words.Add("DungeronWin", [](Level&) { FightEndCtrl::Instance()->FightEnd(true); })
      .Add("DungeonLose", [](Level&) { FightEndCtrl::Instance()->FightEnd(false); })
      .Add("SetEndTime", [](Level& level, float time) { level.SetEndTime(time); })
      .Add("GetRestTime", [](Level& level) { return level.GetRestTime(); })
      .Add("HowLong", [](Level&) { return Time::Now() - ArenaMgr::Instance()->FightStartTime; })
      .Add("GetTeamIndex", [](Level&) { return ArenaMgr::Instance()->TeamIndex; })
      .Add("GetChapterFightTimes", [](Level&) { return Player::Inst().Data.ChapterFightTimes; })
      .Add("SetEnableAIAtk", [](Level&, bool b) { ArenaMgr::Instance()->aiCanAtk = b; })
      .Add("IsArrivalMapTriggerZone", [](Level&, int id) { return IsArrivalMapTriggerZone(id); })
      // Trees may ask these two, but the answers are fixed.
      .Add("GetKillingSpreeCount", [](Level&) { return 0; })
      .Add("IsRebirth", [](Level&) { return false; });
}

// None of these words uses its agent; they go to one shared manager. An event set by the map's
// tree can thus be asked about by a stage's tree, and the two must not use the same id for
// different things.
void AddEventWords(Words& words) {
  // `HaveEventTime` drops the fraction, so 2.9 answers 2, and an event with less than one second
  // left already answers 0. To learn whether an event is there, a tree has to ask `IsEvent`.
  words.Add("SetEvent", [](Level&, int id, float seconds) { ArbosEventMgr::Inst().AddEvent(id, seconds); })
      .Add("EndEvent", [](Level&, int id) { ArbosEventMgr::Inst().RemoveEvent(id); })
      .Add("IsEvent", [](Level&, int id) { return ArbosEventMgr::Inst().IsHasEvent(id); })
      .Add("HaveEventTime", [](Level&, int id) { return Truncate(ArbosEventMgr::Inst().GetEventTime(id)); })
      .Add("SetRandom",
           [](Level&, int num, Ints ids, Ints weights) { ArbosEventMgr::Inst().SetRandom(num, ids, weights); })
      .Add("IsRandomID", [](Level&, int id) { return ArbosEventMgr::Inst().IsHasRandomEvent(id); });
}

// Tips, the countdown and the guide go straight to the shared views. `ChangeDungeonTips` and
// `CallSound` go through the agent, because the restored caption and the delayed sound are
// routines that run on it.
void AddDisplayWords(Words& words) {
  words.Add("CallTips", [](Level&, int tipsId) { FightViewCtrl::Instance()->FightTips(tipsId); })
      .Add("ChangeDungeonTips",
           [](Level& level, int title, int num, float duration) { level.ChangeDungeonTips(title, num, duration); })
      .Add("TimeOverTips", [](Level&, int time, int txtID,
                              int soundID) { FightViewCtrl::Instance()->ShowTimeOverTips(time, txtID, soundID); })
      .Add("DeleTimeOverTips", [](Level&) { FightViewCtrl::Instance()->HideTimeOverTips(); })
      .Add("ShowGuideView",
           [](Level&, Floats txtInfo, int descID, Floats imgInfo, const std::string& imgName, int guideId,
              bool isShowImage) {
             // Passed on in the order in which the tree gives them; the two lists and the ids are
             // not checked here.
             FightGuideCtrl::Instance()->ShowGuideView(txtInfo, descID, imgInfo, imgName, guideId, isShowImage);
           })
      .Add("CallSound", [](Level& level, int audioId, float delayTime) { level.CallSound(audioId, delayTime); })
      .Add("DoSoundTurn", [](Level&, int id) {
        AudioMgr::AddSoundTurn(id);
        // The result makes this a question and not an action: the tree gets the number 0 and no
        // status. An error answers 0 as well, so the tree cannot tell the two apart.
        return 0;
      });
}

// The camera effect and the light changes are kept on the agent that calls. `RemoveCameraEffect`
// therefore reaches only an effect that the same tree's agent has spawned, and `ChangeLight`
// replaces only that agent's own running change.
void AddCameraAndBulletWords(Words& words) {
  // `PauseEmitterHurt` and `StartEmitterHurt` are a pair on the shared bullet manager. No other
  // word here ends the pause, so a tree that calls the first has to call the second.
  words
      .Add("DoShake", [](Level&, int shakeId, float delayTime,
                         float time) { CameraShakeMgr::Instance()->PlayRow(shakeId, delayTime, time); })
      .Add("DoCameraEffect", [](Level& level, int id, float z) { level.DoCameraEffect(id, z); })
      .Add("RemoveCameraEffect", [](Level& level) { level.RemoveCameraEffect(); })
      .Add("ChangeLight", [](Level& level, int lightId, int mode) { level.ChangeLight(lightId, mode); })
      .Add("KillEmitter", [](Level&) { KillEmitter(); })
      .Add("PauseEmitterHurt", [](Level&) { BulletMgr::Instance().SetStopCheckHurt(true); })
      .Add("StartEmitterHurt", [](Level&) { BulletMgr::Instance().SetStopCheckHurt(false); })
      .Add("CacheStageEffect", [](Level&) { CacheStageEffect(); });
}

// The stage's number comes from the player data at the time of the call. `StartUnlimitedStage`
// belongs in the map's tree, as the agent that runs it becomes the keeper of the second one. The
// boss words also keep to their agent: `WorldBossDie` asks about the boss that this same agent has
// placed.
void AddStageWords(Words& words) {
  words.Add("StartUnlimitedStage", [](Level& level) { level.CreateSubSceneCtrl(Player::Inst().Data.UnlimitedIndex); })
      .Add("MoveNextStage", [](Level&) { Level::MoveNextStage(); })
      .Add("CanMoveMoreStage", [](Level&) { return Level::CanMoveMoreStage(); })
      .Add("GetTeamPower", [](Level&) { return Level::GetTeamPower(); })
      .Add("CallUnlimitedTips", [](Level&, int id) { Level::CallUnlimitedTips(id); })
      .Add("StartCallWorldBoss",
           [](Level& level, int posType, int minDis, int maxDis, int angle, int openAngle, float x, float z) {
             // Filled by position, so the order must follow the members of `Placement`. The first
             // five are all ints, and two of them swapped would still compile.
             level.StartCallWorldBoss({posType, minDis, maxDis, angle, openAngle, x, z});
           })
      .Add("CallWorldBoss",
           [](Level& level, int posType, int minDis, int maxDis, int angle, int openAngle, float x, float z) {
             level.CallWorldBoss({posType, minDis, maxDis, angle, openAngle, x, z});
           })
      .Add("WorldBossDie", [](Level& level) { return level.WorldBossDie(); });
}

// The dialogue's agent has a vocabulary of its own, with the same guard against errors. "SetEvent"
// is here the dialogue's own event code and has nothing to do with the level's timed events of
// that name. `HaveBuff` is borrowed from the level, where it is static and needs no level agent.
void RegisterDialogWords() {
  using Dialog = DialogController;
  LevelVocabulary<Dialog> words("DialogController");
  words.Add("EndBT", [](Dialog& dialog) { dialog.EndBT(); })
      .Add("SetEvent", [](Dialog& dialog, int eventCode) { dialog.SetEvent(eventCode); })
      .Add("IsInEventCode", [](Dialog& dialog, int eventCode) { return dialog.IsInEventCode(eventCode); })
      .Add("SetRondomPool", [](Dialog& dialog, int code, int weight) { dialog.SetRondomPool(code, weight); })
      .Add("StartRondom", [](Dialog& dialog) { dialog.StartRondom(); })
      .Add("IsRondomCode", [](Dialog& dialog, int code) { return dialog.IsRondomCode(code); })
      .Add("GetDistance", [](Dialog& dialog, int monsterId) { return dialog.GetDistance(monsterId); })
      .Add("HaveBuff", [](Dialog&, int buffId, int count) { return Level::HaveBuff(buffId, count); })
      .Add("HaveHero", [](Dialog& dialog, int heroId) { return dialog.HaveHero(heroId); })
      .Add("ShowChat",
           [](Dialog& dialog, int type, float yOff, const std::string& data, float showTime, int eType, int eId,
              float xOff, float zOff) { dialog.ShowChat(type, yOff, data, showTime, eType, eId, xOff, zOff); });
  // A property and not a word, so it goes to the registration directly and past the guard that
  // `Add` puts round each lambda.
  words.Registration().StaticProperty("StopBT", &Dialog::StopBT);
}

}  // namespace

// Both classes are registered twice under the same name: as components that a scene object can
// carry, and as agents whose words a tree can call.
void RegisterLevelAgents() {
  RegisterComponent<SceneController>("SceneController");
  RegisterComponent<DialogController>("DialogController");

  // Making the vocabulary registers the agent class, so one object is passed through all the
  // functions below and each adds its share. A second one would register the class again.
  Words words("SceneController");
  AddFlowWords(words);
  AddEventWords(words);
  AddDisplayWords(words);
  AddCameraAndBulletWords(words);
  AddUnitWords(words);
  AddStageWords(words);
  RegisterDialogWords();
}

}  // namespace darbi
