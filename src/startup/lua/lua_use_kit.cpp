/*
 * Copies widgets and finds them by path on behalf of the scripts. A copy starts as an empty widget
 * of the same kind, is filled by `Clone`, and may then take over controller pages and running
 * transitions by walking both trees in step. A search parses its path into steps and follows them
 * one at a time from a starting widget.
 */
#include "startup/lua/lua_use_kit.h"

#include "engine/base/global.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/root.h"
#include "startup/lua/obj_sub_name.h"

namespace darbi {
namespace {

using gui::Panel;
using gui::Widget;

struct KitState {
  bool payUseGm = false;
};

// The resource address is tried first, so a loader or image that came from a package is created
// from there. A null result makes `CloneObject` raise.
Handle<Widget> CreateLike(const Widget& obj) {
  if (const std::string url = obj.ResourceUrl(); !url.empty()) return gui::Packages::CreateFromUrl(url);
  if (dynamic_cast<const gui::Loader*>(&obj)) return gui::Create<gui::Loader>();
  if (dynamic_cast<const gui::Image*>(&obj)) return gui::Create<gui::Image>();
  return nullptr;
}

/// Visits the panels of two trees pair by pair. Raises when the copy lacks a child.
void ForEachPanelPair(Handle<Widget> obj, Handle<Widget> copy, void (*visit)(const Panel&, Panel&)) {
  // The walk ends at a pair where either side is no panel. The original's child count leads, so
  // extra children of the copy are left alone.
  const auto from = obj.As<Panel>();
  const auto to = copy.As<Panel>();
  if (!from || !to) return;
  visit(*from, *to);
  for (int i = 0; i < from->ChildCount(); ++i) ForEachPanelPair(from->GetChildAt(i), to->GetChildAt(i), visit);
}

void CloneController(const Panel& from, Panel& to) {
  // Controllers are paired by index, and the smaller count bounds the loop: with 3 and 2, only 0
  // and 1 are set.
  for (int i = 0; i < std::min(from.ControllerCount(), to.ControllerCount()); ++i) {
    to.GetControllerAt(i)->SetSelectedIndex(from.GetControllerAt(i)->SelectedIndex());
  }
}

void PlayTransaction(const Panel& from, Panel& to) {
  for (int i = 0; i < std::min(from.NumOfTransactions(), to.NumOfTransactions()); ++i) {
    if (from.GetTransitionAt(i)->IsPlaying()) to.GetTransitionAt(i)->Play();
  }
}

Handle<Widget> TakeStep(Handle<Widget> current, const ObjSubName& step) {
  // Null for a widget that is no panel, in which case both child steps lead nowhere.
  const auto panel = current.As<Panel>();
  switch (step.Type) {
    case ObjSubName::ObjSubNameRoot:
      return gui::Root();
    case ObjSubName::ObjSubNameParent:
      return current->Parent();
    case ObjSubName::ObjSubNameChild:
      return panel ? panel->GetChildEx(step.ChildName) : nullptr;
    case ObjSubName::ObjSubNameIndexChild:
      return panel ? panel->GetChildAt(step.ChildIndex) : nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

bool& LuaUseKit::PayUseGm() { return Global<KitState>().payUseGm; }

Handle<Widget> LuaUseKit::CloneObject(Widget& obj, int cloneFlag, bool /*ensureBounds*/) {
  const Handle<Widget> copy = CreateLike(obj);
  if (!copy) Fail("the widget \"{}\" cannot be cloned", obj.Name);
  try {
    obj.Clone(*copy);
    // A copy without a parent takes root coordinates, so the original's own origin is converted to
    // them.
    copy->SetPosition(obj.LocalToRoot({}));
    copy->handlerNoScale = true;
    // The flags combine: 3 copies the controllers and also plays the transitions.
    if (cloneFlag & kCloneControllers) ForEachPanelPair(obj, copy, CloneController);
    if (cloneFlag & kCloneTransitions) ForEachPanelPair(obj, copy, PlayTransaction);
  } catch (const Error&) {
    // Nobody else could dispose of it.
    gui::Dispose(copy);
    throw;
  }
  return copy;
}

// An empty path has no steps and gives back `currentObj` itself. With "../list[2]/title" the walk
// goes to the parent, its child "list", that one's child 2, and then "title".
Handle<Widget> LuaUseKit::FindObject(Handle<Widget> currentObj, std::string_view name) {
  const auto steps = ObjSubNameParser::Parse(name);
  if (!steps) return nullptr;
  for (const ObjSubName& step : *steps) {
    currentObj = TakeStep(currentObj, step);
    if (!currentObj) return nullptr;
  }
  return currentObj;
}

}  // namespace darbi
