#pragma once

namespace darbi {

/// Offers the media components to scenes and starts the render stage. The engine calls it when it starts.
void RegisterMedia();

}  // namespace darbi
