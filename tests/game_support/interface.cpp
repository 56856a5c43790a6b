#include "tests/game_support/interface.h"

#include "engine/base/containers.h"
#include "engine/widgets/packages/packages.h"
#include "sample_paths.h"
#include "services/tips.h"
#include "ui/bindings/binders.h"

namespace darbi::test {
namespace {

OrderedMap<std::string, std::string> ReadDescriptions() {
  OrderedMap<std::string, std::string> descriptions;
  for (const std::filesystem::path source : {"Common.json", "CommonBoth.json", "Fight"}) {
    const std::filesystem::path path = std::filesystem::path(kSampleContent) / "ui" / source;
    descriptions.Set(source.stem().string(), gui::Packages::ReadSource(path));
  }
  return descriptions;
}

}  // namespace

void LoadInterface() {
  static const auto descriptions = ReadDescriptions();
  for (const auto& [name, description] : descriptions) gui::Packages::Add(name, description);
  CommonBinder::BindAll();
  FightBinder::BindAll();
  Tips::InitTipsWindow();
}

}  // namespace darbi::test
