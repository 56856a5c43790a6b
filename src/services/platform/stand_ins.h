#pragma once

namespace darbi {

/// For a host without a Java side, once the engine runs: fills the bridge with scripted answers. The kit starts, logs
/// in as the user "10001", confirms an adult and agrees to quit; it refuses to pay. The device is a plain phone
/// without a notch. `Java::Define` replaces any one of them.
void InstallPlatformStandIns();

}  // namespace darbi
