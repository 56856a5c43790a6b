#pragma once

#include <string>
#include <string_view>

#include "engine/base/handle.h"

namespace darbi {

namespace gui {
class Widget;
}

/// Small services for the scripts. The one-line ones are written out in "bindings.cpp".
namespace LuaUseKit {

/// Set by the scripts and by a developer command. The library does not read it.
bool& PayUseGm();

/// The bits of `cloneFlag`.
enum CloneFlag : int { kCloneControllers = 1, kCloneTransitions = 2 };

/// A copy without a parent, placed where the original shows on the root. Only what came from a package, a loader and
/// an image can be copied. A widget's bounds are always up to date, so `ensureBounds` has nothing left to do.
Handle<gui::Widget> CloneObject(gui::Widget& obj, int cloneFlag, bool ensureBounds);

/// Walks a path of `ObjSubNameParser`. None when it is malformed or leads nowhere; an index out of range raises.
Handle<gui::Widget> FindObject(Handle<gui::Widget> currentObj, std::string_view name);

}  // namespace LuaUseKit
}  // namespace darbi
