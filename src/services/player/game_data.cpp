#include "services/player/game_data.h"

#include "build_settings.h"
#include "engine/base/global.h"
#include "foundation/config/config_data_mgr.h"

namespace darbi::GameData {
namespace {

struct Language {
  int id = 0;
};

}  // namespace

int Lang() { return Global<Language>().id; }

void SetLang(int lang) { Global<Language>().id = lang; }

Variables::Variables() : UnitIdOfAd(settings::kAdUnitId) {}

Variables& Values() { return Global<Variables>(); }

}  // namespace darbi::GameData

int darbi::ConfigDataMgr::CurrentLanguage() { return GameData::Lang(); }
