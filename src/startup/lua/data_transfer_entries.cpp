/*
 * Takes the server's answers, which scripts pass on as JSON text, into the player's data. The
 * entries that take text read it completely before they change anything, so a malformed one raises
 * with the data as it was. Depending on the answer, control then goes on to NetMsgRcvHandler,
 * Tips, FightFlow or the script events of DataTransfer. Player::Inst() is the state they share,
 * and lists missing from an answer mostly become empty through OrEmpty instead of keeping old
 * values.
 */
#include "engine/json/json.h"
#include "foundation/util/l_random.h"
#include "services/fight_flow.h"
#include "services/net/messages/answers.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/platform/device/krell_manager.h"
#include "services/player/player.h"
#include "services/tips.h"
#include "startup/lua/data_transfer.h"

namespace darbi {
namespace {

PlayerData& Data() { return Player::Inst().Data; }

/// Raises for the text "null" too, which would otherwise read as an answer full of zeros.
template <class Answer>
Answer Parse(std::string_view text) {
  // The optional makes null visible: it stays empty, and Require then raises with the record's
  // name.
  return Require(FromJsonText<std::optional<Answer>>(text), RecordName<Answer>());
}

/// Into the record that others share, which is made when there is none.
void TakeWorldBoss(const G2CWorldBossData& received) {
  // A reference to the pointer itself, so that a record made below lands in the player's data.
  std::shared_ptr<WorldBossData>& kept = Data().WorldBossData;
  if (!kept) kept = std::make_shared<WorldBossData>();
  WorldBossData& boss = *kept;
  boss.curWorldBossId = received.curWorldBossId;
  boss.curWorldBossLv = received.curWorldBossLv;
  boss.curWorldBossHP = received.curWorldBossHP;
  // The record is updated in place, so whoever holds it sees the new values. Without the clearing,
  // new levels would line up behind the old ones: two kept and three received would make five.
  boss.allWorldBossAttrs.clear();
  for (const auto& level : OrEmpty(received.allWorldBossAttrs)) {
    auto& attributes = boss.allWorldBossAttrs.emplace_back();
    for (const auto& [id, value] : level) attributes.Set(id, value);
  }
}

}  // namespace

void DataTransfer::SetSelectedHero(std::string_view jsonData) {
  // Replaces the whole selection; when reading fails, the assignment is never reached and the
  // present heroes stay.
  Data().SelectedHeros = FromJsonText<std::vector<HeroData>>(jsonData);
}

void DataTransfer::SetGardenData(std::string_view gardenData) {
  Data().SetGarden(FromJsonText<std::shared_ptr<GardenData>>(gardenData));
}

// Taken whole or not at all: what the answer brings is read and checked before the account changes.
void DataTransfer::OnRoleLoginSuccess(std::string_view msg) {
  // Held by a shared pointer because RoleLoginData keeps the record after this call.
  const auto login = std::make_shared<G2CRoleLogin>(Parse<G2CRoleLogin>(msg));
  // Both are demanded before the first change, since a missing one found halfway would leave a
  // partly logged-in account.
  NetworkMgr& network = Require(NetworkMgr::Inst(), "the game server's client");
  NetMsgRcvHandler& handler = Require(NetMsgRcvHandler::Inst(), "the handler of the server's answers");
  std::optional<Player::SavedValues> saved;
  // A reconnect goes on with the values already in memory, so its saveData is not read and may be
  // absent.
  if (!login->isReconnect) {
    saved = Player::ReadSaveData(Require(login->saveData, "the saveData of the role's login"));
  }

  Player& player = Player::Inst();
  player.Uid = login->userId;
  player.LoginToken = login->loginToken;
  player.RoleLoginData = login;
  network.IsLoginSucess = true;

  PlayerData& data = player.Data;
  // Applies to a reconnect as well, but an answer without chapters keeps the present ones.
  if (login->unLockChapters) data.UnLockChapters = *login->unLockChapters;
  // Filled exactly when this is not a reconnect, so a reconnect leaves the role, the adult flag
  // and both energy records untouched.
  if (saved) {
    Player::LoadSavedValues(*saved);
    data.roleId = login->roleId;
    data.Adult = login->adult;
    data.GroupEnergyData = OrEmpty(login->GroupEnergyData);
    data.GroupMechaEnergyData = OrEmpty(login->mechaEnergyData);
  }
  // Comes after the account is filled, so that LoginSuccess finds the new user, token and data in
  // place.
  handler.LoginSuccess();
  if (!login->isReconnect) KrellManager::Instance().SetKrellConfigDefault();
}

void DataTransfer::SetLoginState(bool state) {
  // Without a client this raises, so the state is not lost silently.
  Require(NetworkMgr::Inst(), "the game server's client").IsLoginSucess = state;
}

void DataTransfer::OnQuitFight(std::string_view quitData) {
  const auto answer = Parse<G2CQuitFight>(quitData);
  // Any status but 0 becomes a tip and leaves the earlier counters alone. ShowDefeat follows in
  // both cases and gets the unparsed text.
  if (answer.status != 0) {
    Tips::ShowTips(answer.status);
  } else {
    PlayerData& data = Data();
    data.HeroHurtCounter = OrEmpty(answer.heroHurtCounter);
    data.HeroHurtCounterType = OrEmpty(answer.heroHurtCounterType);
    data.HeroBearHurtCounter = OrEmpty(answer.heroBearHurtCounter);
    data.HeroShieldBearHurtCounter = OrEmpty(answer.heroShieldBearHurtCounter);
    data.HeroCureCounter = OrEmpty(answer.heroCureCounter);
    data.ChaptermaxHurt = answer.chapterMaxHurt;
    data.ArenaChangeScore = answer.arenaChangeScore;
    data.Arenascore = answer.arenascore;
  }
  FightFlow::ShowDefeat(quitData);
}

void DataTransfer::OnDungeonStart(std::string_view msg) {
  const auto answer = Parse<G2CFightStart>(msg);
  // A refused start ends here: nothing is raised for the scripts, the chapter stays and no log is
  // sent.
  if (answer.status != 0) return Tips::ShowTips(answer.status);
  // Raised under the record's name. An error from the scripts' handler leaves this function at
  // once, with the chapter not yet set and the log not sent.
  OnUpdateData(RecordName<G2CFightStart>(), answer.updateData);
  Data().SetCurChapterId(answer.chapterId);
  FightFlow::SendChapterStartLog();
}

void DataTransfer::OnUpdateDungeonData(std::string_view msg) {
  // The status is the scripts' to judge. The answer is read whole first; after that only the scripts' handler of a
  // changed chapter can fail, and it comes first.
  const auto answer = Parse<G2CDungeonStart>(msg);
  PlayerData& data = Data();
  data.SetCurChapterId(answer.curChapterId);
  data.CurDungeonIdx = answer.curDungeonIdx;
  // A counter missing from the answer becomes empty, so no counts from an earlier update linger.
  data.HeroHurtCounter = OrEmpty(answer.heroHurtCounter);
  data.HeroHurtCounterType = OrEmpty(answer.heroHurtCounterType);
  data.ChaptermaxHurt = answer.chapterMaxHurt;
  data.LastSceneHeros = OrEmpty(answer.heroList);
  data.FightTankData = answer.tankData;
  data.HeroBuffs = OrEmpty(answer.heroBuffs);
  data.UnlimitedIndex = answer.unlimitedIndex;
  data.UnlimitedBoxs = OrEmpty(answer.boxIdList);
  data.SelectedHeros = OrEmpty(answer.selectHeros);
  data.MaxActHurt = static_cast<double>(answer.maxActHurt);
  // Unlike the lists around it, an absent boss record changes nothing, and the earlier one stays.
  if (answer.worldBossData) TakeWorldBoss(*answer.worldBossData);
  data.SetRemainReviveIndex(answer.remainReviveIndex);
  data.ChooseDic = OrEmpty(answer.chooseDic);
  data.CurChooseAgainIndex = answer.curChooseAgainIndex;
  data.ChapterFightTimes = answer.chapterFightTimes;
  // randSeed hands out a reference, so this replaces LRandom's seed with the answer's battleCode.
  LRandom::randSeed() = answer.battleCode;
  // Only 1 counts; 0, 2 or any other number gives false.
  data.IsVip = answer.isVip == 1;
  data.GroupEnergyData = OrEmpty(answer.groupEnergyData);
  data.GroupMechaEnergyData = OrEmpty(answer.mechaEnergyData);
}

}  // namespace darbi
