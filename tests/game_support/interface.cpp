#include "tests/game_support/interface.h"

#include "engine/widgets/packages/packages.h"
#include "sample_paths.h"
#include "services/tips.h"
#include "ui/bindings/binders.h"

namespace darbi::test {

void LoadInterface() {
  for (const std::filesystem::path source : {"Common.json", "CommonBoth.json", "Fight"}) {
    const std::filesystem::path path = std::filesystem::path(kSampleContent) / "ui" / source;
    gui::Packages::Add(source.stem().string(), gui::Packages::ReadSource(path));
  }
  CommonBinder::BindAll();
  FightBinder::BindAll();
  Tips::InitTipsWindow();
}

}  // namespace darbi::test
