/*
 * Exposes the screen adjustments to scripts as members of `Gui.Widget` and `Gui.Panel`. It also
 * keeps one script table in a global: the static and the member forms read and replace that same
 * table, whichever panel they are called on.
 */
#include "engine/base/global.h"
#include "engine/script/module.h"
#include "ui/additions/widget_additions.h"
#include "ui/register.h"

namespace darbi {
namespace {

/// One table that the scripts keep with all panels.
struct NilObject {
  script::Table table;
};

script::Table GetNilObject() { return Global<NilObject>().table; }
void SetNilObject(script::Table table) { Global<NilObject>().table = std::move(table); }

}  // namespace

void BindWidgetAdditions(script::Module& module) {
  // The name is overloaded, so the parameter types have to pick the widget form.
  const auto fitWidget = script::Overload<gui::Widget&, float, float, float>(NotchIpadAdapt);
  // A missing list becomes an empty one: the panel is scaled and no child is scaled back.
  const auto fitPanel = [](gui::Panel& panel, std::optional<std::vector<int>> bgIdxs, float x, float y, float scale) {
    NotchIpadAdapt(panel, bgIdxs.value_or(std::vector<int>()), x, y, scale);
  };
  module.Class<gui::Widget>("Gui.Widget").Method("NotchAdapt", NotchAdapt).Method("NotchIpadAdapt", fitWidget);
  module.Class<gui::Panel>("Gui.Panel")
      .Method("NotchIpadAdapt", fitWidget)
      .Method("NotchIpadAdapt", fitPanel)
      .Static("GetNilObject", GetNilObject)
      .Static("SetNilObject", SetNilObject)
      .Method("GetNilObject", [](gui::Panel&) { return GetNilObject(); })
      .Method("SetNilObject", [](gui::Panel&, script::Table table) { SetNilObject(std::move(table)); });
}

}  // namespace darbi
