// The game server's answers: the first byte picks the message, and the rest is read as its JSON, as the library reads
// it, with the role login's saved values too. Nothing is applied to the player.
#include "engine/json/json.h"
#include "fuzz/support/fuzz_engine.h"
#include "services/net/messages/answers.h"
#include "services/net/messages/script_messages.h"
#include "services/player/player.h"

namespace {

using namespace darbi;

template <class Answer>
void Read(std::string_view text) {
  FromJsonText<Answer>(text);
}

template <>
void Read<G2CRoleLogin>(std::string_view text) {
  Player::LoadSaveData(FromJsonText<G2CRoleLogin>(text).saveData.value_or(""));
}

constexpr void (*kAnswers[])(std::string_view) = {
    Read<G2CDungeonEnd>,  Read<G2CQuitFight>,     Read<G2CWorldBossData>, Read<G2CDungeonStart>,
    Read<G2CFightStart>,  Read<G2CRoleLogin>,     Read<G2CChangeBuilder>, Read<G2CGM>,
    Read<G2CAdsLog>,      Read<G2CFightAdReward>, Read<G2CStartupInfo>,   Read<G2CClientVersion>,
    Read<G2CRepeatLogin>, Read<G2CGameTime>,      Read<G2CFightRelive>,   Read<G2CGetExploreDungeon>,
    Read<G2CChat>,        Read<G2CChatList>,      Read<G2CGardenInfo>,    Read<G2CMallInfo>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  try {
    kAnswers[data[0] % std::size(kAnswers)](fuzz::AsText(data + 1, size - 1));
  } catch (const Error&) {
    // An answer that does not parse changes nothing.
  }
  return 0;
}
