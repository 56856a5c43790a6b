/*
 * Hands out the floating widgets as objects that the caller owns, and provides the hub whose
 * events drive them. Instance makes the hub when needed, while Existing just looks it up.
 */
#include "ui/world/fight_ui_view_mgr.h"

#include "engine/scene/scene_object.h"
#include "ui/world/blood.h"
#include "ui/world/bubbles.h"
#include "ui/world/pick_up_progress.h"

namespace darbi {

// Defined here because the header merely declares PickUpProgress, and deleting it through the
// unique_ptr needs the full type.
FightUIViewMgr::FightUIViewMgr() = default;
FightUIViewMgr::~FightUIViewMgr() = default;

FightUIViewMgr& FightUIViewMgr::Instance() { return SceneInstance<FightUIViewMgr>("FightUIViewMgr"); }

Handle<FightUIViewMgr> FightUIViewMgr::Existing() { return Global<Handle<FightUIViewMgr>>(); }

PickUpProgress& FightUIViewMgr::pickUpProgress() {
  // Made on the first request, as its constructor already creates a scene object.
  if (!_pickUpProgress) _pickUpProgress = std::make_unique<PickUpProgress>();
  return *_pickUpProgress;
}

std::unique_ptr<Blood> FightUIViewMgr::CreateBlood() { return std::make_unique<Blood>(); }
std::unique_ptr<Blood> FightUIViewMgr::CreateHeroBlood() { return std::make_unique<HeroBlood>(); }
std::unique_ptr<Blood> FightUIViewMgr::CreateMonsterBlood() { return std::make_unique<MonsterBlood>(); }

std::unique_ptr<BubbleChatView> FightUIViewMgr::CreateBubbleChatView() { return std::make_unique<BubbleChatView>(); }

std::unique_ptr<ItemBubbleChatView> FightUIViewMgr::CreateItemBubbleChatView() {
  return std::make_unique<ItemBubbleChatView>();
}

}  // namespace darbi
