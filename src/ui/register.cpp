#include "ui/register.h"

namespace darbi {

void RegisterUi() {
  script::AddBinder(BindWidgetAdditions);
  script::AddBinder(BindPackageComponents);
  script::AddBinder(BindWindows);
}

}  // namespace darbi
