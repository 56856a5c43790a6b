#pragma once

#include <optional>
#include <string>

#include "engine/loop/time.h"

/// The settings that the services, the fight and the scripts share for as long as the game runs.
namespace darbi::GameSetting {

/// The game server's base address, which a request's protocol name is appended to. None until the scripts set it.
const std::optional<std::string>& ServerUrl();
void SetServerUrl(std::optional<std::string> url);

/// While it is on, every answered request leaves a timing record for the scripts.
bool CollectNetTiming();
void SetCollectNetTiming(bool collect);

/// Picks this edition's stand-ins from `EffectReplaceConfig`; 0 for none.
int EffectReplaceId();
void SetEffectReplaceId(int id);

/// The version that players see: "<patch>(<configuration><package>)_<application>".
std::string GetShowVersion();

/// True while the remote debug console runs.
bool& IsDebug();
// The developer tools define these three. `server` is "ip:port".
void StartDebug(std::string_view server);
void StartDebug(std::string ip, int port, std::string roleId, std::string_view roleName);
void StopDebug();

/// The one way in which the game pauses, resumes or changes speed.
inline void SetTimeScale(float scale) { Time::SetScale(scale); }
/// Whether the game counts as paused.
inline bool IsTimeScaleZero() { return Time::Scale() <= 0.0001f; }

// The fight's own settings, which are defined with the arena

/// While set, the script table "FightEndLuaCtrl" decides how a fight ends.
bool& UseLuaFightLogic();
/// The chosen entry of the fight display's list of speeds.
int& GameSpeedIndex();

/// The heroes' automatic-skill switches are kept on the device, per role. They are written only after a change.
void LoadAutoSkillData();
void WriteAutoSkillData();
/// Always false in a fight between players.
bool IsAutoSkill(int heroId);
/// Whether any of the player's heroes has its switch on.
bool IsGlobalAutoSkill();
/// Turns all of them off if any is on, and otherwise all on.
void SwitchGlobalAutoSkill();

}  // namespace darbi::GameSetting
