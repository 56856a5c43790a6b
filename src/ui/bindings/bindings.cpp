/*
 * Gives the scripts the classes of the same two lists that the binders register, so adding a class
 * to a list serves both.
 */
#include "engine/script/module.h"
#include "ui/bindings/binding_lists.h"
#include "ui/register.h"

namespace darbi {
namespace {

template <class T>
void BindComponent(script::Module& module, std::string_view space) {
  // `FUI_Alarm` in "VIZO.Fight" becomes "VIZO.Fight.FUI_Alarm", with its `WidgetKind` as the base.
  module.Class<T, typename T::WidgetKind>(fmt::format("{}.{}", space, RecordName<T>()))
      .Fields()
      .Constant("URL", T::URL)
      .Static(
          "CreateInstance", +[]() -> Handle<gui::Widget> { return T::CreateInstance(); });
}

// The unnamed argument is there for its type, from which `Classes` is deduced.
template <class... Classes>
void BindComponents(script::Module& module, std::string_view space, BindingList<Classes...>) {
  (BindComponent<Classes>(module, space), ...);
}

}  // namespace

void BindPackageComponents(script::Module& module) {
  module.Class<BoundButton, gui::Button>("VIZO.BoundButton");
  BindComponents(module, "VIZO.Common", CommonBindings());
  BindComponents(module, "VIZO.Fight", FightBindings());
}

}  // namespace darbi
