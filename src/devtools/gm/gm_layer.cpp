/*
 * Executes game-master commands typed as a word and arguments joined by "#", such as "Blood#1".
 * Handler ignores them outside debug mode, splits the line, sends the unsplit text to the server
 * and then runs the client's own share, looked up by word in a table of small functions. One word
 * is handled locally and is not sent. Arguments parses and checks the values and logs what is
 * wrong, so a table entry simply does nothing when a value is absent. Most effects are changes to
 * global settings or to the running arena, and they are skipped when there is no arena.
 */
#include "devtools/gm/gm_layer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/attributes/attribute_util.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/containers.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "engine/device/screen.h"
#include "engine/loop/application.h"
#include "engine/media/animation/animator.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/lighting.h"
#include "engine/scene/scene_object.h"
#include "engine/script/value.h"
#include "engine/widgets/root.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/game_setting.h"
#include "services/net/db_save_handler.h"
#include "services/net/messages/requests.h"
#include "services/net/net_msg_rcv_handler.h"
#include "services/net/network_mgr.h"
#include "services/net/save_util.h"
#include "services/platform/device/phone_tool_kit.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "startup/lua/lua_use_kit.h"
#include "ui/windows/window_mgr.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

constexpr std::string_view kLocalOnlyCommand = "993";
// The light numbers do not follow the command words: "7" asks for light 9, but "8" for light 8.
constexpr int kLightOfCommand7 = 9;
constexpr int kLightOfCommand8 = 8;
constexpr int kTestMonster = 1;
constexpr int kCrowdMonster = 100101;
constexpr int kCrowdSize = 80;
constexpr int kPlayerGroup = 1;
/// The confirm window has room for this many lines of the buff list.
constexpr int kMostBuffLines = 31;
constexpr std::string_view kTooManyUnits = "哎呀！单位太多了，显示不下……\n";
constexpr std::string_view kVibration = "0,1:10";

/// The arguments of one command line: what follows the command word.
class Arguments {
 public:
  // Both members are views, so the command word and the split parts must outlive this object; in
  // Handler they are locals declared before it.
  Arguments(std::string_view command, std::span<const std::string> parts) : _command(command), _parts(parts) {}

  size_t Count() const { return _parts.size(); }

  /// None, with an error line, when it is missing or not a number.
  std::optional<int> Strict(size_t index) const {
    if (index >= _parts.size()) return Reject("lacks its argument");
    // The member function Text does not get in the way here, because a name before :: is looked up
    // without regard to functions.
    const std::optional<int> value = Text::ParseInt(_parts[index]);
    if (!value) return Reject(fmt::format("needs a number, not \"{}\"", _parts[index]));
    return value;
  }
  /// 0 when it is not a number; none when it is missing.
  std::optional<int> Lenient(size_t index) const {
    if (index >= _parts.size()) return Reject("lacks its argument");
    return Text::ParseInt(_parts[index]).value_or(0);
  }
  // The pointer leads into the caller's parts and is valid only as long as they are.
  const std::string* Text(size_t index) const {
    if (index < _parts.size()) return &_parts[index];
    Reject("lacks its argument");
    return nullptr;
  }
  /// The switches that take "1" for on.
  std::optional<bool> IsOne(size_t index) const {
    const std::string* text = Text(index);
    // Any text but "1" means off, so "Blood#true" switches off; only a missing argument gives
    // none.
    return text ? std::optional(*text == "1") : std::nullopt;
  }
  /// Every argument as a number, or none when one of them is not.
  std::optional<std::vector<int>> AllStrict() const {
    // Without arguments the result is an empty list, not none. The first bad value ends the loop,
    // so only that one is logged.
    std::vector<int> values;
    for (size_t i = 0; i < _parts.size(); ++i) {
      const std::optional<int> value = Strict(i);
      if (!value) return std::nullopt;
      values.push_back(*value);
    }
    return values;
  }

 private:
  // Returning nullopt_t lets callers write "return Reject(...)" whatever type their optional
  // holds.
  std::nullopt_t Reject(std::string_view why) const {
    Log::Error("the game-master command \"{}\" {}", _command, why);
    return std::nullopt;
  }

  std::string_view _command;
  std::span<const std::string> _parts;
};

using LocalPart = std::function<void(const Arguments&)>;

// Works one way: FindActive looks for an active object, so repeating the command does not bring a
// hidden one back.
void Deactivate(std::string_view name) {
  if (const Handle<SceneObject> found = SceneObject::FindActive(name)) found->SetActive(false);
}

// Runs act before it returns, which is why callers may pass lambdas that capture their locals by
// reference. Without an arena nothing happens and nothing is logged.
void WithArena(const std::function<void(ArenaMgr&)>& act) {
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance()) act(*arena);
}

// A count of 0 or less spawns nothing. The spawner is looked up again each round, as it may be
// gone by then.
void SpawnNearLeader(int monsterId, int count) {
  for (int i = 0; i < count; ++i) {
    if (const Handle<SpawnMgr> spawner = SpawnMgr::Instance()) spawner->TestSpawnEnemy(monsterId);
  }
}

void KillAllMonsters(ArenaMgr& arena) {
  // A death may bring others in, and they die too. One that will not die ends it, rather than the game.
  for (;;) {
    // The search starts from the front after every death, since a death may change the list and
    // make a kept iterator invalid.
    const auto first = std::find_if(arena.Monsters.begin(), arena.Monsters.end(),
                                    [](const Handle<Monster>& monster) { return monster && !monster->IsDead(); });
    if (first == arena.Monsters.end()) return;
    // A copy of the handle, not a reference into the list, so that it can still be tested after
    // Suicide has changed the list.
    const Handle<Monster> monster = *first;
    monster->Suicide(false, true);
    if (monster && !monster->IsDead()) return;
  }
}

void KillHeroAt(ArenaMgr& arena, int index) {
  // The index counts from 0 within the list returned for group 1, so "21#0" kills its first hero.
  const std::vector<Handle<Hero>>& heroes = arena.LivingHeros(kPlayerGroup);
  if (index < 0 || index >= CountOf(heroes)) {
    Log::Error("the squad has no hero at place {}", index);
    return;
  }
  // Copied because heroes refers to a list that the death itself may change.
  const Handle<Hero> hero = heroes[index];
  if (hero) hero->Suicide(false, true);
}

// The order decides: a unit that is neither hero nor summon counts as a monster.
std::string_view KindOf(const Battler& unit) {
  if (unit.IsHero()) return "hero";
  if (unit.IsSummon()) return "summon";
  return "monster";
}

void ShowInBuffWindow(std::string text) {
  WindowMgr::ShowConfirmWindow("buff", std::move(text), "ok", "cancel", nullptr, nullptr, true);
}

void ShowBuffList(ArenaMgr& arena) {
  std::string text;
  int lines = 0;
  // Walks a copy of the list, so a change to the arena's own list does not disturb the loop.
  for (const Handle<Battler>& unit : Snapshot(arena.Battlers)) {
    if (!unit) continue;
    text += fmt::format("{}_{}: {}\n", KindOf(*unit), unit->ID, BuffMgr::GetBuffStr(*unit));
    // Null handles were skipped above, so only lines really written count towards the 31.
    if (++lines == kMostBuffLines) {
      text += kTooManyUnits;
      break;
    }
  }
  ShowInBuffWindow(std::move(text));
}

// Lists the heroes of every group, not just the player's. The number is cast to AttributeEnum
// without a range check; an Error thrown by the lookup ends up in Handler's catch.
void ShowAttributeList(ArenaMgr& arena, int attributeId) {
  std::string text;
  for (const auto& [group, heroes] : arena.Heros) {
    for (const Handle<Hero>& hero : heroes) {
      if (!hero) continue;
      const double value = AttributeUtil::GetAttribute(*hero, static_cast<AttributeEnum>(attributeId));
      text += fmt::format("heroId:{},attrId-{}: {}\n", hero->ID, attributeId, Text::From(value));
    }
  }
  ShowInBuffWindow(std::move(text));
}

void SaveNow() {
  if (DBSaveHandler::Inst()) DBSaveHandler::Save();
}

// All ids are parsed before the shared list is touched, so "HE#3#x" hides nothing at all, not even
// 3.
void ChangeEffects(const Arguments& arguments, bool hide) {
  const std::optional<std::vector<int>> ids = arguments.AllStrict();
  if (!ids) return;
  std::vector<int>& hidden = ArenaMgr::InvisibleEffects();
  for (const int id : *ids) {
    if (!hide) {
      RemoveFirst(hidden, id);
    } else if (!Contains(hidden, id)) {
      // Each id is added at most once, so after "HE#5#5" a single "SE#5" shows the effect again,
      // although RemoveFirst takes out one entry.
      hidden.push_back(id);
    }
  }
}

// Words listed with this have no client share: the server gets the request and nothing more
// happens here.
void DoNothing(const Arguments&) {}

/// The client's share of each command it knows. The first match wins, as the words are tested in this order.
const std::vector<std::pair<std::vector<std::string_view>, LocalPart>>& LocalParts() {
  // Built at the first call and then shared. The functions capture nothing, so no state passes
  // from one command to the next.
  static const std::vector<std::pair<std::vector<std::string_view>, LocalPart>> parts = {
      {{"ResetAccount", "0"},
       [](const Arguments&) {
         GMLayer::ResetAccount();
         // Goes further than the scripted ResetAccount, which leaves the key-value store alone.
         KeyValueStore::Clear();
         KeyValueStore::Save();
       }},
      {{"TestMode1", "4", "5", "6"}, DoNothing},
      {{"7"},
       [](const Arguments&) {
         if (const auto scene = SceneController::Instance()) scene->ChangeLight(kLightOfCommand7, 0);
       }},
      {{"8"},
       [](const Arguments&) {
         if (const auto scene = SceneController::Instance()) scene->ChangeLight(kLightOfCommand8, 0);
       }},
      {{"9"}, [](const Arguments&) { GMLayer::DisableAllAnimator(); }},
      {{"10"}, [](const Arguments&) { GMLayer::DisableSceneLight(); }},
      {{"11"}, [](const Arguments&) { GMLayer::DisableVIZORender(); }},
      {{"12"},
       [](const Arguments& arguments) {
         if (const auto level = arguments.Strict(0)) Quality().level = *level;
       }},
      {{"14"}, [](const Arguments&) { WithArena([](ArenaMgr& arena) { arena.RandomReviveHero(1); }); }},
      {{"15"},
       [](const Arguments& arguments) {
         // Parsed before the leader is looked at, so a bad number is logged even when no hero is
         // in play.
         const auto buffId = arguments.Strict(0);
         const Handle<Leader> leader = Leader::Instance();
         if (!buffId || !leader || !leader->CurHero) return;
         BuffMgr::AddBuff(leader->CurHero, *leader->CurHero, *buffId, nullptr, 0, 0);
       }},
      {{"16"},
       [](const Arguments& arguments) {
         if (const auto rate = arguments.Strict(0)) Application::SetTargetFrameRate(*rate);
       }},
      {{"17"}, DoNothing},
      {{"19"}, [](const Arguments&) { WithArena(KillAllMonsters); }},
      {{"20"}, [](const Arguments&) { Deactivate("Terrain"); }},
      {{"21"},
       [](const Arguments& arguments) {
         if (const auto index = arguments.Strict(0)) WithArena([&](ArenaMgr& arena) { KillHeroAt(arena, *index); });
       }},
      {{"27"},
       [](const Arguments& arguments) {
         if (const auto music = arguments.Strict(0)) AudioMgr::PlayBgMusic(*music);
       }},
      {{"28"},
       [](const Arguments& arguments) {
         if (const auto tip = arguments.Strict(0))
           WindowMgr::ShowSystemTips(*tip, nullptr, nullptr, std::nullopt, true);
       }},
      {{"29"},
       [](const Arguments& arguments) {
         if (const auto count = arguments.Strict(0)) SpawnNearLeader(kTestMonster, *count);
       }},
      {{"30"}, [](const Arguments&) { SpawnNearLeader(kCrowdMonster, kCrowdSize); }},
      {{"31"},
       [](const Arguments& arguments) {
         const auto on = arguments.Strict(0);
         if (!on) return;
         WithArena([&](ArenaMgr& arena) {
           for (const Handle<Battler>& unit : Snapshot(arena.Battlers)) {
             // Only 1 enables the units; "31#0" and "31#2" both disable them.
             if (unit) unit->SetEnabled(*on == 1);
           }
         });
       }},
      {{"36"},
       [](const Arguments&) {
         if (const auto camera = CameraCtrl::Instance()) camera->FightEnd();
       }},
      {{"37"},
       [](const Arguments&) {
         for (const std::string_view name : {"Scene_backsnow", "Scene_backsnow (1)", "Scene_backsnow (2)"}) {
           Deactivate(name);
         }
       }},
      {{"38"},
       [](const Arguments& arguments) {
         const auto lang = arguments.Strict(0);
         if (!lang) return;
         GameData::SetLang(*lang);
         // The choice is stored and saved before the scene is loaded anew, so it is on record by
         // the time the reload starts.
         KeyValueStore::SetInt("Language", *lang);
         KeyValueStore::Save();
         SceneMgr::LoadScene("Client", true);
       }},
      {{"40"}, [](const Arguments&) { WithArena([](ArenaMgr& arena) { arena.StartFight(); }); }},
      {{"41"}, DoNothing},
      {{"42"},
       [](const Arguments& arguments) {
         // Shows the same tip as "28", but text that is not a number counts as 0: "42#abc" shows
         // tip 0, where "28#abc" only logs an error.
         if (const auto tip = arguments.Lenient(0))
           WindowMgr::ShowSystemTips(*tip, nullptr, nullptr, std::nullopt, true);
       }},
      {{"43"}, [](const Arguments&) { WithArena(ShowBuffList); }},
      {{"44", "45", "46"}, DoNothing},
      {{"47"},
       [](const Arguments& arguments) {
         if (const auto step = arguments.Lenient(0)) script::CallIfPresent("GuideCtrl.DoGuideGm", *step);
       }},
      {{"48"}, DoNothing},
      {{"50"},
       [](const Arguments& arguments) {
         if (const auto attribute = arguments.Strict(0)) {
           WithArena([&](ArenaMgr& arena) { ShowAttributeList(arena, *attribute); });
         }
       }},
      {{"997"},
       [](const Arguments& arguments) {
         if (const std::string* text = arguments.Text(0)) {
           SaveUtil::SetValue("guide_close", *text);
           // SetValue alone does not call the save handler; this asks it to save at once, if there
           // is one.
           SaveNow();
         }
       }},
      {{"998"},
       [](const Arguments& arguments) {
         // The reverse of the "1" switches: any text but "0" turns it on, so "998#yes" is on while
         // "Blood#yes" is off.
         if (const std::string* value = arguments.Text(0)) LuaUseKit::PayUseGm() = *value != "0";
       }},
      {{"995"},
       [](const Arguments& arguments) {
         if (const std::string* text = arguments.Text(0)) {
           // The argument is joined on as text: "995#12" sets the key "g112" to 0.
           SaveUtil::SetValue("g1" + *text, 0);
           SaveNow();
         }
       }},
      {{"999"},
       [](const Arguments& arguments) {
         // Passed on as text rather than parsed, so letters and leading zeros survive.
         if (const std::string* code = arguments.Text(0)) script::CallIfPresent("MallManager.CdKeyExchange", *code);
       }},
      {{"Blood"},
       [](const Arguments& arguments) {
         if (const auto on = arguments.IsOne(0)) ArenaMgr::ShowBlood() = *on;
       }},
      {{"Hurt"},
       [](const Arguments& arguments) {
         if (const auto on = arguments.IsOne(0)) ArenaMgr::ShowHurtFlag() = *on;
       }},
      {{"AE"},
       [](const Arguments& arguments) {
         if (const auto on = arguments.IsOne(0)) ArenaMgr::ShowEffect() = *on;
       }},
      {{"HE"}, [](const Arguments& arguments) { ChangeEffects(arguments, true); }},
      {{"SE"}, [](const Arguments& arguments) { ChangeEffects(arguments, false); }},
      {{"HG"},
       [](const Arguments& arguments) {
         if (const std::string* name = arguments.Text(0)) Deactivate(*name);
       }},
      {{"Shadows"},
       [](const Arguments& arguments) {
         if (const auto on = arguments.IsOne(0)) Quality().shadows = *on ? ShadowQuality::All : ShadowQuality::None;
       }},
      {{"996"},
       [](const Arguments& arguments) {
         if (const std::string* pattern = arguments.Text(0)) PhoneToolKit::SetVibrate(*pattern, -1);
       }},
      {{"233"}, DoNothing},
      {{"244"},
       [](const Arguments& arguments) {
         const auto on = arguments.IsOne(0);
         const Handle<CameraCtrl> camera = CameraCtrl::Instance();
         // Three things can be missing here: the argument, the controller and its fixed camera.
         // Only a missing argument is logged.
         if (!on || !camera || !camera->FixedCamera()) return;
         if (const auto effects = camera->FixedCamera()->Object().GetComponent<PostProcessing>()) {
           effects->SetEnabled(*on);
         }
       }},
  };
  return parts;
}

}  // namespace

void GMLayer::Handler(std::string_view command) {
  // The gate for everything below: without the debug flag a command is neither sent nor run.
  if (!GameData::Values().IsDebug) return;
  const std::vector<std::string> parts = Text::Split(command, "#");
  const std::string_view word = parts.empty() ? std::string_view() : std::string_view(parts[0]);
  // "HE#3#5" gives the word "HE" and the arguments "3" and "5". With no parts at all the offset
  // must be 0, since a subspan starting at 1 would lie beyond the empty span.
  const Arguments arguments(word, std::span(parts).subspan(parts.empty() ? 0 : 1));

  if (word == kLocalOnlyCommand) {
    if (const auto id = arguments.Strict(0)) GameSetting::SetEffectReplaceId(*id);
    // Returns before the request is built, which keeps this command away from the server, even
    // when its number is bad.
    return;
  }

  C2GGM request;
  // The whole line is sent, including words that the table below does not know, so a server-only
  // command needs no entry there.
  request.command = std::string(command);
  NetworkMgr::SendToServer(request, &NetMsgRcvHandler::OnGm);

  for (const auto& [words, localPart] : LocalParts()) {
    if (!Contains(words, word)) continue;
    // The request has gone out; a fight whose tables lack what the command needs costs only the command.
    try {
      localPart(arguments);
    } catch (const Error& error) {
      // Catches only Error and what derives from it; other exceptions leave Handler.
      Log::Error("the game-master command \"{}\": {}", word, error.what());
    }
    return;
  }
}

void GMLayer::ResetAccount() { Player::Inst().Data.Reset(); }

// Flips each living monster's animator by its own state, so a second call undoes the first. A
// monster that arrives in between with its animator running is stopped by that second call.
void GMLayer::DisableAllAnimator() {
  WithArena([](ArenaMgr& arena) {
    for (const Handle<Monster>& monster : Snapshot(arena.Monsters)) {
      if (monster && !monster->IsDead() && monster->MyAnimator) {
        monster->MyAnimator->SetEnabled(!monster->MyAnimator->IsEnabled());
      }
    }
  });
}

// Flips each light separately: if one is on and one is off, they swap rather than both going dark.
void GMLayer::DisableSceneLight() {
  WithArena([](ArenaMgr& arena) {
    for (const Handle<Light>& light : arena.SceneLight) {
      if (light) light->SetEnabled(!light->IsEnabled());
    }
  });
}

// Hides or shows the whole widget tree by flipping the root's visibility, so the same command
// brings it back.
void GMLayer::DisableVIZORender() { gui::Root().SetVisible(!gui::Root().IsVisible()); }

void GMLayer::Test() { PhoneToolKit::SetVibrate(kVibration, -1); }

}  // namespace darbi
