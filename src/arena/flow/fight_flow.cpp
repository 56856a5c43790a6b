/*
 * Carries out in the arena what other services ask of a fight, mainly after the server has
 * answered a dungeon's end. TakeGains puts the answer's rewards and experience in place of the
 * arena's own, and GoOnAfter picks the way on: the end view, the next endless stage or the next
 * dungeon. ForgetChapter empties the totals that outlive the arena, which would otherwise run on
 * into another chapter.
 */
#include "services/fight_flow.h"

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/stats/stats_mgr.h"
#include "services/net/messages/answers.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/player/player_data.h"
#include "ui/choices/lottery_panel.h"

namespace darbi {

void FightFlow::TakeGains(const G2CDungeonEnd& answer) {
  ArenaMgr::ClearLogData();
  // A table that the answer leaves out keeps what has been gathered so far.
  if (answer.curEquipRewards) ArenaMgr::Tables().equipRewards = answer.curEquipRewards;
  if (answer.curFightRewards) ArenaMgr::Tables().rewards = answer.curFightRewards;
  // The answer brings a total and not a gain: 120 followed by 150 leaves 150.
  ArenaMgr::TotalExp() = answer.exp;
}

void FightFlow::GoOnAfter(const G2CDungeonEnd& answer, std::string_view text) {
  // Tested before the chapter's type, so an endless chapter that is lost or finished gets the end
  // view and no further stage.
  if (!answer.isWin || answer.isFinish) {
    FightEndCtrl::ShowEndView(answer.isWin, text);
  } else if (SceneMgr::inst().ChapterType() == PlayerData::DungeonType::Unlimited) {
    Require(SceneController::Instance(), "the level script").CreateSubSceneCtrl(answer.unlimitedIndex);
  } else {
    SceneMgr::inst().LoadNextDungeon();
  }
}

void FightFlow::ShowDefeat(std::string_view answerText) { FightEndCtrl::ShowEndView(false, answerText); }

void FightFlow::RedrawOffer(int itemId) {
  // The panel may have been closed before the answer came; the new offer is then dropped.
  if (const auto panel = LotteryPanel::Instance()) panel->RoolAgain(itemId);
}

void FightFlow::SendChapterStartLog() { ArenaMgr::SendChapterStartLog(); }

void FightFlow::ForgetChapter() {
  ArenaMgr::CurFightRewards().Clear();
  ArenaMgr::CurEquipRewards().clear();
  ArenaMgr::FightSelectItems().clear();
  ArenaMgr::HeroDieCounter().Clear();
  StatsMgr::PickePropCount().Clear();
  ArenaMgr::TotalExp() = 0;
}

void NetMsgRcvHandler::GotoLogin() { SceneMgr::LoadScene("Login", true); }

}  // namespace darbi
