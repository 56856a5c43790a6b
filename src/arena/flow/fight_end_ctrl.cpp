/*
 * Takes a fight from a death or a pick to the report for the server, and from there to the lobby.
 * HandleGameOver gets a verdict from Judge, FightEnd sorts out team fights and revives, and
 * FightEndNow goes on to DoFightEnd, which plays the exit or the defeat before SendDungeonEnd
 * reports it. Steps that are open to the scripts ask HandToScripts first and do nothing more when
 * it answers true. `_isDecided` keeps an end from happening twice: a victory sets it at once, a
 * defeat only when no revive is to be had.
 */
#include "arena/flow/fight_end_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/flow/end_conditions.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/base/log.h"
#include "engine/script/convert.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/toolkits/script_questions.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/props/prop.h"
#include "services/game_setting.h"
#include "services/net/messages/requests.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "startup/lua/data_transfer.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/camera/camera_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

constexpr int kFightEndSoundTurn = 4;
/// No price list reaches this far, so no revive is offered.
constexpr int kNoReviveIndex = std::numeric_limits<int>::max();

/// What the scripts' judge is told about the thing that it is handed.
enum class JudgedKind { Unknown = -1, Monster = 1, Hero = 2, Prop = 3, OtherUnit = 4 };

// The general Battler is asked for last. Asked any earlier, it would claim the monsters and heroes
// that have kinds of their own.
JudgedKind KindOf(Handle<Component> obj) {
  if (obj.As<Monster>()) return JudgedKind::Monster;
  if (obj.As<Hero>()) return JudgedKind::Hero;
  if (obj.As<Prop>()) return JudgedKind::Prop;
  return obj.As<Battler>() ? JudgedKind::OtherUnit : JudgedKind::Unknown;
}

/// Answers whether the scripts have taken the decision over.
template <class... Args>
bool HandToScripts(std::string_view function, const Args&... args) {
  // When this is true, the caller has to return at once, or the end would be handled by the
  // scripts and here as well.
  if (!GameSetting::UseLuaFightLogic()) return false;
  script::Call(fmt::format("FightEndLuaCtrl.{}", function), args...);
  return true;
}

/// Plays the camera's defeat move. What follows it is dropped when the fight has been left meanwhile.
void AfterDefeatMove(std::function<void()> next) {
  // Returns before the move is over, so `next` is moved into the callback and must not refer to
  // the caller's locals.
  CameraCtrl::Instance()->GameOver1([arena = ArenaMgr::Instance(), next = std::move(next)] {
    if (arena) Guarded(next);
  });
}

void ReportDefeat() {
  // Comes before the message is built, so that whatever the pick-up adds to the reward tables is
  // in the report.
  ArenaMgr::Instance()->PickUpDungeonItem();
  FightEndCtrl::SendDungeonEnd(false, false);
}

void Victory() { FightEndCtrl::SendDungeonEnd(true, false); }

/// Answers whether another team is still to fight.
bool EndTeamFight(bool isVictory) {
  ArenaMgr& arena = *ArenaMgr::Instance();
  // The result is filed under the current TeamIndex, so it is recorded before NextTeamFight moves
  // on. After teams 1 and 2 the answer is true and FightEnd stops there; after team 3 it is false
  // and the dungeon itself ends.
  arena.RecordFightResult(isVictory);
  // While this is set, HandleGameOver ignores further deaths, so one team's end is not recorded
  // twice.
  arena.IsStop = true;
  SpawnMgr::Instance()->ShowBulletLayer(false);
  FightViewCtrl::Instance()->CallAwaitedFightLuaFN("ShowResule");
  return arena.NextTeamFight();
}

}  // namespace

Handle<FightEndCtrl> FightEndCtrl::Instance() { return Global<Handle<FightEndCtrl>>(); }

void FightEndCtrl::OnCreate() { Global<Handle<FightEndCtrl>>() = this; }

void FightEndCtrl::Init() {
  // The scripts may call this again, and a death is to be judged once.
  Battler::OnDieEvent().RemoveAll(*this);
  Battler::OnDieEvent().Add(*this, &FightEndCtrl::OnUnitDied);
}

void FightEndCtrl::OnUnitDied(Battler& unit) { HandleGameOver(unit); }

void FightEndCtrl::HandleGameOver(Handle<Component> obj) {
  // Units can go on dying after the end, for instance to bullets still in flight. Those deaths
  // must not bring a second verdict.
  if (_isDecided || ArenaMgr::Instance()->IsStop) return;
  if (HandToScripts("HandleGameOver", KindOf(obj), obj)) return;
  const Verdict verdict = Judge(SceneMgr::inst().Dungeon(), obj);
  // Has to come before FightEnd: with this index CheckCanRelive finds no price, and the defeat
  // goes straight to FightEndNow.
  if (verdict == Verdict::LostForGood) Player::Inst().Data.SetRemainReviveIndex(kNoReviveIndex);
  if (verdict != Verdict::Open) FightEnd(verdict == Verdict::Won);
}

// While a revive is on offer the dungeon remains undecided, so a later call can still end it
// either way.
void FightEndCtrl::FightEnd(bool isVictory) {
  if (_isDecided || HandToScripts("FightEnd", isVictory)) return;
  if (ArenaMgr::IsMultiTeamFight() && EndTeamFight(isVictory)) return;
  if (isVictory || !ToolKits::CheckCanRelive()) {
    FightEndNow(isVictory, true);
  } else {
    OfferRevive();
  }
}

// Goes past the team logic, so it ends the whole dungeon even when further teams could fight.
void FightEndCtrl::FightEndNow(bool isVictory, bool showDieView) {
  if (_isDecided) return;
  if (GameSetting::UseLuaFightLogic()) Log::Error("2022.8.9 才加上去的代码 要之后包更有用，联系技术");
  if (HandToScripts("FightEndNow", isVictory, showDieView)) return;
  SetEnabled(false);
  DoFightEnd(isVictory, showDieView);
  AudioMgr::AddSoundTurn(kFightEndSoundTurn);
}

void FightEndCtrl::DoFightEnd(bool isVictory, bool showDieView) {
  ArenaMgr& arena = *ArenaMgr::Instance();
  IsWin = isVictory;
  // A defeat stays open at this point, because Lose may still offer a revive; it sets the flag
  // itself once there is none.
  _isDecided = isVictory;
  // A script's error here would leave a dungeon that is decided and never reported.
  Guarded([&] { DataTransfer::OnArenaState(DataTransferDefine::ArenaStateResult, isVictory ? 1 : 0); });
  arena.IsFightEnd = true;
  if (!isVictory) {
    // The report takes its roster from the player data, and Lose may send it within this very
    // call. Saved any later, the roster would miss the state at the defeat.
    Player::Inst().Data.SaveLastSceneHeros();
    Lose(showDieView);
  } else if (SceneMgr::inst().IsLastDungeonOfChapter()) {
    // Victory is handed over as a callback, so the report goes out when the exit animation calls
    // it and not here.
    arena.StartPlayExitChapterAni(Victory);
  } else {
    arena.StartPlayExitDungeonAni(Victory);
  }
}

void FightEndCtrl::OfferRevive() {
  AfterDefeatMove([judge = Handle(this)] {
    // The dungeon may have been won while the camera moved.
    if (!judge->_isDecided) DataTransfer::ShowView("ShowRevive", "");
  });
}

void FightEndCtrl::Lose(bool showDieView) {
  // Asked again although FightEnd has asked already, since FightEndNow can be called directly.
  if (ToolKits::CheckCanRelive()) return OfferRevive();
  // Set before the camera moves, so that nothing can end the dungeon again while the report is
  // waiting.
  _isDecided = true;
  if (showDieView) {
    AfterDefeatMove(ReportDefeat);
  } else {
    ReportDefeat();
  }
}

void FightEndCtrl::SendDungeonEnd(bool isWin, bool isUnlimited) {
  // `isUnlimited` is only passed on to the scripts; the message built here does not depend on it.
  if (HandToScripts("SendDungeonEnd", isWin, isUnlimited)) return;
  NetworkMgr::SendToServer(GetDungeonEndMsg(isWin), NetMsgRcvHandler::OnDungeonEnd);
}

// Gathers the report from the arena, the chapter's tables and the player data. Roster, buffs and
// pick counts are sent as they were last saved, so a caller who wants the present state must save
// first.
C2GDungeonEnd FightEndCtrl::GetDungeonEndMsg(bool isWin) {
  const ArenaMgr& arena = Require(ArenaMgr::Instance(), "the arena");
  const ArenaMgr::ChapterTables& tables = ArenaMgr::Tables();
  const PlayerData& data = Player::Inst().Data;
  const int result = isWin ? ArenaMgr::ResultWon : ArenaMgr::ResultLost;

  // `worldBossHurtNum` stays 0: the server takes that damage from the dungeon's log.
  C2GDungeonEnd message;
  message.curChapterId = data.CurChapterId();
  message.curDungeonIdx = data.CurDungeonIdx;
  message.isWin = isWin;
  message.fightInfo = arena.TeamFightInfo;
  message.curFightRewards = tables.rewards;
  message.curEquipRewards = tables.equipRewards;
  message.fightSelectItems = tables.selectItems;
  message.lastSceneHeros = data.LastSceneHeros;
  message.tankData = data.FightTankData;
  message.heroBuffs = data.HeroBuffs;
  message.pickePropCount = data.PickePropCount;
  // Creates the list even when no hero is selected, so the server gets an empty list and not a
  // missing one.
  message.heroIds.emplace();
  for (const HeroData& hero : data.SelectedHeros) message.heroIds->push_back(hero.Id);
  message.dungeonEndLog = ArenaMgr::GetDungeonEndLog(result);
  // The chapter's log goes along only when the chapter is over: after any defeat, or after its
  // last dungeon. Winning dungeon 3 of 10 sends the dungeon's log alone.
  if (!isWin || SceneMgr::inst().IsLastDungeonOfChapter()) message.chapterEndLog = ArenaMgr::GetChapterEndLog(result);
  message.heroSkillLogList = arena.heroSkillLogList;
  message.monsterSkillLogList = arena.monsterSkillLogList;
  message.heroDieCounter = tables.heroDeaths;
  message.timeScale = Time::Scale();
  message.monsterAIStop = arena.MonsterAIStop;
  message.unlimitedIndex = data.UnlimitedIndex;
  message.groupEnergyData = data.GroupEnergyData;
  message.mechaEnergyData = data.GroupMechaEnergyData;
  return message;
}

std::string FightEndCtrl::GetDungeonEndStrMsg(bool isWin) { return ToJsonText(GetDungeonEndMsg(isWin)); }

void FightEndCtrl::ShowEndView(bool isVictory, std::string_view jsonStr) {
  if (HandToScripts("ShowEndView", isVictory, jsonStr)) return;
  const int type = SceneMgr::inst().ChapterType();
  // These two types go back to the lobby without a result view; speed and chapter data are reset
  // here before leaving.
  if (type == PlayerData::DungeonType::GuildBattle || type == PlayerData::DungeonType::Mine) {
    GameSetting::SetTimeScale(1);
    Player::Inst().ClearChapterFightData();
    SceneMgr::GotoLobbyScene(true);
  } else {
    // The answer is copied into the callback, because the text behind `jsonStr` may be gone by the
    // time the lobby has loaded.
    SceneMgr::GoToFightToLobbyScene([isVictory, answer = std::string(jsonStr)] {
      DataTransfer::ShowView(isVictory ? "ShowVictory" : "ShowLose", answer);
    });
  }
}

bool ToolKits::CheckCanRelive() {
  const PlayerData& data = Player::Inst().Data;
  const int payId = ConfigDataMgr::RequireConfigData<DungeonInfo>(data.CurChapterId())->RelivePayId;
  // The price list is chosen by the chapter's row and the place in it by the revives used. An
  // empty price means that no further revive is sold.
  return !GetAdorPayData(payId, data.RemainReviveIndex()).empty();
}

}  // namespace darbi
