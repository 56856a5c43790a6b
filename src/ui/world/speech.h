#pragma once

#include <string_view>

namespace darbi {

namespace gui {
class Panel;
}

/// Puts the text of that id and the speaker's face into a speech balloon. Without `hasFace` the face and its
/// background are hidden. Answers false, after logging it, when there is no such text.
bool FillSpeechBalloon(gui::Panel& balloon, int textId, bool hasFace, std::string_view faceUrl);

}  // namespace darbi
