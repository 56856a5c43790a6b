/*
 * Creates a panel from a package and disposes the one held before only once the new one exists, so
 * a failure keeps the old.
 */
#include "engine/widgets/world_panel.h"

#include "engine/widgets/packages/packages.h"

namespace darbi::gui {

Panel& WorldPanel::CreateUi(std::string_view packageName, std::string_view componentName) {
  const Handle<Panel> ui = Cast<Panel>(Packages::Create(packageName, componentName));
  if (!ui) Fail("the package {} has no component {}, or is not loaded", packageName, componentName);
  Dispose(std::exchange(_ui, ui));
  return *ui;
}

}  // namespace darbi::gui
