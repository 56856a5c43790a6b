#pragma once

#include <string>
#include <string_view>

#include "engine/base/files.h"

/// The standard alphabet, with padding. Any thread may call these.
namespace darbi::Base64 {

std::string Encode(std::string_view bytes);
/// White space is skipped. Raises when the rest is not Base64.
Bytes Decode(std::string_view text);

}  // namespace darbi::Base64
