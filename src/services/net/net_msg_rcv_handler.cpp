#include "services/net/net_msg_rcv_handler.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "services/fight_flow.h"
#include "services/game_setting.h"
#include "services/net/messages/answers.h"
#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "services/running_fight.h"
#include "services/tips.h"
#include "startup/lua/data_transfer.h"

namespace darbi {
namespace {

constexpr int kOverdueLoginTip = 61;
constexpr int kSelectedHeroesData = 1;

/// The error-code tips for the ways in which a re-draw is refused, by the answer's `type`.
constexpr std::pair<int, int> kRedrawRefusalTips[] = {{-1, 97}, {-2, 14}, {-3, 14}};

/// Whether the game server has spoken. An error page of another's would otherwise read as status 0, which is success.
bool IsAnswered(const HttpCall& call) {
  if (!call.response) return false;
  if (call.response->IsSuccess()) return true;
  try {
    return Json::Parse(call.response->body).Find("status") != nullptr;
  } catch (const Error&) {
    return false;
  }
}

template <class Answer>
Answer Parse(std::string_view text) {
  return ReadAt(RecordName<Answer>(), [&] {
    const Json json = Json::Parse(text);
    // A lenient reading would take null for an answer with every default.
    if (json.IsNull()) json.FailKind("an object");
    return FromJson<Answer>(json);
  });
}

template <class Answer>
std::optional<Answer> AnswerOf(const HttpCall& call) {
  if (!IsAnswered(call)) return std::nullopt;
  return Parse<Answer>(call.response->body);
}

/// These are assigned whole, also when the answer lacks them.
void TakeChapterState(PlayerData& data, const G2CDungeonEnd& answer) {
  data.SetCurChapterId(answer.curChapterId);
  data.CurDungeonIdx = answer.curDungeonIdx;
  data.LastChapterId = answer.lastChapterId;
  data.LastChpaterFail = answer.lastChpaterFail;
  data.HeroHurtCounter = OrEmpty(answer.heroHurtCounter);
  data.HeroBearHurtCounter = OrEmpty(answer.heroBearHurtCounter);
  data.HeroHurtCounterType = OrEmpty(answer.heroHurtCounterType);
  data.HeroShieldBearHurtCounter = OrEmpty(answer.heroShieldBearHurtCounter);
  data.HeroCureCounter = OrEmpty(answer.heroCureCounter);
  data.ChaptermaxHurt = answer.chapterMaxHurt;
  data.LastSceneHeros = OrEmpty(answer.heroList);
  data.ArenaChangeScore = answer.arenaChangeScore;
  data.Arenascore = answer.arenascore;
  data.MaxActHurt = answer.maxActHurt;
  if (answer.boxId >= 0) data.UnlimitedBoxs.push_back(answer.boxId);
}

/// A table that the answer lacks stays as it is.
void TakeGains(PlayerData& data, const G2CDungeonEnd& answer) {
  if (answer.curFightRewards) data.CurFightRewards = answer.curFightRewards;
  if (answer.winDungeonIds) data.WinDungeonIds = *answer.winDungeonIds;
  if (answer.unLockChapters) data.UnLockChapters = *answer.unLockChapters;
  data.FightCount = answer.fightCount;
}

void Apply(const G2CDungeonEnd& answer, std::string_view msg) {
  if (answer.status != 0) {
    // Whatever the reason was, on purpose: the fight cannot go on, and a new login fetches the server's view of it.
    Tips::ShowTips(answer.status);
    NetMsgRcvHandler::OnOverdueLogin();
    return;
  }
  PlayerData& data = Player::Inst().Data;
  TakeChapterState(data, answer);
  TakeGains(data, answer);
  FightFlow::TakeGains(answer);

  DataTransfer::OnUpdateData("C2GDungeonEnd", answer.updateData);
  DataTransfer::OnNotifyLuaData(kSelectedHeroesData, ToJson(answer.selectedHeros));
  data.ClearLastDunData();
  GameSetting::SetTimeScale(1);
  FightFlow::GoOnAfter(answer, msg);
}

}  // namespace

Handle<NetMsgRcvHandler> NetMsgRcvHandler::Inst() { return Global<Handle<NetMsgRcvHandler>>(); }

void NetMsgRcvHandler::OnCreate() { Global<Handle<NetMsgRcvHandler>>() = this; }

void NetMsgRcvHandler::OnDungeonEnd(const HttpCall& call) {
  std::optional<G2CDungeonEnd> answer;
  if (IsAnswered(call)) {
    try {
      answer = Parse<G2CDungeonEnd>(call.response->body);
    } catch (const Error& error) {
      // Such as an answer cut short by a proxy. Giving up would leave the player in the fight for good.
      Log::Error("C2GDungeonEnd got an answer that cannot be read, so it is sent again: {}", error.what());
    }
  }
  if (answer) {
    Apply(*answer, call.response->body);
  } else {
    Inst()->StartRoutine(NetworkMgr::Inst()->Resend(call.request, call.handler));
  }
}

void NetMsgRcvHandler::ApplyDungeonEnd(std::string_view msg) { Apply(Parse<G2CDungeonEnd>(msg), msg); }

void NetMsgRcvHandler::OnQuitFight(const HttpCall& call) {
  const auto answer = AnswerOf<G2CQuitFight>(call);
  if (!answer) return;
  PlayerData& data = Player::Inst().Data;
  data.ArenaChangeScore = answer->arenaChangeScore;
  data.Arenascore = answer->arenascore;
  DataTransfer::OnUpdateData("C2GQuitFight", answer->updateData);

  if (answer->status == 0) {
    // Not the shield and healing counters, on purpose: only the scripts' own way of quitting takes those.
    data.HeroHurtCounter = OrEmpty(answer->heroHurtCounter);
    data.HeroBearHurtCounter = OrEmpty(answer->heroBearHurtCounter);
    data.HeroHurtCounterType = OrEmpty(answer->heroHurtCounterType);
    data.ChaptermaxHurt = answer->chapterMaxHurt;
    data.FightCount = answer->fightCount;
    data.ClearLastDunData();
  }
  FightFlow::ShowDefeat(ToJsonText(*answer));
  if (answer->status != 0) Tips::ShowTips(answer->status);
  data.ClearLastDunData();
}

void NetMsgRcvHandler::OnGm(const HttpCall& call) {
  const auto answer = AnswerOf<G2CGM>(call);
  if (!answer) return;
  PlayerData& data = Player::Inst().Data;
  data.FightCount = answer->fightCount;
  data.UnLockChapters = OrEmpty(answer->unLockChapters);
  DataTransfer::OnUpdateData("C2GGM", answer->updateData);
}

void NetMsgRcvHandler::OnChangeBuilder(const HttpCall& call) {
  const auto answer = AnswerOf<G2CChangeBuilder>(call);
  if (!answer) return;
  for (const auto& [type, tip] : kRedrawRefusalTips) {
    if (answer->type == type) Tips::ShowTips(tip);
  }
  if (answer->type <= 0) return;
  PlayerData& data = Player::Inst().Data;
  data.ChooseDic = answer->chooseDic;
  data.CurChooseAgainIndex = answer->curChooseAgainIndex;
  FightFlow::RedrawOffer(answer->itemId);
  DataTransfer::OnUpdateData("C2GChangeBuilder", answer->updateData);
}

void NetMsgRcvHandler::OnAdsLog(const HttpCall& call) {
  if (const auto answer = AnswerOf<G2CAdsLog>(call)) DataTransfer::OnUpdateData("C2GAdsLog", answer->updateData);
}

void NetMsgRcvHandler::OnFightEndAdReward(const HttpCall& call) {
  const auto answer = AnswerOf<G2CFightAdReward>(call);
  if (answer && answer->status == 0) DataTransfer::OnUpdateData("C2GFightAdReward", answer->updateData);
}

void NetMsgRcvHandler::LoginSuccess() {
  Player::Inst().Init();
  Player::Inst().Data.InitConfigData();
  NetworkMgr::Inst()->IsReconnect = true;
}

void NetMsgRcvHandler::OnOverdueLogin() {
  NetworkMgr::Inst()->IsLoginSucess = false;
  RunningFight::Freeze();
  const auto toLogin = [] {
    GameSetting::SetTimeScale(1);
    GotoLogin();
  };
  // Without a question to answer, the tip shows what it can and the way to the login is taken at once.
  if (!Tips::CanAsk(kOverdueLoginTip, "the overdue login")) {
    Tips::ShowSystemTips(kOverdueLoginTip);
    return toLogin();
  }
  Tips::ShowSystemTips(kOverdueLoginTip, toLogin);
}

}  // namespace darbi
