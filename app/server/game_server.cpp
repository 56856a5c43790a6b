/*
 * Answers the game's requests against the stored roles. Handle lets Dispatch work on a copy of
 * them, and keeps that copy, on disk and then in memory, if it differs. Dispatch opens the
 * envelope, answers the login requests, and checks the role's token before it turns to the tables:
 * handlers first, then fixed views, then bare acknowledgements. LogIn creates or refreshes a role
 * and issues the token that later requests must carry.
 */
#include "app/server/game_server.h"

#include <ctime>
#include <random>

#include "engine/base/files.h"
#include "foundation/util/md5_util.h"
#include "services/net/server_req.h"

namespace darbi::server {
namespace {

constexpr int kHttpOk = 200;
constexpr int kHttpBadRequest = 400;
constexpr int kHttpUnauthorized = 401;
constexpr int kHttpNotFound = 404;

constexpr int64_t kFirstRoleId = 1001;

// The member saveData is itself JSON text, so it is parsed a second time here. Its values are
// merged key by key: a key that the batch does not name keeps what was saved before.
Json SaveValues(const Call& call) {
  const auto batch = FromJsonText<OrderedMap<std::string, std::string>>(call.message.At("saveData").AsText());
  for (const auto& [key, stored] : batch) call.role.savedValues.Set(key, stored);
  return Answer(kAccepted);
}

/// No command does anything here, but the client takes these two values from the answer whatever it holds.
Json RunCommand(const Call& call) {
  return Json::Object{{"command", MemberOr<Json>(call.message, "command")},
                      {"fightCount", call.role.fightCount},
                      {"unLockChapters", ToJson(call.role.unLockChapters)}};
}

Json TellTime(const Call& call) {
  return Answer(kAccepted).Set("nowTime", std::time(nullptr)).Set("sendTime", MemberOr<Json>(call.message, "sendTime"));
}

Json EchoChat(const Call& call) {
  return Answer(kAccepted).Set("roleId", call.role.roleId).Set("content", MemberOr<Json>(call.message, "content"));
}

// A handler changes the role through the reference in its Call and does no saving, since Handle
// finds the change by comparing the roles afterwards.
const OrderedMap<std::string_view, Json (*)(const Call&)> kHandlers = {
    {"C2GFightStart", StartChapter}, {"C2GDungeonStart", StartDungeon},
    {"C2GDungeonEnd", EndDungeon},   {"C2GQuitFight", QuitChapter},
    {"C2GFightRelive", Revive},      {"C2GChangeBuilder", RedrawOffer},
    {"C2GSaveData", SaveValues},     {"C2GGM", RunCommand},
    {"C2GGameTime", TellTime},       {"C2GChat", EchoChat},
};

/// The server has no shop, mail, garden or campsite: asked about one, it shows it empty.
const OrderedMap<std::string_view, std::string_view> kEmptyViews = {
    {"C2GChatList", R"({"curId":0,"chatList":[]})"},
    {"C2GGardenInfo", R"({"level":0,"curCount":0,"plants":{}})"},
    {"C2GGetExploreDungeon", R"({"status":0,"exploreDungeonDatas":{}})"},
    {"C2GMallInfo", R"({"goodsDatas":{}})"},
};

/// Accepted, and nothing more. That goes for the logout too: the client sends it while it shows its login scene, and
/// it must not undo a login that has overtaken it.
constexpr std::string_view kAcknowledged[] = {
    "C2GAdsLog",
    "C2GBuildBlueprint",
    "C2GChapterEndLog",
    "C2GChapterStartLog",
    "C2GClickLog",
    "C2GClientData",
    "C2GClientLogData",
    "C2GDungeonEndLog",
    "C2GDungeonStartLog",
    "C2GFightAdReward",
    "C2GFightEnd",
    "C2GGardenUp",
    "C2GGardenWater",
    "C2GGetReward",
    "C2GGetRadarRewardData",
    "C2GGuide",
    "C2GInitRadarData",
    "C2GLoginActionType",
    "C2GLogout",
    "C2GMallBuy",
    "C2GPay",
    "C2GRadar",
    "C2GReadMail",
    "C2GRealName",
    "C2GReceiveMail",
    "C2GRemoveMail",
    "C2GReceiveRadarData",
    "C2GSevenDailyAllReward",
    "C2GSevenDays",
};

std::string NewToken() {
  std::random_device random;
  // Each draw is padded to eight hex digits, which makes every token 32 characters long.
  return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

Json UnlockedHeroes(const GameRules& rules) {
  OrderedMap<int, Json> heroes;
  for (const auto& [id, hero] : rules.heroes) {
    // An entry without these members shows 1 for both, the same defaults that GameRules::Hero
    // starts from.
    heroes.Set(id, Json::Object{{"level", MemberOr(hero, "Level", 1)}, {"starLv", MemberOr(hero, "StarLv", 1)}});
  }
  return ToJson(heroes);
}

}  // namespace

GameServer::GameServer(GameRules rules, std::filesystem::path rolesFile, int seed)
    : _rules(std::move(rules)), _rolesFile(std::move(rolesFile)), _seed(seed) {
  // With no file there are no roles yet; the first request that changes them writes it.
  if (!Files::Exists(_rolesFile)) return;
  _roles = ReadAt(_rolesFile.string(), [&] { return FromJsonText<decltype(_roles)>(Files::Read(_rolesFile)); });
}

GameServer::Reply GameServer::Handle(std::string_view protocol, std::string_view body) {
  // Working on a copy means that a request which raises halfway needs no undoing.
  auto roles = _roles;
  Reply reply;
  try {
    reply = Dispatch(protocol, body, roles);
  } catch (const Error& error) {
    return {kHttpBadRequest, Json::Object{{"error", error.what()}}};
  }
  // Equal texts spare the write for requests that change nothing, such as asking the time. The
  // write comes before the move, so when it raises, the roles in memory are still the earlier
  // ones.
  if (const std::string text = ToJsonText(roles); text != ToJsonText(_roles)) {
    Files::Write(_rolesFile, text);
    _roles = std::move(roles);
  }
  return reply;
}

GameServer::Reply GameServer::Dispatch(std::string_view protocol, std::string_view body,
                                       OrderedMap<std::string, Role>& roles) const {
  const auto envelope = FromJsonText<ServerReq>(body);
  const Json message = Json::Parse(envelope.Open());

  // These come before the token check because a client that is logging in has no token yet.
  if (protocol == "C2GRoleLogin") return {kHttpOk, LogIn(message, roles)};
  if (protocol == "C2GSDKLogin") return {kHttpOk, Answer(kAccepted).Set("userId", message.At("userId"))};
  if (protocol == "C2GSDKUrl" || protocol == "C2GStartupInfo") return {kHttpOk, Answer(kAccepted).Set("url", "")};

  Role* role = roles.Find(envelope.uid);
  // Only the token's digest is stored, so the digests are compared. An unknown user, a token
  // replaced by a later login and a wrong role id all get the same answer.
  if (!role || role->tokenDigest != MD5Util::GetMD5(envelope.token) || role->roleId != envelope.roleId) {
    return {kHttpUnauthorized, Answer(kLoginOverdue)};
  }
  if (const auto* handler = kHandlers.Find(protocol)) {
    // The digest covers the body as it arrived, so an identical body yields the same one.
    return {kHttpOk, (*handler)({_rules, *role, message, MD5Util::GetMD5(body), _seed})};
  }
  if (const auto* view = kEmptyViews.Find(protocol)) return {kHttpOk, Json::Parse(*view)};
  if (Contains(kAcknowledged, protocol)) return {kHttpOk, Answer(kAccepted)};
  return {kHttpNotFound, Json::Object{{"error", "no such request"}}};
}

Json GameServer::LogIn(const Json& message, OrderedMap<std::string, Role>& roles) const {
  const auto userId = MemberOr<std::string>(message, "userId");
  if (userId.empty()) Fail("a role login needs a userId");

  // Has to be asked before GetOrAdd, which adds the role.
  const bool isNew = !roles.Contains(userId);
  Role& role = roles.GetOrAdd(userId);
  if (isNew) {
    // The count already includes the new role, hence the 1 taken off: the first role gets 1001 + 1
    // - 1 = 1001, the second 1002. The ids stay unique only as long as no role is removed.
    role.roleId = kFirstRoleId + CountOf(roles) - 1;
    role.curChapterId = _rules.openChapters.empty() ? 0 : _rules.openChapters.front();
  }
  // A role made under rules that had no squad would otherwise fight with nobody.
  if (role.squad.empty()) role.squad = _rules.squad;
  // Done at every login, so that a chapter opened later in the rules reaches older roles too.
  // TryAdd leaves the value of a chapter that is already unlocked.
  for (const int chapterId : _rules.openChapters) role.unLockChapters.TryAdd(chapterId, 0);
  const std::string token = NewToken();
  // Replaces the digest of the previous login, whose token stops working with this.
  role.tokenDigest = MD5Util::GetMD5(token);

  Json answer = Json::Object{{"level", 1}, {"adult", 1}, {"unLockHeros", UnlockedHeroes(_rules)}};
  // The order decides who wins. The rules' roleLogin may replace the level, adult and unLockHeros
  // set above, but neither the role's progress nor the members laid on last.
  Overlay(answer, _rules.roleLogin);
  Overlay(answer, DescribeProgress(role));
  // For a new role isReconnect is false whatever the client sent.
  Overlay(answer, Json::Object{{"userId", userId},
                               {"roleId", role.roleId},
                               {"loginToken", token},
                               {"isNew", isNew},
                               {"isReconnect", !isNew && MemberOr<bool>(message, "isReconnect")},
                               {"nowTime", std::time(nullptr)},
                               {"saveData", ToJsonText(role.savedValues)},
                               {"selectedHeros", _rules.Squad(role.squad)}});
  return answer;
}

}  // namespace darbi::server
