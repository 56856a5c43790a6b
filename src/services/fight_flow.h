#pragma once

#include <string_view>

namespace darbi {

struct G2CDungeonEnd;

/// What the server's answers do to the fight and to the scene flow. The arena, which stands above the services, defines
/// these.
namespace FightFlow {

/// Gives the fight the server's view of the chapter's gains, and empties what the report has logged.
void TakeGains(const G2CDungeonEnd& answer);
/// Goes on to the end view, the next endless stage or the next dungeon. `text` is the answer as it came.
void GoOnAfter(const G2CDungeonEnd& answer, std::string_view text);
/// Leaves the fight through the defeat's end view.
void ShowDefeat(std::string_view answerText);
/// Has the choice on screen draw its offer again.
void RedrawOffer(int itemId);
void SendChapterStartLog();
/// Empties the tables that the fight keeps for the chapter.
void ForgetChapter();

}  // namespace FightFlow
}  // namespace darbi
