#pragma once

namespace darbi {

/// Registers the web view's component, and offers the kit and the device's services to the scripts.
void RegisterPlatformServices();

}  // namespace darbi
