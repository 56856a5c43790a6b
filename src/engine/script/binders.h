#pragma once

namespace darbi::script {

class Module;

/// Offers some classes to the scripts of one VM.
using Binder = void (*)(Module& module);

/// Has every VM that starts from now on run the binder, in the order of adding. Adding one again changes nothing.
void AddBinder(Binder binder);

}  // namespace darbi::script
