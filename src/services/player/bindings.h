#pragma once

namespace darbi {

/// Offers the scripts the account, its data and the game's settings.
void RegisterPlayerServices();

}  // namespace darbi
