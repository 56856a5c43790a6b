#pragma once

#include <string_view>

#include "engine/json/json_value.h"

namespace darbi::GenericJson {

/// The first value in the text, with every null left out of its objects and lists. Null when the text is empty or
/// ends inside that value. Raises for malformed text, and for a name that one object has twice.
Json FromJson(std::string_view text);

}  // namespace darbi::GenericJson
