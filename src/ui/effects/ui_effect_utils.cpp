#include "ui/effects/ui_effect_utils.h"

#include "engine/device/screen.h"
#include "engine/scene/template.h"
#include "foundation/util/design_screen.h"
#include "startup/assets/res_mgr.h"

namespace darbi::UiEffectUtils {
namespace {

constexpr float kHolderSide = 100;
constexpr int kLastChild = -1;

/// Keeps an effect's size relative to the interface on a screen of another shape than the design's.
void FitToScreen(const SceneObject& effect) {
  const float shape = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
  for (const Handle<SceneObject>& child : effect.Children()) {
    child->SetLocalScale(child->LocalScale() * (DesignScreen::Scale / shape));
  }
}

}  // namespace

Handle<gui::Graph> AddHolder(gui::Panel& parent, int index, Handle<gui::Widget> related,
                             std::span<const gui::Relation> relations) {
  const Handle<gui::Graph> holder = gui::Create<gui::Graph>();
  holder->SetSize(Vec2(kHolderSide));
  holder->SetPosition(parent.Size() / 2.0f - kHolderSide / 2);
  if (related) {
    for (const gui::Relation relation : relations) holder->AddRelation(*related, relation);
  }
  index == kLastChild ? parent.AddChild(*holder) : parent.AddChildAt(*holder, index);
  return holder;
}

Handle<SceneObject> AddUiEffect(gui::Graph& holder, const std::string& effectName) {
  if (effectName.empty() || effectName == holder.Name) return nullptr;
  // The holder takes the name before the asset is looked for, so asking again for a missing one changes nothing.
  holder.Name = effectName;
  const std::shared_ptr<Template> asset = ResMgr::Load<Template>(effectName);
  if (!asset) return nullptr;

  const Handle<SceneObject> effect = asset->Instantiate();
  const bool isFirst = !holder.NativeObject();
  holder.SetNativeObject(effect);
  // A replacement is neither moved nor fitted.
  if (isFirst) {
    // The effect's origin is the holder's corner, which goes to where its middle was.
    if (holder.Width() > 1) holder.SetPosition(holder.Position() + holder.Size() / 2.0f);
    FitToScreen(*effect);
  }
  return effect;
}

}  // namespace darbi::UiEffectUtils
