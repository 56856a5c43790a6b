#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/operation.h"

/// Replacing the scene. All of the old scene's destroy hooks run before the first creation hook of the new one.
namespace darbi::Scenes {

/// Answers the JSON text of the scene of that name, if it has it.
using Source = std::function<std::optional<std::string>(std::string_view name)>;

/// Offers scenes for as long as the owner exists. The source that was added last is asked first.
void AddSource(const Tracked& owner, Source source);

/// Replaces the scene before it returns, also from inside a callback. A missing or damaged scene raises and leaves the
/// present one as it is. Asked for by a destroy hook of the scene that is being replaced, it comes a frame later.
void Load(std::string_view name);

/// Reads the scene in the next frame and switches to it in the one after. Loads take their turns. A failure is
/// reported and finishes the operation.
std::shared_ptr<Operation> LoadAsync(std::string_view name);

/// Empty before the first load.
const std::string& CurrentName();

/// The game time since the present scene was loaded, in seconds.
float SecondsSinceLoad();

/// Raised between the end of the old scene and the first creation hook of the new one.
Event<>& OnSwitch();

/// How many scene objects exist, the kept ones included.
int ObjectCount();

}  // namespace darbi::Scenes
