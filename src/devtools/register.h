#pragma once

namespace darbi {

/// The game-master commands, and the scripts' way to them.
void RegisterGmCommands();
/// The test panel, its camera panel and the auto-play driver.
void RegisterTestPanel();
/// The effect test panel, its rows and the effects that it fires.
void RegisterEffectTest();
/// The social platform's test panel.
void RegisterSocialTest();

}  // namespace darbi
