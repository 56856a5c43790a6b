#pragma once

namespace darbi {

/// Sets the crash reporter up with the game's channel, version and player.
class KrellManager {
 public:
  static KrellManager& Instance();
  static KrellManager& CreateInstance() { return Instance(); }

  void Init() { InitKrellSDK(); }
  void InitKrellSDK();
  /// Makes later reports name the role that has logged in.
  void SetKrellConfigDefault();
};

}  // namespace darbi
