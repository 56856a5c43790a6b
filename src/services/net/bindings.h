#pragma once

namespace darbi {

/// Offers the scripts the game-server client and its cipher.
void RegisterNetServices();

}  // namespace darbi
