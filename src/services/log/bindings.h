#pragma once

namespace darbi {

/// Offers the scripts the two logs.
void RegisterLogServices();

}  // namespace darbi
