/*
 * Registers the packages' binding classes with the toolkit; the home list is empty.
 */
#include "ui/bindings/binders.h"

#include "ui/bindings/binding_lists.h"

namespace darbi {

void CommonBinder::BindAll() { CommonBindings::Register(); }
void FightBinder::BindAll() { FightBindings::Register(); }
void HomeBinder::BindAll() { BindingList<>::Register(); }

}  // namespace darbi
