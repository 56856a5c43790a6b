#include "ui/register.h"

namespace darbi {

void RegisterUi() {
  RegisterLottery();
  script::AddBinder(BindWidgetAdditions);
  script::AddBinder(BindPackageComponents);
  script::AddBinder(BindWindows);
}

}  // namespace darbi
