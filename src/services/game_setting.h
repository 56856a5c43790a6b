#pragma once

#include <optional>
#include <string>

#include "engine/loop/time.h"

/// The part of the game's settings that the services need. The arena adds the fight's own.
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

/// The one way in which the game pauses, resumes or changes speed.
inline void SetTimeScale(float scale) { Time::SetScale(scale); }

}  // namespace darbi::GameSetting
