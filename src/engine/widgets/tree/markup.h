#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace darbi::gui {

/// A stretch of text between two tags.
struct TextSpan {
  std::string text;
  std::optional<Color> color;
  std::optional<std::string> link;
};

/// Brackets that hold no known tag are ordinary text.
std::vector<TextSpan> ParseMarkup(std::string_view text);

}  // namespace darbi::gui
