#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace darbi {

// On the console's wire each JSON text follows six digits that give its length, in UTF-16 units.

/// None when the text is too long for six digits.
std::optional<std::string> FrameDebugMessage(std::string_view json);

/// Cuts what one connection receives into its texts, wherever the pieces begin and end.
class DebugFrameCutter {
 public:
  /// Appends the texts that these bytes complete. Answers false at a length that is not six digits; the stream cannot
  /// be read on from there.
  bool OnData(std::string_view bytes, std::vector<std::string>& texts);

 private:
  /// The start of a character whose end has not arrived.
  std::string _unfinished;
  std::u16string _cacheData;
};

}  // namespace darbi
