#pragma once

namespace darbi {

namespace script {
class Module;
}

/// Offers the media components to scenes and scripts, and starts the render stage. The engine calls it when it starts.
void RegisterMedia();

void BindMedia(script::Module& module);

}  // namespace darbi
